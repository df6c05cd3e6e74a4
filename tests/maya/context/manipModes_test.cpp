// The manipulator node's mode switch as the tool drives it, the handle reset, and the button tests the
// manipulators share with the press.
#include <algorithm>
#include <gtest/gtest.h>

#include <maya/MEvent.h>
#include <mayasim/host.h>
#include <mayasim/tools.h>

#include <algorithm>
#include <string>
#include <vector>

#include "context/transformSnapshot.h"
#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "toolContextTestSupport.h"

namespace {

using contexttest::ToolContextTest;
using Texts = std::vector<std::string>;

// Takes the place of the mode that is active before a switch and counts how often it is left. It
// overrides nothing else, so its flags are those of a plain vLManipulator.
struct ExitRecorder : vLManipulator {
    int exits = 0;
    void exitMode() override { ++exits; }
};

// The mode member of the node, as the base class.
template <auto Member>
vLManipulator* modeOf(zemManip& node) {
    // The member pointer is a template argument, so each instantiation is an ordinary function
    // that a ModeCase can hold before a node exists. The address points into the node itself,
    // which lets a test compare it with activeManip.
    return &(node.*Member);
}

struct ModeCase {
    const char* mode;
    vLManipulator* (*becomes)(zemManip&);  // null: the old mode stays active
    // Both flags are read from whichever manipulator is active after the switch. In the rows with
    // a null becomes, that is the recorder and not a member of the node.
    bool ownsMouse, hasFrame;
};

class context_ManipModes : public ToolContextTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(context_ManipModes, TheNamedModeBecomesActiveAfterTheOldOneIsLeft) {
    const ModeCase& c = GetParam();
    enterTool();
    zemManip& node = *tool->manipContainer;
    ExitRecorder old;
    node.activeManip = &old;
    gOptionTable[zemOptionSlot::manipType].stringValue = c.mode;
    // Empties the queue of what entering the tool left there, so that the flush at the end of the
    // test returns only what the switch queued.
    flushDeferred();
    mayasim::clearLogs();

