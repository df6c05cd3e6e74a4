// Window records: texts through the window procedure, dialog items, coordinates, focus and destruction.
#include <win32sim/driver.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Shared by the procedure below and the first test, which clears it before creating its window.
// Message ids stay in order of arrival, so a comparison covers whatever reached the procedure
// since that clear, window creation included.
std::vector<UINT> received;

LRESULT CALLBACK recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    received.push_back(message);
    // Answered here without the default procedure, so getting 1234 back shows that SendMessageA
    // returns this procedure's own result. The other messages must go on to DefWindowProcA, or the
    // text would be neither stored nor given back.
    if (message == WM_USER) return 1234;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(win32sim_Windows, MessagesReachTheProcedureAndTextsGoThroughIt) {
    received.clear();
    HWND shell = win32sim::createWindow({"MayaShell", "Maya", nullptr, 0, recordingProc});
    ASSERT_TRUE(IsWindow(shell));
    EXPECT_EQ(SendMessageA(shell, WM_USER, 0, 0), 1234);

    EXPECT_TRUE(SetWindowTextA(shell, "Maya 2008"));
    char text[16];
    EXPECT_EQ(GetWindowTextA(shell, text, sizeof text), 9);
    EXPECT_STREQ(text, "Maya 2008");
    // The whole list is compared, so creation and IsWindow must send the procedure nothing, and
    // each text call must send exactly one message.
    EXPECT_EQ(received, (std::vector<UINT>{WM_USER, WM_SETTEXT, WM_GETTEXT}));
}

TEST(win32sim_Windows, LongTextsAreCutToTheBuffer) {
    HWND view = win32sim::createWindow({"View", "a title longer than sixteen"});
    char text[16];
    // Sixteen bytes hold 15 characters and the terminating null; the returned length leaves the
    // null out.
    EXPECT_EQ(GetWindowTextA(view, text, sizeof text), 15);
    EXPECT_STREQ(text, "a title longer ");
}

TEST(win32sim_Windows, DialogItemsAreChildrenByControlId) {
    HWND parent = win32sim::createWindow({"Panel", "panel"});
    HWND label = win32sim::createWindow({"Static", "label", parent, 1012});
    EXPECT_EQ(GetDlgItem(parent, 1012), label);
    EXPECT_EQ(GetParent(label), parent);
    EXPECT_TRUE(SetDlgItemTextA(parent, 1012, "changed"));
    char text[32];
    EXPECT_EQ(GetDlgItemTextA(parent, 1012, text, sizeof text), 7u);
    EXPECT_STREQ(text, "changed");

    EXPECT_EQ(GetDlgItem(parent, 99), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CONTROL_ID_NOT_FOUND));
    // The buffer still holds "changed" from the read above, so the empty string expected next
    // shows that a failed read clears it.
    EXPECT_EQ(GetDlgItemTextA(parent, 99, text, sizeof text), 0u);
    EXPECT_STREQ(text, "");
}

TEST(win32sim_Windows, ClientCoordinatesFollowTheParentChain) {
    HWND shell = win32sim::createWindow({"Shell", "", nullptr, 0, nullptr, {100, 50, 900, 650}});
    HWND panel = win32sim::createWindow({"Panel", "", shell, 0, nullptr, {10, 20, 410, 320}});
    HWND view = win32sim::createWindow({"View", "ModelView", panel, 0, nullptr, {5, 5, 205, 205}});
    // Each rectangle is relative to its parent's, so the view starts at x = 100 + 10 + 5 = 115 and
    // y = 50 + 20 + 5 = 75 on the screen. The point (130, 90) is then (15, 15) in the view, and
    // the way back must give the same point again.
    POINT p = {130, 90};
    ASSERT_TRUE(ScreenToClient(view, &p));
    EXPECT_EQ(p.x, 15);
    EXPECT_EQ(p.y, 15);
    ASSERT_TRUE(ClientToScreen(view, &p));
    EXPECT_EQ(p.x, 130);
    EXPECT_EQ(p.y, 90);
}

// Points and window positions arrive from scripts and callers with any int value: sums past the range stop
// at its ends instead of wrapping to the other side of the screen.
TEST(win32sim_Windows, PointArithmeticStopsAtTheEndsOfTheRange) {
    const int maxInt = std::numeric_limits<int>::max(), minInt = std::numeric_limits<int>::min();
    HWND shell = win32sim::createWindow({"Shell", "", nullptr, 0, nullptr, {100, -50, 900, 650}});
    HWND view = win32sim::createWindow({"View", "", shell, 0, nullptr, {10, 20, 410, 320}});
    struct Case {
        POINT client, screen;
    } cases[] = {
        {{maxInt, maxInt}, {maxInt, maxInt - 30}},
        {{maxInt - 5, minInt}, {maxInt, minInt}},
        {{minInt, 0}, {minInt + 110, -30}},
        {{-200, 100}, {-90, 70}},
    };
    // The view starts at (100 + 10, -50 + 20) = (110, -30). So maxInt + 110 stops at maxInt, while
    // maxInt - 30 fits and must stay exact. The last case, -200 + 110 = -90 and 100 - 30 = 70,
    // shows that ordinary sums are untouched.
    for (const Case& c : cases) {
        POINT p = c.client;
        ASSERT_TRUE(ClientToScreen(view, &p));
        EXPECT_EQ(p.x, c.screen.x) << c.client.x << "," << c.client.y;
        EXPECT_EQ(p.y, c.screen.y) << c.client.x << "," << c.client.y;
    }
    // The other direction subtracts the origin: minInt - 110 and maxInt + 30 both leave the range,
    // each at its own end.
    POINT far = {minInt, maxInt};
    ASSERT_TRUE(ScreenToClient(view, &far));
    EXPECT_EQ(far.x, minInt);
    EXPECT_EQ(far.y, maxInt);

    // A window moved to the end of the range keeps a rectangle with right >= left.
    ASSERT_TRUE(MoveWindow(view, maxInt - 10, minInt + 10, 400, 300, FALSE));
    RECT r;
    ASSERT_TRUE(GetWindowRect(view, &r));
    // The right side would be 100 + maxInt - 10 + 400. If it wrapped it would turn negative and
    // lie left of the left side. The top, -50 + minInt + 10, stops at the other end.
    EXPECT_EQ(r.right, maxInt);
    EXPECT_EQ(r.top, minInt);
    EXPECT_GE(r.right, r.left);
}

TEST(win32sim_Windows, DestroyedWindowsAreInvalidWithTheirChildren) {
    HWND shell = win32sim::createWindow({"Shell", "shell"});
    HWND child = win32sim::createWindow({"View", "focushole", shell});
    // The focus is on the child, not on the window destroyed below, so clearing it depends on the
    // destruction reaching the children.
    win32sim::setFocus(child);
    char text[16];
    ASSERT_EQ(GetWindowTextA(GetFocus(), text, sizeof text), 9);
    EXPECT_STREQ(text, "focushole");

    EXPECT_TRUE(win32sim::destroyWindow(shell));
    EXPECT_FALSE(IsWindow(shell));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetFocus(), nullptr);
    // The old handle value is used on purpose: calls on a destroyed window must fail with an error
    // and give 0.
    EXPECT_EQ(GetWindowTextA(child, text, sizeof text), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(SendMessageA(child, WM_USER, 0, 0), 0);
    EXPECT_FALSE(win32sim::destroyWindow(shell));
    EXPECT_EQ(win32sim::createWindow({"View", "", shell}), nullptr);  // no parent any more
}

}  // namespace
