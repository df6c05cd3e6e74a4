// The move mode in the top view: picking its handles with real GL selection, the handle drag, the
// Shift direction pick, the click slop, the local-Z drag, the slide of the centre, dead presses, and
// one undo step per changing drag.
#include <windows.h>

#include <GL/glew.h>

#include <maya/MGlobal.h>

#include <vector>

#include "manipulators/modeServices.h"
#include "frame/pluginGlobals.h"
#include "transformModesSupport.h"

namespace {

using modestest::TransformModeTest;

class MoveMode : public TransformModeTest {
  protected:
    void SetUp() override {
        TransformModeTest::SetUp();
        use("move");
        selectAndLoad("pPlane1.vtx[3] pPlane1.vtx[5]");  // centre (0, 0, 0) at pixel (150, 150)
        setOptionInt(zemOptionSlot::activeMoveHandle, 7);
    }
    vLMoveManipulator& move() { return node().moveManip; }
    int activeHandle() { return gOptionTable[zemOptionSlot::activeMoveHandle].intValue; }
};

// Handles in the top view: X to the right of the centre, Z below it; Y is seen end-on.
struct PickCase {
    const char* name;
    short x, y;
    bool ctrl;
    int handle;
};

const PickCase kPickCases[] = {
    {"Centre", 152, 152, false, 7},
    {"XArrow", 190, 150, false, 1},
    {"ZArrow", 150, 110, false, 3},
    {"CtrlTurnsXIntoTheYZPlane", 190, 150, true, 5},
    {"CtrlTurnsZIntoTheXYPlane", 150, 110, true, 4},
    {"CtrlLeavesTheCentre", 152, 152, true, 7},
    {"Nothing", 250, 250, false, 0},
};

class MovePick : public MoveMode, public ::testing::WithParamInterface<PickCase> {};

TEST_P(MovePick, AnswersTheFirstHitWithCtrlTurningArrowsIntoPlanes) {
    const PickCase& c = GetParam();
    win32sim::setKeyState(VK_CONTROL, c.ctrl);
    EXPECT_EQ(pickAt(c.x, c.y), c.handle);
}

INSTANTIATE_TEST_SUITE_P(Cases, MovePick, ::testing::ValuesIn(kPickCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CursorCase {
    const char* name;
    int handle, hovered, inverted, slide;
    bool tweakingHilite;
    int cursor;
};

const CursorCase kCursorCases[] = {
    {"HoveredInverted", 1, 1, 1, 0, false, 194},
    {"HoveredPlain", 1, 1, 0, 0, false, 218},
    {"NotHovered", 5, 1, 1, 0, false, 190},
    {"PickedComponent", 7, 7, 1, 0, true, 187},
    {"Sliding", 3, 3, 1, 1, false, 279},
    {"CentreHoveredPlain", 7, 7, 0, 0, false, 220},
    {"PlaneHoveredInverted", 6, 6, 1, 0, false, 197},
};

class MoveCursor : public MoveMode, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(MoveCursor, FollowsTheTable) {
    const CursorCase& c = GetParam();
    move().hoveredHandle = c.hovered;
    gOptionTable[zemOptionSlot::invertedCursors].intValue = c.inverted;
    gOptionTable[zemOptionSlot::slide].intValue = c.slide;
    tool->tweakingHilite = c.tweakingHilite;
    move().setHandleCursor(c.handle);
    EXPECT_EQ(tool->cursorId, c.cursor);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveCursor, ::testing::ValuesIn(kCursorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoveMode, DrawAndPickPutTheGLStateBack) {
    M3dView& view = redrawManager().trackedView;
    view.beginGL();
    glEnable(GL_LIGHTING);
    glDepthFunc(GL_LEQUAL);
    glDepthRange(0.25, 0.75);
    GLint modelDepth = 0, projectionDepth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelDepth);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionDepth);
    view.endGL();
    for (vLManipulator* manip : {static_cast<vLManipulator*>(&node().moveManip),
                                 static_cast<vLManipulator*>(&node().rotateManip),
                                 static_cast<vLManipulator*>(&node().scaleManip),
                                 static_cast<vLManipulator*>(&node().pivotManip)}) {
        for (bool picking : {false, true}) {
            manip->setFrame(move().manipFrame, false);
            manip->draw(view, picking);
            view.beginGL();
            GLint function = 0, md = 0, pd = 0;
            GLdouble range[2] = {0, 0};
            glGetIntegerv(GL_DEPTH_FUNC, &function);
            glGetDoublev(GL_DEPTH_RANGE, range);
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &md);
            glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &pd);
            const std::string what = std::string(manip->modeName().asChar()) + (picking ? " pick" : " draw");
            EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << what;
            EXPECT_EQ(function, GL_LEQUAL) << what;
            EXPECT_DOUBLE_EQ(range[0], 0.25) << what;
            EXPECT_DOUBLE_EQ(range[1], 0.75) << what;
            EXPECT_EQ(md, modelDepth) << what;
            EXPECT_EQ(pd, projectionDepth) << what;
            view.endGL();
        }
    }
}

