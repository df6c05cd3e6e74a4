// Entering and leaving the ZEM tool, its reaction to selection changes made outside it, the selection
// type switch, the double-click selection, the keys it passes to the active manipulator and numerical
// input.
#include <gtest/gtest.h>

#include <maya/MDoubleArray.h>
#include <maya/MIntArray.h>
#include <maya/MMessage.h>
#include <maya/MTransformationMatrix.h>
#include <mayasim/host.h>
#include <mayasim/input.h>
#include <mayasim/messages.h>
#include <mayasim/tools.h>

#include <algorithm>
#include <string>
#include <vector>

#include "context/transformSnapshot.h"
#include "commands/enterZemTool.h"
#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/manipModeMemory.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "mesh/trackedView.h"
#include "toolContextTestSupport.h"

namespace {

using contexttest::ToolContextTest;
using Rows = std::vector<int>;
using Texts = std::vector<std::string>;

MString option(int slot) {
    return getOptionString(slot);
}

// ---- Entry: the mode derived from the Maya tool ---------------------------------------------------------

struct EntryCase {
    const char* name;
    // The two tool names and modeBefore are in place before entry; modeAfter is the manipType
    // expected once the tool is active.
    const char* previousTool;
    const char* currentTool;
    const char* modeBefore;
    // False switches the derivation off, and the tool then comes up in modeBefore whatever the
    // tool names say.
    bool derive;
    const char* modeAfter;
};

class context_ToolEntry : public ToolContextTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(context_ToolEntry, DerivesTheModeFromTheMayaToolAndActivatesItsManipulator) {
    const EntryCase& c = GetParam();
    gOptionTable[zemOptionSlot::manipType].stringValue = c.modeBefore;
    gDeriveModeOnToolEntry = c.derive;
    // A value that names no mode, so the checks below pass only if entry really rewrote both parts
    // of the memory.
    gManipModeCurrent = "stale";
    gManipModePrevious = "stale";
    enterTool(c.previousTool, c.currentTool);

