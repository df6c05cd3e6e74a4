// Press, drag and release of the tool, played as input scripts in the top view (one pixel is 0.1
// units; pPlane1's vertex i + 3j lies at pixel (100 + 50i, 100 + 50j)), with a recording manipulator
// mode and recording interactive operations.
#include <gtest/gtest.h>

#include <maya/MEvent.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <mayasim/tools.h>

#include <string>
#include <vector>

#include "context/transformSnapshot.h"
#include "context/zemManipContext.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "polyOpDoubles.h"
#include "toolContextTestSupport.h"
#include "topology_tools/zemPolyOpParams.h"

namespace {

using contexttest::ToolContextTest;
using Calls = std::vector<std::string>;

class PressDragReleaseTest : public ToolContextTest {
  protected:
    void SetUp() override {
        ToolContextTest::SetUp();
        polyopdoubles::reset();
        gOptionTable[zemOptionSlot::manipType].stringValue = "move";
        // The tool's picks find vertices of the plane.
        gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
        eval("hilite pPlane1");
        enterTool();
        ASSERT_NE(tool->manipContainer, nullptr);
        tool->manipContainer->activeManip = &manip;
        gOptionTable[zemOptionSlot::useClickDrag].intValue = 0;
    }
    void TearDown() override {
        if (tool && tool->manipContainer) tool->manipContainer->activeManip = nullptr;
        ToolContextTest::TearDown();
        extrudeRequestedKind = 0;
        extrudeActive = 0;
    }
    // A selection made before the press, loaded as the deferred update would load it.
    void selectAndLoad(const std::string& what) {
        eval("select -r " + what);
        tool->reloadSelection();
    }
    std::string lastUndoName() { return eval("undoInfo -q -un"); }
    double falloff() const { return gOptionTable[zemOptionSlot::softSelFalloff].doubleValue; }
    // A handler's answer, driven directly with an event.
    static MEvent event(short x, short y, MEvent::MouseButtonType button = MEvent::kLeftMouse, unsigned int mods = 0) {
        MEvent e;
        e.setPosition(x, y);
        e.setModifiers(mods);
        mayasim::setEventButton(e, button);
        return e;
    }

