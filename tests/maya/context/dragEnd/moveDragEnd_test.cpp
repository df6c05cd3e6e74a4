// A move drag that something else interrupts, in the top view: an undo or redo ends it with nothing
// recorded and leaves what the undo put back; a zemCtx edit or a mode change ends it as its release
// would, so that what it moved is its own undo step and is applied once.
#include <maya/MGlobal.h>

#include <string>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh_soundness.h"
#include "transformModesSupport.h"

namespace {

using modestest::TransformModeTest;

class MoveDragEnd : public TransformModeTest {
  protected:
    void SetUp() override {
        TransformModeTest::SetUp();
        use("move");
        selectAndLoad("pPlane1.vtx[4]");  // the plane's middle vertex, at the origin
        setOptionInt(zemOptionSlot::activeMoveHandle, 7);
    }
    // A middle press on the X arrow, 40 pixels right of the vertex, and a drag step `dx` to its right.
    void pressAndDrag(short dx) {
        short x = 0, y = 0;
        pixelOf(vertex(4), x, y);
        pressX = static_cast<short>(x + 40);
        pressY = y;
        play(line("press %d %d middle\n", pressX, pressY) + line("drag %d %d\n", pressX + dx, pressY));
    }
    void dragAndRelease(short dx) {
        play(line("drag %d %d\n", pressX + dx, pressY) + line("release %d %d\n", pressX + dx, pressY));
    }
    short pressX = 0, pressY = 0;
};

struct UndoCase {
    const char* name;
    const char* before;  // MEL run before the press
    const char* during;  // "undo" or "redo"
    double xAfter;       // where the vertex is after it: what the undo put back, or the press's place
};

const UndoCase kUndoCases[] = {
    // The undo takes back the point edit made before the drag; the drag must not write it back.
    {"UndoOfAPointEdit", "zemCtx -e -mpx 3", "undo", 0.0},
    // An undo that moves no point: the drag's points go back to where the press found them.
    {"UndoOfASelection", "select -r pPlane1.vtx[4]", "undo", 0.0},
    {"RedoOfAPointEdit", "zemCtx -e -mpx 3; undo", "redo", 3.0},
};

class MoveDragUndo : public MoveDragEnd, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(MoveDragUndo, EndsTheDragWithNoStepAndLeavesWhatTheUndoPutBack) {
    const UndoCase& c = GetParam();
    const meshcheck::MeshState start = meshcheck::meshState("pPlane1");
    eval(c.before);
    const double pressedX = vertex(4).x;
    pressAndDrag(10);
    ASSERT_NEAR(vertex(4).x, pressedX + 1.0, 0.051);  // 10 pixels of 0.1
    play(std::string("mel ") + c.during + "\n");
    EXPECT_NEAR(vertex(4).x, c.xAfter, 1e-12);
    const std::string lastStep = lastUndoName();
    const meshcheck::MeshState afterUndo = meshcheck::meshState("pPlane1");

    // The later steps and the release change nothing and record nothing, an idle between them too.
    play(line("drag %d %d\nidle\n", pressX + 20, pressY));
    dragAndRelease(30);
    EXPECT_TRUE(meshcheck::sameMesh(afterUndo, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(lastUndoName(), lastStep);
    EXPECT_EQ(tool->gesture.kind, kDragNone);
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    // Whatever is left to undo gives the plane back as it was before the case began.
    while (eval("undoInfo -q -un") == "zemCtx") eval("undo");
    EXPECT_TRUE(meshcheck::sameMesh(start, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveDragUndo, ::testing::ValuesIn(kUndoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An edit from MEL in the middle of the drag: the drag so far becomes its own step, the edit another,
// and the drag's later steps do not move the points again.
TEST_F(MoveDragEnd, AZemCtxEditEndsTheDragFirstAndIsAppliedOnce) {
    const meshcheck::MeshState start = meshcheck::meshState("pPlane1");
    const std::string before = lastUndoName();
    pressAndDrag(20);
    const MPoint dragged = vertex(4);
    EXPECT_NEAR(dragged.x, 2.0, 0.051);  // within the centre pixel's rounding
    play("mel zemCtx -e -mpz 1\n");
    EXPECT_NEAR(vertex(4).x, dragged.x, 1e-9);
    EXPECT_NEAR(vertex(4).z, 1.0, 1e-9);
    const meshcheck::MeshState edited = meshcheck::meshState("pPlane1");
    dragAndRelease(40);
    EXPECT_TRUE(meshcheck::sameMesh(edited, meshcheck::meshState("pPlane1")));

    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    eval("undo");  // the edit
    EXPECT_NEAR(vertex(4).x, dragged.x, 1e-9);
    EXPECT_NEAR(vertex(4).z, 0.0, 1e-9);
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", start));  // the drag
    EXPECT_EQ(lastUndoName(), before);
    eval("redo");
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(edited, meshcheck::meshState("pPlane1")));
}

// The selection changed from outside during the drag: the update that follows on idle (the deferred
// row, run here by hand) leaves the drag's start alone (the release loads), so the drag moves by its
// own distance only.
TEST_F(MoveDragEnd, AnUpdateOnIdleDuringTheDragDoesNotApplyItAgain) {
    pressAndDrag(10);
    play("mel select -r pPlane1.vtx[4]\nmel zemCtx -upm\n");
    dragAndRelease(20);
    EXPECT_NEAR(vertex(4).x, 2.0, 0.051);
    EXPECT_EQ(lastUndoName(), "zemCtx");
}

// A mode change in the middle of the drag: what the drag moved is one undo step of its own, and the
// rest of the gesture goes nowhere, whichever mode comes.
class MoveDragModeChange : public MoveDragEnd, public ::testing::WithParamInterface<const char*> {};

TEST_P(MoveDragModeChange, MakesTheDragSoFarItsOwnStep) {
    const meshcheck::MeshState start = meshcheck::meshState("pPlane1");
    const std::string before = lastUndoName();
    pressAndDrag(20);
    const MPoint dragged = vertex(4);
    setOptionString(zemOptionSlot::manipType, GetParam());  // through the option's callback
    ASSERT_EQ(getOptionString(zemOptionSlot::manipType), MString(GetParam()));
    EXPECT_EQ(lastUndoName(), "zemCtx");
    EXPECT_EQ(tool->gesture.kind, kDragNone);
    const meshcheck::MeshState ended = meshcheck::meshState("pPlane1");
    dragAndRelease(40);
    EXPECT_TRUE(meshcheck::sameMesh(ended, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(vertex(4), dragged);
    EXPECT_EQ(lastUndoName(), "zemCtx");

    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", start));
    EXPECT_EQ(lastUndoName(), before);
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(ended, meshcheck::meshState("pPlane1")));
}

// Rotate and scale carry frames like move; select has none; cut owns the mouse, so a gesture that it
// did not start must not reach it.
INSTANTIATE_TEST_SUITE_P(Modes, MoveDragModeChange, ::testing::Values("rotate", "scale", "select", "cut"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
