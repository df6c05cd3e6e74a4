// A started host with views, a test tool context that records what reaches it, and a mouse hook
// that records what the hooks see.
#pragma once

#include <gtest/gtest.h>

#include <mayasim/input.h>
#include <win32sim/driver.h>
#include <windows.h>

#include <sstream>
#include <string>
#include <vector>

#include "host_test_support.h"

namespace inputtest {

// One event as a short text: "press 100 50 left shift", "release 3 4 middle ctrl", "complete".
inline std::string describe(const mayasim::ContextEvent& e) {
    static const char* kinds[] = {"press", "drag", "release", "double", "complete", "delete", "abort"};
    std::string s = kinds[e.kind];
    if (e.kind > mayasim::ContextEvent::DoubleClick) return s;
    s += " " + std::to_string(e.x) + " " + std::to_string(e.y);
    s += e.button == mayasim::MouseButton::Middle ? " middle" : " left";
    if (e.shift) s += " shift";
    if (e.ctrl) s += " ctrl";
    return s;
}

inline std::vector<std::string>& hookLog() {
    static std::vector<std::string> log;
    return log;
}
inline UINT& swallowedMessage() {
    static UINT message = 0;
    return message;
}

inline const char* messageName(UINT m) {
    switch (m) {
        case WM_MOUSEMOVE: return "move";
        case WM_LBUTTONDOWN: return "ldown";
        case WM_LBUTTONUP: return "lup";
        case WM_LBUTTONDBLCLK: return "ldouble";
        case WM_MBUTTONDOWN: return "mdown";
        case WM_MBUTTONUP: return "mup";
        case WM_RBUTTONDOWN: return "rdown";
        case WM_RBUTTONUP: return "rup";
        default: return "other";
    }
}

inline LRESULT CALLBACK recordingMouseHook(int code, WPARAM wParam, LPARAM lParam) {
    UINT message = static_cast<UINT>(wParam);
    if (message != WM_MOUSEMOVE) hookLog().push_back(messageName(message));
    if (message == swallowedMessage()) return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class InputTest : public hosttest::HostTest {
  protected:
    void SetUp() override {
        hosttest::HostTest::SetUp();
        hookLog().clear();
        swallowedMessage() = 0;
        ASSERT_TRUE(mayasim::registerTestContext("testCtx", [this](const mayasim::ContextEvent& e) {
            events.push_back(describe(e));
            return MStatus(answer);
        }));
        eval("setToolTo testCtx");
        hook = SetWindowsHookExA(WH_MOUSE, recordingMouseHook, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
    }
    void TearDown() override {
        UnhookWindowsHookEx(hook);
        // A script may end with a key still down; the next test starts from a keyboard at rest.
        win32sim::clearKeyState();
        hosttest::HostTest::TearDown();
    }
    bool openGL() const override { return true; }

    // Plays script lines; a line that cannot be played fails the test.
    void play(const std::string& script) {
        std::istringstream in(script);
        std::string error;
        EXPECT_TRUE(mayasim::playInputStream(in, "test", &error)) << error;
    }

    std::vector<std::string> events;
    MStatus::MStatusCode answer = MS::kSuccess;
    HHOOK hook = nullptr;
};

}  // namespace inputtest
