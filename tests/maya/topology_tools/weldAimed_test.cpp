// Welds aimed at a vertex, through the doors that weld by a drag (the weld mode, Quad Draw's Ctrl+middle
// drag): two pieces joined vertex by vertex, where the first weld leaves them meeting at one vertex and
// the second makes one piece; welds that would fold a face over its neighbour, refused with the reason;
// the mirrored join under symmetry; and the weld mode's target with two selection types on.
#include <gtest/gtest.h>

#include <maya/M3dView.h>
#include <maya/MFnMesh.h>
#include <maya/MPointArray.h>
#include <mayasim/host.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/pluginGlobals.h"
#include "mesh/topoSymmetry.h"
#include "mesh_soundness.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/redrawManager.h"
#include "quadDrawTestSupport.h"

namespace {

enum class Door { WeldMode, QuadDrawCtrlMiddle };

const char* doorName(Door door) {
    return door == Door::WeldMode ? "WeldMode" : "QuadDrawCtrlMiddle";
}

// The top view shows world (x, 0, z) at pixel (150 + 10x, 150 - 10z).
struct Pixel {
    short x, y;
};

class WeldAimed : public quaddrawtest::QuadDrawTest {
  protected:
    // Quad Draw's build mesh of squares of side 2 by their corner (x, z), as queueSquare takes them;
    // squares that share corners share vertices. Its path.
    std::string buildSquares(const std::vector<std::pair<double, double>>& squares) {
        enterQuadDraw("pPlane1");
        gOptionTable[zemOptionSlot::quaDrawMmbWeld].intValue = 1;
        for (const auto& square : squares) queueSquare(square.first, square.second, 2);
        manip().createBuildMesh(true, true);
        eval("select -cl");
        return quadDrawMeshes.quadDrawBuild.fullPathName().asChar();
    }
    // The weld mode over `mesh`, with vertices picked.
    void enterWeldMode(const std::string& mesh) {
        if (!tool) enterTool();
        gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
        eval("hilite " + mesh);
        watchModelPanels();
        M3dView::active3dView().refresh(false, true);
        gCurrentContextName = "zemCtx1";  // as vL_contextChanged keeps it
        eval("zemCtx -upm");              // the manipulator shows, as after the deferred update
        setOptionString(zemOptionSlot::manipType, "weld");
        ASSERT_TRUE(tool->manipContainer &&
                    tool->manipContainer->activeManip == &tool->manipContainer->weldManip);
    }
    // A drag from `from` to `to` through the door.
    void weld(Door door, Pixel from, Pixel to) {
        const std::string steps = "drag " + std::to_string((from.x + to.x) / 2) + " " +
                                  std::to_string((from.y + to.y) / 2) + "\ndrag " + std::to_string(to.x) + " " +
                                  std::to_string(to.y) + "\n";
        if (door == Door::WeldMode) {
            trackCursor(from.x, from.y);
            tool->manipContainer->activeManip->hover(from.x, from.y, false);
            play("press " + std::to_string(from.x) + " " + std::to_string(from.y) + " left\n" + steps + "release " +
                 std::to_string(to.x) + " " + std::to_string(to.y) + " left\n");
        } else {
            play("press " + std::to_string(from.x) + " " + std::to_string(from.y) + " middle ctrl\n" + steps +
                 "release " + std::to_string(to.x) + " " + std::to_string(to.y) + " middle\n");
        }
    }
    // The vertex at world (x, 0, z) of `mesh`; -1 for none.
    static int vertexAt(const std::string& mesh, double x, double z) {
        MPointArray points;
        MFnMesh(shapePath(mesh)).getPoints(points, MSpace::kWorld);
        for (unsigned v = 0; v < points.length(); ++v)
            if (points[v].distanceTo(MPoint(x, 0, z)) < 1e-6) return static_cast<int>(v);
        return -1;
    }
};

class weld_AimedThroughEveryDoor : public WeldAimed, public ::testing::WithParamInterface<Door> {};

// The pieces x -3..-1 and 1..3, z -1..1 (pixels 120..140 and 160..180, 160..140). The right piece's
// lower left corner onto the left piece's lower right corner: the pieces meet at that vertex only, which is sound where the weld was aimed;
// then the upper pair, and the two are one piece. Each weld is one undo step, undone and redone exactly.
TEST_P(weld_AimedThroughEveryDoor, JoinsTwoPiecesVertexByVertex) {
    const Door door = GetParam();
    const std::string build = buildSquares({{-3, 1}, {1, 1}});
    if (door == Door::WeldMode) enterWeldMode(build);
    const meshcheck::MeshState apart = meshcheck::meshState(build);
    ASSERT_EQ(apart.vertices, 8);
    const size_t steps = undoSteps();
    lines.clear();

    weld(door, {160, 160}, {140, 160});
    const meshcheck::MeshState touching = meshcheck::meshState(build);
    ASSERT_EQ(touching.vertices, 7) << ::testing::PrintToString(lines);
    const int joint = vertexAt(build, -1, -1);
    ASSERT_GE(joint, 0);
    EXPECT_EQ(meshcheck::pinchedVertices(touching), std::vector<int>{joint});
    EXPECT_TRUE(meshcheck::soundMesh(touching, 1, {joint}));
    EXPECT_EQ(undoSteps(), steps + 1);

    weld(door, {160, 140}, {140, 140});
    const meshcheck::MeshState joined = meshcheck::meshState(build);
    EXPECT_EQ(joined.vertices, 6) << ::testing::PrintToString(lines);
    EXPECT_EQ(joined.faces, 2);
    EXPECT_TRUE(meshcheck::soundMesh(joined, 1));
    EXPECT_EQ(undoSteps(), steps + 2);

    EXPECT_TRUE(meshcheck::undoRestores(build, touching));
    EXPECT_TRUE(meshcheck::undoRestores(build, apart));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(touching, meshcheck::meshState(build)));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(joined, meshcheck::meshState(build)));
}

