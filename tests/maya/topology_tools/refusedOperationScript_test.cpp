// A refused operation leaves everything as it was, whatever door chose its mode: on the symmetric 4 x 4
// plane, faces 13 and 4 are selected and the bridge mode is chosen, from Maya's move tool (which enters
// the tool in the same undoable command) or from inside the tool, typed or by its mode key. With their
// mirror images (face 14 beside face 13, face 7) they make three regions, and the bridge joins a
// selection and its mirror image pair by pair: it is refused with a warning, and the mesh, the symmetry
// and the undo queue stay as the user left them: the selection's own step is still the last one,
// nothing of the bridge can be redone, and undo and redo give back the selections exactly.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct DoorCase {
    const char* name;
    const char* tool;       // the tool current while the faces are selected
    const char* selection;  // script lines that select face 13, then face 4 with Shift
    const char* choice;     // script lines that choose the bridge mode
};

void PrintTo(const DoorCase& c, std::ostream* out) {
    *out << c.name;
}

// Maya's own selection in the move tool: a double click on face 13, then a Shift drag over face 4.
const char* const kClicked =
    "press 130 300 left\nrelease 130 300 left\npress 130 300 left\nrelease 130 300 left\n"
    "press 90 160 left shift\nrelease 130 150 left\n";
const char* const kTyped = "mel select -r pPlane1.f[13]\nmel select -tgl pPlane1.f[4]\n";
const char* const kModeTyped = "mel zemOpt -e manipType bridge\n";
const char* const kModeKey = "key g down\nkey g up\n";

const char* const kRefusal =
    "// Warning: ZEM: Bridge joins two face regions: with symmetry on, the selection and its mirror image make 3.";

class RefusedOperation : public PluginScriptTest, public ::testing::WithParamInterface<DoorCase> {
  protected:
    void SetUp() override {
        PluginScriptTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        play(
            "mel undoInfo -l 1000\nmel polyPlane -w 4 -h 4 -sx 4 -sy 4\nview top 400 400\n"
            "mel select -r pPlane1; FrameSelected; select -cl\n"
            "mel selectMode -component; selectType -facet true; zemOpt -e selType face\n"
            "mel hotkey -k \"g\" -n \"vL_bridgePress\" -rn \"vL_bridgeRelease\"\n"
            "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType rotate\nidle\nmel hilite pPlane1\n"
            "mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nidle\nmel undoInfo -fl\n");
    }
    std::string selected() { return eval("ls -sl"); }
    bool symmetryOn() { return eval("zemCtx -q -sym") == "1"; }
};

TEST_P(RefusedOperation, LeavesTheMeshAndTheUsersStepsAsTheyWere) {
    const DoorCase& c = GetParam();
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    play(std::string("mel setToolTo ") + c.tool + "\n" + c.selection);
    ASSERT_EQ(selected(), "pPlane1.f[4] pPlane1.f[13]");
    const std::string userStep = eval("undoInfo -q -un");
    ASSERT_EQ(userStep.rfind("select", 0), 0u) << userStep;
    const std::string steps = eval("undoInfo -q");
    output.clear();

    play(c.choice);
    EXPECT_TRUE(meshcheck::sameMesh(plane, meshcheck::meshState("pPlane1")));
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    EXPECT_EQ(eval("ls -type polyBridgeEdge"), "");
    EXPECT_TRUE(symmetryOn());
    EXPECT_TRUE(shown(kRefusal));
    EXPECT_EQ(selected(), "pPlane1.f[4] pPlane1.f[13]");
    EXPECT_EQ(eval("undoInfo -q"), steps);
    EXPECT_EQ(eval("undoInfo -q -un"), userStep);
    EXPECT_EQ(eval("undoInfo -q -rn"), "");

    // The user's own step goes back and comes again, and the bridge never does.
    play("mel undo\nidle\n");
    EXPECT_EQ(selected(), "pPlane1.f[13]");
    EXPECT_TRUE(meshcheck::sameMesh(plane, meshcheck::meshState("pPlane1")));
    play("mel redo\nidle\n");
    EXPECT_EQ(selected(), "pPlane1.f[4] pPlane1.f[13]");
    EXPECT_EQ(eval("undoInfo -q -rn"), "");
    EXPECT_TRUE(meshcheck::sameMesh(plane, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(eval("ls -type polyBridgeEdge"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Doors, RefusedOperation,
    ::testing::Values(DoorCase{"FromMayasMoveToolClicked", "moveSuperContext", kClicked, kModeTyped},
                      DoorCase{"FromMayasMoveToolTyped", "moveSuperContext", kTyped, kModeTyped},
                      DoorCase{"FromMayasMoveToolByModeKey", "moveSuperContext", kTyped, kModeKey},
                      DoorCase{"InTheToolTyped", "zemCtx1", kTyped, kModeTyped},
                      DoorCase{"InTheToolByModeKey", "zemCtx1", kTyped, kModeKey}),
    [](const ::testing::TestParamInfo<DoorCase>& info) { return std::string(info.param.name); });

}  // namespace
