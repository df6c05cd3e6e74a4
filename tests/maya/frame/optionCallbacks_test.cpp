// The options' on-change callbacks with the tool registered from the test program: the manipulator
// mode memory and its way back, entering the tool through a mode or soft selection, what a mode does
// on entry, the coordinate space and the MEL the other callbacks leave for the bootstrap scripts.
#include <gtest/gtest.h>

#include <maya/MMatrix.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>
#include <mayasim/tools.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../context/toolContextTestSupport.h"
#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/manipModeMemory.h"
#include "frame/optionCallbacks.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/customManipFrame.h"
#include "manipulators/zemManip.h"
#include "mesh/meshRecord.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"

namespace {

using contexttest::ToolContextTest;
using Texts = std::vector<std::string>;

MString option(int slot) {
    return getOptionString(slot);
}

// A frame that no mode computes by itself: turned a quarter about y and moved.
MMatrix markedFrame(double x) {
    // Maya multiplies row vectors, so the translation is in the last row. Only x differs between
    // the frames of a test, which is enough to tell which of them was copied.
    const double rows[4][4] = {{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {x, 2, 3, 1}};
    return MMatrix(rows);
}

// Runs the callbacks by setting options while the tool is, or is not, the current one. The option
// rows, the custom frame and the context name are globals that outlive a test, so each case puts
// its starting state in place itself and TearDown restores the rows listed there.
class frame_OptionCallbacks : public ToolContextTest {
  protected:
    // The tool entered from Maya's move tool, so that it starts in "move" with a fresh mode memory.
    void enterInMove() {
        enterTool("", "moveSuperContext");
        // Set by hand, since the callbacks go by this name to tell whether the tool is current.
        gCurrentContextName = "zemCtx1";
        ASSERT_EQ(gManipModeCurrent, MString("move"));
        // Fetched on every entry, because some tests leave the tool and enter it again in a loop.
        node = tool->manipContainer;
        ASSERT_NE(node, nullptr);
        // Entering the tool queues deferred work and runs MEL of its own. Both are dropped here,
        // so that a test counts only what its own option changes cause.
        flushDeferred();
        mayasim::clearLogs();
    }
    void TearDown() override {
        for (int slot : {zemOptionSlot::manipCoordSpace, zemOptionSlot::activePivotHandle,
                         zemOptionSlot::resetManipOnToolSwitch, zemOptionSlot::slideType,
                         zemOptionSlot::softSelDistanceType, zemOptionSlot::useToolEditKeys,
                         zemOptionSlot::useBrushResizeKeys, zemOptionSlot::useSnapKeys,
                         zemOptionSlot::useManipSizeKeys}) {
            // Written straight to the row, so that no on-change callback runs during the clean-up.
            // Both values are restored, whichever of them the option uses.
            zemOptionRow& row = gOptionTable[slot];
            row.stringValue = row.defaultString;
            row.intValue = row.defaultInt;
        }
        customManipFrame = MMatrix();
        ToolContextTest::TearDown();
    }
    static int count(const Texts& texts, const std::string& text) {
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
    // Commands queued for idle time are left out; the tests look at those separately through
    // idleTexts.
    static Texts execTexts() {
        Texts texts;
        for (const mayasim::ExecRecord& record : mayasim::execLog())
            if (!record.idle) texts.push_back(record.text);
        return texts;
    }
    bool printed(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    zemManip* node = nullptr;
};

// ---- The mode memory: the same mode twice --------------------------------------------------------------

// The mode member of the node, as the base class.
template <auto Member>
vLManipulator* modeOf(zemManip& node) {
    // Each instantiation is a plain function, so a case can name its manipulator before any node
    // exists. The result is the base pointer, which compares directly with activeManip.
    return &(node.*Member);
}

// The option's value and the mode memory are expected separately because they can part: leaving
// the tool empties the memory, while the option keeps the mode's name.
struct ModeCase {
    const char* name;
    std::vector<const char*> choices;  // manipType values set one after the other, from "move"
    const char* modeAfter;
    const char* current;
    const char* previous;
    vLManipulator* (*active)(zemManip&);
    bool leavesTheTool;  // "invokeLastAction" queued
    // Expected once among the flushed rows, even where a case switches mode twice.
    bool entered;        // the deferred vL_manipEntered requested
};

class frame_ModeMemory : public frame_OptionCallbacks, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(frame_ModeMemory, TheSameModeAgainGoesBack) {
    const ModeCase& c = GetParam();
    enterInMove();
    // No idle time passes between the choices, so each one meets the memory exactly as the one
    // before left it.
    for (const char* mode : c.choices) setOptionString(zemOptionSlot::manipType, mode);

    EXPECT_EQ(option(zemOptionSlot::manipType), MString(c.modeAfter));
    EXPECT_EQ(gManipModeCurrent, MString(c.current));
    EXPECT_EQ(gManipModePrevious, MString(c.previous));
    EXPECT_EQ(node->activeManip, c.active(*node));
    // Leaving is only queued at this point, which is why the option and the active manipulator can
    // still be checked above.
    EXPECT_EQ(count(idleTexts(), "invokeLastAction"), c.leavesTheTool ? 1 : 0);
    const std::vector<int> rows = flushDeferred();
    EXPECT_EQ(std::count(rows.begin(), rows.end(), kDeferredManipEntered), c.entered ? 1 : 0);
    EXPECT_TRUE(gDeriveModeOnToolEntry);
}

// A repeated move or scale leaves the tool, even when another mode came before: from move,
// "scale", "scale" does not return to move. A repeated extrude, bevel or pivot goes back instead.
// "rotate", "pivot", "pivot" ends in rotate, but "bridge", "bevel", "bevel" ends in select, not in
// bridge. After going back the previous mode is empty. ScaleAgain still expects the entered
// request, from its first switch; MoveAgain enters no mode and expects none.
INSTANTIATE_TEST_SUITE_P(
    Modes, frame_ModeMemory,
    ::testing::Values(
        ModeCase{"ExtrudeTwiceReturnsToMove",
                 {"extrude", "extrude"},
                 "move",
                 "move",
                 "",
                 modeOf<&zemManip::moveManip>,
                 false,
                 true},
        ModeCase{"MoveAgainLeavesTheTool", {"move"}, "move", "", "", modeOf<&zemManip::moveManip>, true, false},
        ModeCase{"BevelTwiceAfterBridgeGivesSelect",
                 {"bridge", "bevel", "bevel"},
                 "select",
                 "select",
                 "",
                 modeOf<&zemManip::selectManip>,
                 false,
                 true},
        ModeCase{"PivotTwiceReturnsToRotate",
                 {"rotate", "pivot", "pivot"},
                 "rotate",
                 "rotate",
                 "",
                 modeOf<&zemManip::rotateManip>,
                 false,
                 true},
        ModeCase{"ANewModeRemembersTheOneBefore",
                 {"rotate", "scale"},
                 "scale",
                 "scale",
                 "rotate",
                 modeOf<&zemManip::scaleManip>,
                 false,
                 true},
        ModeCase{"ScaleAgainLeavesTheTool",
                 {"scale", "scale"},
                 "scale",
                 "",
                 "",
                 modeOf<&zemManip::scaleManip>,
                 true,
                 true}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// ---- Entering the tool through a mode --------------------------------------------------------------------

TEST_F(frame_OptionCallbacks, AModeChosenFromAnotherToolEntersTheToolInThatModeAndTheSameModeLeavesIt) {
    eval("setToolTo RotateSuperContext");
    gCurrentContextName = "RotateSuperContext";
    // The context name is that of the rotate tool, so this choice has to enter the tool as well as
    // set the mode.
    setOptionString(zemOptionSlot::manipType, "extrude");

    ASSERT_EQ(mayasim::currentTool(), "zemCtx1");
    EXPECT_EQ(option(zemOptionSlot::manipType), MString("extrude"));  // not derived from the rotate tool
    ASSERT_NE(currentManipContext, nullptr);
    EXPECT_EQ(currentManipContext->manipContainer->activeManip,
              &currentManipContext->manipContainer->extrudeManip);
    // Back on after the entry, so that the next ordinary entry again takes its mode from the tool
    // before it.
    EXPECT_TRUE(gDeriveModeOnToolEntry);
    EXPECT_EQ(gManipModeCurrent, MString("extrude"));
    // The memory starts afresh on entry, so there is no earlier mode to go back to and repeating
    // extrude leaves the tool.
    EXPECT_EQ(gManipModePrevious, MString(""));

    // Once Maya has told the plug-in that the tool is current, the same mode leads back.
    gCurrentContextName = "zemCtx1";
    setOptionString(zemOptionSlot::manipType, "extrude");
    // The way out is a queued command; without this the tool would still be current at the check
    // below.
    mayasim::pumpIdle();
    EXPECT_EQ(mayasim::currentTool(), "RotateSuperContext");
}

// ---- What a mode does on entry ---------------------------------------------------------------------------

TEST_F(frame_OptionCallbacks, ASwitchPutsThePivotHandleOnTheCentreAndTheOthersWhenAsked) {
    for (int reset : {0, 1}) {
        enterInMove();
        gOptionTable[zemOptionSlot::resetManipOnToolSwitch].intValue = reset;
        // 2 stands for any value other than 7, so that a handle the switch left alone can be told
        // from one it reset.
        for (int slot : {zemOptionSlot::activeMoveHandle, zemOptionSlot::activeRotateHandle,
                         zemOptionSlot::activeScaleHandle, zemOptionSlot::activePivotHandle})
            gOptionTable[slot].intValue = 2;
        setOptionString(zemOptionSlot::manipType, "rotate");
        for (int slot : {zemOptionSlot::activeMoveHandle, zemOptionSlot::activeRotateHandle,
                         zemOptionSlot::activeScaleHandle})
            EXPECT_EQ(gOptionTable[slot].intValue, reset ? 7 : 2) << "reset " << reset << " slot " << slot;
        // Expected for both values of the option: the pivot handle does not depend on it.
        EXPECT_EQ(gOptionTable[zemOptionSlot::activePivotHandle].intValue, 7) << "reset " << reset;
        leaveTool();
    }
}

TEST_F(frame_OptionCallbacks, TheActiveModeHoversAtTheTrackedCursor) {
    // Records the force flag as 0 or 1 beside the position, so that one comparison covers all
    // three arguments.
    struct HoverRecorder : vLManipulator {
        std::vector<std::vector<int>> hovers;
        bool hover(short x, short y, bool force) override {
            hovers.push_back({x, y, force});
            return false;
        }
    } recorder;
    enterInMove();
    // "paint" names no manipulator of its own: the one active before stays and is asked.
    node->activeManip = &recorder;
    // Without a tracked view there is no cursor position to hover at, so the switch must not ask
    // the manipulator.
    redrawManager().viewTracked = 0;
    setOptionString(zemOptionSlot::manipType, "paint");
    EXPECT_TRUE(recorder.hovers.empty());

    // Choosing "paint" twice in a row would count as a repeat and go back, so another mode comes
    // between. That switch makes the move manipulator active, hence the recorder is put in again.
    setOptionString(zemOptionSlot::manipType, "move");
    node->activeManip = &recorder;
    trackCursor(120, 80);
    setOptionString(zemOptionSlot::manipType, "paint");
    EXPECT_EQ(recorder.hovers, (std::vector<std::vector<int>>{{120, 80, 0}}));
    // The recorder is a local object, so the node must not keep a pointer to it beyond this test.
    node->activeManip = nullptr;
}

TEST_F(frame_OptionCallbacks, QuadDrawKeepsOnlyWholeObjectsAndWeldForgetsThePressedComponent) {
    enterInMove();
    eval("polyCube");
    // Components stand on both sides of the object, so that dropping only the first or the last
    // entry would show.
    eval("select -r pPlane1.vtx[0] pCube1 pPlane1.e[1]");
    setOptionString(zemOptionSlot::manipType, "quadraw");
    EXPECT_EQ(mayasim::activeSelectionStrings(), std::vector<std::string>{"pCube1"});

    getHiliteRedraw()->pressed.valid = true;
    setOptionString(zemOptionSlot::manipType, "weld");
    EXPECT_FALSE(getHiliteRedraw()->pressed.valid);
}

TEST_F(frame_OptionCallbacks, PivotStartsAtTheFrameOfTheTransformModeBeforeItInTheCustomSpace) {
    struct Case {
        const char* before;
        bool takesItsFrame;
    } cases[] = {{"rotate", true}, {"scale", true}, {"select", false}};
    static int coordSpaceCalls;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        enterInMove();
        setOptionString(zemOptionSlot::manipType, c.before);
        // The three modes are members of different types; the casts give the conditional the one
        // type it needs.
        vLManipulator& previous = c.before == std::string("rotate")  ? static_cast<vLManipulator&>(node->rotateManip)
                                  : c.before == std::string("scale") ? static_cast<vLManipulator&>(node->scaleManip)
                                                                     : static_cast<vLManipulator&>(node->selectManip);
        // The two frames differ in x: 1 marks the frame of the mode before, 5 the custom frame.
        // After rotate or scale, pivot has to start at 1 and overwrite the custom frame; after
        // select, the 5 stays and pivot takes it over.
        previous.manipFrame = markedFrame(1);
        customManipFrame = markedFrame(5);
        coordSpaceCalls = 0;
        zemOptionRow& space = gOptionTable[zemOptionSlot::manipCoordSpace];
        // Swapped for a counter to show that pivot sets the space to "custom" without running the
        // option's callback. The counter is static because the lambda captures nothing.
        space.onChange = [] { ++coordSpaceCalls; };

        setOptionString(zemOptionSlot::manipType, "pivot");
        // Put back by hand, since TearDown restores the values of a row but not its callback.
        space.onChange = onManipCoordSpaceChanged;
        const MMatrix expected = markedFrame(c.takesItsFrame ? 1 : 5);
        EXPECT_EQ(customManipFrame, expected);
        EXPECT_EQ(node->pivotManip.manipFrame, expected);
        EXPECT_EQ(option(zemOptionSlot::manipCoordSpace), MString("custom"));
        EXPECT_EQ(coordSpaceCalls, 0);
        leaveTool();
        space.stringValue = space.defaultString;
    }
}

// ---- Soft selection on and off -------------------------------------------------------------------------

TEST_F(frame_OptionCallbacks, SoftSelectionOnEntersTheToolAndOffNeverLeavesIt) {
    struct Case {
        const char* name;
        bool inTool;
        int value;
        const char* toolAfter;
        const char* menuCheck;
    } cases[] = {
        {"OnFromTheSelectTool", false, 1, "zemCtx1", "menuItem -e -cb 1 ZEMMenu_softSelToolTGL"},
        {"OnInTheTool", true, 1, "zemCtx1", "menuItem -e -cb 1 ZEMMenu_softSelToolTGL"},
        {"OffInTheTool", true, 0, "zemCtx1", "menuItem -e -cb 0 ZEMMenu_softSelToolTGL"},
        {"OffFromTheSelectTool", false, 0, "selectSuperContext", "menuItem -e -cb 0 ZEMMenu_softSelToolTGL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.inTool) enterInMove();
        gCurrentContextName = c.inTool ? "zemCtx1" : "selectSuperContext";
        // Taking the tool up leaves requests and records too, so they are cleared right before the
        // change under test.
        flushDeferred();
        mayasim::clearLogs();
        mayasim::clearViewRecords();

        setOptionInt(zemOptionSlot::useSoftSel, c.value);
        EXPECT_EQ(mayasim::currentTool(), c.toolAfter);
        EXPECT_EQ(count(idleTexts(), c.menuCheck), 1);
        const std::vector<int> rows = flushDeferred();
        EXPECT_NE(std::find(rows.begin(), rows.end(), kDeferredUpdateCommandPanel), rows.end());
        // Entering the tool updates the HUD as well; the callback's own update comes last.
        ASSERT_FALSE(execTexts().empty());
        EXPECT_EQ(execTexts().back(), "vL_updateHUD");
        // At least one, not exactly one, as the case that enters the tool may refresh the view
        // more often.
        EXPECT_GE(mayasim::viewRecord("modelPanel1").forcedRefreshes, 1);
        // The first case enters the tool through the callback, so the tool is left here whether or
        // not the case began in it.
        leaveTool();
        // Written to the row without the callback, which would otherwise run MEL between the
        // cases.
        gOptionTable[zemOptionSlot::useSoftSel].intValue = 0;
    }
}

// ---- Coordinate space ------------------------------------------------------------------------------------

TEST_F(frame_OptionCallbacks, OutsideTheToolSpaceAndDistanceChangesOnlyUpdateTheHud) {
    gCurrentContextName = "selectSuperContext";
    gCustomFrameSeeded = false;
    setOptionString(zemOptionSlot::manipCoordSpace, "object");
    setOptionInt(zemOptionSlot::softSelDistanceType, 2);
    // One HUD update for each of the two changes, and nothing else.
    EXPECT_EQ(execTexts(), (Texts{"vL_updateHUD", "vL_updateHUD"}));
    EXPECT_TRUE(idleTexts().empty());
    EXPECT_TRUE(flushDeferred().empty());
    // A change outside the tool must not use up the one seeding, which belongs to the first change
    // made inside it.
    EXPECT_FALSE(gCustomFrameSeeded);
}

TEST_F(frame_OptionCallbacks, TheFirstSpaceChangeInTheToolSeedsTheCustomFrameOnce) {
    // The flag outlives a test, so it is cleared here; otherwise an earlier change of space could
    // already have used up the seeding.
    gCustomFrameSeeded = false;
    enterInMove();
    // The move manipulator is the active one after enterInMove, so its frame is the one the
    // seeding should copy, both to the custom frame and to the pivot mode.
    node->moveManip.manipFrame = markedFrame(1);
    setOptionString(zemOptionSlot::manipCoordSpace, "object");
    EXPECT_TRUE(gCustomFrameSeeded);
    EXPECT_EQ(customManipFrame, markedFrame(1));
    EXPECT_EQ(node->pivotManip.manipFrame, markedFrame(1));

    node->moveManip.manipFrame = markedFrame(2);
    setOptionString(zemOptionSlot::manipCoordSpace, "world");
    // The second change finds the flag set, so the active frame with x 2 is ignored and the custom
    // frame keeps x 1.
    EXPECT_EQ(customManipFrame, markedFrame(1));
    EXPECT_EQ(count(execTexts(), "vL_updateHUD"), 2);
}

// ---- The bootstrap's optional procedures and the slide target --------------------------------------------

TEST_F(frame_OptionCallbacks, KeyOptionsCallTheBootstrapProceduresOnIdleOnlyWhenTheyExist) {
    struct Case {
        int slot;
        const char* procedure;
    } cases[] = {{zemOptionSlot::useToolEditKeys, "vL_toolEditKeysCB"},
                 {zemOptionSlot::useBrushResizeKeys, "vL_brushResizeKeysCB"},
                 {zemOptionSlot::useSnapKeys, "vL_snapOptionCB"},
                 {zemOptionSlot::useManipSizeKeys, "vL_manipSizeOptionCB"}};
    for (const Case& c : cases) {
        const std::string name = c.procedure;
        SCOPED_TRACE(name);
        // Undefined comes first, because a global procedure stays defined once the interpreter has
        // read it.
        for (bool defined : {false, true}) {
            if (defined) eval("global proc " + name + "() { print \"" + name + " ran\\n\"; }");
            mayasim::clearLogs();
            lines.clear();
            setOptionInt(c.slot, defined ? 1 : 0);
            // The same text is queued whether or not the procedure exists. The test for it is part
            // of the MEL and is made when idle time runs it, so a script may still define the
            // procedure in between.
            EXPECT_EQ(idleTexts(), Texts{"if(`exists " + name + "`) { " + name + "; }"});
            mayasim::pumpIdle();
            EXPECT_EQ(printed(name + " ran"), defined);
            // A missing procedure has to be passed over silently, with neither an error nor a
            // warning printed.
            EXPECT_FALSE(printed("Error")) << "defined " << defined;
            EXPECT_FALSE(printed("Warning")) << "defined " << defined;
        }
    }
}

TEST_F(frame_OptionCallbacks, AChangeOfSlideTypeForgetsTheSlideTarget) {
    MSelectionList list;
    list.add("pPlane1");
    list.getDagPath(0, slideTargetMeshPath);
    // Without a valid target beforehand, the empty path expected at the end would prove nothing.
    ASSERT_TRUE(slideTargetMeshPath.isValid());
    setOptionString(zemOptionSlot::slideType, "surface");
    EXPECT_EQ(slideTargetMeshPath.fullPathName(), MString(""));
}

}  // namespace