    EXPECT_EQ(option(zemOptionSlot::manipType), MString(c.modeAfter));
    // Every entry starts the mode memory afresh from the mode the tool comes up in, derived or kept: a
    // stale memory made Enter in the next mode leave the tool instead of going back.
    EXPECT_EQ(gManipModeCurrent, MString(c.modeAfter));
    EXPECT_EQ(gManipModePrevious, MString(""));
    ASSERT_NE(tool->manipContainer, nullptr);
    ASSERT_NE(tool->manipContainer->activeManip, nullptr);
    // Of the modes used here, select and weld have a manipulator without a frame; move and rotate
    // have one with a frame. This shows that the manipulator of the resulting mode was activated,
    // not just its name stored.
    EXPECT_EQ(tool->manipContainer->activeManip->hasManipFrame,
              MString(c.modeAfter) != "select" && MString(c.modeAfter) != "weld");
}

// FromRotate and PreviousRotate show that either name can give the mode. When neither does, weld
// falls back to select while move is kept. With derivation off weld stays, although both names are
// the rotate tool.
INSTANTIATE_TEST_SUITE_P(
    Tools, context_ToolEntry,
    ::testing::Values(
        EntryCase{"FromRotate", "", "RotateSuperContext", "move", true, "rotate"},
        EntryCase{"PreviousRotate", "RotateSuperContext", "zemCtx1", "scale", true, "rotate"},
        EntryCase{"EarlierRowWins", "scaleSuperContext", "moveSuperContext", "select", true, "move"},
        EntryCase{"OutsideTableFromWeld", "polySplitContext", "polySplitContext", "weld", true, "select"},
        EntryCase{"OutsideTableKeepsMove", "polySplitContext", "polySplitContext", "move", true, "move"},
        EntryCase{"DerivationOffKeepsWeld", "RotateSuperContext", "RotateSuperContext", "weld", false,
                  "weld"}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST_F(ToolContextTest, EnteringSetsUpTheToolAndRequestsItsRowsAndLeavingTakesEverythingBack) {
    // The rotate tool as current gives a mode whose manipulator has a frame, but the manipulator
    // starts hidden all the same.
    enterTool("", "RotateSuperContext");
    EXPECT_EQ(currentManipContext, tool);
    EXPECT_EQ(eval("contextInfo -t zemCtx1"), "ZEM");
    EXPECT_EQ(eval("contextInfo -i1 zemCtx1"), "zem/ZEMCtx.xpm");
    EXPECT_EQ(mayasim::helpLine(), "Congratulations");
    EXPECT_TRUE(tool->manipHidden);
    EXPECT_NE(tool->snapshot, nullptr);
    EXPECT_EQ(mayasim::modelCallbackCount(), 1);
    // This also empties the queue, so the rows checked after leaveTool come from leaving alone.
    EXPECT_EQ(flushDeferred(),
              (Rows{kDeferredUpdateCommandPanel, kDeferredRefreshHUD, kDeferredUpdateManips}));

    // The held key and the tracked view are set by hand to give leaving something to take back;
    // both are expected at 0 afterwards.
    gPluginGlobals.radiusDragKeyHeld = 1;
    trackCursor(150, 150);
    leaveTool();
    EXPECT_EQ(currentManipContext, nullptr);
    EXPECT_EQ(tool->snapshot, nullptr);
    EXPECT_EQ(tool->manipContainer, nullptr);
    EXPECT_EQ(mayasim::modelCallbackCount(), 0);
    EXPECT_EQ(gPluginGlobals.radiusDragKeyHeld, 0);
    EXPECT_EQ(redrawManager().viewTracked, 0);
    // Leaving asks for the panel and the HUD again but not for kDeferredUpdateManips, which entry
    // requested.
    EXPECT_EQ(flushDeferred(), (Rows{kDeferredUpdateCommandPanel, kDeferredRefreshHUD}));
    EXPECT_EQ(eval("ls -type zemManip"), "");  // the manipulator node went with the tool
}

TEST_F(ToolContextTest, LeavingAndReenteringGivesTheManipulatorBackItsFrame) {
    gOptionTable[zemOptionSlot::manipType].stringValue = "move";
    enterTool();
    MTransformationMatrix placed;
    placed.setTranslation(MVector(1, 2, 3), MSpace::kWorld);
    // A unit quaternion, since 0.36 + 0.64 = 1: a turn of about 74 degrees around Y. Together with
    // the translation it makes a frame that cannot be mistaken for the identity.
    placed.setRotationQuaternion(0, 0.6, 0, 0.8);
    const double stretch[3] = {2, 1, 1};
    placed.setScale(stretch, MSpace::kWorld);
    vLManipulator* manip = tool->manipContainer->activeManip;
    manip->setFrame(placed.asMatrix(), true);  // the frame drops the object's scale
    const MMatrix frame = manip->manipFrame;
    // The scale of 2 makes the placed matrix differ from the frame. Without this check the
    // comparisons below could not tell the stored frame from the matrix that was passed in.
    ASSERT_FALSE(frame == placed.asMatrix());
    leaveTool();
    // The container is gone once the tool is left, so the frame survives only in savedManipMatrix,
    // from which the second entry restores it.
    EXPECT_TRUE(savedManipMatrix == frame);

    enterTool();
    EXPECT_TRUE(tool->manipContainer->activeManip->manipFrame == frame);
}

struct MissingCase {
    const char* name;
    const char* mode;    // "paint" on a fresh node leaves it without an active manipulator
    bool dropContainer;  // as when the node could not be made
};

class context_MissingManipulator : public ToolContextTest,
                                   public ::testing::WithParamInterface<MissingCase> {};

// Both cases go through the same calls: one has a container without an active manipulator, the
// other no container at all. Each service must check for both before it uses the manipulator.
TEST_P(context_MissingManipulator, EveryServiceDoesNothingAndTheSavedFrameIsKept) {
    const MissingCase& c = GetParam();
    MTransformationMatrix kept;
    kept.setTranslation(MVector(4, 5, 6), MSpace::kWorld);
    // Stored before entry and compared after leaving: with no manipulator to read a frame from,
    // leaving must not overwrite the saved one.
    savedManipMatrix = kept.asMatrix();
    gOptionTable[zemOptionSlot::manipType].stringValue = c.mode;
    enterTool();
    if (c.dropContainer) tool->manipContainer = nullptr;
    EXPECT_TRUE(!tool->manipContainer || !tool->manipContainer->activeManip);

    eval("select -r pPlane1.vtx[4]");
    // Loading the selection does not depend on a manipulator, so hasSelection becomes true while
    // hasValidManipSelection stays false.
    tool->reloadSelection();
    EXPECT_TRUE(tool->hasSelection);
    EXPECT_FALSE(tool->hasValidManipSelection());
    trackCursor(150, 150);
    tool->armDoubleClickSelect();
    EXPECT_FALSE(doubleClickPending);
    // Called although nothing was armed, which must be harmless.
    tool->finishDoubleClickSelect();
    play("key Return down\nkey Delete down\nkey Escape down\n");
    leaveTool();
    EXPECT_TRUE(savedManipMatrix == kept.asMatrix());
    EXPECT_EQ(currentManipContext, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Missing, context_MissingManipulator,
                         ::testing::Values(MissingCase{"NoActiveManipulator", "paint", false},
                                           MissingCase{"NoContainer", "move", true}),
                         [](const ::testing::TestParamInfo<MissingCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Callback errors ---------------------------------------------------------------------------------

TEST_F(ToolContextTest, AFailedCallbackAddIsReportedAndTheToolStaysUsable) {
    // Applies to the next add only, so it has to come before enterTool, which adds the callback.
    mayasim::failNextModelCallbackAdd();
    enterTool();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "// Error: Model addCallback failed"), lines.end());
    EXPECT_EQ(mayasim::modelCallbackCount(), 0);
    EXPECT_EQ(flushDeferred(),
              (Rows{kDeferredUpdateCommandPanel, kDeferredRefreshHUD, kDeferredUpdateManips}));

    eval("select -r pPlane1.vtx[4]");
    tool->reloadSelection();
    EXPECT_TRUE(tool->hasSelection);
    leaveTool();  // removing the callback that was never added fails as well, and is reported
    EXPECT_EQ(currentManipContext, nullptr);
}

TEST_F(ToolContextTest, AFailedCallbackRemovalIsReportedTheRestOfLeavingRunsAndTheCallbackStaysQuiet) {
    enterTool();
    flushDeferred();
    // Read before leaving, so that the callback whose removal fails can still be removed by its id
    // at the end of the test.
    const MCallbackId leftBehind = tool->modelCallbackId;
    mayasim::failNextCallbackRemoval();
    leaveTool();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "// Error: Model remove callback failed"), lines.end());
    EXPECT_EQ(currentManipContext, nullptr);
    EXPECT_EQ(tool->snapshot, nullptr);
    EXPECT_EQ(mayasim::modelCallbackCount(), 1);
    EXPECT_EQ(flushDeferred(), (Rows{kDeferredUpdateCommandPanel, kDeferredRefreshHUD}));

    // The callback left behind neither hides the manipulator nor resets handles of the inactive tool.
    gOptionTable[zemOptionSlot::resetManipOnSelChange].intValue = 1;
    // With the reset option on, a selection change in the active tool sets this handle to 7, as
    // the busy test below shows. Finding 2 afterwards means the leftover callback did nothing.
    gOptionTable[zemOptionSlot::activeMoveHandle].intValue = 2;
    // Entry hides the manipulator, so it is shown by hand; otherwise the check after the selection
    // could not fail.
    tool->manipHidden = false;
    eval("select -r pPlane1.vtx[4]");
    EXPECT_FALSE(tool->manipHidden);
    EXPECT_EQ(gOptionTable[zemOptionSlot::activeMoveHandle].intValue, 2);
    EXPECT_EQ(flushDeferred(), Rows{});

    enterTool();  // and the tool can be entered again
    EXPECT_EQ(currentManipContext, tool);
    // Callbacks outlive the session: the one left behind would count in the next case.
    EXPECT_TRUE(MMessage::removeCallback(leftBehind));
}

// ---- Selection changes from outside -----------------------------------------------------------------

TEST_F(ToolContextTest, AnOutsideSelectionChangeHidesTheManipulatorAndClearsHistoryAndMultiComponentMode) {
    enterTool();
    // Drops the rows that entry requested, so that the last check sees only what the selection
    // change asked for.
    flushDeferred();
    tool->manipHidden = false;
    tool->multiComponentMode = true;
    // Two blank entries are enough, as only the emptying of the history is checked.
    tool->snapshot->clickHistory.resize(2);

    eval("select -r pPlane1.vtx[4]");
    EXPECT_TRUE(tool->manipHidden);
    EXPECT_FALSE(tool->multiComponentMode);
    EXPECT_TRUE(tool->snapshot->clickHistory.empty());
    EXPECT_EQ(flushDeferred(), Rows{kDeferredUpdateManips});
}

TEST_F(ToolContextTest, AChangeTheToolMakesWhileBusyChangesNothingButTheHandleReset) {
    enterTool();
    flushDeferred();
    struct Case {
        bool resetOnChange;
        int handleAfter;
    };
    // The first pass leaves the reset option off and the three handles stay at 3; the second turns
    // it on and they all go to 7. In both the busy flag holds back hiding, the end of
    // multi-component mode and the deferred rows.
    for (const Case& c : {Case{false, 3}, Case{true, 7}}) {
        gOptionTable[zemOptionSlot::resetManipOnSelChange].intValue = c.resetOnChange;
        for (int slot : {zemOptionSlot::activeMoveHandle, zemOptionSlot::activeRotateHandle,
                         zemOptionSlot::activeScaleHandle})
            gOptionTable[slot].intValue = 3;
        tool->manipHidden = false;
        tool->multiComponentMode = true;
        tool->busy = true;
        // The expected handle doubles as the vertex number, 3 and then 7, so the second pass
        // selects something new and is a real selection change.
        eval("select -r pPlane1.vtx[" + std::to_string(c.handleAfter) + "]");
        tool->busy = false;
        EXPECT_FALSE(tool->manipHidden);
        EXPECT_TRUE(tool->multiComponentMode);
        EXPECT_EQ(flushDeferred(), Rows{});
        for (int slot : {zemOptionSlot::activeMoveHandle, zemOptionSlot::activeRotateHandle,
                         zemOptionSlot::activeScaleHandle})
            EXPECT_EQ(gOptionTable[slot].intValue, c.handleAfter) << "reset " << c.resetOnChange;
    }
}

TEST_F(ToolContextTest, AMarqueeSelectsInOneStepAsTheToolsOwnChange) {
    enterTool();
    flushDeferred();
    tool->manipHidden = false;
    tool->multiComponentMode = true;
    eval("hilite pPlane1; selectMode -component");
    mayasim::clearLogs();
    // Counted after the hilite and selectMode commands, so the difference at the end belongs to
    // the gesture alone.
    const size_t steps = mayasim::undoStepNames().size();
    lines.clear();
    // The gesture alone, without the idle a whole script ends with: the reaction is what the gesture
    // leaves for the next idle.
    ASSERT_TRUE(mayasim::inputPress(140, 140, mayasim::MouseButton::Left));
    // The box from (140, 140) to (160, 160) holds only vertex 4, at (150, 150); its nearest
    // neighbours are 50 pixels away.
    ASSERT_TRUE(mayasim::inputDrag(160, 160));
    ASSERT_TRUE(mayasim::inputRelease(160, 160));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "vL_doSelection -s"), lines.end());
    EXPECT_EQ(eval("ls -sl"), "pPlane1.vtx[4]");
    EXPECT_EQ(mayasim::undoStepNames().size(), steps + 1);
    // The tool's release handled it: the manipulator stays and the mode is kept.
    EXPECT_FALSE(tool->manipHidden);
    EXPECT_TRUE(tool->multiComponentMode);
    // An outside selection change would request kDeferredUpdateManips. Its absence shows that the
    // change was taken as the tool's own.
    EXPECT_EQ(flushDeferred(), Rows{kDeferredUpdateCommandPanel});
}