// Pure green pixels after the mode drew into the view's back buffer cleared to black: of the move and
// scale handles only those along Y are pure green.
int greenDrawn(vLManipulator& manip, M3dView& view) {
    view.beginGL();
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    view.endGL();
    manip.draw(view, false);
    const int width = view.portWidth(), height = view.portHeight();
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    view.beginGL();
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    view.endGL();
    int green = 0;
    for (size_t i = 0; i < rgb.size(); i += 3)
        if (rgb[i] < 60 && rgb[i + 1] > 200 && rgb[i + 2] < 60) ++green;
    return green;
}

// Maya draws the manipulator into every view it refreshes, not only the one under the cursor: the Y
// handles seen end-on in the top view are still drawn in the persp view, and the other way round.
TEST_F(MoveMode, HandlesAreLeftOutWhereTheViewBeingDrawnSeesThemEndOn) {
    M3dView top = M3dView::active3dView(), persp;
    ASSERT_TRUE(M3dView::getM3dViewFromModelPanel("modelPanel4", persp));
    for (vLManipulator* manip : {static_cast<vLManipulator*>(&node().moveManip),
                                 static_cast<vLManipulator*>(&node().scaleManip)}) {
        SCOPED_TRACE(manip->modeName().asChar());
        manip->setFrame(move().manipFrame, false);
        redrawManager().trackedView = top;  // the cursor over the top view
        EXPECT_GT(greenDrawn(*manip, persp), 20);
        EXPECT_EQ(greenDrawn(*manip, top), 0);
        redrawManager().trackedView = persp;
        EXPECT_EQ(greenDrawn(*manip, top), 0);
        EXPECT_GT(greenDrawn(*manip, persp), 20);
    }
}

TEST_F(MoveMode, AnAxisDragMovesByTheTotalSinceThePressInOneUndoStepThatUndoesExactly) {
    const MPoint before = vertex(5);
    const std::string undoBefore = lastUndoName();
    play("press 190 150 left\ndrag 195 150\ndrag 200 152\ndrag 210 160\n");
    EXPECT_EQ(activeHandle(), 1);
    play("release 210 160\n");
    // Only X follows: 20 pixels of 0.1.
    EXPECT_NEAR(vertex(5).x, before.x + 2.0, 0.051);  // within the centre pixel's rounding
    EXPECT_NEAR(vertex(5).z, before.z, 1e-9);
    EXPECT_EQ(lastUndoName(), "zemCtx");
    eval("undo");
    EXPECT_EQ(vertex(5), before);
    EXPECT_EQ(lastUndoName(), undoBefore);
    eval("redo");
    EXPECT_NEAR(vertex(5).x, before.x + 2.0, 0.051);  // within the centre pixel's rounding
}

TEST_F(MoveMode, AShiftDragPicksTheAxisFromItsFirstThreePixelsWithoutApplyingThem) {
    setOptionInt(zemOptionSlot::shiftSlide, 0);
    const MPoint before = vertex(5);
    const std::string undoBefore = lastUndoName();
    // Two pixels: nothing moves and the active handle stays.
    play("press 100 60 middle shift\ndrag 102 60\nrelease 102 60\n");
    EXPECT_EQ(vertex(5), before);
    EXPECT_EQ(activeHandle(), 7);
    EXPECT_EQ(lastUndoName(), undoBefore);
    // Horizontal: the X axis; the three pixels of the pick are not applied, the next ten are.
    play("press 100 60 middle shift\ndrag 103 60\n");
    EXPECT_EQ(activeHandle(), 1);
    EXPECT_EQ(vertex(5), before);
    play("drag 113 60\nrelease 113 60\n");
    EXPECT_NEAR(vertex(5).x, before.x + 1.0, 0.051);
    EXPECT_NEAR(vertex(5).z, before.z, 1e-9);
}

