// The cut mode left in the middle of a drag that places or moves a point: every way of leaving ends the
// drag as its release would (the point goes where the drag had it) and then makes the cut, one undo
// step that gives the plane back exactly, sound and, with symmetry on, mirrored. And the cut mode chosen
// while Maya selects UVs still cuts along the points clicked.
//
// The 4 x 4 plane: vertex i + 5j at (2.5i - 5, 0, 5 - 2.5j). The cut runs up the second column of
// faces, across the sides joining vertices 6-7, 11-12 and 16-17.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "mesh_soundness.h"
#include "splitScriptTestSupport.h"

namespace {

using splitscript::PlaneScriptTest;

struct LeaveCase {
    const char* name;
    const char* leave;  // played with the button held, after the drag
    bool symmetry;
    bool twoPlacedBefore;  // else one
};

void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.name;
}

const LeaveCase kLeaveCases[] = {
    {"the cut key let go", "key k up\n", false, false},
    {"the cut key let go, symmetry on", "key k up\n", true, false},
    {"the cut key let go, the third point", "key k up\n", false, true},
    {"the cut key let go, the third point, symmetry on", "key k up\n", true, true},
    {"the ZEM Move row", "mel zemOpt -e manipType move; vL_updateCommandPanel;\n", false, false},
    {"the ZEM Move row, symmetry on", "mel zemOpt -e manipType move; vL_updateCommandPanel;\n", true, true},
    {"the move key", "key w down\nkey w up\n", false, true},
    {"another tool", "mel setToolTo selectSuperContext\n", false, false},
    {"another tool, symmetry on", "mel setToolTo selectSuperContext\n", true, true},
    {"Enter", "key Return down\nkey Return up\n", false, true},
};

class CutModeLeftInDrag : public PlaneScriptTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(CutModeLeftInDrag, PlacesTheDraggedPointAndCuts) {
    const LeaveCase& c = GetParam();
    makePlane("vertex", c.symmetry);
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    const int first = edgeBetween(6, 7), second = edgeBetween(11, 12), third = edgeBetween(16, 17);
    std::string script = "key k down\n";
    const std::string a = edgeAt(first, 0.4);
    script += "move" + a + "\npress" + a + " left\nrelease" + a + " left\n";
    int dragged = second;
    if (c.twoPlacedBefore) {
        const std::string b = edgeAt(second, 0.4);
        script += "move" + b + "\npress" + b + " left\nrelease" + b + " left\n";
        dragged = third;
    }
    // Pressed at the middle of the edge and dragged along it.
    const std::string end = edgeAt(dragged, 0.35);
    const MPoint draggedTo = edgePoint(dragged, 0.35);
    script += "move" + edgeAt(dragged, 0.5) + "\npress" + edgeAt(dragged, 0.5) + " left\ndrag" +
              edgeAt(dragged, 0.45) + "\ndrag" + end + "\n";
    play(script);
    output.clear();
    // Time passes before the button comes up: Maya's idle moments run during a drag.
    play(std::string(c.leave) + "idle\nrelease" + end + " left\n");
    if (std::string(c.leave).find("key k up") == std::string::npos) play("key k up\n");
    play("idle\n");

    const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
    const int cutFaces = (c.twoPlacedBefore ? 2 : 1) * (c.symmetry ? 2 : 1);
    EXPECT_EQ(after.faces, before.faces + cutFaces);
    EXPECT_FALSE(complained());
    EXPECT_TRUE(meshcheck::soundMesh(after, 1));
    if (c.symmetry) {
        EXPECT_TRUE(meshcheck::mirroredAcrossX(after));
        EXPECT_TRUE(symmetryOn());
    }
    // The dragged point is where the drag left it: a new vertex there.
    bool found = false;
    for (size_t i = 0; i + 2 < after.xyz.size(); i += 3) {
        const MPoint p(after.xyz[i], after.xyz[i + 1], after.xyz[i + 2]);
        found = found || (p - draggedTo).length() < 0.05;
    }
    EXPECT_TRUE(found) << "no vertex where the drag left the point";
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Doors, CutModeLeftInDrag, ::testing::ValuesIn(kLeaveCases));

// The menu's UV Mode row, then its Multi-Cut Tool row: the clicks on edges two faces apart place the
// cut's points (the cut mode picks vertices, edges and faces whatever Maya selects), and Enter cuts
// along them; no line is drawn, so no plane cut runs.
class CutModeInUvMode : public PlaneScriptTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CutModeInUvMode, CutsAlongTheClickedPoints) {
    const bool symmetry = GetParam();
    makePlane("vertex", symmetry);
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    play("mel if(vL_toggleSelectionMode(\"uv\", 0, 1)) { zemCtx -res uv; }\nidle\n"
         "mel zemOpt -e manipType cut; vL_updateCommandPanel;\nidle\n");
    output.clear();
    const std::string a = edgeAt(edgeBetween(6, 7)), b = edgeAt(edgeBetween(16, 17));
    play("move" + a + "\npress" + a + " left\nrelease" + a + " left\nmove" + b + "\npress" + b +
         " left\nrelease" + b + " left\nkey Return down\nkey Return up\nidle\n");
    const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
    EXPECT_EQ(after.faces, before.faces + (symmetry ? 4 : 2));
    EXPECT_FALSE(complained());
    EXPECT_EQ(eval("ls -type polyCut"), "");
    EXPECT_TRUE(meshcheck::soundMesh(after, 1));
    if (symmetry) {
        EXPECT_TRUE(meshcheck::mirroredAcrossX(after));
    }
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Symmetry, CutModeInUvMode, ::testing::Bool());

}  // namespace