// ---- Services ---------------------------------------------------------------------------------------

TEST_F(ToolContextTest, AValidManipulatorSelectionNeedsTheActiveToolAFrameModeAndASelection) {
    gOptionTable[zemOptionSlot::manipType].stringValue = "move";
    enterTool();
    EXPECT_FALSE(tool->hasValidManipSelection());  // nothing selected
    eval("select -r pPlane1.vtx[4]");
    tool->reloadSelection();
    EXPECT_TRUE(tool->hasValidManipSelection());
    // The frame sits on the vertex.
    EXPECT_NEAR(tool->manipContainer->activeManip->manipFrame[3][0], 0.0, 1e-9);

    // Only the active manipulator is exchanged while the selection stays loaded, so the answer can
    // change only because the select manipulator has no frame.
    tool->manipContainer->activeManip = &tool->manipContainer->selectManip;  // no frame
    EXPECT_FALSE(tool->hasValidManipSelection());
    tool->manipContainer->activeManip = nullptr;
    EXPECT_FALSE(tool->hasValidManipSelection());
    tool->reloadSelection();  // no manipulator to place: still loads
    EXPECT_TRUE(tool->hasSelection);
}

// The type stored before, the type asked for, the type stored afterwards and the MEL text expected
// in the idle queue.
struct SelectionModeCase {
    const char* before;
    const char* requested;
    const char* after;
    const char* posted;  // empty: nothing
};