// A strip of three quads, x -3..3, z -1..1: the first quad's outer lower corner onto the third quad's
// inner lower corner, two steps along the border. Merged, the first quad would lie folded over the
// second (the two would share both sides at the vertex between). Nothing changes, no undo step is
// made, and the warning says why.
TEST_P(weld_AimedThroughEveryDoor, RefusesAWeldThatFoldsAFace) {
    const Door door = GetParam();
    const std::string build = buildSquares({{-3, 1}, {-1, 1}, {1, 1}});
    if (door == Door::WeldMode) enterWeldMode(build);
    const meshcheck::MeshState strip = meshcheck::meshState(build);
    ASSERT_EQ(strip.vertices, 8);
    const size_t steps = undoSteps();
    const std::vector<std::string> names = mayasim::undoStepNames();
    lines.clear();
    weld(door, {120, 160}, {160, 160});
    EXPECT_TRUE(printed("ZEM: Nothing was welded: the weld would fold a face over its neighbour."))
        << ::testing::PrintToString(lines);
    EXPECT_TRUE(meshcheck::sameMesh(strip, meshcheck::meshState(build)));
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(mayasim::undoStepNames(), names);

    // One step along the border folds nothing: the corner's quad becomes a triangle.
    weld(door, {120, 160}, {140, 160});
    EXPECT_EQ(meshcheck::meshState(build).vertices, 7);
    EXPECT_TRUE(meshcheck::soundMesh(build, 1));
    EXPECT_TRUE(meshcheck::undoRestores(build, strip));
}

INSTANTIATE_TEST_SUITE_P(Doors, weld_AimedThroughEveryDoor,
                         ::testing::Values(Door::WeldMode, Door::QuadDrawCtrlMiddle),
                         [](const ::testing::TestParamInfo<Door>& info) { return doorName(info.param); });

// The host's plane (2 x 2 faces, vertex i + 3j at pixel (100 + 50i, 100 + 50j)): the corner 0 onto the
// far corner 8, with which it shares no face. The faces meet at vertex 8 only, where the weld was aimed
// (V - E + F drops to 0). With symmetry (seam through 1, 4 and 7) the corner 2 goes onto 6 in the same
// step, and the plane stays mirrored.
class weld_CornerOntoTheFarCorner : public WeldAimed, public ::testing::WithParamInterface<bool> {};

