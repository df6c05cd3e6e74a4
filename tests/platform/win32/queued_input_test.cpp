// Posted messages and SendInput: delivered after the current message, the input through the hooks; and the
// cursor: position, loaded cursors by module and id, and what SetCursor showed.
#include "made_windows.h"
#include "test_resource.h"

#include <win32sim/driver.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The hook, the window procedure and the tests share this log. A keyboard hook gets no pointer to
// a fixture, so the log sits at namespace scope. Tests compare it whole, so the sequence of the
// pushes counts as much as their text.
std::vector<std::string> order;
// Set by a test before it sends input. keyHook posts to it because a keyboard hook is not told
// which window the key is for.
HWND target = nullptr;

// Bit 31 of lParam is set when the key is being released. The hook queues work on the press of A
// alone: the Alt press it sends comes back through this same hook, and must not queue more.
LRESULT CALLBACK keyHook(int code, WPARAM wParam, LPARAM lParam) {
    bool release = static_cast<DWORD>(lParam) & 0x80000000u;
    order.push_back(std::string("hook ") + (release ? "up " : "down ") + std::to_string(wParam));
    if (wParam == 'A' && !release) {
        INPUT in{};
        // The type selects which union member is read, here ki. Its flags stay zero, which means a
        // press; no release follows, so Alt stays down until the test has checked it.
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = VK_MENU;
        SendInput(1, &in, sizeof in);
        PostMessageA(target, WM_USER, 5, 0);
        order.push_back("queued");
    }
    // Passing the call on lets the key reach the window; a nonzero result from a keyboard hook
    // would swallow it.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK targetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) order.push_back("posted " + std::to_string(wParam));
    // Alt pressed arrives as WM_SYSKEYDOWN, so both messages are logged in the same form.
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) order.push_back("key " + std::to_string(wParam));
    if (message == WM_LBUTTONDOWN) order.push_back("click");
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Hooks, key state, windows, the cursor and the records of input sent and cursors set are the process's:
// each test starts with none of them and the cursor not set.
class win32sim_QueuedInput : public ::testing::Test {
  protected:
    void SetUp() override { order.clear(); }
    void TearDown() override {
        for (const win32sim::HookRecord& h : win32sim::installedHooks()) UnhookWindowsHookEx(h.handle);
        win32sim::clearKeyState();
        win32sim::clearSentInputs();
        // Comes before the cursor record is cleared, so that this reset leaves no entry for the
        // next test.
        SetCursor(nullptr);
        win32sim::clearCursorsSet();
    }
    MadeWindows windows;
};

TEST_F(win32sim_QueuedInput, QueuedWorkArrivesAfterTheCurrentMessage) {
    target = windows.make({"Target", "", nullptr, 0, targetProc, {0, 0, 100, 100}});
    win32sim::setFocus(target);
    SetWindowsHookExA(WH_KEYBOARD, keyHook, nullptr, GetCurrentThreadId());
    win32sim::injectKey('A', true);
    // 65 is 'A' and 18 is VK_MENU. "queued" precedes "key 65", so neither SendInput nor
    // PostMessageA delivers from inside the hook; the sent key then comes before the posted
    // message.
    EXPECT_EQ(order, (std::vector<std::string>{"hook down 65", "queued", "key 65", "hook down 18", "key 18",
                                               "posted 5"}));
    // The high bit of the result means the key is down, which makes the SHORT negative.
    EXPECT_TRUE(GetAsyncKeyState(VK_MENU) < 0);
    ASSERT_EQ(win32sim::sentInputs().size(), 1u);
    EXPECT_EQ(win32sim::sentInputs()[0].ki.wVk, VK_MENU);
}

TEST_F(win32sim_QueuedInput, SyntheticMouseInputGoesToTheWindowUnderTheCursor) {
    target = windows.make({"Target", "", nullptr, 0, targetProc, {0, 0, 100, 100}});
    order.clear();
    // The input below carries no movement, so the click lands at this position, inside the
    // target's 0 to 100 square.
    SetCursorPos(40, 40);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    EXPECT_EQ(SendInput(1, &in, sizeof in), 1u);
    // The size given must be that of INPUT; with 3 nothing is inserted and the count returned is
    // 0.
    EXPECT_EQ(SendInput(1, &in, 3), 0u);
    EXPECT_TRUE(order.empty());
    // Until this runs, the accepted click is merely queued, which is why the log was still empty.
    win32sim::runQueued();
    EXPECT_EQ(order, std::vector<std::string>{"click"});
    EXPECT_TRUE(GetAsyncKeyState(VK_LBUTTON) < 0);
    EXPECT_FALSE(PostMessageA(nullptr, WM_USER, 0, 0));
}

TEST_F(win32sim_QueuedInput, CursorsAreNamedByModuleAndIdAndSetCursorIsRecorded) {
    POINT p;
    win32sim::injectMouse(WM_MOUSEMOVE, {12, 34}, nullptr);
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 12);
    EXPECT_EQ(p.y, 34);

    HCURSOR own = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_SAMPLE_CURSOR));
    ASSERT_NE(own, nullptr);
    // Loading the same module and id again must give the same handle.
    EXPECT_EQ(own, LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_SAMPLE_CURSOR)));
    EXPECT_EQ(win32sim::cursorName(own), "win32sim_queued_input_test#" + std::to_string(IDC_SAMPLE_CURSOR));
    EXPECT_EQ(LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1)), nullptr);
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    EXPECT_EQ(win32sim::cursorName(arrow), "IDC_ARROW");
    // SetCursor returns the cursor it replaces: null at first, which relies on TearDown having
    // reset it, then the one set here.
    EXPECT_EQ(SetCursor(own), nullptr);
    EXPECT_EQ(SetCursor(arrow), own);
    EXPECT_EQ(GetCursor(), arrow);
    EXPECT_EQ(win32sim::cursorsSet(),
              (std::vector<std::string>{win32sim::cursorName(own), std::string("IDC_ARROW")}));
}

}  // namespace