class context_SelectionMode : public ToolContextTest,
                              public ::testing::WithParamInterface<SelectionModeCase> {};

TEST_P(context_SelectionMode, SwitchesOnIdleAndStoresTheType) {
    const SelectionModeCase& c = GetParam();
    enterTool();
    // The selected edge is what "multi" resolves to: the vertex to multi case stores "edge", while
    // the posted call still says "multi".
    eval("select -r pPlane1.e[2]");
    gOptionTable[zemOptionSlot::selType].stringValue = c.before;
    // Cleared so that a true value afterwards proves that the call loaded the selection. That
    // happens only on a change to multi: vertex to multi gives true, vertex to face and multi to
    // multi give false.
    tool->hasSelection = false;
    mayasim::clearLogs();
    tool->setSelectionMode(c.requested);
    EXPECT_EQ(option(zemOptionSlot::selType), MString(c.after));
    EXPECT_EQ(idleTexts(), std::string(c.posted).empty() ? Texts{} : Texts{c.posted});
    EXPECT_EQ(tool->hasSelection, std::string(c.requested) == "multi" && std::string(c.before) != "multi");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, context_SelectionMode,
    ::testing::Values(SelectionModeCase{"vertex", "face", "face", "vL_toggleSelectionMode(\"face\", 0, 0)"},
                      SelectionModeCase{"vertex", "multi", "edge", "vL_toggleSelectionMode(\"multi\", 0, 0)"},
                      SelectionModeCase{"face", "face", "face", ""},
                      SelectionModeCase{"multi", "multi", "multi", ""}));