TEST_F(MoveMode, TheClickDragSlopHoldsTwoPixelsAndLetsThreeGo) {
    setOptionInt(zemOptionSlot::transClickSlop, 3);
    setOptionInt(zemOptionSlot::activeMoveHandle, 1);
    move().slopApplies = true;
    move().dragActive = true;
    move().startHandleDrag(150, 150, 1);
    move().slopApplies = true;
    MVector d;
    EXPECT_FALSE(move().moveDragDelta(152, 152, d));
    EXPECT_FALSE(move().moved);
    EXPECT_TRUE(move().moveDragDelta(153, 150, d));
    EXPECT_NEAR(d.x, 0.3, 0.051);
    EXPECT_TRUE(move().pastClickSlop);
}

TEST_F(MoveMode, ACtrlMiddleDragMovesAlongEachLocalZByHorizontalMotionOnly) {
    const MPoint before = vertex(5);
    play("press 60 60 middle ctrl\ndrag 60 90\n");
    EXPECT_EQ(vertex(5), before);
    EXPECT_EQ(tool->cursorId, 249);
    play("drag 70 90\nrelease 70 90\n");
    // The plane's vertices face +Y: ten pixels of 0.1 along it.
    EXPECT_NEAR(vertex(5).y, before.y + 1.0, 1e-9);
    EXPECT_NEAR(vertex(5).x, before.x, 1e-9);
    EXPECT_EQ(getOptionString(zemOptionSlot::manipCoordSpace), MString("world"));
}

TEST_F(MoveMode, ASlideOfTheCentreGivesBackTheActiveHandleAndSlide) {
    setOptionInt(zemOptionSlot::activeMoveHandle, 3);
    setOptionInt(zemOptionSlot::shiftSlide, 1);
    setOptionInt(zemOptionSlot::slide, 0);
    play("press 60 60 middle shift\n");
    EXPECT_EQ(gOptionTable[zemOptionSlot::slide].intValue, 1);
    EXPECT_EQ(activeHandle(), 7);
    play("drag 80 60\nrelease 80 60\n");
    EXPECT_EQ(activeHandle(), 3);
    EXPECT_EQ(gOptionTable[zemOptionSlot::slide].intValue, 0);
}

TEST_F(MoveMode, APressOnADegenerateHandleMovesNothingAndLeavesNoUndoStep) {
    const MPoint before = vertex(5);
    const std::string undoBefore = lastUndoName();
    // Y is seen end-on in the top view.
    setOptionInt(zemOptionSlot::activeMoveHandle, 2);
    move().hoveredHandle = 2;
    move().startHandleDrag(60, 60, 2);
    EXPECT_FALSE(move().dragActive);
    play("press 60 60 middle\ndrag 90 90\nrelease 90 90\n");
    EXPECT_EQ(vertex(5), before);
    EXPECT_EQ(lastUndoName(), undoBefore);
}

TEST_F(MoveMode, WhileMovingAlongAnAxisOnlyThatArrowAndTheCentreAreDrawn) {
    // Drawing and picking are one pass: what the pick no longer finds was not drawn.
    EXPECT_EQ(pickAt(150, 105), 3);
    play("press 190 150 left\ndrag 200 150\n");
    EXPECT_TRUE(move().moved);
    EXPECT_EQ(pickAt(150, 105), 0);
    EXPECT_NE(pickAt(200, 150), 0);
    play("release 200 150\n");
}

TEST_F(MoveMode, HiddenOnCtrlDrawsNothingAndPicksNothing) {
    setOptionInt(zemOptionSlot::hideManipOnCtrl, 1);
    win32sim::setKeyState(VK_CONTROL, true);
    EXPECT_EQ(pickAt(190, 150), 0);
    EXPECT_EQ(pickAt(152, 152), 0);
}

TEST_F(MoveMode, TheCustomSpaceMovesAlongTheCustomFrame) {
    // A custom frame turned 90 degrees about Y: its X is world -Z.
    MMatrix frame;
    frame[0][0] = 0, frame[0][2] = -1;
    frame[2][0] = 1, frame[2][2] = 0;
    // The space's first change in a session hands the current frame to the custom frame.
    setOptionString(zemOptionSlot::manipCoordSpace, "custom");
    customManipFrame = frame;
    tool->snapshot->computeManipFrame(&move());
    const MPoint before = vertex(5);
    short x = 0, y = 0;
    pixelOf(MPoint(0, 0, -4), x, y);
    setOptionInt(zemOptionSlot::activeMoveHandle, 1);
    play(line("press %d %d left\n", x, y) + line("drag %d %d\n", x, y - 10) + line("release %d %d\n", x, y - 10));
    EXPECT_NEAR(vertex(5).z, before.z + 1.0, 0.051);
    EXPECT_NEAR(vertex(5).x, before.x, 1e-9);
}

}  // namespace
