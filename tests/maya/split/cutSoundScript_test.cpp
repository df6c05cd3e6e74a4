// A ring cut that comes back to its edge through the other face of the edge it crossed: its second
// piece would divide that face straight between two vertices the first piece already joined, putting
// the new edge on four faces. Every door refuses it and leaves the mesh as it was, saying why.
//
// The cube as a modeller leaves it: three vertices extruded in the extrude-bevel mode, two deletions
// between them, so that one twelve-sided face folds around a corner and shares two edges (5 and 8)
// with a quad. The ring through edge 5 runs across the quad to edge 8 and back across the folded face.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct CutDoor {
    const char* name;
    const char* enter;  // enters the cut mode
    const char* cut;    // the ring cut's click on edge 5, and what ends the mode
};

void PrintTo(const CutDoor& c, std::ostream* out) {
    *out << c.name;
}

#define CTRL_KEY_CLICK "key Ctrl down\npress 262 228 left\nrelease 262 228 left\nkey Ctrl up\n"

const CutDoor kDoors[] = {
    {"typed manipType, Ctrl held as a key", "mel zemOpt -e manipType cut\n", CTRL_KEY_CLICK},
    {"typed manipType, a double click with Ctrl held", "mel zemOpt -e manipType cut\n",
     "key Ctrl down\npress 262 228 left\nrelease 262 228 left\npress 262 228 left\nrelease 262 228 left\n"
     "key Ctrl up\n"},
    {"the ZEM Multi-Cut row, Ctrl on the press", "mel zemOpt -e manipType cut; vL_updateCommandPanel;\n",
     "press 262 228 left ctrl\nrelease 262 228\n"},
    {"vL_DoCmd, the middle button with Ctrl", "mel vL_DoCmd(\"multiCutTool\")\n",
     "press 262 228 middle ctrl\nrelease 262 228 middle\n"},
    {"the cut key held", "key k down\n", CTRL_KEY_CLICK "key k up\n"},
};

class CutBackThroughFace : public PluginScriptTest, public ::testing::WithParamInterface<CutDoor> {
  protected:
    void makeFoldedCube() {
        play(
            "mel undoInfo -l 1000\n"
            "mel polyCube -w 2 -h 2 -d 2\n"
            "view persp 400 400\n"
            "mel select -r pCube1; FrameSelected; select -cl\n"
            "mel selectMode -component; selectType -vertex true; zemOpt -e selType vertex\n"
            "mel hotkey -k \"i\" -n \"vL_extrudeBevelPress\" -rn \"vL_extrudeBevelRelease\"\n"
            "mel hotkey -k \"k\" -n \"vL_multiCutPress\" -rn \"vL_multiCutRelease\"\n"
            "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType rotate\nidle\nmel hilite pCube1\nidle\n"
            "mel undoInfo -fl\n"
            "key i down\npress 201 121 left\nrelease 201 121 left\npress 201 121 left\nrelease 201 121 left\n"
            "key Ctrl down\nkey Delete down\nkey Delete up\nkey Backspace down\nkey Backspace up\n"
            "press 344 199 left shift\nrelease 69 118 left\nkey Ctrl up\nkey i up\nidle\n");
    }
};

TEST_P(CutBackThroughFace, IsRefusedAndLeavesTheMeshSound) {
    const CutDoor& c = GetParam();
    makeFoldedCube();
    const meshcheck::MeshState before = meshcheck::meshState("pCube1");
    ASSERT_EQ(before.faces, 11) << "the extrusions and deletions did not fold the cube as expected";
    ASSERT_TRUE(meshcheck::soundMesh(before, 2));
    const std::string queue = eval("undoInfo -q -un");
    output.clear();

    play(std::string(c.enter) + c.cut + "idle\n");

    const meshcheck::MeshState after = meshcheck::meshState("pCube1");
    EXPECT_TRUE(meshcheck::soundMesh(after, 2));
    EXPECT_TRUE(meshcheck::sameMesh(before, after));
    EXPECT_TRUE(shown("// Warning: ZEM: The cut was not made. The faces cannot be split along this cut."));
    EXPECT_EQ(eval("undoInfo -q -un"), queue) << "a refused cut left an undo step";
}

INSTANTIATE_TEST_SUITE_P(Doors, CutBackThroughFace, ::testing::ValuesIn(kDoors));

// The split itself, typed: out across the quad to edge 8 and back across the folded face.
TEST_F(CutBackThroughFace, TypedSplitIsRefusedWithNothingChanged) {
    makeFoldedCube();
    const meshcheck::MeshState before = meshcheck::meshState("pCube1");
    ASSERT_EQ(before.faces, 11);
    output.clear();
    play("mel catch(`vlPolySplit -sma 180 -ep 5 0.138878 -ep 8 0.861122 -ep 5 0.138878 pCube1`)\n");
    EXPECT_EQ(errorLines(), 1);
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pCube1")));
    // Out across one face alone is still a cut.
    play("mel vlPolySplit -sma 180 -ep 5 0.138878 -ep 8 0.861122 pCube1\n");
    const meshcheck::MeshState cut = meshcheck::meshState("pCube1");
    EXPECT_EQ(cut.faces, 12);
    EXPECT_TRUE(meshcheck::soundMesh(cut, 2));
    EXPECT_TRUE(meshcheck::undoRestores("pCube1", before));
}

}  // namespace