TEST_P(weld_CornerOntoTheFarCorner, MeetsThereInOneStep) {
    const bool symmetry = GetParam();
    enterWeldMode("pPlane1");
    if (symmetry) {
        ASSERT_TRUE(enablePlaneSymmetry());
    }
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    const size_t steps = undoSteps();
    lines.clear();
    weld(Door::WeldMode, {100, 100}, {200, 200});
    const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
    EXPECT_EQ(after.vertices, symmetry ? 7 : 8) << ::testing::PrintToString(lines);
    std::vector<int> aimed = {vertexAt("pPlane1", 5, -5)};
    if (symmetry) aimed.push_back(vertexAt("pPlane1", -5, -5));
    std::sort(aimed.begin(), aimed.end());
    EXPECT_EQ(meshcheck::pinchedVertices(after), aimed);
    EXPECT_TRUE(meshcheck::soundMesh(after, symmetry ? -1 : 0, aimed));
    EXPECT_EQ(static_cast<bool>(meshcheck::mirroredAcrossX(after)), symmetry);
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Symmetry, weld_CornerOntoTheFarCorner, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Mirrored" : "Alone");
                         });

// The plane of the weld mode's own tests, 10 x 10 in 4 x 4 faces: vertex i + 5j at pixel
// (100 + 25i, 100 + 25j).
class WeldOnAPlane : public WeldAimed {
  protected:
    void plane(const std::string& make) {
        eval("delete pPlane1; " + make + "; select -cl");
        enterWeldMode("pPlane1");
        lines.clear();
    }
};

