// Device contexts as GL windows own them and other windows borrow them, WGL's refusals of unknown
// handles, and the monitor list.
#include <gtest/gtest.h>

#include <windows.h>
#include <win32sim/driver.h>

#include <vector>

namespace {

// Checks who owns a device context, which handles the WGL calls refuse, and which monitors are
// listed. A window registered as a GL window keeps one context of its own, while other windows
// lend out contexts that are counted until released. The monitor list is shared by the process, so
// TearDown resets it.
class win32sim_Gdi : public ::testing::Test {
  protected:
    void TearDown() override { win32sim::setMonitors({}); }
};

TEST_F(win32sim_Gdi, AGLWindowOwnsItsContextAndOtherWindowsBorrowCountedOnes) {
    HWND glWindow = win32sim::createWindow({"GL", "", nullptr, 0, nullptr, {0, 0, 10, 10}});
    HWND plain = win32sim::createWindow({"Plain", "", nullptr, 0, nullptr, {0, 0, 10, 10}});
    const HDC own = win32sim::registerGLWindow(glWindow, nullptr, 0);
    // Counts are compared with this starting value, so contexts already out do not matter.
    const int before = win32sim::outstandingDeviceContexts();

    EXPECT_EQ(GetDCEx(glWindow, nullptr, DCX_WINDOW), own);
    EXPECT_EQ(GetDC(glWindow), own);
    EXPECT_EQ(ReleaseDC(glWindow, own), 1);
    EXPECT_EQ(GetDCEx(glWindow, nullptr, DCX_WINDOW), own);  // still the window's after a release
    EXPECT_EQ(WindowFromDC(own), glWindow);
    EXPECT_EQ(win32sim::outstandingDeviceContexts(), before);

    HDC first = GetDCEx(plain, nullptr, DCX_WINDOW), second = GetDC(plain);
    EXPECT_NE(first, second);
    EXPECT_EQ(win32sim::outstandingDeviceContexts(), before + 2);
    // A refused release must leave the context out, or the proper release on the next line would
    // fail.
    EXPECT_EQ(ReleaseDC(glWindow, first), 0);  // not that window's
    EXPECT_EQ(ReleaseDC(plain, first), 1);
    EXPECT_EQ(ReleaseDC(plain, first), 0);  // twice
    EXPECT_EQ(ReleaseDC(plain, second), 1);
    EXPECT_EQ(win32sim::outstandingDeviceContexts(), before);

    // From here on the window is an ordinary one: it lends a new context, which has to be
    // released.
    win32sim::unregisterGLWindow(glWindow);
    HDC borrowed = GetDCEx(glWindow, nullptr, DCX_WINDOW);
    EXPECT_NE(borrowed, own);
    ReleaseDC(glWindow, borrowed);
    EXPECT_EQ(GetDCEx(reinterpret_cast<HWND>(12345), nullptr, 0), nullptr);
}

TEST_F(win32sim_Gdi, UnknownHandlesAreRefused) {
    HWND plain = win32sim::createWindow({"Plain", "", nullptr, 0, nullptr, {0, 0, 10, 10}});
    HDC dc = GetDC(plain);
    // The pointer is a made-up value that serves only as an identity; it must not be dereferenced.
    HGLRC context = win32sim::registerGLContext(reinterpret_cast<void*>(0x1234));
    EXPECT_EQ(win32sim::registerGLContext(reinterpret_cast<void*>(0x1234)), context);  // one handle each
    EXPECT_FALSE(wglMakeCurrent(dc, context));  // not a GL window's context
    EXPECT_FALSE(wglMakeCurrent(dc, reinterpret_cast<HGLRC>(777)));
    EXPECT_FALSE(SwapBuffers(dc));
    EXPECT_EQ(wglGetCurrentContext(), nullptr);  // nothing current without a display
    win32sim::unregisterGLContext(context);
    ReleaseDC(plain, dc);
}

// Collects what the enumeration reports. The default limit lies well above the number of monitors
// used here, so it stops nothing.
struct Seen {
    std::vector<RECT> rects;
    size_t stopAfter = 100;
};

// Copies each rectangle and returns FALSE once stopAfter have arrived, which ends the enumeration.
// With stopAfter 2 the second call finds 2 < 2 false, so the third monitor is not reported.
BOOL CALLBACK collect(HMONITOR, HDC, LPRECT rect, LPARAM data) {
    Seen* seen = reinterpret_cast<Seen*>(data);
    seen->rects.push_back(*rect);
    return seen->rects.size() < seen->stopAfter ? TRUE : FALSE;
}

TEST_F(win32sim_Gdi, MonitorsAreTheScreenUntilOthersAreSet) {
    Seen seen;
    EXPECT_TRUE(EnumDisplayMonitors(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&seen)));
    ASSERT_EQ(seen.rects.size(), 1u);
    EXPECT_EQ(seen.rects[0].right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(seen.rects[0].bottom, GetSystemMetrics(SM_CYSCREEN));

    // Negative coordinates are valid: monitors may lie above or to the left of the origin.
    win32sim::setMonitors({{0, 0, 320, 240}, {320, -100, 1000, 200}, {-50, 0, 0, 50}});
    seen = Seen();
    EnumDisplayMonitors(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&seen));
    ASSERT_EQ(seen.rects.size(), 3u);
    EXPECT_EQ(seen.rects[1].left, 320);
    EXPECT_EQ(seen.rects[1].top, -100);

    seen = Seen();
    seen.stopAfter = 2;  // the callback stops the enumeration
    EnumDisplayMonitors(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen.rects.size(), 2u);
}

}  // namespace
