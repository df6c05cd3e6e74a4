// The bevel mode's doors after a deletion undone: the cylinder is deleted in the tool and the deletion
// undone, which gives it back without its hilite, and a cap face is selected. Every door that is not a
// key (the menu row's command, the option typed, vL_DoCmd of the row) enters the mode and bevels the
// face, the same mesh each time, in one undo step whose undo puts the cylinder back exactly and whose
// redo gives the bevel again. The mode key (pressed and held, or tapped), its runtime commands typed,
// and a marking-menu key switch no mode while no mesh is hilited, and leave the mesh and the undo queue
// as they were; with the cylinder hilited again the key's press and tap bevel as the other doors do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct DoorCase {
    const char* name;
    const char* door;  // script lines that enter the mode
    bool hilited;      // the cylinder hilited again before the door
    const char* mode;  // manipType once the door's idle work has run
    bool bevels;
};

class BevelDoorsAfterUndoneDeletion : public PluginScriptTest {
  protected:
    void SetUp() override {
        PluginScriptTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        play(
            "mel undoInfo -l 1000\nmel polyCylinder -r 1 -h 2 -sx 8 -sy 2\nview persp 400 400\n"
            "mel select -r pCylinder1; FrameSelected; select -cl\n"
            "mel selectMode -component; selectType -vertex true; zemOpt -e selType vertex\n"
            "mel hotkey -k \"u\" -n \"vL_bevelPress\" -rn \"vL_bevelRelease\"\n"
            "mel hotkey -k \"e\" -n \"vL_rotatePress\" -rn \"vL_rotateRelease\"\n"
            "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType move\nidle\nmel hilite pCylinder1\nidle\n"
            "mel undoInfo -fl\n"
            "mel select -r pCylinder1\nkey Backspace down\nkey Backspace up\nidle\nmel undo\nidle\n");
    }
    // Escape, nothing selected, the move mode: where every door starts from.
    void neutral() { play("key Escape down\nkey Escape up\nmel select -cl\nmel zemOpt -e manipType move\nidle\n"); }
};

TEST_F(BevelDoorsAfterUndoneDeletion, OnlyTheKeysNeedTheMeshHilited) {
    ASSERT_EQ(eval("objExists pCylinder1"), "1");
    ASSERT_EQ(eval("ls -hl"), "");
    const meshcheck::MeshState cylinder = meshcheck::meshState("pCylinder1");
    ASSERT_EQ(cylinder.faces, 32);

    const char* const kMenuRow = "mel eval(`menuItem -q -c ZEMMenu_bevelTool`)\n";
    const std::vector<DoorCase> cases = {
        {"menu row", kMenuRow, false, "bevel", true},
        {"option typed", "mel zemOpt -e manipType bevel\n", false, "bevel", true},
        {"vL_DoCmd of the row", "mel vL_DoCmd(\"bevelTool\")\n", false, "bevel", true},
        {"mode key held", "key u down\nwait 300\nkey u up\n", false, "move", false},
        {"mode key tapped", "key u down\nkey u up\n", false, "move", false},
        {"the key's runtime commands", "mel vL_bevelPress\nmel vL_bevelRelease\n", false, "move", false},
        {"marking-menu key tapped", "key e down\nkey e up\n", false, "move", false},
        {"mode key held, hilited", "key u down\nwait 300\nkey u up\n", true, "move", true},
        {"mode key tapped, hilited", "key u down\nkey u up\n", true, "bevel", true},
        {"marking-menu key tapped, hilited", "key e down\nkey e up\n", true, "rotate", false},
    };
    meshcheck::MeshState bevelled;
    bool bevelSeen = false;
    for (const DoorCase& c : cases) {
        SCOPED_TRACE(c.name);
        neutral();
        play(std::string("mel hilite ") + (c.hilited ? "" : "-u ") + "pCylinder1\n"
             "mel selectType -facet true; zemOpt -e selType face\nmel select -r pCylinder1.f[31]\nidle\n");
        const std::string stepBefore = eval("undoInfo -q -un");
        play(std::string(c.door) + "idle\n");
        EXPECT_EQ(eval("zemOpt -q manipType"), c.mode);
        const meshcheck::MeshState after = meshcheck::meshState("pCylinder1");
        if (!c.bevels) {
            EXPECT_TRUE(meshcheck::sameMesh(cylinder, after));
            EXPECT_EQ(eval("undoInfo -q -un"), stepBefore);
            continue;
        }
        EXPECT_TRUE(meshcheck::soundMesh("pCylinder1", 2));
        // The cap face alone is bevelled: its three sides each become a face.
        EXPECT_EQ(after.faces, cylinder.faces + 6);
        if (!bevelSeen) bevelled = after, bevelSeen = true;
        EXPECT_TRUE(meshcheck::sameMesh(bevelled, after));
        play("mel undo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(cylinder, meshcheck::meshState("pCylinder1")));
        EXPECT_EQ(eval("undoInfo -q -un"), stepBefore);
        play("mel redo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(bevelled, meshcheck::meshState("pCylinder1")));
        play("mel undo\nidle\n");
    }
}

}  // namespace