// The values go with the call, in full; an ignored field is marked and passes 0.
TEST_F(ToolContextTest, NumericalInputPostsItsProcedureOnIdleWithoutEchoAndIsTaken) {
    enterTool();
    MDoubleArray values;
    // 1.5 carries flag 1, so it is passed as 0. 0.1 carries flag 0 and is passed with 17
    // significant digits, which reads back as exactly the same double.
    values.append(1.5);
    values.append(0.1);
    MIntArray flags;
    flags.append(1);
    flags.append(0);
    for (bool absolute : {true, false}) {
        mayasim::clearLogs();
        EXPECT_TRUE(tool->processNumericalInput(values, flags, absolute));
        ASSERT_FALSE(mayasim::execLog().empty());  // the tool's own set-up follows
        EXPECT_EQ(mayasim::execLog()[0].text,
                  std::string("vL_numericalInputChangeCommand(\"") + (absolute ? "abs" : "rel") +
                      "\", {0, 0.10000000000000001}, {1, 0})");
        EXPECT_TRUE(mayasim::execLog()[0].idle);
        EXPECT_FALSE(mayasim::execLog()[0].display);
    }
}

// Records the operations the context forwards to it.
struct RecordingManip : vLManipulator {
    // In order of arrival, so a test can check both which operations came through and their
    // sequence. The overrides do not call the base class, so recording is their only effect.
    std::vector<std::string> calls;
    void completeAction() override { calls.push_back("complete"); }
    void deleteAction() override { calls.push_back("delete"); }
    void abortAction() override { calls.push_back("abort"); }
    void selectionChanged() override { calls.push_back("selectionChanged"); }
};

