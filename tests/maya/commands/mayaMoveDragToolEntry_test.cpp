// The tool entered while Maya's move tool is dragging the selection (a marking-menu or mode key, the
// last snap key let go, a typed setToolTo): the move so far is one undo step of its own, made when
// the move tool is left, and the rest of the drag moves nothing. Undo gives the plane back exactly,
// redo the move.
#include <mayasim/host.h>

#include <string>

#include "hotkeyTestSupport.h"
#include "mesh_soundness.h"

namespace {

using hotkeytest::HotkeyTest;

struct Door {
    const char* name;
    const char* toMoveTool;  // lines that leave the ZEM tool for Maya's move tool
    const char* button;
    const char* during;  // lines played in the middle of the drag
};

const Door kDoors[] = {
    {"MarkingMenuKey", "mel setToolTo moveSuperContext\n", "left", "key q down\nkey q up\n"},
    // The cut mode owns the mouse: the rest of a drag it did not start must not reach it.
    {"ModeKey", "mel setToolTo moveSuperContext\n", "left", "key k down\nkey k up\n"},
    {"TypedTool", "mel setToolTo moveSuperContext\n", "middle", "mel setToolTo zemCtx1\n"},
    // The snap key's press leaves the tool for Maya's; its release comes back, on idle.
    {"SnapKeyRelease", "key x down\nidle\n", "middle", "key x up\nidle\n"},
};

void PrintTo(const Door& c, std::ostream* os) {
    *os << c.name;
}

class commands_MayaMoveDragToolEntry : public HotkeyTest, public ::testing::WithParamInterface<Door> {};

TEST_P(commands_MayaMoveDragToolEntry, TheMoveSoFarIsOneStep) {
    const Door& c = GetParam();
    bindKey("q", "selectPress", "selectRelease");
    bindKey("k", "multiCutPress", "multiCutRelease");
    bindKey("x", "gridSnapPress", "gridSnapRelease");
    eval("zemOpt -e useSelTransformKeys 1; zemOpt -e manipType move");
    enterToolAndIdle();
    // The middle vertex, at pixel (150, 150).
    playIdle("mel select -r pPlane1.vtx[4]; hilite pPlane1\nfocus modelPanel1\n");
    const meshcheck::MeshState start = meshcheck::meshState("pPlane1");
    const size_t steps = mayasim::undoStepNames().size();

    playIdle(c.toMoveTool);
    ASSERT_EQ(currentTool(), "moveSuperContext");
    play(std::string("press 150 150 ") + c.button + "\ndrag 170 150\n");
    playIdle(c.during);
    EXPECT_EQ(currentTool(), "zemCtx1");
    playIdle(std::string("drag 190 130\nrelease 190 130 ") + c.button + "\n");

    const meshcheck::MeshState moved = meshcheck::meshState("pPlane1");
    EXPECT_DOUBLE_EQ(moved.xyz[3 * 4], 2.0);  // the 20 pixels before the switch, and no more
    EXPECT_DOUBLE_EQ(moved.xyz[3 * 4 + 2], 0.0);
    EXPECT_EQ(mayasim::undoStepNames().size(), steps + 1);
    EXPECT_TRUE(meshcheck::soundMesh(moved, 1));
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", start));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(moved, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Doors, commands_MayaMoveDragToolEntry, ::testing::ValuesIn(kDoors),
                         [](const ::testing::TestParamInfo<Door>& info) { return info.param.name; });

}  // namespace
