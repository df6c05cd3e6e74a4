// Window hooks: chain order, passing on and swallowing, thread affinity, keystroke flags and key state.
#include "made_windows.h"

#include <win32sim/driver.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Installs hooks, injects mouse, key and idle input through the simulator, and checks who saw it
// and in what order. The hook procedures append letters to `calls`, and viewProc appends what
// finally reaches the window to `delivered`. Hook procedures are plain functions without a context
// argument, so these globals and the two switches are how tests steer and observe them. SetUp
// clears them, and TearDown removes the hooks and resets the simulated input state.
std::vector<std::string> calls;
bool swallowInB = false;
HHOOK hookB = nullptr;
bool unhookBFromC = false;

LRESULT CALLBACK hookA(int code, WPARAM wParam, LPARAM lParam) {
    calls.push_back("A");
    // The first argument may be null, as Windows ignores it and finds the next hook from the chain
    // that is running.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
LRESULT CALLBACK hookBProc(int code, WPARAM wParam, LPARAM lParam) {
    calls.push_back("B");
    // A nonzero result without calling the next hook swallows the input: older hooks and the
    // window do not get it.
    return swallowInB ? 1 : CallNextHookEx(nullptr, code, wParam, lParam);
}
LRESULT CALLBACK hookC(int code, WPARAM wParam, LPARAM lParam) {
    calls.push_back("C");
    // Removes B while the chain is still at C, before B has had its turn.
    if (unhookBFromC) UnhookWindowsHookEx(hookB);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

std::vector<std::pair<UINT, LPARAM>> delivered;
// Records the message before default handling, so the order in `delivered` is the order of
// arrival.
LRESULT CALLBACK viewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    delivered.push_back({message, lParam});
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

class win32sim_Hooks : public ::testing::Test {
  protected:
    void SetUp() override {
        calls.clear();
        delivered.clear();
        swallowInB = unhookBFromC = false;
        thread = GetCurrentThreadId();
    }
    // Hooks, key state, metrics and windows are the process's: the next test starts with no hook
    // installed, every key up, the buttons unswapped and none of these windows (`windows`).
    void TearDown() override {
        for (const win32sim::HookRecord& h : win32sim::installedHooks()) UnhookWindowsHookEx(h.handle);
        win32sim::clearKeyState();
        win32sim::setSystemMetric(SM_SWAPBUTTON, 0);
    }
    // C is installed last and so runs first: the full order is C, B, A. The handle of B is kept
    // for removing it later. No module is needed, because the hooks belong to a thread of this
    // process.
    void installABC(int idHook) {
        ASSERT_NE(SetWindowsHookExA(idHook, hookA, nullptr, thread), nullptr);
        ASSERT_NE(hookB = SetWindowsHookExA(idHook, hookBProc, nullptr, thread), nullptr);
        ASSERT_NE(SetWindowsHookExA(idHook, hookC, nullptr, thread), nullptr);
    }
    DWORD thread = 0;
    MadeWindows windows;
};

TEST_F(win32sim_Hooks, NewestHookRunsFirstAndEachPassesOn) {
    installABC(WH_MOUSE);
    HWND view = windows.make({"View", "ModelView", nullptr, 0, viewProc, {100, 100, 500, 400}});
    EXPECT_FALSE(win32sim::injectMouse(WM_MOUSEMOVE, {130, 120}, view));
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "B", "A"}));
    // The window may set the cursor first, then it sees the move.
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].first, UINT(WM_SETCURSOR));
    // WM_SETCURSOR carries the hit-test code in the low word and the mouse message that caused it
    // in the high word.
    EXPECT_EQ(delivered[0].second, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(delivered[1].first, UINT(WM_MOUSEMOVE));
    // Screen point (130, 120) less the window's corner (100, 100).
    EXPECT_EQ(delivered[1].second, MAKELPARAM(30, 20));  // client coordinates
}

TEST_F(win32sim_Hooks, SwallowingHookEndsTheChainAndTheWindowNeverSeesIt) {
    installABC(WH_MOUSE);
    swallowInB = true;
    HWND view = windows.make({"View", "ModelView", nullptr, 0, viewProc});
    EXPECT_TRUE(win32sim::injectMouse(WM_RBUTTONDOWN, {1, 1}, view));
    // C passed the message on, B did not, so A is missing.
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "B"}));
    EXPECT_TRUE(delivered.empty());
}

