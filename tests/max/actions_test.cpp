// The action table's states and icons, what each action returns, sticky actions started from a button,
// the sticky snaps, and the pixel nudge's messages, gating and key-repeat behaviour.
#include "maxSession.h"

#include "actions/actionTable.h"
#include "navigation/navigationState.h"
#include "options/options.h"

#include <maxicon.h>
#include <maxscript/maxscript.h>

namespace {

// Runs the plug-in's actions by command id in a simulated 3ds Max session and checks what they
// leave behind. A test calls start() first, places the cursor or holds a key where the action
// depends on it, runs the action, then reads the result from maxsim's records and from the
// plug-in's own globals, such as stickySnapId, selectionLockBits and nudgeActive. Tests that loop
// over cases start a new session for each one, but the plug-in's globals are not necessarily reset
// by that.
class max_Actions : public MaxSession {
  protected:
    // Looks the table up again on each call, so no test keeps a table pointer across a start().
    ActionTable* table() { return GetCOREInterface()->GetActionManager()->FindTable(vorlundActionTableId); }
};

// The icon column serves two checks: zero means that no file icon may come back, any other number
// is the index the icon must have. Ids 9 and 20 have no row because the table has no such actions.
TEST_F(max_Actions, CheckedVisibleEnabledAndIconsByCommandId) {
    start();
    struct Row {
        int id;
        bool visible;
        int icon;  // 0: none
    } rows[] = {{1, false, 0}, {2, false, 0}, {3, false, 0},  {4, false, 0}, {5, true, 16},
                {6, false, 0}, {7, false, 0}, {8, true, 15},  {10, true, 0}, {11, true, 0},
                {12, true, 0}, {13, true, 0}, {14, true, 18}, {15, true, 4}, {16, true, 3},
                {17, true, 2}, {18, true, 1}, {19, true, 5},  {21, true, 0}, {22, true, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(table()->IsItemVisible(r.id) != 0, r.visible) << r.id;
        EXPECT_TRUE(table()->IsEnabled(r.id)) << r.id;
        // The caller owns the returned icon, hence the delete at the end of the pass. An action
        // without an icon may give null, which both the cast and the delete accept.
        MaxIcon* icon = table()->GetIcon(r.id);
        auto* file = dynamic_cast<MaxBmpFileIcon*>(icon);
        EXPECT_EQ(file != nullptr, r.icon != 0) << r.id;
        if (file) {
            EXPECT_STREQ(file->GetIconSet(), "Vorlund");
            EXPECT_EQ(file->GetIndex(), r.icon) << r.id;
        }
        delete icon;
    }
    // Checked: the options sheet (5), Maya style (8), the help popup (22); nothing else.
    for (int id : {1, 2, 5, 7, 8, 14, 21, 22}) EXPECT_EQ(table()->IsChecked(id) != 0, id == 8) << id;
    // Running 5 and 22 switches them on, while Maya style is cleared through its global. The
    // checked set is thereby reversed: 5 and 22 now answer checked and 8 does not.
    runAction(5);
    runAction(22);
    useMayaStyle = 0;
    for (int id : {5, 8, 22}) EXPECT_EQ(table()->IsChecked(id) != 0, id != 8) << id;
}

TEST_F(max_Actions, ExecuteAnswersOneForEveryActionAndZeroForUnknownIds) {
    start();
    // A sticky action looks at where the cursor is: over a viewport it counts as started by a
    // hotkey, over a toolbar button it is refused.
    cursorAt(w().viewports[0], 100, 100);
    ActionCallback* callback = table()->GetCallback();
    ASSERT_NE(callback, nullptr);
    for (int id : {1, 2, 3, 4, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) {
        EXPECT_EQ(callback->ExecuteAction(id), TRUE) << id;
        // Without this release the snap started by id 2 would still be held when id 3 runs, and a
        // second sticky snap changes nothing.
        win32sim::injectKey('Q', false);  // a key release ends what is sticky
    }
    // 9 and 20 are gaps inside the range of ids; 0, 23 and -1 lie outside it.
    for (int id : {0, 9, 20, 23, -1}) EXPECT_EQ(callback->ExecuteAction(id), FALSE) << id;
}

TEST_F(max_Actions, AStickyActionFromAToolbarButtonOnlyPrintsItsMessage) {
    for (int id : {1, 2, 3, 4, 6, 7}) {
        start();
        // Only the cursor position makes this a button start; the runAction() call is the same one
        // that the hotkey tests use.
        cursorAt(w().moveButton, 5, 5);
        // A refused action still answers TRUE, so the return value cannot tell whether it ran. The
        // checks on the listener, the state and the executed actions do that.
        EXPECT_EQ(runAction(id), TRUE) << id;
        EXPECT_EQ(maxsim::listenerText(), "Sticky functions can only be used with hotkeys.\n") << id;
        EXPECT_EQ(selectionLockBits + stickySnapId + timeScrubState, 0) << id;
        EXPECT_TRUE(maxsim::executedActions().empty()) << id;
    }
    // Non-sticky actions run from buttons.
    start();
    cursorAt(w().moveButton, 5, 5);
    runAction(16);
    EXPECT_EQ(maxsim::listenerText(), "");
    EXPECT_EQ(maxsim::scripts().back(), "vL_frameView #all");
}

// The kind is both the command id to run and the value stickySnapId must hold while the key is
// down.
struct SnapCase {
    const char* name;
    int kind;
    int subObjectLevel;
    // Pairs of action table and action id. Whatever the test watches and this list omits must be
    // unchecked.
    std::vector<std::pair<ActionTableId, int>> on;  // checked while held
};

TEST_F(max_Actions, StickySnapsSwitchSnappingAndTheirTypesOnAndOff) {
    const ActionTableId snaps = 0x4B0F747F;
    // The sub-object level changes which types go on: points use 50069 and 50073 at object level
    // but 50073 alone at level 1, and grids swap 50069 for 50073 at level 2.
    const SnapCase cases[] = {
        {"points", 2, 0, {{0, 40072}, {snaps, 50069}, {snaps, 50073}}},
        {"curves", 3, 0, {{0, 40072}, {snaps, 50069}, {snaps, 50075}}},
        {"grids", 4, 0, {{0, 40072}, {snaps, 50069}, {snaps, 50067}}},
        {"grids at sub-object level", 4, 2, {{0, 40072}, {snaps, 50067}, {snaps, 50073}}},
        {"points at sub-object level", 2, 1, {{0, 40072}, {snaps, 50073}}},
        {"angles", 6, 0, {{0, 40074}}},
    };
    // The union of all ids in the cases above. An id used in a new case has to be added here too,
    // or nothing checks it.
    const std::vector<std::pair<ActionTableId, int>> all = {{0, 40072},     {0, 40074},     {snaps, 50067},
                                                            {snaps, 50069}, {snaps, 50073}, {snaps, 50075}};
    for (const SnapCase& c : cases) {
        start();
        // The level has to be set before the action runs, because the snap types are chosen at
        // that moment.
        maxsim::setSubObjectLevel(c.subObjectLevel);
        cursorAt(w().viewports[0], 100, 100);
        win32sim::injectKey('S', true);
        runAction(c.kind);
        EXPECT_EQ(stickySnapId, c.kind) << c.name;
        for (auto [t, id] : all) {
            bool expected = std::find(c.on.begin(), c.on.end(), std::make_pair(t, id)) != c.on.end();
            EXPECT_EQ(maxsim::actionChecked(t, id), expected) << c.name << " " << id;
        }
        EXPECT_EQ(maxsim::actionChecked(0, 40074), c.kind == 6);
        // Releasing the key ends the snap, after which every watched action must be off, not only
        // those this case switched on.
        win32sim::injectKey('S', false);
        EXPECT_EQ(stickySnapId, 0);
        for (auto [t, id] : all) EXPECT_FALSE(maxsim::actionChecked(t, id)) << c.name << " " << id;
    }
}

// Snapping that was on before the first snap is not restored: the end switches 40072 off
// regardless.
TEST_F(max_Actions, ASecondStickySnapChangesNothingAndTheEndTurnsSnappingOff) {
    start();
    const ActionTableId snaps = 0x4B0F747F;
    maxsim::setActionChecked(0, 40072, true);  // snapping was on before
    cursorAt(w().viewports[0], 100, 100);
    win32sim::injectKey('P', true);
    runAction(2);
    // Counted after the first snap, so an equal count later proves that the second one executed no
    // host action at all.
    size_t executed = maxsim::executedActions().size();
    runAction(3);
    EXPECT_EQ(maxsim::executedActions().size(), executed);
    EXPECT_EQ(stickySnapId, 2);
    EXPECT_FALSE(maxsim::actionChecked(snaps, 50075));
    win32sim::injectKey('P', false);
    EXPECT_FALSE(maxsim::actionChecked(0, 40072));
}

// The client points of the two mouse moves in a drag that starts at (1, 1). For id 10 the moves go
// to (1, -2) and then (1, 0), so the net result is one pixel up.
struct NudgeCase {
    int id;
    POINT first, last;
    int axis;
};

TEST_F(max_Actions, ANudgeIsAOnePixelDragInScreenSpaceWithEverythingRestored) {
    const NudgeCase cases[] = {{10, {1, -2}, {1, 0}, AXIS_Y},
                               {11, {1, 4}, {1, 2}, AXIS_Y},
                               {12, {-2, 1}, {0, 1}, AXIS_X},
                               {13, {4, 1}, {2, 1}, AXIS_X}};
    for (const NudgeCase& c : cases) {
        start();
        maxsim::setActiveViewportIndex(2);
        // Rotate mode, axis constraint 5 and viewport 2 differ from what the nudge itself uses, so
        // a missing restore or a wrong target window would show.
        maxsim::setCommandModeStack({CID_OBJROTATE});
        GetCOREInterface()->SetAxisConstraints(5);
        HWND view = w().viewports[2];
        size_t before = maxsim::trace().size();
        EXPECT_EQ(runAction(c.id), TRUE);

        std::vector<maxsim::Message> sent;
        for (const maxsim::Message& m : maxsim::messages())
            if (!m.fromInput) sent.push_back(m);
        // An assertion that stops the test, because the lines below index all four messages.
        ASSERT_EQ(sent.size(), 4u) << c.id;
        // The casts to short keep negative coordinates: -2 is packed as 0xFFFE and would otherwise
        // read as 65534.
        auto at = [](const maxsim::Message& m) {
            return std::make_pair(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
        };
        using P = std::pair<short, short>;
        EXPECT_EQ(Sent({sent[0].window, sent[0].message, sent[0].wParam}), (Sent{view, WM_LBUTTONDOWN, 0}));
        EXPECT_EQ(at(sent[0]), P(1, 1));
        EXPECT_EQ(Sent({sent[1].window, sent[1].message, sent[1].wParam}),
                  (Sent{view, WM_MOUSEMOVE, MK_LBUTTON}));
        EXPECT_EQ(at(sent[1]), P(c.first.x, c.first.y)) << c.id;
        EXPECT_EQ(Sent({sent[2].window, sent[2].message, sent[2].wParam}),
                  (Sent{view, WM_MOUSEMOVE, MK_LBUTTON}));
        EXPECT_EQ(at(sent[2]), P(c.last.x, c.last.y)) << c.id;
        EXPECT_EQ(Sent({sent[3].window, sent[3].message, sent[3].wParam}), (Sent{view, WM_LBUTTONUP, 0}));
        EXPECT_EQ(at(sent[3]), P(c.last.x, c.last.y)) << c.id;

        // Inside: object move, screen coordinates, the axis of the direction, the selection locked.
        std::vector<std::string> trace = maxsim::trace();
        // Drops what was traced before the action, so index 1 is the second line that the nudge
        // itself produced.
        trace.erase(trace.begin(), trace.begin() + static_cast<long>(before));
        EXPECT_EQ(trace[1], "  push command mode 1 -> [2 1]");
        const std::string lockOn = "  action \"Main UI\":59231 \"Selection Lock Toggle\" executed, now checked";
        EXPECT_NE(std::find(trace.begin(), trace.end(), lockOn), trace.end());
        auto axisAt = std::find(trace.begin(), trace.end(), "  axis constraint " + std::to_string(c.axis));
        EXPECT_NE(axisAt, trace.end()) << c.id;
        // The coordinate system must be set directly before the axis constraint.
        EXPECT_EQ(*(axisAt - 1), "  reference coordinate system 1");
        EXPECT_EQ(trace.back(), "  pop command mode -> [2]");
        EXPECT_EQ(maxsim::axisConstraints(), 5);
        EXPECT_EQ(maxsim::refCoordSys(), COORDS_HYBRID);
        EXPECT_FALSE(maxsim::sceneRedrawDisabled());
        EXPECT_FALSE(maxsim::actionChecked(0, 59231));
        EXPECT_EQ(selectionLockBits, 0);
    }
}

struct GateCase {
    const char* name;
    bool mayaStyle;
    std::vector<int> stack;
    int subObjectLevel;
    bool moveEnabled;
    bool nudges;
};

// A nudge needs Maya style, a command mode on the stack and an enabled Move button. The two
// CID_PANVIEW rows differ only in sub-object level, which shows that a mode refused at object
// level is accepted below it.
TEST_F(max_Actions, TheNudgeIsGatedByMayaStyleTheModeAndTheMoveButton) {
    const GateCase cases[] = {
        {"move", true, {CID_OBJMOVE}, 0, true, true},
        {"select mode 12", true, {12}, 0, true, true},
        {"Maya style off", false, {CID_OBJMOVE}, 0, true, false},
        {"no command mode", true, {}, 0, true, false},
        {"another mode at object level", true, {CID_PANVIEW}, 0, true, false},
        {"another mode at sub-object level", true, {CID_PANVIEW}, 1, true, true},
        {"Move button disabled", true, {CID_OBJMOVE}, 0, false, false},
    };
    for (const GateCase& c : cases) {
        start();
        // No key is released in this loop, so a case that nudges leaves the flag at 1, and "Maya
        // style off" would then read 1 where it expects 0.
        nudgeActive = 0;  // module state outlives the session
        useMayaStyle = c.mayaStyle;
        maxsim::setCommandModeStack(c.stack);
        maxsim::setSubObjectLevel(c.subObjectLevel);
        maxsim::setButtonEnabled(w().moveButton, c.moveEnabled);
        EXPECT_EQ(runAction(11), TRUE) << c.name;
        // Four messages make one nudge: the press, two moves and the release.
        EXPECT_EQ(sentByPlugin().size(), c.nudges ? 4u : 0u) << c.name;
        EXPECT_EQ(nudgeActive, c.nudges ? 1 : 0) << c.name;
        EXPECT_EQ(maxsim::commandModeStack(), c.stack) << c.name;
    }
}

TEST_F(max_Actions, AHeldNudgeKeyHidesTheGizmoAfterAMomentAndRecordsNoMacros) {
    start();
    cursorAt(w().viewports[0], 100, 100);
    // The start is 64 ms before the wrap. The first 50 ms step stays below it and the second lands
    // on 36, yet the unsigned difference is still 100.
    win32sim::useManualClock(0xFFFFFFC0u);  // the tick counter wraps during the repeats
    win32sim::injectKey(VK_RIGHT, true);
    runAction(13);
    EXPECT_FALSE(maxsim::macroRecorderEnabled());
    for (DWORD step : {50u, 50u}) {  // 100 ms in all: not yet
        win32sim::advanceClock(step);
        win32sim::injectKey(VK_RIGHT, true);
        runAction(13);
        EXPECT_TRUE(maxsim::actionChecked(0, 40105));
    }
    // One more millisecond makes 101, the first value past the limit, and the gizmo goes.
    win32sim::advanceClock(1);
    win32sim::injectKey(VK_RIGHT, true);
    runAction(13);
    EXPECT_FALSE(maxsim::actionChecked(0, 40105));
    EXPECT_EQ(nudgeGizmoHidden, 1);
    EXPECT_EQ(maxsim::selNodeCount(), 0);

    size_t before = maxsim::trace().size();
    // False means the release was not swallowed, so 3ds Max sees it too, while the nudge uses it
    // to show the gizmo and switch the recorder on again.
    EXPECT_FALSE(win32sim::injectKey(VK_RIGHT, false));
    EXPECT_TRUE(maxsim::actionChecked(0, 40105));
    EXPECT_TRUE(maxsim::macroRecorderEnabled());
    EXPECT_EQ(nudgeActive + nudgeGizmoHidden, 0);
    std::vector<std::string> trace = maxsim::trace();
    // The search begins at the trace length taken before the release, so an earlier redraw cannot
    // satisfy it.
    EXPECT_NE(std::find(trace.begin() + static_cast<long>(before), trace.end(), "  complete redraw"),
              trace.end());
    win32sim::useRealClock();
}

TEST_F(max_Actions, AMacroRecorderThatWasOffStaysOff) {
    start();
    // Must come before the first nudge. The end of a nudge switches the recorder on only if it was
    // on at the start, as the previous test shows.
    macroRecorder->Disable();
    win32sim::injectKey(VK_UP, true);
    runAction(10);
    win32sim::injectKey(VK_UP, false);
    EXPECT_FALSE(maxsim::macroRecorderEnabled());
}

}  // namespace