TEST_F(ToolContextTest, ReturnDeleteAndEscapeReachTheActiveManipulatorAndNothingWithoutOne) {
    enterTool();
    RecordingManip manip;
    tool->manipContainer->activeManip = &manip;
    // Each key goes down and up but is recorded once, so the release forwards nothing.
    play("key Return down\nkey Return up\nkey Delete down\nkey Delete up\nkey Escape down\nkey Escape up\n");
    EXPECT_EQ(manip.calls, (Texts{"complete", "delete", "abort"}));

    // First a container without a manipulator, then no container. This also takes the local
    // recorder out of the tool before it goes out of scope, ahead of TearDown leaving the tool.
    tool->manipContainer->activeManip = nullptr;
    play("key Return down\nkey Delete down\nkey Escape down\n");
    tool->manipContainer = nullptr;
    play("key Return down\nkey Delete down\nkey Escape down\n");
    EXPECT_EQ(manip.calls.size(), 3u);
}

// ---- Double-click selection -------------------------------------------------------------------------

struct SlopCase {
    // Cursor movement in pixels between arming and finishing, and whether the selection still
    // happens after it.
    int dx, dy;
    bool kept;
};

class context_DoubleClick : public ToolContextTest, public ::testing::WithParamInterface<SlopCase> {};

TEST_P(context_DoubleClick, AMoveUpToTheSlopKeepsTheSelectionAndOneMorePixelCancelsIt) {
    const SlopCase& c = GetParam();
    enterTool();
    flushDeferred();
    RecordingManip manip;
    tool->manipContainer->activeManip = &manip;
    tool->manipHidden = false;
    gOptionTable[zemOptionSlot::selClickSlop].intValue = 4;
    gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
    eval("hilite pPlane1");
    // Vertex 5 is at (200, 150), so the press is 4 pixels left of it and 2 below or above: near
    // enough to pick it without being exactly on it.
    trackCursor(196, 152);  // vertex 5
    tool->armDoubleClickSelect();
    ASSERT_TRUE(doubleClickPending);
    EXPECT_FALSE(tool->busy);

    trackCursor(static_cast<short>(196 + c.dx), static_cast<short>(152 + c.dy));
    // Asked before finishing, because finishing clears the pending state in either outcome.
    EXPECT_EQ(tool->doubleClickStillValid(), c.kept);
    tool->finishDoubleClickSelect();
    EXPECT_FALSE(doubleClickPending);
    // A cancelled double click selects nothing and does not notify the manipulator; a kept one
    // selects the vertex picked when it was armed and sends one selectionChanged.
    EXPECT_EQ(eval("ls -sl"), c.kept ? "pPlane1.vtx[5]" : "");
    EXPECT_EQ(manip.calls, c.kept ? Texts{"selectionChanged"} : Texts{});
    // The tool made this change itself: the manipulator stays shown.
    EXPECT_FALSE(tool->manipHidden);
    const Rows rows = flushDeferred();
    EXPECT_EQ(std::count(rows.begin(), rows.end(), static_cast<int>(kDeferredUpdateManips)), 0);
    tool->manipContainer->activeManip = nullptr;  // the recording mode goes before the tool is left
}