    RecordingManip manip;
};

TEST_F(PressDragReleaseTest, AChangedManipulatorDragMakesOneUndoStepAndAnUnchangedOneCancels) {
    selectAndLoad("pPlane1.vtx[4]");
    manip.releaseChanged = false;
    const std::string before = lastUndoName();
    play("press 150 150 left\ndrag 160 150\n");
    EXPECT_EQ(tool->gesture.kind, kDragManip);
    play("release 160 150\n");
    EXPECT_EQ(lastUndoName(), before);

    manip.releaseChanged = true;
    manip.calls.clear();
    play("press 150 150 left\ndrag 160 150\nrelease 160 150\n");
    EXPECT_EQ(manip.calls, (Calls{"doPress", "doDrag snapshot", "doRelease", "hover"}));
    EXPECT_EQ(lastUndoName(), "zemCtx");
    EXPECT_EQ(tool->gesture.kind, kDragNone);
    EXPECT_FALSE(tool->busy);
    // The command keeps the mesh records and leaves the click history out.
    eval("undo");
    EXPECT_EQ(lastUndoName(), before);
}

TEST_F(PressDragReleaseTest, TheRadiusDragStartsAtItsFloorFollowsOnlyHorizontalMotionAndNeverGoesBelow) {
    selectAndLoad("pPlane1.vtx[4]");
    gPluginGlobals.radiusDragKeyHeld = 1;
    gOptionTable[zemOptionSlot::useSoftSel].intValue = 1;
    gOptionTable[zemOptionSlot::softSelFalloff].doubleValue = 3.0;
    play("press 150 150 middle\n");
    EXPECT_EQ(tool->gesture.kind, kDragSoftRadius);
    EXPECT_DOUBLE_EQ(falloff(), 0.01);
    EXPECT_TRUE(tool->keepSoftSelection);
    play("drag 100 150\n");
    EXPECT_DOUBLE_EQ(falloff(), 0.01);
    play("drag 150 260\n");
    EXPECT_DOUBLE_EQ(falloff(), 0.01);
    play("drag 200 40\n");
    EXPECT_NEAR(falloff(), 5.01, 1e-6);  // 50 pixels of 0.1 units
    play("release 200 40\n");
    EXPECT_EQ(tool->gesture.kind, kDragNone);
    EXPECT_TRUE(manip.calls.empty());
}

// A middle press with Ctrl+Shift starts an operation whose parameter the drag edits.
class OperationDragTest : public PressDragReleaseTest {
  protected:
    void SetUp() override {
        PressDragReleaseTest::SetUp();
        selectAndLoad("pPlane1.f[0]");
        gOptionTable[zemOptionSlot::shiftCtrlExtrude].intValue = 1;
        polyopdoubles::answers.performSucceeds = true;
        polyopdoubles::answers.madeKind = kPolyOpExtrudeFace;
    }
    int paramDrags() const {
        int n = 0;
        for (const std::string& c : polyopdoubles::calls) n += c.rfind("dragPolyOpParam", 0) == 0;
        return n;
    }
};

TEST_F(OperationDragTest, ThreePixelsDoNotStartTheParameterDragFourDoAndItStaysOn) {
    play("press 150 150 middle shift ctrl\n");
    EXPECT_EQ(tool->gesture.kind, kDragOpParam);
    // The kind the selection calls for tells first whether the manipulator would move the operation.
    EXPECT_EQ(polyopdoubles::calls,
              (Calls{"polyOpKindForSelection 327 1", "performPolyOp 327", "dragPolyOpParam 0 0 first"}));
    play("drag 153 147\n");
    EXPECT_EQ(paramDrags(), 1);
    EXPECT_FALSE(tool->gesture.paramDragActive);
    play("drag 154 150\ndrag 150 150\n");
    EXPECT_EQ(paramDrags(), 3);
    EXPECT_EQ(polyopdoubles::calls.back(), "dragPolyOpParam 0 0");
    play("release 150 150\n");
    EXPECT_EQ(lastUndoName(), "zemCtx");
    EXPECT_EQ(tool->polyOpParams.nodeNames.length(), 0u);
    EXPECT_EQ(tool->gesture.kind, kDragNone);
}

TEST_F(OperationDragTest, ALeftPressDuringTheDragFreezesItAndAnEmptyPromptTakesTheOperationBack) {
    polyopdoubles::answers.promptAnswers = false;
    play("press 150 150 middle shift ctrl\ndrag 170 150\n");
    const std::string before = lastUndoName();
    // The mouse hook marks the left press; the context never sees it.
    tool->editParamsRequested = true;
    play("press 170 150 left\ndrag 190 150\nrelease 190 150 left\n");
    const int frozen = paramDrags();
    play("drag 200 150\nrelease 200 150 middle\n");
    EXPECT_EQ(paramDrags(), frozen);
    int performs = 0;
    for (const std::string& c : polyopdoubles::calls) performs += c.rfind("performPolyOp", 0) == 0;
    EXPECT_EQ(performs, 1);
    // The operation is in no step yet: the press's own modifier takes it back, not an undo of the queue.
    EXPECT_EQ(polyopdoubles::calls.back(), "promptPolyOpOptions");
    EXPECT_EQ(lastUndoName(), before);
}

TEST_F(PressDragReleaseTest, InExtrudeModeTheMoveManipulatorDragsTheNewEdgesAndExtrudeComesBack) {
    gOptionTable[zemOptionSlot::manipType].stringValue = "extrude";
    gOptionTable[zemOptionSlot::selType].stringValue = "edge";
    tool->manipContainer->activeManip = &tool->manipContainer->extrudeManip;
    polyopdoubles::answers.kindForSelection = kPolyOpExtrudeEdge;
    polyopdoubles::answers.componentType = 538;
    polyopdoubles::answers.performSucceeds = true;
    polyopdoubles::answers.madeKind = kPolyOpExtrudeEdge;
    selectAndLoad("pPlane1.e[0]");
    play("press 125 100 left\ndrag 125 120\n");
    EXPECT_TRUE(tool->gesture.extrudeAsMove);
    EXPECT_EQ(getOptionString(zemOptionSlot::manipType), MString("move"));
    EXPECT_EQ(tool->manipContainer->activeManip, &tool->manipContainer->moveManip);
    EXPECT_EQ(tool->gesture.kind, kDragManip);
    play("release 125 120\n");
    EXPECT_EQ(getOptionString(zemOptionSlot::manipType), MString("extrude"));
    EXPECT_EQ(tool->manipContainer->activeManip, &tool->manipContainer->extrudeManip);
    EXPECT_FALSE(tool->gesture.extrudeAsMove);
}

// A press away from every edge puts its empty press list in place of the selected edge, so the
// extrusion fails; the records of the edge are then no selection of any drag, and the mode comes back.
TEST_F(PressDragReleaseTest, AfterAFailedExtrudeAsMoveThePressDragsNothingAndExtrudeComesBack) {
    gOptionTable[zemOptionSlot::manipType].stringValue = "extrude";
    gOptionTable[zemOptionSlot::selType].stringValue = "edge";
    tool->manipContainer->activeManip = &tool->manipContainer->extrudeManip;
    polyopdoubles::answers.kindForSelection = kPolyOpExtrudeEdge;
    polyopdoubles::answers.componentType = 538;
    polyopdoubles::answers.performSucceeds = false;
    selectAndLoad("pPlane1.e[0]");
    auto points = [this] {
        std::string all;
        for (int v = 0; v < 9; ++v) all += eval("pointPosition -w pPlane1.vtx[" + std::to_string(v) + "]") + ";";
        return all;
    };
    const std::string before = points();
    play("press 250 250 left\ndrag 250 280\ndrag 260 290\nrelease 260 290\n");
    EXPECT_EQ(points(), before);
    EXPECT_NE(lastUndoName(), "zemCtx");
    EXPECT_EQ(getOptionString(zemOptionSlot::manipType), MString("extrude"));
    EXPECT_EQ(tool->manipContainer->activeManip, &tool->manipContainer->extrudeManip);
    EXPECT_FALSE(tool->gesture.extrudeAsMove);
}

TEST_F(PressDragReleaseTest, AMiddlePressWithNothingSelectedDoesNothing) {
    eval("select -cl");
    tool->reloadSelection();
    play("press 150 150 middle\ndrag 170 150\nrelease 170 150\n");
    EXPECT_TRUE(manip.calls.empty());
    EXPECT_EQ(tool->gesture.kind, kDragNone);
    MSelectionList active;
    MGlobal::getActiveSelectionList(active);
    EXPECT_EQ(active.length(), 0u);
}

// The tool selects with its own marquee; only a click on nothing in component mode falls back to Maya's
// own selection, which forgets the click history.
TEST_F(PressDragReleaseTest, AMarqueeIsTheToolsAndAClickOnNothingFallsBackToMayasOwnSelection) {
    manip.pressStartsDrag = false;
    eval("hilite pPlane1; selectMode -component; selectType -vertex true");
    tool->snapshot->clickHistory.resize(1);
    play("press 90 90 left\ndrag 140 140\ndrag 160 160\nrelease 160 160\n");
    EXPECT_EQ(eval("size(`ls -sl -fl`)"), "4");
    EXPECT_FALSE(tool->snapshot->clickHistory.empty());
    EXPECT_EQ(manip.calls, (Calls{"doPress", "hover", "selectionChanged"}));

    manip.calls.clear();
    play("press 5 5 left\nrelease 5 5\n");
    EXPECT_TRUE(tool->snapshot->clickHistory.empty());
    EXPECT_EQ(manip.calls, (Calls{"doPress", "selectionChanged"}));
}

// ---- What each handler answers ----------------------------------------------------------------------------

TEST_F(PressDragReleaseTest, EveryPathAnswersFailureButTheTwoSelectingReleases) {
    struct Gesture {
        const char* name;
        bool clickDrag;       // useClickDrag on: the release of an unchanged drag selects
        bool startsDrag;      // the manipulator's press
        bool releaseChanged;  // the manipulator's release
        short dragTo;         // the drag's x (the press is at 150)
        bool releaseSucceeds;
    };
    const Gesture gestures[] = {
        {"ManipulatorDrag", false, true, true, 170, false},
        {"UnchangedDrag", false, true, false, 170, false},
        {"ClickDragClick", true, true, false, 150, true},
        {"Marquee", false, false, false, 190, false},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        eval("select -cl");
        tool->reloadSelection();
        gOptionTable[zemOptionSlot::useClickDrag].intValue = g.clickDrag;
        manip.pressStartsDrag = g.startsDrag;
        manip.releaseChanged = g.releaseChanged;
        MEvent press = event(150, 150), drag = event(g.dragTo, 150), release = event(g.dragTo, 150);
        trackCursor(150, 150);
        EXPECT_EQ(tool->doPress(press).statusCode(), MS::kFailure);
        EXPECT_FALSE(tool->busy);
        EXPECT_EQ(tool->doDrag(drag).statusCode(), MS::kFailure);
        EXPECT_FALSE(tool->busy);
        EXPECT_EQ(tool->doRelease(release).statusCode(), g.releaseSucceeds ? MS::kSuccess : MS::kFailure);
        EXPECT_FALSE(tool->busy);
        EXPECT_EQ(tool->gesture.kind, kDragNone);
        EXPECT_FALSE(tool->gesture.clickDragTweak);
    }
    // The click-drag click selected the vertex under the cursor.
}

TEST_F(PressDragReleaseTest, AClickDragClickSelectsTheComponentUnderTheCursor) {
    gOptionTable[zemOptionSlot::useClickDrag].intValue = 1;
    manip.releaseChanged = false;
    play("press 150 150 left\nrelease 150 150\n");
    EXPECT_EQ(eval("ls -sl"), "pPlane1.vtx[4]");
    EXPECT_EQ(manip.calls, (Calls{"doPress", "doRelease", "selectionChanged", "hover"}));
}

TEST_F(PressDragReleaseTest, WithoutAnActiveManipulatorAPressStillSelects) {
    tool->manipContainer->activeManip = nullptr;
    play("press 150 150 left\nrelease 150 150\n");
    EXPECT_EQ(eval("ls -sl"), "pPlane1.vtx[4]");
    EXPECT_EQ(tool->gesture.kind, kDragNone);
}

}  // namespace
