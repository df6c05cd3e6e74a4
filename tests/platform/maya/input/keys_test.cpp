// Keys as a user presses them: hotkeys, the tool's actions, auto-repeat, focus and the scripted clock.
#include "input_test_support.h"

#include <mayasim/host.h>

namespace {

using inputtest::InputTest;
using Strings = std::vector<std::string>;

class mayahost_input_keys : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        // A test command the hotkeys run: it notes its word and the clock.
        mayasim::interpreter().registerCommand(
            "note", [this](mel::Interpreter&, const mel::Call& call, mel::Value&) {
                std::string word = call.args.empty() ? std::string() : call.args[0].asString();
                notes.push_back(word + "@" + std::to_string(GetTickCount() - start));
                return true;
            });
    }
    std::vector<std::string> notes;
    DWORD start = 0;
};

TEST_F(mayahost_input_keys, HotkeysRunTheirPressAndReleaseNamesOnTheScriptsClock) {
    mayasim::setInputClock(1000);
    start = 1000;
    play("mel nameCommand -c \"note down\" wDown; nameCommand -c \"note up\" wUp\n"  // +16
         "mel hotkey -k \"w\" -n wDown -rn wUp; hotkey -k \"W\" -n wDown; hotkey -k \"w\" -ctl -n wDown\n"
         "key w down\n"  // +48
         "key w up\n"    // +64
         "wait 500\n"
         "key w down shift\n"  // +580: upper case
         "key w up shift\n"
         "key w down ctrl\n"
         "key q down\n");  // no hotkey: nothing
    EXPECT_EQ(notes, (Strings{"down@48", "up@64", "down@580", "down@612"}));
}

// A modifier put down as a key of its own while a press holds it for the button is held by the user
// from then on: the button's release leaves it down, and the next key makes its chord.
TEST_F(mayahost_input_keys, AModifierPutDownDuringAPressOutlastsTheButton) {
    play("mel nameCommand -c \"note plain\" plainV; nameCommand -c \"note shift\" shiftV; "
         "nameCommand -c \"note ctrl\" ctrlV\n"
         "mel hotkey -k \"v\" -n plainV; hotkey -k \"V\" -n shiftV; hotkey -k \"v\" -ctl -n ctrlV\n");
    const struct {
        const char* gesture;
        const char* chord;
    } cases[] = {
        {"press 100 50 left shift\nrelease 100 50 left\n", "plain"},
        {"press 100 50 middle shift ctrl\nrelease 100 50 middle\n", "plain"},
        {"press 100 50 left shift\nkey Shift down\nrelease 100 50 left\n", "shift"},
        {"press 100 50 middle shift ctrl\nkey Shift down\nrelease 100 50 middle\n", "shift"},
        {"press 100 50 left ctrl\nkey Ctrl down\nrelease 100 50 left\n", "ctrl"},
        {"key Shift down\npress 100 50 left shift\nrelease 100 50 left\n", "shift"},
        {"press 100 50 left shift\nkey Shift down\nkey Shift up\nrelease 100 50 left\n", "plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        notes.clear();
        play(std::string(c.gesture) + "key v down\nkey v up\nkey Shift up\nkey Ctrl up\n");
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].substr(0, notes[0].find('@')), c.chord);
    }
}

TEST_F(mayahost_input_keys, TheClockCrossesItsWrap) {
    mayasim::setInputClock(0xFFFFFFF0u);
    play("key a down\nwait 100\n");
    EXPECT_EQ(mayasim::inputClock(), 100u);  // past 2^32 the ticks start again at 0
}

TEST_F(mayahost_input_keys, ReturnDeleteBackspaceAndEscapeAreTheToolsActions) {
    play("key Return down\nkey Return up\nkey Delete down\nkey Backspace down\nkey Escape down\n"
         "key Escape up\n");
    EXPECT_EQ(events, (Strings{"complete", "delete", "delete", "abort"}));
}

Strings& keyFlags() {
    static Strings flags;
    return flags;
}
LRESULT CALLBACK keyHook(int code, WPARAM wParam, LPARAM lParam) {
    DWORD flags = static_cast<DWORD>(lParam);
    keyFlags().push_back(std::to_string(wParam) + ((flags & (1u << 31)) ? " up" : " down") +
                         ((flags & (1u << 30)) ? " previous" : ""));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(mayahost_input_keys, AKeyHeldDownRepeats) {
    keyFlags().clear();
    HHOOK h = SetWindowsHookExA(WH_KEYBOARD, keyHook, nullptr, GetCurrentThreadId());
    play("mel nameCommand -c \"note a\" aDown; hotkey -k \"a\" -n aDown\n"
         "key a down\nkey a down\nkey a up\n");
    UnhookWindowsHookEx(h);
    EXPECT_EQ(keyFlags(), (Strings{"65 down", "65 down previous", "65 up previous"}));
    EXPECT_EQ(notes.size(), 2u);  // Maya runs the press again for each repeat
}

TEST_F(mayahost_input_keys, CapsLockToggles) {
    play("key Caps_Lock down\nkey Caps_Lock up\n");
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    play("key Caps_Lock down\nkey Caps_Lock up\n");
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
}

TEST_F(mayahost_input_keys, FocusMovesBetweenPanelsAndAPressTakesItBack) {
    play("view persp 400 300\nfocus polyTexturePlacementPanel1\n");
    EXPECT_EQ(mayasim::focusedPanel(), "polyTexturePlacementPanel1");
    EXPECT_EQ(eval("getPanel -withFocus"), "polyTexturePlacementPanel1");
    EXPECT_EQ(eval("getPanel -typeOf polyTexturePlacementPanel1"), "scriptedPanel");
    play("focus top\n");
    EXPECT_EQ(mayasim::focusedPanel(), "modelPanel1");
    play("press 10 10 left\nrelease 10 10\n");
    EXPECT_EQ(eval("getPanel -wf"), "modelPanel4");
    // Maya's focus window of a view is the one the plug-in's keyboard hook looks for.
    char text[16] = {};
    GetWindowTextA(GetFocus(), text, sizeof text);
    EXPECT_STREQ(text, "focushole");
}

}  // namespace