TEST_F(win32sim_Hooks, HookRemovedWhileTheChainRunsIsSkipped) {
    installABC(WH_KEYBOARD);
    unhookBFromC = true;
    win32sim::injectKey(VK_TAB, true);
    // B is skipped, but the chain does not break at the gap: A still runs.
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(win32sim::installedHooks().size(), 2u);
    // C has already removed this hook, so its handle is no longer valid.
    EXPECT_FALSE(UnhookWindowsHookEx(hookB));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HOOK_HANDLE));
}

TEST_F(win32sim_Hooks, MouseHookGetsTheMessageAndItsStructure) {
    // Static, because a lambda converts to a hook procedure only if it captures nothing, and it
    // can still use static locals.
    static MOUSEHOOKSTRUCT seen;
    static WPARAM seenMessage;
    static int seenCode;
    SetWindowsHookExA(
        WH_MOUSE,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            seenCode = code;
            seenMessage = wParam;
            // Copied, since the structure is only good for the duration of the hook call.
            seen = *reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam);
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, thread);
    HWND view = windows.make({"View", "ModelView"});
    win32sim::injectMouse(WM_LBUTTONDOWN, {640, 480}, view, HTCAPTION);
    EXPECT_EQ(seenCode, HC_ACTION);
    EXPECT_EQ(seenMessage, WPARAM(WM_LBUTTONDOWN));
    EXPECT_EQ(seen.pt.x, 640);
    EXPECT_EQ(seen.pt.y, 480);
    EXPECT_EQ(seen.hwnd, view);
    EXPECT_EQ(seen.wHitTestCode, UINT(HTCAPTION));
}

TEST_F(win32sim_Hooks, ThreadHooksSeeOnlyTheirThreadsInputAndRunBeforeGlobalOnes) {
    // A second thread waits on this event, so that it is alive with a valid id while a hook is
    // installed for it.
    HANDLE parked = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD otherThread = 0;
    HANDLE other = CreateThread(
        nullptr, 0, [](LPVOID p) -> DWORD { return WaitForSingleObject(static_cast<HANDLE>(p), INFINITE); },
        parked, 0, &otherThread);
    ASSERT_NE(SetWindowsHookExA(WH_FOREGROUNDIDLE, hookBProc, nullptr, otherThread), nullptr);
    ASSERT_NE(SetWindowsHookExA(WH_FOREGROUNDIDLE, hookA, nullptr, thread), nullptr);
    HINSTANCE someModule = GetModuleHandleA(nullptr);
    ASSERT_NE(SetWindowsHookExA(WH_FOREGROUNDIDLE, hookC, someModule, 0), nullptr);  // global, installed last
    win32sim::injectIdle();
    // B belongs to the other thread and does not run. C is the newest, yet A comes first, because
    // hooks of the thread go before global ones.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "C"}));
    // The thread has to be let go and waited for before the event it waits on is closed.
    SetEvent(parked);
    WaitForSingleObject(other, INFINITE);
    CloseHandle(other);
    CloseHandle(parked);
}

TEST_F(win32sim_Hooks, InstallationErrors) {
    struct Case {
        int idHook;
        HOOKPROC proc;
        HINSTANCE module;
        DWORD threadId;
        DWORD error;
    } cases[] = {
        {WH_MOUSE, hookA, nullptr, 0, ERROR_HOOK_NEEDS_HMOD},
        {99, hookA, nullptr, thread, ERROR_INVALID_HOOK_FILTER},
        {WH_MOUSE, nullptr, nullptr, thread, ERROR_INVALID_FILTER_PROC},
        {WH_CBT, hookA, nullptr, thread, ERROR_NOT_SUPPORTED},
        {WH_KEYBOARD, hookA, nullptr, 0x7ffffff0, ERROR_INVALID_PARAMETER},
    };
    // The error is read right after each call, before another call can change it. In the first
    // row, thread 0 asks for a global hook, which needs a module.
    for (const Case& c : cases) {
        EXPECT_EQ(SetWindowsHookExA(c.idHook, c.proc, c.module, c.threadId), nullptr) << c.idHook;
        EXPECT_EQ(GetLastError(), c.error) << c.idHook;
    }
    EXPECT_TRUE(win32sim::installedHooks().empty());
    EXPECT_EQ(CallNextHookEx(nullptr, HC_ACTION, 0, 0), 0);  // outside any chain
}