// The border corner vtx[0] onto vtx[2]: face 0 would lie folded over face 1.
TEST_F(WeldOnAPlane, BorderCornerTwoStepsAlongTheBorderIsRefused) {
    plane("polyPlane -w 10 -h 10 -sx 4 -sy 4 -n pPlane1");
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    const size_t steps = undoSteps();
    weld(Door::WeldMode, {100, 100}, {150, 100});
    EXPECT_TRUE(printed("the weld would fold a face over its neighbour")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(undoSteps(), steps);
}

// A 3 x 1 plane, 12 x 4, its middle face deleted: vertex i + 4j at pixel (90 + 40i, 130 + 40j). The
// right piece's lower left corner (2) onto the left piece's lower right corner (1), then 6 onto 5.
TEST_F(WeldOnAPlane, JoinsThePiecesOfOneMesh) {
    plane("polyPlane -w 12 -h 4 -sx 3 -sy 1 -n pPlane1; select -r pPlane1.f[1]; doDelete");
    const meshcheck::MeshState apart = meshcheck::meshState("pPlane1");
    ASSERT_EQ(apart.faces, 2);
    const size_t steps = undoSteps();
    weld(Door::WeldMode, {170, 170}, {130, 170});
    const meshcheck::MeshState touching = meshcheck::meshState("pPlane1");
    ASSERT_EQ(touching.vertices, 7) << ::testing::PrintToString(lines);
    EXPECT_TRUE(meshcheck::soundMesh(touching, 1, {vertexAt("pPlane1", -2, -2)}));
    weld(Door::WeldMode, {170, 130}, {130, 130});
    EXPECT_EQ(meshcheck::meshState("pPlane1").vertices, 6) << ::testing::PrintToString(lines);
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    EXPECT_EQ(undoSteps(), steps + 2);
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", apart, 2));
}

// The edge type on (as its mode row leaves it), then Maya's vertex type too: the weld mode takes the
// component under the cursor, here vertices, and welds vtx[12] onto vtx[13]. It used to pick edges
// only, and welded 12 onto 14 across the edges 12-13 and 13-14 (refused, as the two share no face).
TEST_F(WeldOnAPlane, TwoSelectionTypesWeldOntoTheVertexUnderTheCursor) {
    plane("polyPlane -w 10 -h 10 -sx 4 -sy 4 -n pPlane1");
    eval("selectMode -component; selectType -edge true -vertex false");
    gOptionTable[zemOptionSlot::selType].stringValue = "edge";
    eval("selectType -vertex true");
    const MPoint target = [] {
        MPoint p;
        MFnMesh(shapePath("pPlane1")).getPoint(13, p, MSpace::kWorld);
        return p;
    }();
    weld(Door::WeldMode, {150, 150}, {175, 150});
    const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
    EXPECT_EQ(after.vertices, 24) << ::testing::PrintToString(lines);
    EXPECT_FALSE(printed("were left unmerged"));
    EXPECT_TRUE(meshcheck::soundMesh(after, 1));
    EXPECT_GE(vertexAt("pPlane1", target.x, target.z), 0);
}

// A drag released nearer a component of another object than of the dragged one's mesh welds nothing,
// as a weld joins one mesh: it says so and names the mesh to release over; so does one released over
// no component at all. A small plane pPlane2 lies
// over the plane, its corner (0.75, -0.75) at pixel (157.5, 157.5), its upper edge's middle at
// (162.5, 157.5); the drag starts at vertex 6 (pixel 125, 125) or at the edge 6-7 (137, 125).
struct OtherObjectCase {
    const char* name;
    bool edges;
    Pixel from, to;
    const char* said;
};

const OtherObjectCase kOtherObjectCases[] = {
    {"Vertex", false, {125, 125}, {158, 158},
     "// Warning: ZEM: Nothing was welded: the release was over pPlane2, another object, and a weld joins "
     "vertices of one mesh. Release over a vertex of pPlane1."},
    {"Edge", true, {137, 125}, {162, 158},
     "// Warning: ZEM: Nothing was welded: the release was over pPlane2, another object, and a weld joins "
     "edges of one mesh. Release over an edge of pPlane1."},
    {"NoVertexThere", false, {125, 125}, {300, 60},
     "// Warning: ZEM: Nothing was welded: the release was over no vertex of pPlane1. Release over the vertex "
     "to weld onto."},
    {"NoEdgeThere", true, {137, 125}, {300, 60},
     "// Warning: ZEM: Nothing was welded: the release was over no edge of pPlane1. Release over the edge to "
     "weld onto."},
    // A press and release on the source is a click, which asks for no weld.
    {"ClickOnTheSource", false, {125, 125}, {125, 125}, nullptr},
};

class weld_ReleasedOverNoTarget : public WeldOnAPlane, public ::testing::WithParamInterface<OtherObjectCase> {};

TEST_P(weld_ReleasedOverNoTarget, SaysWhyAndChangesNothing) {
    const OtherObjectCase& c = GetParam();
    plane("polyPlane -w 10 -h 10 -sx 4 -sy 4 -n pPlane1; polyPlane -w 1 -h 1 -sx 1 -sy 1 -n pPlane2; "
          "move 1.25 0.1 -1.25 pPlane2");
    if (c.edges) {
        eval("selectMode -component; selectType -edge true -vertex false");
        gOptionTable[zemOptionSlot::selType].stringValue = "edge";
    }
    eval("hilite pPlane1 pPlane2");
    M3dView::active3dView().refresh(false, true);
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    const meshcheck::MeshState other = meshcheck::meshState("pPlane2");
    const size_t steps = undoSteps();
    lines.clear();
    weld(Door::WeldMode, c.from, c.to);
    if (c.said)
        EXPECT_TRUE(printed(c.said)) << ::testing::PrintToString(lines);
    else
        EXPECT_FALSE(printed("Warning")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
    EXPECT_TRUE(meshcheck::sameMesh(other, meshcheck::meshState("pPlane2")));
    EXPECT_EQ(undoSteps(), steps);
}

INSTANTIATE_TEST_SUITE_P(Kinds, weld_ReleasedOverNoTarget, ::testing::ValuesIn(kOtherObjectCases),
                         [](const ::testing::TestParamInfo<OtherObjectCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