    // The result is true for "paint" and "unknown" as well, so it does not tell whether the active
    // manipulator changed.
    EXPECT_TRUE(activateManipForMode(node));
    // The old mode is left exactly once in every row, even where it then stays active.
    EXPECT_EQ(old.exits, 1);
    vLManipulator* expected = c.becomes ? c.becomes(node) : &old;
    EXPECT_EQ(node.activeManip, expected);
    EXPECT_EQ(node.activeManip->ownsMouse, c.ownsMouse);
    EXPECT_EQ(node.activeManip->hasManipFrame, c.hasFrame);
    // A mode's own entry may run its MEL first (connect hides the ViewCube); the HUD update follows.
    const std::vector<mayasim::ExecRecord>& log = mayasim::execLog();
    auto hud = std::find_if(log.begin(), log.end(),
                            [](const mayasim::ExecRecord& r) { return r.text == "vL_updateHUD"; });
    // Stops here when no update was logged, since the next lines dereference the iterator.
    ASSERT_NE(hud, log.end());
    EXPECT_FALSE(hud->display);
    EXPECT_FALSE(hud->undo);
    // The whole list is compared, so a second update of the panel or any other deferred command
    // would fail too.
    EXPECT_EQ(flushDeferred(), std::vector<int>{kDeferredUpdateCommandPanel});
    // The recorder is a local of this test. Where it stayed active, the node would otherwise keep
    // a pointer to it after the body ends.
    node.activeManip = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Modes, context_ManipModes,
                         ::testing::Values(ModeCase{"select", modeOf<&zemManip::selectManip>, false, false},
                                           ModeCase{"move", modeOf<&zemManip::moveManip>, false, true},
                                           ModeCase{"rotate", modeOf<&zemManip::rotateManip>, false, true},
                                           ModeCase{"scale", modeOf<&zemManip::scaleManip>, false, true},
                                           ModeCase{"weld", modeOf<&zemManip::weldManip>, false, false},
                                           ModeCase{"pivot", modeOf<&zemManip::pivotManip>, false, true},
                                           ModeCase{"quadraw", modeOf<&zemManip::quaDrawManip>, true, true},
                                           ModeCase{"connect", modeOf<&zemManip::connectManip>, false, false},
                                           ModeCase{"bridge", modeOf<&zemManip::bridgeManip>, false, false},
                                           ModeCase{"cut", modeOf<&zemManip::cutManip>, true, false},
                                           ModeCase{"extrude", modeOf<&zemManip::extrudeManip>, true, false},
                                           ModeCase{"bevel", modeOf<&zemManip::bevelManip>, true, false},
                                           ModeCase{"paint", nullptr, false, true},
                                           ModeCase{"unknown", nullptr, false, true}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             // The mode becomes part of the test's name, so each row needs a
                             // different one made of letters, digits or underscores only.
                             return std::string(info.param.mode);
                         });

TEST_F(ToolContextTest, SwitchingModesPlacesTheNewFrameLeavesConnectForPaintAndWarnsOfTheViewCube) {
    enterTool();
    zemManip& node = *tool->manipContainer;
    eval("select -r pPlane1.vtx[8]");
    tool->reloadSelection();
    gOptionTable[zemOptionSlot::manipType].stringValue = "move";
    activateManipForMode(node);
    // Row 3 of the matrix holds the frame's origin: element 0 is x and element 2 is z.
    EXPECT_NEAR(node.moveManip.manipFrame[3][0], 5.0, 1e-9);  // on the vertex at (5, 0, -5)
    EXPECT_NEAR(node.moveManip.manipFrame[3][2], -5.0, 1e-9);

    // Connect has to be active before "paint" is asked for. The check below then shows that
    // "paint", which has no manipulator here, leaves connect in place.
    gOptionTable[zemOptionSlot::manipType].stringValue = "connect";
    activateManipForMode(node);
    gOptionTable[zemOptionSlot::manipType].stringValue = "paint";
    activateManipForMode(node);
    EXPECT_EQ(node.activeManip, &node.connectManip);

    // The mode stays "paint" in both passes and only the option variable changes. The warning
    // therefore follows its value at each activation: one idle command for 1, none for 0.
    for (int shown : {1, 0}) {
        eval("optionVar -iv viewCubeShowCube " + std::to_string(shown));
        mayasim::clearLogs();
        activateManipForMode(node);
        const Texts idle = idleTexts();
        EXPECT_EQ(idle.size(), shown ? 1u : 0u);
        if (shown) {
            EXPECT_EQ(idle[0],
                      "warning \"To effectively make use of the interactive functions available within "
                      "ZEM, it is recommended that you disable the ViewCube. (Window > "
                      "Settings/Preferences > ViewCube)\"");
        }
    }
}

TEST_F(ToolContextTest, WithoutTheToolTheOldModeIsNotLeftAndNoFrameIsPlaced) {
    enterTool();
    zemManip& node = *tool->manipContainer;
    ExitRecorder old;
    node.activeManip = &old;
    // With no current context the switch still picks the scale manipulator, but the recorder's
    // exit count stays 0.
    currentManipContext = nullptr;
    gOptionTable[zemOptionSlot::manipType].stringValue = "scale";
    activateManipForMode(node);
    EXPECT_EQ(old.exits, 0);
    EXPECT_EQ(node.activeManip, &node.scaleManip);
    // Puts the fixture's tool back as the current context, since the pointer outlives this test's
    // body.
    currentManipContext = tool;
}

TEST_F(ToolContextTest, ResetActiveHandlesPutsTheThreeTransformHandlesOnTheCentre) {
    // All four handles start at 2, a value the reset does not write, so a handle that becomes 7
    // was changed by it. The pivot handle is included to show that it is left alone.
    for (int slot : {zemOptionSlot::activeMoveHandle, zemOptionSlot::activeRotateHandle,
                     zemOptionSlot::activeScaleHandle, zemOptionSlot::activePivotHandle})
        gOptionTable[slot].intValue = 2;
    resetActiveHandles();
    EXPECT_EQ(gOptionTable[zemOptionSlot::activeMoveHandle].intValue, 7);
    EXPECT_EQ(gOptionTable[zemOptionSlot::activeRotateHandle].intValue, 7);
    EXPECT_EQ(gOptionTable[zemOptionSlot::activeScaleHandle].intValue, 7);
    EXPECT_EQ(gOptionTable[zemOptionSlot::activePivotHandle].intValue, 2);
    // The reset leaves the pivot handle at the 2 set above, so the test itself returns it to the
    // table's default.
    gOptionTable[zemOptionSlot::activePivotHandle].intValue =
        gOptionTable[zemOptionSlot::activePivotHandle].defaultInt;
}

// ---- Button tests -----------------------------------------------------------------------------------

struct ButtonCase {
    const char* name;
    MEvent::MouseButtonType button;
    // These four are the state put in place before the two questions are asked; the next two are
    // the answers expected from leftButtonTweaks and buttonDrivesManip.
    bool clickDragTweak, doubleClickPending, doSculpt, extrudeAsMove;
    bool tweaks, drives;
};

class context_Buttons : public ToolContextTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(context_Buttons, TheButtonAndTheTweakStateDecide) {
    const ButtonCase& c = GetParam();
    enterTool();
    MEvent event;
    mayasim::setEventButton(event, c.button);
    tool->gesture.clickDragTweak = c.clickDragTweak;
    doubleClickPending = c.doubleClickPending;
    gOptionTable[zemOptionSlot::doSculpt].intValue = c.doSculpt;
    tool->gesture.extrudeAsMove = c.extrudeAsMove;
    EXPECT_EQ(tool->leftButtonTweaks(event), c.tweaks);
    EXPECT_EQ(tool->buttonDrivesManip(event), c.drives);
    tool->gesture.extrudeAsMove = false;
}

constexpr auto L = MEvent::kLeftMouse;
constexpr auto M = MEvent::kMiddleMouse;

// In these rows the left button tweaks while sculpting, even with a double click pending, or with
// clickDragTweak set and no double click pending. Whatever tweaks also drives the manipulator. The
// middle button drives without tweaking, and extrudeAsMove lets the left button do the same.
INSTANTIATE_TEST_SUITE_P(
    Buttons, context_Buttons,
    ::testing::Values(ButtonCase{"LeftAlone", L, false, false, false, false, false, false},
                      ButtonCase{"LeftTweak", L, true, false, false, false, true, true},
                      ButtonCase{"TweakDoubleClick", L, true, true, false, false, false, false},
                      ButtonCase{"LeftSculpt", L, false, true, true, false, true, true},
                      ButtonCase{"Middle", M, false, false, false, false, false, true},
                      ButtonCase{"MiddleSculpt", M, true, false, true, false, false, true},
                      ButtonCase{"ExtrudeAsMove", L, false, false, false, true, false, true}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(ToolContextTest, TweakModeWithoutASelectionOrWhileSculpting) {
    // A context of its own, apart from the fixture's tool, so hasSelection can be set directly
    // without selecting anything in the scene.
    zemManipContext context;
    struct Case {
        bool hasSelection, doSculpt, tweak;
    };
    // Without a selection the mode is on; with one it is on only while sculpting.
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
        context.hasSelection = c.hasSelection;
        gOptionTable[zemOptionSlot::doSculpt].intValue = c.doSculpt;
        // The two flags are printed as digits on a failure: "10" means a selection and no
        // sculpting.
        EXPECT_EQ(context.inTweakMode(), c.tweak) << c.hasSelection << c.doSculpt;
    }
}

}  // namespace
