// The weld mode's drags played as input scripts on the 4 x 4 plane (10 x 10) in the top view: every way
// a drag can end welds as its release at that point would, a vertex welded onto its own mirror image
// with symmetry on lands on the mirror plane whatever ends the drag, and a click welds nothing.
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
