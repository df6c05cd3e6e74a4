// The keyboard hook: a table of key events after each sticky function and gesture, with what it swallows
// and the state it leaves; the Alt re-press during an orbit; the modifier cursor; Maya style off.
#include "maxSession.h"

#include "navigation/navigationState.h"
#include "options/options.h"

namespace {

// Injects key events into a running session and checks whether the hook swallowed each one and
// what state, toolbar checks and cursor it left. The table-driven test uses prepare to hold a key
// and start what depends on it, then replays the case's keys; the other tests follow one effect
// each. The state is read directly from the plug-in's globals, so start() has to run before a test
// changes them or injects input.
class max_KeyboardHook : public MaxSession {};

enum Held { None, StickyLock, StickySnap, ScrubArmed, Scrubbing, Nudging, Orbiting };

// swallowed is the expected result of injectKey: true when the hook keeps the event from going
// further.
struct Key {
    int vk;
    bool down;
    bool swallowed;
};

// Compared once, after the last key, so the steps in between show only through the swallowed
// flags.
struct State {
    int lockBits, snapId, scrubState, nudge;
};

struct KeyCase {
    const char* name;
    Held held;
    std::vector<Key> keys;
    State after;
};

// GoogleTest finds this by the type's namespace and prints the case name on a failure instead of
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
    return out << c.name;
}

// The keys of a row share one session, so each sees what the previous one left. With the sticky
// lock, the release of A passes and already ends the lock, so the later release of L passes too.
// With the sticky snap, the release of B is still swallowed and only the release of S gets
// through.
const KeyCase keyCases[] = {
    {"nothing held: keys pass", None, {{'A', true, false}, {'A', false, false}}, {0, 0, 0, 0}},
    {"sticky lock: other presses held back, any release ends it",
     StickyLock,
     {{'L', true, true}, {'A', true, true}, {'A', false, false}, {'L', false, false}},
     {0, 0, 0, 0}},
    {"sticky snap: presses held back, the release ends it and is swallowed",
     StickySnap,
     {{'S', true, true}, {'B', true, true}, {'B', false, true}, {'S', false, false}},
     {0, 0, 0, 0}},
    {"armed scrubber: the release switches it off",
     ScrubArmed,
     {{'T', true, true}, {'T', false, true}, {'T', true, false}},
     {0, 0, 0, 0}},
    {"scrubbing: the release lets the drag finish", Scrubbing, {{'T', false, true}}, {0, 0, 3, 0}},
    {"nudge: repeats pass, the release ends it",
     Nudging,
     {{VK_UP, true, false}, {VK_UP, false, false}},
     {0, 0, 0, 0}},
    {"orbit: the Alt release is held back", Orbiting, {{VK_MENU, false, true}}, {0, 0, 0, 0}},
};

class max_KeyboardHookEvents : public max_KeyboardHook, public ::testing::WithParamInterface<KeyCase> {
  protected:
    // Reaches the state as a user would: the key goes down through the hook first, then the action
    // or click that relies on it follows. It needs the windows and action table that start()
    // creates.
    void prepare(Held held) {
        HWND view = w().viewports[0];
        cursorAt(view, 100, 100);
        switch (held) {
            case StickyLock:
                win32sim::injectKey('L', true);
                runAction(1);
                break;
            case StickySnap:
                win32sim::injectKey('S', true);
                runAction(2);
                break;
            case ScrubArmed:
                win32sim::injectKey('T', true);
                runAction(7);
                break;
            // Goes one step further than ScrubArmed: the click begins the drag, which is why
            // releasing T leaves scrub state 3 here and 0 there.
            case Scrubbing:
                win32sim::injectKey('T', true);
                runAction(7);
                mouse(WM_LBUTTONDOWN, view, 100, 100);
                break;
            case Nudging:
                win32sim::injectKey(VK_UP, true);
                runAction(10);
                break;
            case Orbiting:
                win32sim::injectKey(VK_MENU, true);
                mouse(WM_LBUTTONDOWN, view, 100, 100);
                break;
            default:
                break;
        }
    }
};

TEST_P(max_KeyboardHookEvents, SwallowsOrPassesAndLeavesTheState) {
    const KeyCase& c = GetParam();
    start();
    prepare(c.held);
    // The message names the key and its direction because the same key can occur several times in
    // one row.
    for (const Key& k : c.keys)
        EXPECT_EQ(win32sim::injectKey(k.vk, k.down), k.swallowed) << k.vk << (k.down ? " down" : " up");
    EXPECT_EQ(selectionLockBits, c.after.lockBits);
    EXPECT_EQ(stickySnapId, c.after.snapId);
    EXPECT_EQ(timeScrubState, c.after.scrubState);
    EXPECT_EQ(nudgeActive, c.after.nudge);
}

// Each row becomes a test with its own fixture, so TearDown resets the globals between rows.
INSTANTIATE_TEST_SUITE_P(Keys, max_KeyboardHookEvents, ::testing::ValuesIn(keyCases));

TEST_F(max_KeyboardHook, ReleasingStickyFunctionsRestoresWhatTheyChanged) {
    start();
    cursorAt(w().viewports[0], 100, 100);
    // Off by default and set after start(), which brings the options back from the file. Only with
    // it on is the gizmo expected to hide with the lock.
    hideMClickXForms = 1;
    win32sim::injectKey('L', true);
    runAction(1);
    EXPECT_TRUE(maxsim::actionChecked(0, 59231));
    EXPECT_FALSE(maxsim::actionChecked(0, 40105));  // the gizmo hides with the sticky lock
    win32sim::injectKey('L', false);
    EXPECT_FALSE(maxsim::actionChecked(0, 59231));
    EXPECT_TRUE(maxsim::actionChecked(0, 40105));

    win32sim::injectKey('S', true);
    runAction(2);
    EXPECT_TRUE(maxsim::actionChecked(0, 40072));
    win32sim::injectKey('S', false);
    EXPECT_FALSE(maxsim::actionChecked(0, 40072));
    EXPECT_FALSE(maxsim::actionChecked(0x4B0F747F, 50073));

    win32sim::injectKey('T', true);
    runAction(7);
    win32sim::injectKey('T', false);
    // Only the last cursor counts, so whatever the armed scrubber showed before the release does
    // not matter.
    EXPECT_EQ(lastCursor(), "IDC_ARROW");
}