std::vector<LPARAM> keyFlags;
std::vector<bool> shiftDownInHook;
// Notes the keystroke flags, and whether Shift already counts as down while the hook runs.
LRESULT CALLBACK keyRecorder(int code, WPARAM wParam, LPARAM lParam) {
    keyFlags.push_back(lParam);
    shiftDownInHook.push_back(GetAsyncKeyState(VK_SHIFT) < 0);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(win32sim_Hooks, KeystrokeFlagsTellFirstPressRepeatAndRelease) {
    // SetUp does not clear this list, so the test does.
    keyFlags.clear();
    SetWindowsHookExA(WH_KEYBOARD, keyRecorder, nullptr, thread);
    win32sim::injectKey(VK_TAB, true);
    win32sim::injectKey(VK_TAB, true);
    win32sim::injectKey(VK_TAB, false);
    win32sim::injectKey(VK_MENU, true);
    win32sim::injectKey('X', true, 3);
    ASSERT_EQ(keyFlags.size(), 5u);
    // Bit 29 is the context code (Alt held), bit 30 the previous state, bit 31 the release; the
    // low 16 bits hold the repeat count. Bit 31 is shifted as an LPARAM because it would not fit a
    // positive int.
    const LPARAM bit29 = 1 << 29, bit30 = 1 << 30, bit31 = LPARAM(1) << 31;
    EXPECT_EQ(keyFlags[0], 1);                  // first press
    EXPECT_EQ(keyFlags[1], 1 | bit30);          // auto-repeat: the key was down
    EXPECT_EQ(keyFlags[2], 1 | bit30 | bit31);  // release
    EXPECT_EQ(keyFlags[3], 1 | bit29);          // Alt itself sets the context code
    EXPECT_EQ(keyFlags[4], 3 | bit29);          // repeat count, with Alt held
}

TEST_F(win32sim_Hooks, InjectedKeysMoveTheKeyStateBeforeHooksRun) {
    shiftDownInHook.clear();
    SetWindowsHookExA(WH_KEYBOARD, keyRecorder, nullptr, thread);
    win32sim::injectKey(VK_SHIFT, true);
    // The top bit of the returned SHORT means "down", which makes the value negative.
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    win32sim::injectKey(VK_SHIFT, false);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
    // Down on the press and already up on the release: the hook sees the state after the change.
    EXPECT_EQ(shiftDownInHook, (std::vector<bool>{true, false}));

    // Caps Lock toggles on each first press, not on releases or repeats.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
    win32sim::injectKey(VK_CAPITAL, true);
    win32sim::injectKey(VK_CAPITAL, true);
    win32sim::injectKey(VK_CAPITAL, false);
    // The low bit is the toggle. Two presses without a release between them count as one, so it
    // went from 0 to 1; the next full press takes it back to 0.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    win32sim::injectKey(VK_CAPITAL, true);
    win32sim::injectKey(VK_CAPITAL, false);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);

    win32sim::setKeyState(VK_CONTROL, true);
    EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
    win32sim::clearKeyState();
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
}

TEST_F(win32sim_Hooks, SwappedButtonsPressThePhysicalRightButton) {
    win32sim::injectMouse(WM_LBUTTONDOWN, {0, 0}, nullptr);
    EXPECT_LT(GetAsyncKeyState(VK_LBUTTON), 0);
    win32sim::injectMouse(WM_LBUTTONUP, {0, 0}, nullptr);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);

    win32sim::setSystemMetric(SM_SWAPBUTTON, 1);
    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 1);
    win32sim::injectMouse(WM_LBUTTONDOWN, {0, 0}, nullptr);
    // GetAsyncKeyState reports physical buttons and GetKeyState logical ones, so with swapped
    // buttons a left-button message shows as right in the first and left in the second.
    EXPECT_LT(GetAsyncKeyState(VK_RBUTTON), 0);  // physical
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);  // logical
}

TEST_F(win32sim_Hooks, UnswallowedKeysReachTheFocusWindow) {
    HWND focus = windows.make({"View", "focushole", nullptr, 0, viewProc});
    win32sim::setFocus(focus);
    win32sim::injectKey('A', true);
    win32sim::injectKey('A', false);
    // Exactly the two key messages: setFocus must not send the window procedure anything of its
    // own.
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].first, UINT(WM_KEYDOWN));
    EXPECT_EQ(delivered[1].first, UINT(WM_KEYUP));
}

}  // namespace
