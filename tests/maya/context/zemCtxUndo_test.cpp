// Undo and redo of zemCtx tool commands by edit kind: what each kind puts back, with the tool active
// or not, the MEL an operation queues on idle, the deferred refresh and the step's name.
#include <maya/MFnMesh.h>
#include <mayasim/host.h>

#include <functional>
#include <ostream>

#include "split/connectServices.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "topology_tools/quadDrawState.h"
#include "zemCtxTestSupport.h"

namespace ctxtest {
namespace {

// Runs one undo and redo test over a table of edit kinds. Each case's prepare function fills a
// fresh command, and the scene or globals where needed, and writes down the state expected after
// undo and after redo. The test finalizes the command, so that the host's own undo and redo reach
// it, then compares mesh points, quad-draw dots, connect options, queued MEL and the refresh
// request. Dots and connect options are globals, so cases that leave them alone are checked for
// that too.
const char kUndoOnIdle[] =
    "{ string $undoName = `undoInfo -q -un`; if (substring($undoName, 1, 17) == "
    "\"vL_execObjStrings\") { undo; } }";
// MEL's substring counts from 1 and includes both ends, so 1 to 17 covers exactly the 17
// characters of vL_execObjStrings; a step name with more text after it still matches.
const char kRedoOnIdle[] =
    "{ string $undoName = `undoInfo -q -rn`; if (substring($undoName, 1, 17) == "
    "\"vL_execObjStrings\") { redo; } }";

using Texts = std::vector<std::string>;
// Declared ahead because UndoCase's prepare takes the fixture, while the fixture's base class
// needs UndoCase complete.
class ZemCtxUndo;

// What the state must be after an undo and after a redo.
struct Expected {
    MPointArray meshPoints;  // of "plane", when it is checked
    MPointArray dots;
    MVectorArray dotNormals;
    // Left at its defaults by most cases; TearDown gives the global the same values, so a stray
    // write by an undo shows up.
    zemConnectOptions connect;
};

struct UndoCase {
    const char* name;
    int kind;
    // False clears currentManipContext after prepare and before finalize.
    bool toolActive;
    // Fills the command (and the scene) and says what undo and redo must give.
    std::function<void(ZemCtxUndo&, zemCtxCmd&, Expected& undone, Expected& redone)> prepare;
    // The exact texts queued by each undo and each redo; an empty list means that nothing may be
    // queued.
    Texts undoIdle, redoIdle;
    // Set just by cases that create "plane"; the others have no such mesh to read.
    bool checksMesh = false;
};

// The using-declarations make these members public, because the prepare functions that call them
// are free functions and lambdas, not members.
class ZemCtxUndo : public ZemCtxTest, public ::testing::WithParamInterface<UndoCase> {
  public:
    using snaptest::SnapshotTest::load;
    using snaptest::SnapshotTest::snapshot;
    using testsupport::SceneHostTest::shapeOf;
    using ZemCtxTest::eval;
    using ZemCtxTest::worldPoints;
};

// Compares with == and no tolerance: undo has to put back the stored coordinates, not recompute
// them. The length check returns first on a mismatch, so the loop cannot index past the shorter
// array.
void expectSamePoints(const MPointArray& actual, const MPointArray& expected, const char* when) {
    ASSERT_EQ(actual.length(), expected.length()) << when;
    for (unsigned int i = 0; i < actual.length(); ++i)
        EXPECT_TRUE(actual[i].x == expected[i].x && actual[i].y == expected[i].y &&
                    actual[i].z == expected[i].z)
            << when << ", point " << i;
}

// A soft-selection drag of one vertex of a 4 x 4 plane: the moved vertex and every soft-weighted one
// change; the command holds a copy of the snapshot, the mesh shows the final points.
void prepareDrag(ZemCtxUndo& t, zemCtxCmd& cmd, Expected& undone, Expected& redone, int opKind) {
    t.eval("polyPlane -w 4 -h 4 -sx 4 -sy 4 -n plane");
    gOptionTable[zemOptionSlot::useSoftSel].intValue = 1;
    // The plane's vertices lie 1 apart, so 1.5 exceeds the distance from the centre vertex, number
    // 12 of 0 to 24, to its direct neighbours (1) and its diagonal ones (about 1.41).
    gOptionTable[zemOptionSlot::softSelFalloff].doubleValue = 1.5;
    ASSERT_TRUE(t.load({"plane.vtx[12]"}));
    zemMeshRecord& record = t.snapshot.records[0];
    // With a single soft vertex the case would not show that weighted neighbours are restored too.
    ASSERT_GT(record.softVertices.length(), 1u);
    for (unsigned int i = 0; i < record.softVertices.length(); ++i) {
        // softVertices is indexed by position, but points and softWeights by vertex number; mixing
        // up i and v would move the wrong vertices.
        const int v = record.softVertices[i];
        record.points[v] += MVector(0.1, 0.7, -0.3) * record.softWeights[v];
    }
    record.points[12] += MVector(0.1, 0.7, -0.3);
    t.snapshot.applyFinalState();
    // Copied after the points have changed, so the command's snapshot has the start and the final
    // positions.
    cmd.snapshot.copySnapshot(t.snapshot);
    cmd.polyOpParams.kind = opKind;
    undone.meshPoints = record.startPoints;
    redone.meshPoints = record.points;
}

// Fills just the kind and a node name. No such node is created, since these cases check the MEL
// that is queued and not a change to a mesh.
void prepareOp(zemCtxCmd& cmd, int opKind) {
    cmd.polyOpParams.kind = opKind;
    cmd.polyOpParams.nodeNames.append("polyExtrudeEdge1");
}

void prepareDots(zemCtxCmd& cmd, Expected& undone, Expected& redone) {
    cmd.pointsBefore.append(MPoint(1, 2, 3));
    cmd.normalsBefore.append(MVector(0, 1, 0));
    // The later state is the earlier one plus a dot: undo must leave one dot and redo two, so the
    // length alone tells them apart.
    cmd.pointsAfter = cmd.pointsBefore;
    cmd.pointsAfter.append(MPoint(-1, 0, 0.5));
    cmd.normalsAfter = cmd.normalsBefore;
    cmd.normalsAfter.append(MVector(1, 0, 0));
    undone.dots = cmd.pointsBefore;
    undone.dotNormals = cmd.normalsBefore;
    redone.dots = cmd.pointsAfter;
    redone.dotNormals = cmd.normalsAfter;
}

// Dots that belong to nobody's edit: an inactive tool's undo must leave them.
void prepareForeignDots(zemCtxCmd& cmd, Expected& undone, Expected& redone) {
    // The command gets its own dots, but their expected values are thrown away: both directions
    // must show the single foreign dot at (7, 7, 7) instead.
    Expected ignored;
    prepareDots(cmd, ignored, ignored);
    quadDrawDotPoints.append(MPoint(7, 7, 7));
    quadDrawDotNormals.append(MVector(0, 0, 1));
    undone.dots = redone.dots = quadDrawDotPoints;
    undone.dotNormals = redone.dotNormals = quadDrawDotNormals;
}

void PrintTo(const UndoCase& c, std::ostream* out) {
    *out << c.name;
}

// Fields follow UndoCase's order, and a missing last field means no mesh check. The edge
// extrusions run with the tool inactive and still expect their MEL, so queueing must not depend on
// the current tool.
const UndoCase kCases[] = {
    {"ManipDragOfASoftSelection",
     kEditManipDrag,
     true,
     [](ZemCtxUndo& t, zemCtxCmd& c, Expected& u, Expected& r) { prepareDrag(t, c, u, r, 0); },
     {},
     {},
     true},
    {"ManipDragOfAnEdgeExtrusion",
     kEditManipDrag,
     false,
     [](ZemCtxUndo& t, zemCtxCmd& c, Expected& u, Expected& r) { prepareDrag(t, c, u, r, 768); },
     {kUndoOnIdle},
     {kRedoOnIdle},
     true},
    {"Bevel",
     kEditPolyOp,
     true,
     [](ZemCtxUndo&, zemCtxCmd& c, Expected&, Expected&) { prepareOp(c, 389); },
     {kUndoOnIdle},
     {kRedoOnIdle}},
    {"FaceExtrusion",
     kEditPolyOp,
     true,
     [](ZemCtxUndo&, zemCtxCmd& c, Expected&, Expected&) { prepareOp(c, 400); },
     {kUndoOnIdle},
     {kRedoOnIdle}},
    {"EdgeExtrusion",
     kEditPolyOp,
     false,
     [](ZemCtxUndo&, zemCtxCmd& c, Expected&, Expected&) { prepareOp(c, 768); },
     {kUndoOnIdle},
     {kRedoOnIdle}},
    {"VertexExtrusion",
     kEditPolyOp,
     true,
     [](ZemCtxUndo&, zemCtxCmd& c, Expected&, Expected&) { prepareOp(c, 899); },
     {kUndoOnIdle},
     {kRedoOnIdle}},
    {"BridgeQueuesNothing",
     kEditPolyOp,
     true,
     [](ZemCtxUndo&, zemCtxCmd& c, Expected&, Expected&) { prepareOp(c, 963); },
     {},
     {}},
    {"NoOperationQueuesNothing",
     kEditPolyOp,
     true,
     [](ZemCtxUndo&, zemCtxCmd& c, Expected&, Expected&) { prepareOp(c, 0); },
     {},
     {}},
    {"MeshCopyWithInvalidPathStillRestoresDots",
     kEditQuadDrawMesh,
     true,
     [](ZemCtxUndo&, zemCtxCmd& c, Expected& u, Expected& r) { prepareDots(c, u, r); },
     {},
     {}},
    {"DotsWithTheToolActive",
     kEditQuadDrawDots,
     true,
     [](ZemCtxUndo&, zemCtxCmd& c, Expected& u, Expected& r) { prepareDots(c, u, r); },
     {},
     {}},
    {"DotsWithAnotherToolCurrentStay",
     kEditQuadDrawDots,
     false,
     [](ZemCtxUndo&, zemCtxCmd& c, Expected& u, Expected& r) { prepareForeignDots(c, u, r); },
     {},
     {}},
    {"MeshPointsWithAnotherToolCurrent",
     kEditMeshPoints,
     false,
     [](ZemCtxUndo& t, zemCtxCmd& c, Expected& u, Expected& r) {
         t.eval("polyPlane -w 2 -h 2 -sx 2 -sy 2 -n plane");
         c.meshPath = t.shapeOf("plane");
         c.pointsBefore = t.worldPoints("plane");
         c.pointsAfter = c.pointsBefore;
         for (unsigned int i = 0; i < c.pointsAfter.length(); ++i) c.pointsAfter[i] *= 1.5;
         // The edit counts as done when the command is finalized, so the mesh has to show the
         // later points already. A corner at x = 1 stands at 1.5 here, and undo brings it back to
         // 1.
         MFnMesh(c.meshPath).setPoints(c.pointsAfter, MSpace::kWorld);
         u.meshPoints = c.pointsBefore;
         r.meshPoints = c.pointsAfter;
     },
     {},
     {},
     true},
    {"ConnectValues",
     kEditConnectValues,
     false,
     [](ZemCtxUndo&, zemCtxCmd& c, Expected& u, Expected& r) {
         // A slide change: pinch and segments were recorded at their values of the time.
         c.slideBefore = 0.2, c.slideAfter = 0.5;
         c.pinchBefore = c.pinchAfter = -0.25;
         c.segmentsBefore = c.segmentsAfter = 3;
         // Pinch 0.75 and segments 9 differ from the recorded -0.25 and 3, so the case passes only
         // if undo and redo write all three values: undo turns {0.5, 0.75, 9} into {0.2, -0.25,
         // 3}.
         connectOptions = {0.5, 0.75, 9};
         u.connect = {0.2, -0.25, 3};
         r.connect = {0.5, -0.25, 3};
     },
     {},
     {}},
    {"UnknownKindOnlyRefreshes",
     7,
     true,
     [](ZemCtxUndo&, zemCtxCmd& c, Expected& u, Expected& r) {
         prepareDots(c, u, r);
         prepareOp(c, 389);
         // The command holds dots and an operation that queues MEL under kEditPolyOp, yet the
         // expectations are emptied: a kind that is not known must use neither.
         u = r = Expected();
     },
     {},
     {}},
};

TEST_P(ZemCtxUndo, PutsBackTheKindsStateAndRefreshes) {
    const UndoCase& c = GetParam();
    currentManipContext = context;
    zemCtxCmd* cmd = newCommand(c.kind);
    ASSERT_NE(cmd, nullptr);
    Expected undone, redone;
    c.prepare(*this, *cmd, undone, redone);
    // Cleared only now, so the command is made and prepared with the context current in every
    // case.
    if (!c.toolActive) currentManipContext = nullptr;
    ASSERT_TRUE(cmd->finalize());
    ASSERT_FALSE(mayasim::undoStepNames().empty());
    EXPECT_EQ(mayasim::undoStepNames().back(), "zemCtx");
    // Drop what preparing and finalizing queued; the loop must see the requests of undo and redo
    // alone.
    takeIdleTexts();
    takeRefreshRequest();

    // Twice round: the stored states are absolute, so other edits in between do not matter.
    for (int round = 0; round < 2; ++round) {
        for (bool undo : {true, false}) {
            const Expected& e = undo ? undone : redone;
            // Goes through the host's queue, so the finalized command must be its latest step.
            // Each round ends with a redo, which leaves the step ready to be undone again.
            eval(undo ? "undo" : "redo");
            EXPECT_EQ(takeIdleTexts(), undo ? c.undoIdle : c.redoIdle);
            EXPECT_TRUE(takeRefreshRequest());
            if (c.checksMesh)
                expectSamePoints(worldPoints("plane"), e.meshPoints, undo ? "undone" : "redone");
            // Checked for every kind; mesh and connect cases expect no dots at all.
            expectSamePoints(quadDrawDotPoints, e.dots, "dots");
            EXPECT_EQ(quadDrawDotNormals.length(), e.dotNormals.length());
            EXPECT_EQ(connectOptions.slide, e.connect.slide);
            EXPECT_EQ(connectOptions.pinch, e.connect.pinch);
            EXPECT_EQ(connectOptions.segments, e.connect.segments);
            if (c.checksMesh) {
                // Another edit outside the undo queue moves every point.
                MPointArray moved = worldPoints("plane");
                // An undo that subtracted a stored offset would keep this extra 2 in z and fail
                // the exact comparison at the next step.
                for (unsigned int i = 0; i < moved.length(); ++i) moved[i] += MVector(0, 0, 2);
                MFnMesh(shapeOf("plane")).setPoints(moved, MSpace::kWorld);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZemCtxUndo, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<UndoCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ctxtest