// With a slop of 4, moves of 4 along X and -4 along Y are kept and moves of 5 cancel. In (-5, 4)
// the Y part is within the slop, but the X part alone is enough to cancel.
INSTANTIATE_TEST_SUITE_P(Slop, context_DoubleClick,
                         ::testing::Values(SlopCase{4, 0, true}, SlopCase{0, -4, true}, SlopCase{5, 0, false},
                                           SlopCase{0, 5, false}, SlopCase{-5, 4, false}));

TEST_F(ToolContextTest, DoubleClickIsNotArmedWhenTheModeOwnsTheMouseOrIsNotASelectingMode) {
    enterTool();
    trackCursor(200, 150);
    for (const char* mode : {"cut", "weld", "pivot"}) {
        gOptionTable[zemOptionSlot::manipType].stringValue = mode;
        // Storing the option does not exchange the manipulator, so the mode's own one is activated
        // before arming is tried.
        activateManipForMode(*tool->manipContainer);
        tool->armDoubleClickSelect();
        EXPECT_FALSE(doubleClickPending) << mode;
    }
    // The mode is select here, so the missing manipulator is the reason that nothing is armed.
    tool->manipContainer->activeManip = nullptr;
    gOptionTable[zemOptionSlot::manipType].stringValue = "select";
    tool->armDoubleClickSelect();
    EXPECT_FALSE(doubleClickPending);
}

}  // namespace

// Entering from another tool stores the way back as Maya's last action, in one undoable command; a
// second entry does nothing; "invokeLastAction" then returns to the tool the user came from.
TEST_F(ToolContextTest, EnteringTheToolStoresTheWayBackOnce) {
    eval("setToolTo RotateSuperContext");
    // Set by hand to match the tool just chosen, and again after entry, to keep the recorded name
    // in step with the current tool.
    gCurrentContextName = "RotateSuperContext";
    mayasim::clearLogs();
    EXPECT_TRUE(enterZemTool());
    EXPECT_EQ(mayasim::currentTool(), "zemCtx1");
    ASSERT_FALSE(mayasim::execLog().empty());  // the tool's own set-up follows
    // The backquoted currentCtx is evaluated when the command runs, ahead of setToolTo in the same
    // command, so it stores the rotate tool and not zemCtx1.
    EXPECT_EQ(mayasim::execLog()[0].text,
              "storeLastAction( \"restoreLastContext \" + `currentCtx` ); setToolTo zemCtx1");
    EXPECT_TRUE(mayasim::execLog()[0].undo);
    EXPECT_FALSE(mayasim::execLog()[0].display);

    gCurrentContextName = "zemCtx1";
    mayasim::clearLogs();
    // The tool is already current, so the call returns false and runs no command. Storing again
    // would make zemCtx1 its own way back.
    EXPECT_FALSE(enterZemTool());
    EXPECT_TRUE(mayasim::execLog().empty());

    eval("invokeLastAction");
    EXPECT_EQ(mayasim::currentTool(), "RotateSuperContext");
}
