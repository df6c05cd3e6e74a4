// Selection modifiers: the Ctrl click's synthetic Alt click, the Shift and Ctrl + Shift clicks inside the
// select mode with the add-only hold, the windows and modes where they apply, and the modifier cursors.
#include "maxSession.h"

#include "navigation/navigationState.h"
#include "options/options.h"

namespace {

// Checks what left clicks and hovers with Ctrl, Shift or both become. A Ctrl click is replaced by
// injected input, which inputNames() makes readable, while Shift and Ctrl + Shift clicks are sent
// on as messages with changed flags and appear in sentByPlugin(). In a viewport those two also put
// the select mode on the command mode stack for the length of the click, so the tests compare the
// stack between press and release and again afterwards. Each press therefore needs its release
// before the final state can be checked.
class max_SelectionModifiers : public MaxSession {
  protected:
    // Turns the recorded inputs into short names in the order they were sent, so that one
    // comparison checks both content and order.
    std::vector<std::string> inputNames() {
        std::vector<std::string> names;
        for (const INPUT& in : win32sim::sentInputs()) {
            if (in.type == INPUT_MOUSE) {
                // The flags must equal MOUSEEVENTF_LEFTDOWN exactly; a press with further flags is
                // named "mouse" and fails the comparison.
                names.push_back(in.mi.dwFlags == MOUSEEVENTF_LEFTDOWN ? "left down" : "mouse");
                continue;
            }
            // Keys other than Alt and Ctrl become "key", so an unexpected one still shows in the
            // list.
            std::string key = in.ki.wVk == VK_MENU ? "Alt" : in.ki.wVk == VK_CONTROL ? "Ctrl" : "key";
            names.push_back(key + ((in.ki.dwFlags & KEYEVENTF_KEYUP) ? " up" : " down"));
        }
        return names;
    }
    // Counts only messages that arrived through input. Those sent by the plug-in directly have
    // fromInput unset and are left to sentByPlugin().
    int inputPresses(HWND window, UINT message) {
        int n = 0;
        for (const maxsim::Message& m : maxsim::messages())
            n += m.fromInput && m.window == window && m.message == message;
        return n;
    }
};

TEST_F(max_SelectionModifiers, CtrlClickBecomesAnAltClickThatDeselects) {
    start();
    HWND view = w().viewports[0];
    maxsim::setSelNodeCount(2);
    maxsim::setNodeUnderCursor(true, true);
    win32sim::injectKey(VK_CONTROL, true);

    EXPECT_TRUE(mouse(WM_LBUTTONDOWN, view, 80, 80));
    // The order matters: with Alt down and Ctrl up before the press, 3ds Max sees Alt alone. Ctrl
    // goes down again at the end because the user is still holding it.
    EXPECT_EQ(inputNames(), (std::vector<std::string>{"Alt down", "Ctrl up", "left down", "Ctrl down"}));
    EXPECT_EQ(ctrlClickActive, 1);
    EXPECT_EQ(orbiting + navBlocked, 0);               // the synthetic Alt + left press did not orbit
    EXPECT_EQ(inputPresses(view, WM_LBUTTONDOWN), 1);  // ... but reached 3ds Max as an Alt click
    // The node under the cursor was one of the two selected, so the Alt click takes the count from
    // 2 to 1.
    EXPECT_EQ(maxsim::selNodeCount(), 1);
    EXPECT_FALSE(maxsim::nodeUnderCursorSelected());

    win32sim::clearSentInputs();
    EXPECT_TRUE(mouse(WM_LBUTTONUP, view, 80, 80));
    EXPECT_EQ(inputNames(), (std::vector<std::string>{"Alt up", "Ctrl up"}));
    EXPECT_EQ(ctrlClickActive, 0);
    // A negative value means the key is down; a synthetic Alt left down would change every click
    // that follows.
    EXPECT_FALSE(GetAsyncKeyState(VK_MENU) < 0);
    // The press is absent because it went out as input; only the release was sent as a message.
    EXPECT_EQ(sentByPlugin(), (std::vector<Sent>{{view, WM_LBUTTONUP, 0}}));
}

// The expected outcome of one Ctrl + Shift click on a selection of two nodes. lastHold is the
// trace line that shows how the hold was closed.
struct AddCase {
    const char* name;
    bool nodeSelected;
    int countAfter;
    std::vector<std::string> undo;
    std::string lastHold;
};

TEST_F(max_SelectionModifiers, CtrlShiftClickOnlyAddsAndRecordsOnlyAnAddition) {
    // An unselected node is added, so 2 becomes 3 and the hold is accepted as "Select". A selected
    // node leaves 2, and the hold is cancelled so that no empty undo step remains.
    const AddCase cases[] = {{"unselected node", false, 3, {"Select"}, "  hold accept \"Select\""},
                             {"selected node", true, 2, {}, "  hold cancel"}};
    for (const AddCase& c : cases) {
        start();
        HWND view = w().viewports[0];
        maxsim::setSelNodeCount(2);
        maxsim::setNodeUnderCursor(true, c.nodeSelected);
        holdKey(VK_SHIFT, true);
        holdKey(VK_CONTROL, true);

        EXPECT_TRUE(mouse(WM_LBUTTONDOWN, view, 80, 80)) << c.name;
        // The select mode lies on top of the move mode while the button is down, and the mode
        // below is kept for the release.
        EXPECT_EQ(maxsim::commandModeStack(), (std::vector<int>{CID_OBJMOVE, CID_OBJSELECT}));
        EXPECT_EQ(maxsim::selNodeCount(), c.countAfter) << c.name;
        EXPECT_EQ(maxsim::nodeUnderCursorSelected(), true) << c.name;
        EXPECT_EQ(maxsim::undoRecords(), c.undo) << c.name;
        std::vector<std::string> trace = maxsim::trace();
        // Searches the whole trace for the exact text, leading spaces included; the position of
        // the line is not checked.
        EXPECT_NE(std::find(trace.begin(), trace.end(), c.lastHold), trace.end()) << c.name;

        EXPECT_TRUE(mouse(WM_LBUTTONUP, view, 80, 80));
        // Shift is dropped from the flags, so 3ds Max gets a plain Ctrl click.
        EXPECT_EQ(sentByPlugin(),
                  (std::vector<Sent>{{view, WM_LBUTTONDOWN, MK_CONTROL}, {view, WM_LBUTTONUP, MK_CONTROL}}));
        EXPECT_EQ(maxsim::commandModeStack(), (std::vector<int>{CID_OBJMOVE}));
        EXPECT_EQ(ctrlShiftClickActive, 0);
    }
}

TEST_F(max_SelectionModifiers, ShiftClickTogglesInsideTheSelectModeUnlessMoveIsDisabled) {
    for (bool moveEnabled : {true, false}) {
        start();
        HWND view = w().viewports[0];
        maxsim::setButtonEnabled(w().moveButton, moveEnabled);
        maxsim::setSelNodeCount(1);
        maxsim::setNodeUnderCursor(true, true);
        holdKey(VK_SHIFT, true);
        EXPECT_TRUE(mouse(WM_LBUTTONDOWN, view, 80, 80));
        // With the Move button disabled the select mode is not pushed, and the stack stays at one
        // entry even during the click.
        std::vector<int> during =
            moveEnabled ? std::vector<int>{CID_OBJMOVE, CID_OBJSELECT} : std::vector<int>{CID_OBJMOVE};
        EXPECT_EQ(maxsim::commandModeStack(), during);
        EXPECT_EQ(maxsim::selNodeCount(), 0);  // toggled out
        EXPECT_TRUE(mouse(WM_LBUTTONUP, view, 80, 80));
        // The two flags differ on purpose in this list: the press carries Ctrl and Shift, the
        // release Shift alone.
        EXPECT_EQ(sentByPlugin(), (std::vector<Sent>{{view, WM_LBUTTONDOWN, MK_CONTROL | MK_SHIFT},
                                                     {view, WM_LBUTTONUP, MK_SHIFT}}));
        // Matters most in the pass without a push: a release that popped regardless would take
        // away the user's own mode.
        EXPECT_EQ(maxsim::commandModeStack(), (std::vector<int>{CID_OBJMOVE}));
        EXPECT_EQ(shiftClickActive + selectModeNotPushed, 0);
        EXPECT_TRUE(maxsim::undoRecords().empty());
    }
}

TEST_F(max_SelectionModifiers, EditorsKeepTheirShiftClickAndGetCtrlShiftAsACtrlClick) {
    start();
    // All three editors share one start(), so keys and messages carry over from one pass to the
    // next unless they are reset here.
    for (HWND editor : {w().uvView, w().trackViewKeys, w().trackBar}) {
        maxsim::clearMessages();
        holdKey(VK_SHIFT, true);
        EXPECT_FALSE(mouse(WM_LBUTTONDOWN, editor, 40, 10)) << maxsim::windowName(editor);
        EXPECT_FALSE(mouse(WM_LBUTTONUP, editor, 40, 10));
        EXPECT_EQ(shiftClickActive, 0);

        holdKey(VK_CONTROL, true);
        EXPECT_TRUE(mouse(WM_LBUTTONDOWN, editor, 40, 10));
        EXPECT_TRUE(mouse(WM_LBUTTONUP, editor, 40, 10));
        // Ctrl has to go up again, or the next editor's first click would be Ctrl + Shift instead
        // of Shift alone.
        holdKey(VK_CONTROL, false);
        // The list covers both clicks of this pass. It holds two messages because the Shift click
        // before it added none.
        EXPECT_EQ(sentByPlugin(), (std::vector<Sent>{{editor, WM_LBUTTONDOWN, MK_CONTROL},
                                                     {editor, WM_LBUTTONUP, MK_CONTROL}}));
        EXPECT_EQ(maxsim::commandModeStack(), (std::vector<int>{CID_OBJMOVE}));
    }
    EXPECT_TRUE(maxsim::undoRecords().empty());
}

// stack is the whole command mode stack before the click, and applies tells whether the plug-in
// takes the press.
struct WhereCase {
    const char* name;
    std::vector<int> stack;
    int subObjectLevel;
    bool schematic, altHeld;
    bool applies;
};

TEST_F(max_SelectionModifiers, ApplyOnlyInSelectAndTransformModesOrAtSubObjectLevel) {
    // The zoom mode is refused at level 0 and accepted at level 1. The excluded modes and the
    // empty stack are tried at level 1, where another mode would pass, so the refusal comes from
    // the mode itself.
    const WhereCase cases[] = {
        {"move", {CID_OBJMOVE}, 0, false, false, true},
        {"mode 12", {12}, 0, false, false, true},
        {"view mode", {CID_ZOOMVIEW}, 0, false, false, false},
        {"view mode at sub-object level", {CID_ZOOMVIEW}, 1, false, false, true},
        {"excluded mode 66510", {66510}, 1, false, false, false},
        {"excluded mode 69632", {69632}, 1, false, false, false},
        {"excluded mode 69633", {69633}, 1, false, false, false},
        {"no command mode", {}, 1, false, false, false},
        {"schematic view", {CID_OBJMOVE}, 0, true, false, false},
        {"Alt held", {CID_OBJMOVE}, 0, false, true, false},
    };
    for (const WhereCase& c : cases) {
        start();
        maxsim::setCommandModeStack(c.stack);
        maxsim::setSubObjectLevel(c.subObjectLevel);
        HWND window = c.schematic ? w().schematicGraph : w().viewports[1];
        holdKey(VK_SHIFT, true);
        holdKey(VK_CONTROL, true);
        holdAlt(c.altHeld);
        altLeftArcRotate = 0;  // an Alt press would otherwise orbit
        EXPECT_EQ(mouse(WM_LBUTTONDOWN, window, 50, 50), c.applies) << c.name;
        EXPECT_EQ(!sentByPlugin().empty(), c.applies) << c.name;
        mouse(WM_LBUTTONUP, window, 50, 50);
        // Holds for refused rows too: a release without an accepted press must leave the stack as
        // it was.
        EXPECT_EQ(maxsim::commandModeStack(), c.stack) << c.name;
    }
}

// cursor is the resource id written as "#" and a number; flags are the keys that the forwarded
// move has to report.
struct CursorCase {
    bool shift, ctrl;
    const char* cursor;
    WPARAM flags;
};

TEST_F(max_SelectionModifiers, HoverShowsTheModifierCursorAndTellsMaxTheKeys) {
    const CursorCase cases[] = {{false, true, "#110", MK_CONTROL},
                                {true, false, "#112", MK_SHIFT},
                                {true, true, "#111", MK_CONTROL | MK_SHIFT}};
    start();
    HWND view = w().viewports[0];
    for (const CursorCase& c : cases) {
        // Both keys are set in each pass, so nothing is left over from the row before.
        holdKey(VK_SHIFT, c.shift);
        holdKey(VK_CONTROL, c.ctrl);
        maxsim::clearMessages();
        EXPECT_TRUE(mouse(WM_MOUSEMOVE, view, 60, 60)) << c.cursor;
        EXPECT_EQ(lastCursor(), c.cursor);
        EXPECT_EQ(sentByPlugin(), (std::vector<Sent>{{view, WM_MOUSEMOVE, c.flags}}));
    }
    // No modifier: nothing of the plug-in's.
    holdKey(VK_SHIFT, false);
    holdKey(VK_CONTROL, false);
    EXPECT_FALSE(mouse(WM_MOUSEMOVE, view, 60, 60));
    // Shift alone over an editor, with the cursors off, or over a menu: passed on.
    holdKey(VK_SHIFT, true);
    EXPECT_FALSE(mouse(WM_MOUSEMOVE, w().uvView, 60, 60));
    POINT p = maxsim::screenPoint(view, 60, 60);
    // Same viewport and same point, but the hit-test code says menu, which is enough to have the
    // move passed on.
    EXPECT_FALSE(win32sim::injectMouse(WM_MOUSEMOVE, p, view, HTMENU));
    customSelectionCursors = 0;
    EXPECT_FALSE(mouse(WM_MOUSEMOVE, view, 60, 60));
}

TEST_F(max_SelectionModifiers, DuringAClickTheMoveCarriesTheButtonAndKeepsTheCursor) {
    start();
    HWND view = w().viewports[0];
    holdKey(VK_SHIFT, true);
    mouse(WM_LBUTTONDOWN, view, 60, 60);
    maxsim::clearMessages();
    // Forgets the cursor set by the press, so the "#112" below can only come from the move.
    win32sim::clearCursorsSet();
    EXPECT_TRUE(mouse(WM_MOUSEMOVE, view, 65, 60));
    // A hover with Shift sends MK_SHIFT alone; during the click the held left button is added.
    EXPECT_EQ(sentByPlugin(), (std::vector<Sent>{{view, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT}}));
    EXPECT_EQ(lastCursor(), "#112");
}

}  // namespace
