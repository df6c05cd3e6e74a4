// Target welding: the pairs a pending weld makes (vertices, edges with a shared vertex, crossed edges,
// mirrored pairs), the one undoable command they run, and the weld mode's drag through input scripts,
// where a release on the source itself welds nothing.
#include <gtest/gtest.h>

#include <maya/MDagPath.h>
#include <maya/MFnMesh.h>
#include <maya/MSelectionList.h>
#include <maya/MString.h>
#include <mayasim/host.h>

#include <sstream>
#include <string>
#include <vector>

#include "../context/toolContextTestSupport.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "mesh_soundness.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/redrawManager.h"
#include "topology_tools/weldPairs.h"

namespace {

class WeldTest : public contexttest::ToolContextTest {
  protected:
    static MDagPath plane() {
        MSelectionList list;
        list.add("pPlane1");
        MDagPath path;
        list.getDagPath(0, path);
        return path;
    }
    static int edgeOf(int a, int b) {
        MFnMesh mesh(plane());
        for (int e = 0; e < mesh.numEdges(); ++e) {
            int2 ends;
            mesh.getEdgeVertices(e, ends);
            if ((ends[0] == a && ends[1] == b) || (ends[0] == b && ends[1] == a)) return e;
        }
        ADD_FAILURE() << "no edge " << a << "-" << b;
        return -1;
    }
    static zemHitRecord record(int kind, int index, const MDagPath& path = plane()) {
        zemHitRecord r;
        r.kind = kind;
        r.meshPath = path;
        r.index = index;
        r.valid = true;
        return r;
    }
    // The weld command as it must read for these pairs (target positions from before the weld); with
    // `meet`, each pair's two vertices go to the point halfway between them.
    std::string expectedCommand(const std::vector<std::pair<int, int>>& pairs, bool history, bool meet = false) {
        std::string select, move;
        for (const auto& [source, target] : pairs) {
            const std::string s = "pPlane1.vtx[" + std::to_string(source) + "]";
            const std::string t = "pPlane1.vtx[" + std::to_string(target) + "]";
            std::istringstream position(eval("xform -q -ws -a -t " + t));
            std::string x, y, z;
            position >> x >> y >> z;
            if (meet) {
                std::istringstream from(eval("xform -q -ws -a -t " + s));
                double p[3], q[3];
                std::istringstream(x + " " + y + " " + z) >> p[0] >> p[1] >> p[2];
                from >> q[0] >> q[1] >> q[2];
                MString halfway[3];
                for (int k = 0; k < 3; ++k) halfway[k].set(0.5 * (p[k] + q[k]));
                x = halfway[0].asChar(), y = halfway[1].asChar(), z = halfway[2].asChar();
            }
            select += " " + t + " " + s;
            move += "move -ws -a " + x + " " + y + " " + z + " " + s + ";";
            if (meet) move += "move -ws -a " + x + " " + y + " " + z + " " + t + ";";
        }
        return "select " + select + "; " + move + "polyMergeVertex -d 0.0001 -ch " + (history ? "1" : "0") +
               ";select -clear;";
    }
    // The undoable command the plug-in ran since the logs were cleared; empty for none.
    static std::vector<std::string> weldCommands() {
        std::vector<std::string> out;
        for (const mayasim::ExecRecord& r : mayasim::execLog())
            if (r.undo && r.text.find("polyMergeVertex") != std::string::npos) out.push_back(r.text);
        return out;
    }
    int vertices() { return std::stoi(eval("polyEvaluate -v pPlane1")); }
    // The mouse hook's hover at (x, y): the view tracks the cursor and the mode pre-selects.
    void hoverAt(short x, short y) {
        trackCursor(x, y);
        tool->manipContainer->activeManip->hover(x, y, false);
    }
};

struct PairCase {
    const char* name;
    int kind;
    int source[2], target[2];  // vertices; an edge by its two ends
    bool symmetry;
    std::vector<std::pair<int, int>> pairs;  // source onto target; none: nothing runs
    int cornersDropped = 0;                  // vertices left on no face by a face the weld folds away
    bool meet = false;                       // the pairs' vertices meet halfway
};
void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

class weld_Pairs : public WeldTest, public ::testing::WithParamInterface<PairCase> {};

// Vertex i + 3j of the plane; the seam runs through 1, 4 and 7 (0 mirrors 2, 3 mirrors 5).
TEST_P(weld_Pairs, PairsTheRecordsAndRunsOneCommand) {
    const PairCase& c = GetParam();
    if (c.symmetry) {
        ASSERT_TRUE(enablePlaneSymmetry());
    }
    const bool edges = c.kind == 538;
    const int source = edges ? edgeOf(c.source[0], c.source[1]) : c.source[0];
    const int target = edges ? edgeOf(c.target[0], c.target[1]) : c.target[0];
    const std::string expected = c.pairs.empty() ? "" : expectedCommand(c.pairs, true, c.meet);
    const int before = vertices();
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    mayasim::clearLogs();
    getHiliteRedraw()->pressed = record(c.kind, source);
    getHiliteRedraw()->current = record(c.kind, target);
    // Released over the target: its pixel, or the middle of the target edge.
    const short x = static_cast<short>(100 + 25 * (c.target[0] % 3 + c.target[1] % 3));
    const short y = static_cast<short>(100 + 25 * (c.target[0] / 3 + c.target[1] / 3));
    weldPendingPairs(true, x, y);
    EXPECT_FALSE(getHiliteRedraw()->pressed.valid);
    const std::vector<std::string> commands = weldCommands();
    if (c.pairs.empty()) {
        EXPECT_TRUE(commands.empty());
        EXPECT_EQ(vertices(), before);
        return;
    }
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], expected);
    EXPECT_EQ(vertices(), before - static_cast<int>(c.pairs.size()) - c.cornersDropped);
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    EXPECT_EQ(eval("ls -sl"), "");
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", plane));
    EXPECT_EQ(vertices(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, weld_Pairs,
    ::testing::Values(PairCase{"Vertex", 541, {0, 0}, {1, 1}, false, {{0, 1}}},
                      PairCase{"OntoItself", 541, {4, 4}, {4, 4}, false, {}},
                      PairCase{"Faces", 539, {0, 0}, {1, 1}, false, {}},
                      PairCase{"EdgesSharingAVertex", 538, {0, 1}, {1, 4}, false, {{0, 4}}},
                      PairCase{"EdgesSharingTheOtherEnd", 538, {3, 0}, {0, 1}, false, {{3, 1}}, 1},
                      PairCase{"CrossedEdgesRunTheSameWay", 538, {0, 1}, {4, 3}, false, {{0, 3}, {1, 4}}},
                      PairCase{"MirroredVertex", 541, {0, 0}, {3, 3}, true, {{0, 3}, {2, 5}}},
                      PairCase{"SeamSourceAddsNone", 541, {1, 1}, {4, 4}, true, {{1, 4}}},
                      // Onto its own mirror image: the weld turned round is its mirror pair, so the two
                      // meet halfway, on the seam, beside vertex 1 (they used to go onto 2 alone, folding
                      // face 0 over face 1).
                      PairCase{"OntoItsOwnMirrorMeetsOnTheSeam", 541, {0, 0}, {2, 2}, true, {{0, 2}}, 0, true},
                      PairCase{"MirroredEdges", 538, {0, 1}, {3, 4}, true, {{0, 3}, {1, 4}, {2, 5}}}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

TEST_F(WeldTest, NothingAcrossObjectsOrWithAnInvalidRecord) {
    eval("polyPlane -w 10 -h 10 -sx 2 -sy 2 -n other");
    MSelectionList list;
    list.add("other");
    MDagPath other;
    list.getDagPath(0, other);
    mayasim::clearLogs();
    getHiliteRedraw()->pressed = record(541, 0);
    getHiliteRedraw()->current = record(541, 1, other);
    EXPECT_FALSE(weldPendingPairs(true, 150, 100));
    getHiliteRedraw()->pressed = record(541, 0);
    getHiliteRedraw()->current = record(541, 1);
    getHiliteRedraw()->current.valid = false;
    EXPECT_FALSE(weldPendingPairs(true, 150, 100));
    EXPECT_TRUE(weldCommands().empty());
}

// Quad Draw's form: no history on the merge.
TEST_F(WeldTest, WithoutHistoryTheMergeSaysSo) {
    mayasim::clearLogs();
    const std::string expected = expectedCommand({{0, 1}, {3, 4}}, false);
    MIntArray sources, targets;
    sources.append(0), sources.append(3);
    targets.append(1), targets.append(4);
    weldVertexPairs(plane(), sources, targets, false);
    ASSERT_EQ(weldCommands().size(), 1u);
    EXPECT_EQ(weldCommands()[0], expected);
    EXPECT_EQ(vertices(), 7);
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    EXPECT_EQ(eval("objExists polyMergeVert1"), "0");
}

// The weld mode in the tool over the top view, with vertices picked; vertex i + 3j of the plane
// shows at pixel (100 + 50i, 100 + 50j).
class WeldMode : public WeldTest {
  protected:
    void SetUp() override {
        WeldTest::SetUp();
        gOptionTable[zemOptionSlot::manipType].stringValue = "select";
        gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
        eval("hilite pPlane1");
        enterTool();
        watchModelPanels();
        M3dView::active3dView().refresh(false, true);
        gCurrentContextName = "zemCtx1";  // as vL_contextChanged keeps it
        eval("zemCtx -upm");              // the manipulator shows, as after the deferred update
        setOptionString(zemOptionSlot::manipType, "weld");
        ASSERT_TRUE(tool->manipContainer &&
                    tool->manipContainer->activeManip == &tool->manipContainer->weldManip);
        mayasim::clearLogs();
    }
};

// A drag that ends over nothing welds nothing; hover onto vertex 0, drag to vertex 1 and release
// welds them.
TEST_F(WeldMode, WeldsByADragFromSourceToTarget) {
    hoverAt(150, 100);
    play("press 150 100 left\ndrag 100 30\ndrag 20 20\nrelease 20 20 left\n");  // over nothing
    EXPECT_TRUE(weldCommands().empty());
    EXPECT_EQ(vertices(), 9);

    const std::string expected = expectedCommand({{0, 1}}, true);
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    mayasim::clearLogs();
    hoverAt(100, 100);
    ASSERT_TRUE(hasHilite());
    play("press 100 100 left\ndrag 120 100\ndrag 150 100\nrelease 150 100 left\n");
    ASSERT_EQ(weldCommands().size(), 1u);
    EXPECT_EQ(weldCommands()[0], expected);
    EXPECT_EQ(vertices(), 8);
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    EXPECT_EQ(eval("ls -sl"), "");
    const meshcheck::MeshState welded = meshcheck::meshState("pPlane1");
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", plane));
    EXPECT_EQ(vertices(), 9);
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(welded, meshcheck::meshState("pPlane1")));
}

// The same for an edge: a click on the edge between vertices 4 and 5 welds nothing.
TEST_F(WeldMode, AClickOnAnEdgeWeldsNothing) {
    gOptionTable[zemOptionSlot::selType].stringValue = "edge";
    hoverAt(175, 150);
    ASSERT_TRUE(hasHilite());
    ASSERT_EQ(getHiliteRedraw()->current.kind, 538);
    play("press 175 150 left\nrelease 175 150 left\n");
    EXPECT_TRUE(weldCommands().empty());
    EXPECT_EQ(vertices(), 9);
}

struct ReleaseCase {
    const char* name;
    const char* gesture;  // from the centre vertex 4, hovered at (150, 150)
    int target;           // the vertex welded onto; -1: nothing is welded
};
void PrintTo(const ReleaseCase& c, std::ostream* os) {
    *os << c.name;
}

class weld_ReleaseOnTheSource : public WeldMode, public ::testing::WithParamInterface<ReleaseCase> {};

// The picker passes over the pressed vertex, so a release on it used to weld onto a neighbour.
TEST_P(weld_ReleaseOnTheSource, WeldsOnlyWhenTheReleaseLeftIt) {
    const ReleaseCase& c = GetParam();
    hoverAt(150, 150);
    ASSERT_TRUE(hasHilite());
    const std::string expected = c.target < 0 ? "" : expectedCommand({{4, c.target}}, true);
    play(c.gesture);
    EXPECT_FALSE(getHiliteRedraw()->pressed.valid);
    if (c.target < 0) {
        EXPECT_TRUE(weldCommands().empty());
        EXPECT_EQ(vertices(), 9);
        return;
    }
    ASSERT_EQ(weldCommands().size(), 1u);
    EXPECT_EQ(weldCommands()[0], expected);
    EXPECT_EQ(vertices(), 8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, weld_ReleaseOnTheSource,
    ::testing::Values(
        ReleaseCase{"Click", "press 150 150 left\nrelease 150 150 left\n", -1},
        ReleaseCase{"BesideTheSource", "press 150 150 left\ndrag 156 153\nrelease 156 153 left\n", -1},
        ReleaseCase{"BackToTheSource",
                    "press 150 150 left\ndrag 200 150\ndrag 151 150\nrelease 151 150 left\n", -1},
        ReleaseCase{"ShortOfHalfway", "press 150 150 left\ndrag 173 150\nrelease 173 150 left\n", -1},
        ReleaseCase{"PastHalfway", "press 150 150 left\ndrag 177 150\nrelease 177 150 left\n", 5},
        // The target search around a cursor far off the view stays within the view's pixels.
        ReleaseCase{"FarOffTheView", "press 150 150 left\ndrag 32767 150\nrelease 32767 150 left\n", -1}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

// A second, hilited object: a one-face plane at x = 9, its corner (8.5, 0, -0.5) at pixel (235, 145),
// 35 pixels from the plane's vertex 5. The target pick passes over other objects, so the release on
// that corner used to weld onto vertex 5 beside it.
TEST_F(WeldMode, AReleaseOnAnotherObjectWeldsNothing) {
    eval("polyPlane -w 1 -h 1 -sx 1 -sy 1 -ch 0; move 9 0 0 pPlane2; hilite pPlane1 pPlane2");
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    mayasim::clearLogs();
    hoverAt(150, 150);
    ASSERT_TRUE(hasHilite());
    play("press 150 150 left\ndrag 190 148\ndrag 230 146\ndrag 235 145\nrelease 235 145 left\n");
    EXPECT_FALSE(getHiliteRedraw()->pressed.valid);
    EXPECT_TRUE(weldCommands().empty());
    EXPECT_TRUE(meshcheck::sameMesh(plane, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(eval("polyEvaluate -v pPlane2"), "4");

    // Beside the plane, away from the other object, the release still welds onto vertex 5.
    hoverAt(150, 150);
    play("press 150 150 left\ndrag 190 150\ndrag 215 150\nrelease 215 150 left\n");
    ASSERT_EQ(weldCommands().size(), 1u);
    EXPECT_EQ(vertices(), 8);
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
}

// Welds whose merge would break the mesh: Maya leaves the vertices apart, and the weld takes its move
// back: the mesh, the selection and the undo queue are as before, with a warning.
struct BreakingWeldCase {
    const char* name;
    const char* gesture;  // from the source to the target
    short hoverX, hoverY;
    const char* unmerged;   // the vertices the merge names
    bool symmetry = false;  // the mirrored pair goes with it, and stays apart as well
};
void PrintTo(const BreakingWeldCase& c, std::ostream* os) {
    *os << c.name;
}

class weld_BreakingTheMesh : public WeldMode, public ::testing::WithParamInterface<BreakingWeldCase> {};

TEST_P(weld_BreakingTheMesh, WeldsNothing) {
    const BreakingWeldCase& c = GetParam();
    if (c.symmetry) {
        ASSERT_TRUE(enablePlaneSymmetry());
    }
    eval("select -r pPlane1.vtx[8]");
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    const size_t steps = mayasim::undoIndex();
    const std::vector<std::string> names = mayasim::undoStepNames();
    lines.clear();
    hoverAt(c.hoverX, c.hoverY);
    ASSERT_TRUE(hasHilite());
    play(c.gesture);
    ASSERT_EQ(weldCommands().size(), 1u);
    EXPECT_EQ(weldCommands()[0].find("move -ws -a"), weldCommands()[0].find("; ") + 2);
    EXPECT_TRUE(meshcheck::sameMesh(plane, meshcheck::meshState("pPlane1")));
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    EXPECT_EQ(eval("ls -sl"), "pPlane1.vtx[8]");
    EXPECT_EQ(mayasim::undoIndex(), steps);
    // Nothing of the refused weld is left to redo.
    const std::vector<std::string> after = mayasim::undoStepNames();
    EXPECT_EQ(after, std::vector<std::string>(names.begin(), names.begin() + steps));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(plane, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(mayasim::undoIndex(), steps);
    auto printed = [&](const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(printed(std::string(c.unmerged) + " were left unmerged"));
    EXPECT_TRUE(printed("ZEM: Nothing was welded"));

    // With undo off (its queue kept), the weld puts the vertex back itself and undoes no older step.
    eval("undoInfo -swf off");
    lines.clear();
    hoverAt(c.hoverX, c.hoverY);
    play(c.gesture);
    eval("undoInfo -swf on");
    EXPECT_TRUE(printed("ZEM: Nothing was welded"));
    EXPECT_TRUE(meshcheck::sameMesh(plane, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(mayasim::undoIndex(), steps);
    EXPECT_EQ(mayasim::undoStepNames(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, weld_BreakingTheMesh,
    ::testing::Values(
        // Vertices 3 and 5 share the neighbour 4 and no face: merged, the edge 3-4 would lie on four faces.
        BreakingWeldCase{"EdgeOnFourFaces",
                         "press 100 150 left\ndrag 150 150\ndrag 200 150\nrelease 200 150 left\n", 100, 150,
                         "pPlane1.vtx[3] pPlane1.vtx[5]"},
        // With symmetry (seam through 1, 4 and 7) the mirrored pair goes with it (5 onto 3) and stays
        // apart as well.
        BreakingWeldCase{"EdgeOnFourFacesMirrored",
                         "press 100 150 left\ndrag 150 150\ndrag 200 150\nrelease 200 150 left\n", 100, 150,
                         "pPlane1.vtx[3] pPlane1.vtx[5]", true}),
    [](const ::testing::TestParamInfo<BreakingWeldCase>& info) { return std::string(info.param.name); });

}  // namespace
