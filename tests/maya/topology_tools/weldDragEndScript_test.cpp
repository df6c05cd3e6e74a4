// The weld mode's drags played as input scripts on the 4 x 4 plane (10 x 10) in the top view: every way
// a drag can end welds as its release at that point would, a vertex welded onto its own mirror image
// with symmetry on lands on the mirror plane whatever ends the drag, a click welds nothing, and a seam
// vertex welded onto the seam is welded alone, symmetry on or off, whether the mode was typed or its key held.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

#include "../split/splitScriptTestSupport.h"
#include "mesh_soundness.h"

namespace {

using splitscript::PlaneScriptTest;

class WeldDragEnd : public PlaneScriptTest {
  protected:
    // The weld mode under its key held down ("j"), as users bind it, or chosen by typing.
    void enterWeld(bool symmetry) {
        makePlane("vertex", symmetry);
        play("mel hotkey -k \"j\" -n \"vL_targetWeldPress\" -rn \"vL_targetWeldRelease\"\n"
             "mel zemOpt -e manipType weld\nidle\nmel undoInfo -fl\n");
        output.clear();
    }
    int vertices() { return std::stoi(eval("polyEvaluate -v pPlane1")); }
    // Whether a vertex of the plane lies at (x, 0, z).
    bool vertexAtPlace(double x, double z) {
        const meshcheck::MeshState mesh = meshcheck::meshState("pPlane1");
        for (size_t v = 0; 3 * v + 2 < mesh.xyz.size(); ++v)
            if (std::abs(mesh.xyz[3 * v] - x) < 1e-9 && std::abs(mesh.xyz[3 * v + 2] - z) < 1e-9) return true;
        return false;
    }
};

struct DoorCase {
    const char* name;
    const char* end;  // script lines, after the drag onto the target, that end it (before the release)
};

void PrintTo(const DoorCase& c, std::ostream* out) {
    *out << c.name;
}

const DoorCase kDoors[] = {
    {"Release", ""},
    {"DeleteKey", "key Delete down\nkey Delete up\n"},
    {"TypedOption", "mel zemOpt -e useSoftSel 0\n"},
    {"TypedMode", "mel zemOpt -e manipType move\n"},
    {"MelEdit", "mel polyMoveVertex -ch 0 -t 0 0 0 pPlane1.vtx[0]\n"},
    {"LeavingTheTool", "mel setToolTo selectSuperContext\n"},
    // An undo with nothing to undo leaves the drag running: the release welds.
    {"UndoOfNothing", "mel undo\n"},
};

class weld_OntoItsMirror : public WeldDragEnd, public ::testing::WithParamInterface<DoorCase> {};

// Vertex 14 (5, 0, 0) dragged onto vertex 10 (-5, 0, 0), its mirror image across the seam through 2,
// 7, 12, 17 and 22: the mirrored pair is the same weld turned round, so the two meet halfway, at the
// origin, and the plane stays mirrored. The mirrored pair used to be left out: 14 went onto 10 alone.
TEST_P(weld_OntoItsMirror, MergesOnTheMirrorPlane) {
    const DoorCase& c = GetParam();
    enterWeld(true);
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    play("move" + vertexAt(14) + "\npress" + vertexAt(14) + " left\ndrag 200 190\ndrag" + vertexAt(10) + "\n" +
         c.end + "release" + vertexAt(10) + " left\n");
    const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
    EXPECT_TRUE(meshcheck::mirroredAcrossX(after));
    EXPECT_TRUE(symmetryOn());
    if (std::string(c.name) != "DeleteKey") {  // the Delete goes on to delete what is under the cursor
        EXPECT_EQ(vertices(), 24);
        EXPECT_FALSE(vertexAtPlace(-5, 0));
        EXPECT_FALSE(vertexAtPlace(5, 0));
    }
    // The merged vertex has the faces of both sides, two fans: it is where the weld was aimed.
    EXPECT_TRUE(meshcheck::soundMesh(after, after.vertices - after.edges + after.faces,
                                     meshcheck::pinchedVertices(after)));
    // Back exactly, and forward to the same mesh.
    for (int i = 0; i < 10 && !meshcheck::sameMesh(plane, meshcheck::meshState("pPlane1")); ++i) eval("undo");
    EXPECT_TRUE(meshcheck::sameMesh(plane, meshcheck::meshState("pPlane1")));
    for (int i = 0; i < 10 && eval("undoInfo -q -rn") != ""; ++i) eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Doors, weld_OntoItsMirror, ::testing::ValuesIn(kDoors),
                         [](const ::testing::TestParamInfo<DoorCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct ClickCase {
    const char* name;
    int vertex;    // the vertex nearest the click
    int dx, dy;    // the click's pixels from it
};

void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

class weld_Click : public WeldDragEnd, public ::testing::WithParamInterface<ClickCase> {};

// A weld is a drag from the source to the target: a click welds nothing, even where the press picks a
// vertex farther off than the release's look for the source reaches (beside the plane's border), so that
// the target pick, which passes over the source, finds a neighbour.
TEST_P(weld_Click, WeldsNothing) {
    const ClickCase& c = GetParam();
    enterWeld(false);
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    std::istringstream place(vertexAt(c.vertex));
    int x = 0, y = 0;
    place >> x >> y;
    const std::string at = " " + std::to_string(x + c.dx) + " " + std::to_string(y + c.dy);
    play("move" + at + "\npress" + at + " left\nrelease" + at + " left\n");
    EXPECT_TRUE(meshcheck::sameMesh(plane, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(vertices(), 25);
}

INSTANTIATE_TEST_SUITE_P(Clicks, weld_Click,
                         ::testing::Values(ClickCase{"OnAVertex", 12, 0, 0}, ClickCase{"BesideAVertex", 12, 8, 6},
                                           ClickCase{"OffTheBorder", 14, 24, 0},
                                           ClickCase{"OffTheCorner", 24, 20, 20}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// A drag that comes back over the vertex it began on welds nothing, and says so: the drag showed a
// neighbour as its target on the way.
TEST_F(WeldDragEnd, ADragBackOverItsSourceSaysWhyItWeldsNothing) {
    enterWeld(false);
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    std::istringstream place(vertexAt(12));
    int x = 0, y = 0;
    place >> x >> y;
    const auto at = [](int px, int py) { return " " + std::to_string(px) + " " + std::to_string(py); };
    play("move" + at(x, y) + "\npress" + at(x, y) + " left\ndrag" + at(x + 20, y) + "\ndrag" + at(x + 40, y) +
         "\ndrag" + at(x + 6, y) + "\nrelease" + at(x + 6, y) + " left\n");
    EXPECT_TRUE(meshcheck::sameMesh(plane, meshcheck::meshState("pPlane1")));
    EXPECT_TRUE(said("// Warning: ZEM: Nothing was welded: the release was over the vertex the drag began on. "
                     "Release over the vertex to weld onto."));
}

}  // namespace

namespace {

// The 4 x 4 plane (4 x 4) after a weld, a Delete with Ctrl held and a Ctrl press, and an undo: the two
// top rows are two faces of seven corners, (-2..0, 1..2) and (0..2, 1..2), with the seam vertices
// (0, 0, 2) and (0, 0, 1) and no vertex at (-1, 0, 1) or (-1, 0, 2), where the drag below is aimed.
const char* const kTwoBigFacesOnTop =
    "mel zemOpt -e manipType weld\nwait 9\nmove 270 60\nmove 270 60\npress 270 60 left\nrelease 270 130 left\n"
    "key Ctrl down\nkey Delete down\nkey Delete up\npress 310 270 left ctrl\nrelease 280 220 left\n"
    "mel undo\nkey Escape down\nkey Escape up\nkey Ctrl up\nmel select -cl\nmel zemOpt -e manipType move\nidle\n";

struct SeamWeldCase {
    const char* name;
    bool symmetry;
    bool weldKeyHeld;  // the weld key held through the drag, else the mode typed
};

void PrintTo(const SeamWeldCase& c, std::ostream* out) {
    *out << c.name;
}

class weld_SeamVertexOntoTheSeam : public WeldDragEnd, public ::testing::WithParamInterface<SeamWeldCase> {};

// A drag between the missing vertices picks seam vertex (0, 0, 1) and welds it onto seam vertex
// (0, 0, 2): an edit that is its own mirror image, so symmetry on and off give the same mesh, still
// mirrored, in one undo step.
TEST_P(weld_SeamVertexOntoTheSeam, WeldsTheSeamVertexAlone) {
    const SeamWeldCase& c = GetParam();
    makePlane("vertex", true, 4);
    play("mel hotkey -k \"j\" -n \"vL_targetWeldPress\" -rn \"vL_targetWeldRelease\"\n");
    play(kTwoBigFacesOnTop);
    ASSERT_EQ(eval("polyEvaluate -v -e -f pPlane1"), "21 30 10");
    ASSERT_TRUE(vertexAtPlace(0, 1) && vertexAtPlace(0, 2) && !vertexAtPlace(-1, 1));
    if (!c.symmetry) play("mel zemCtx -dsm\n");
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    ASSERT_TRUE(meshcheck::mirroredAcrossX(before));
    const std::string drag = "wait 600\nmove 129 129\nmove 129 129\npress 129 129 left\ndrag 129 58\n"
                             "release 129 58 left\n";
    if (c.weldKeyHeld)
        play("key j down\n" + drag + "key j up\nidle\n");
    else
        play("mel zemOpt -e manipType weld\n" + drag + "idle\n");
    const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
    EXPECT_EQ(eval("polyEvaluate -v -e -f pPlane1"), "20 29 10");
    EXPECT_FALSE(vertexAtPlace(0, 1));
    EXPECT_TRUE(vertexAtPlace(0, 2) && vertexAtPlace(-2, 1) && vertexAtPlace(2, 1));
    EXPECT_TRUE(meshcheck::mirroredAcrossX(after));
    EXPECT_TRUE(meshcheck::soundMesh(after, after.vertices - after.edges + after.faces));
    EXPECT_EQ(symmetryOn(), c.symmetry);
    eval("undo");
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Doors, weld_SeamVertexOntoTheSeam,
                         ::testing::Values(SeamWeldCase{"DragSymmetryOn", true, false},
                                           SeamWeldCase{"DragSymmetryOff", false, false},
                                           SeamWeldCase{"WeldKeyHeldSymmetryOn", true, true},
                                           SeamWeldCase{"WeldKeyHeldSymmetryOff", false, true}),
                         [](const ::testing::TestParamInfo<SeamWeldCase>& info) { return std::string(info.param.name); });

}  // namespace
