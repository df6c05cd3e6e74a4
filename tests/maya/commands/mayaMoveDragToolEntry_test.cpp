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

// An undo or redo reaching Maya's move tool in the middle of its drag, after the ZEM tool was left for
// it: the step walked moved another vertex. What the drag moved goes back where the press found it,
// the mesh is exactly as the undo or redo left it, no step is added, and undo and redo still walk the
// queue exactly.
struct Interruption {
    const char* name;
    const char* press;   // button and modifiers
    const char* during;  // lines played in the middle of the drag
    bool doneAtPress;    // the other vertex's move is done when the drag starts
    bool doneAtEnd;      // and when it ends
    const char* end;
};

const Interruption kInterruptions[] = {
    {"UndoInAShiftMiddleDrag", "middle shift", "mel undo\ndrag 120 120\n", true, false,
     "release 200 120 middle\n"},
    {"UndoInALeftDrag", "left", "mel undo\n", true, false, "release 200 120 left\n"},
    {"RedoInAMiddleDragThenATypedTool", "middle", "mel redo\n", false, true,
     "mel setToolTo zemCtx1\nrelease 200 120 middle\n"},
    {"UndoAndRedoInALeftDrag", "left", "mel undo\ndrag 180 140\nmel redo\n", true, true,
     "release 200 120 left\n"},
};

void PrintTo(const Interruption& c, std::ostream* os) {
    *os << c.name;
}

class commands_MayaMoveDragUndo : public HotkeyTest, public ::testing::WithParamInterface<Interruption> {};

TEST_P(commands_MayaMoveDragUndo, TheDragLeavesNothingMoved) {
    const Interruption& c = GetParam();
    eval("zemOpt -e manipType move");
    enterToolAndIdle();
    // The middle vertex, at pixel (150, 150).
    playIdle("mel select -r pPlane1.vtx[4]; hilite pPlane1\nfocus modelPanel1\n");
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    eval("move -r 0 0 1 pPlane1.vtx[0]");
    const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
    if (!c.doneAtPress) eval("undo");
    const size_t steps = mayasim::undoStepNames().size();

    playIdle("mel setToolTo moveSuperContext\n");
    play(std::string("press 150 150 ") + c.press + "\ndrag 170 150\n");
    playIdle(c.during);
    playIdle(std::string("drag 190 130\n") + c.end);

    const meshcheck::MeshState now = meshcheck::meshState("pPlane1");
    EXPECT_TRUE(meshcheck::sameMesh(c.doneAtEnd ? after : before, now));
    EXPECT_EQ(mayasim::undoStepNames().size(), steps);
    EXPECT_TRUE(meshcheck::soundMesh(now, 1));
    eval(c.doneAtEnd ? "undo" : "redo");
    EXPECT_TRUE(meshcheck::sameMesh(c.doneAtEnd ? before : after, meshcheck::meshState("pPlane1")));
    eval(c.doneAtEnd ? "redo" : "undo");
    EXPECT_TRUE(meshcheck::sameMesh(now, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Doors, commands_MayaMoveDragUndo, ::testing::ValuesIn(kInterruptions),
                         [](const ::testing::TestParamInfo<Interruption>& info) { return info.param.name; });

// A ZEM edit typed in the middle of a drag of Maya's Move tool (straighten of a bent row): the drag's
// move so far becomes its step before the edit's, so that every undo gives back exactly the mesh before
// its step and every redo the one after it.
TEST_F(HotkeyTest, AnEditInADragOfMayasMoveToolComesAfterTheMoveSoFar) {
    eval("zemOpt -e manipType move");
    enterToolAndIdle();
    eval("move -r 0 0 0.3 pPlane1.vtx[4]");
    playIdle("mel select -r pPlane1.vtx[3:5]; hilite pPlane1\nfocus modelPanel1\n");
    const meshcheck::MeshState start = meshcheck::meshState("pPlane1");
    const size_t steps = mayasim::undoIndex();
    playIdle("mel setToolTo moveSuperContext\n");
    play("press 150 150 middle\ndrag 170 150\nmel zemCtx -str\ndrag 190 130\nrelease 190 130 middle\n");
    playIdle("");
    const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
    EXPECT_FALSE(meshcheck::sameMesh(start, done));
    EXPECT_TRUE(meshcheck::soundMesh(done, 1));
    const int made = static_cast<int>(mayasim::undoIndex() - steps);
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", start, made));
    for (int i = 0; i < made; ++i) eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));
}

}  // namespace