TEST_F(max_KeyboardHook, AnAltReleaseDuringAGestureIsPressedAgainSynthetically) {
    start();
    win32sim::injectKey(VK_MENU, true);
    mouse(WM_MBUTTONDOWN, w().viewports[1], 100, 100);  // pan
    EXPECT_TRUE(win32sim::injectKey(VK_MENU, false));
    // start() emptied this list, so the single entry was sent by the hook in answer to the Alt
    // release.
    std::vector<INPUT> inputs = win32sim::sentInputs();
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].ki.wVk, VK_MENU);
    // Without KEYEVENTF_KEYUP the input is a press, so Alt counts as held again and the pan goes
    // on.
    EXPECT_EQ(inputs[0].ki.dwFlags, 0u);
    EXPECT_EQ(altRepressed, 1);
    EXPECT_EQ(panning, 1);
}

struct CursorCase {
    const char* name;
    int key;
    // A function rather than a handle, because the loop starts a new host for each case and the
    // window must be looked up after that.
    HWND (*window)();
    bool moveEnabled;
    std::string cursor;  // "" when the hook sets none
};

HWND viewport() {
    return maxsim::windows().viewports[0];
}
HWND schematic() {
    return maxsim::windows().schematicGraph;
}
HWND uvEditor() {
    return maxsim::windows().uvView;
}
HWND toolbar() {
    return maxsim::windows().mainToolbar;
}

TEST_F(max_KeyboardHook, ModifierKeysUpdateTheSelectionCursorWhileTheMouseRests) {
    const CursorCase cases[] = {
        {"Ctrl over a viewport", VK_CONTROL, viewport, true, "#110"},
        {"Shift over a viewport", VK_SHIFT, viewport, true, "#112"},
        {"Shift with Move disabled", VK_SHIFT, viewport, false, "IDC_ARROW"},
        {"Shift over the schematic view", VK_SHIFT, schematic, true, "IDC_ARROW"},
        {"Shift over the UV editor", VK_SHIFT, uvEditor, true, "IDC_ARROW"},
        {"Ctrl over the UV editor", VK_CONTROL, uvEditor, true, "#110"},
        {"Ctrl over a toolbar", VK_CONTROL, toolbar, true, ""},
        {"a letter", 'A', viewport, true, ""},
    };
    for (const CursorCase& c : cases) {
        start();
        maxsim::setButtonEnabled(w().moveButton, c.moveEnabled);
        cursorAt(c.window(), 10, 10);
        // Drops cursors set before the key event, so an empty result means that the press itself
        // set none.
        win32sim::clearCursorsSet();
        EXPECT_FALSE(win32sim::injectKey(c.key, true)) << c.name;
        EXPECT_EQ(lastCursor(), c.cursor) << c.name;
        win32sim::clearCursorsSet();
        win32sim::injectKey(c.key, false);
        // A release is checked only where the press set a modifier cursor: Ctrl over a viewport
        // gives #110 and must return to the arrow, while a letter set nothing to undo.
        if (!c.cursor.empty() && c.cursor != "IDC_ARROW") {
            EXPECT_EQ(lastCursor(), "IDC_ARROW") << c.name;  // the key is up again: no modifier cursor
        }
    }
}

TEST_F(max_KeyboardHook, NoCursorChangeWhileAButtonIsDownOrWithTheCursorsOff) {
    start();
    cursorAt(w().viewports[0], 10, 10);
    // Sets the key state without a mouse event, so the hook finds the button down but no gesture
    // has begun.
    holdKey(VK_LBUTTON, true);
    win32sim::injectKey(VK_CONTROL, true);
    EXPECT_EQ(lastCursor(), "");
    holdKey(VK_LBUTTON, false);
    win32sim::injectKey(VK_CONTROL, false);
    customSelectionCursors = 0;
    // The Ctrl release just before may itself have set a cursor, which would hide the result of
    // the next press.
    win32sim::clearCursorsSet();
    win32sim::injectKey(VK_CONTROL, true);
    EXPECT_EQ(lastCursor(), "");
}

TEST_F(max_KeyboardHook, WithMayaStyleOffEverythingPassesAndStickyStatesStay) {
    start();
    cursorAt(w().viewports[0], 100, 100);
    win32sim::injectKey('S', true);
    runAction(2);
    win32sim::injectKey('T', true);
    timeScrubState = 1;
    // Switched off only now, with the snap already active. The release of S in the loop would end
    // the snap with Maya style on; here it passes and stickySnapId stays 2.
    useMayaStyle = 0;
    // The casts give the braced list one element type, since the VK_ constants are int and the
    // letters char.
    for (int vk : {int('A'), VK_MENU, VK_CONTROL, int('S')}) {
        EXPECT_FALSE(win32sim::injectKey(vk, true));
        EXPECT_FALSE(win32sim::injectKey(vk, false));
    }
    EXPECT_EQ(stickySnapId, 2);
    EXPECT_EQ(timeScrubState, 1);
    EXPECT_TRUE(maxsim::actionChecked(0, 40072));
}

}  // namespace
