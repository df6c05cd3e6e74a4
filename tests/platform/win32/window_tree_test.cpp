// The window tree: subclassing, enumeration and search, hit-testing, geometry, enabling and destruction.
#include "made_windows.h"

#include <win32sim/driver.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Written by the window procedures and compared whole by the tests, so the sequence of entries is
// part of what is checked. Procedures receive no fixture pointer, hence the namespace scope.
std::vector<std::string> log;

// Answers WM_USER with 7, so a test can tell that a reply came from here. The class name can be
// read during WM_DESTROY because the window still exists then; the entry therefore names the kind
// of window destroyed.
LRESULT CALLBACK baseProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) log.push_back("base " + std::to_string(wParam));
    if (message == WM_DESTROY) {
        char cls[32];
        GetClassNameA(hwnd, cls, sizeof cls);
        log.push_back(std::string("destroy ") + cls);
    }
    return message == WM_USER ? 7 : DefWindowProcA(hwnd, message, wParam, lParam);
}

// Must hold the replaced procedure before subclassProc passes a message on; the test fills it from
// the result of SetWindowLongPtrA.
WNDPROC previous = nullptr;
// Swallows WM_USER with wParam 1 and answers 0 itself. Other messages are logged and handed to
// `previous` through CallWindowProcA, whose result becomes the reply.
LRESULT CALLBACK subclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER && wParam == 1) {
        log.push_back("filtered");
        return 0;
    }
    log.push_back("subclass");
    return CallWindowProcA(previous, hwnd, message, wParam, lParam);
}

struct Tree {
    HWND top, a, a1, a2, b;
};

class win32sim_WindowTree : public ::testing::Test {
  protected:
    void SetUp() override { log.clear(); }
    // Rectangles are left, top, right, bottom, relative to the parent. With top at (100, 100), a1
    // covers 110 to 160 by 110 to 140 on screen, and a2 110 to 130 both ways. Two overlaps are
    // deliberate input for hit-testing: a2 lies within a1, and a and b share x from 250 to 300.
    // Creation order matters too, because enumeration and stacking are checked against it.
    Tree tree() {
        Tree t;
        t.top = windows.make({"Top", "top", nullptr, 0, baseProc, {100, 100, 500, 400}});
        t.a = windows.make({"Panel", "a", t.top, 1, baseProc, {0, 0, 200, 300}});
        t.a1 = windows.make({"Button", "a1", t.a, 11, baseProc, {10, 10, 60, 40}});
        t.a2 = windows.make({"Button", "a2", t.a, 12, baseProc, {10, 10, 30, 30}});
        t.b = windows.make({"Panel", "b", t.top, 2, baseProc, {150, 0, 350, 300}});
        return t;
    }
    MadeWindows windows;
};

TEST_F(win32sim_WindowTree, SubclassingChainsThroughTheKeptProcedure) {
    HWND w = windows.make({"Frame", "", nullptr, 0, baseProc});
    // Swaps the procedure and returns the old one, which subclassProc needs for chaining.
    previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProc)));
    EXPECT_EQ(previous, baseProc);
    EXPECT_EQ(GetWindowLongPtrA(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(subclassProc));
    // wParam 2 passes through both procedures and brings back baseProc's 7; wParam 1 stops in the
    // subclass with 0, so no "base 1" is logged.
    EXPECT_EQ(SendMessageA(w, WM_USER, 2, 0), 7);
    EXPECT_EQ(SendMessageA(w, WM_USER, 1, 0), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"subclass", "base 2", "filtered"}));
    // A window without a procedure of its own hands out DefWindowProcA, which callers may chain to.
    HWND plain = windows.make({"Plain", "text"});
    auto def = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(plain, GWLP_WNDPROC));
    char text[8];
    // WM_GETTEXT returns the characters copied without the terminator: 4 for "text".
    EXPECT_EQ(CallWindowProcA(def, plain, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text)), 4);
    EXPECT_EQ(GetWindowLongPtrA(nullptr, GWLP_WNDPROC), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(win32sim_WindowTree, EnumerationVisitsDescendantsParentsFirstAndStopsOnFalse) {
    Tree t = tree();
    std::vector<HWND> seen;
    auto collect = [](HWND h, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(h);
        return TRUE;
    };
    EXPECT_TRUE(EnumChildWindows(t.top, collect, reinterpret_cast<LPARAM>(&seen)));
    // Depth first: the children of a come before its sibling b.
    EXPECT_EQ(seen, (std::vector<HWND>{t.a, t.a1, t.a2, t.b}));
    seen.clear();
    auto untilButton = [](HWND h, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(h);
        // 11 is the id of a1. Returning FALSE there ends the whole enumeration, not just that
        // branch, so neither a2 nor b is seen.
        return GetWindowLongPtrA(h, GWLP_ID) != 11;
    };
    EnumChildWindows(t.top, untilButton, reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen, (std::vector<HWND>{t.a, t.a1}));
}

TEST_F(win32sim_WindowTree, FindWindowExMatchesDirectChildrenByClassAndTitle) {
    Tree t = tree();
    // The class was made as "Panel", so this match ignores case.
    EXPECT_EQ(FindWindowExA(t.top, nullptr, "panel", nullptr), t.a);
    // The second argument is the child to search after, so the first Panel is skipped and b is
    // found.
    EXPECT_EQ(FindWindowExA(t.top, t.a, "Panel", nullptr), t.b);
    EXPECT_EQ(FindWindowExA(t.top, nullptr, nullptr, "b"), t.b);
    EXPECT_EQ(FindWindowExA(t.top, nullptr, "Button", nullptr), nullptr);  // not a direct child
    // With a null parent the search covers top-level windows.
    EXPECT_EQ(FindWindowExA(nullptr, nullptr, "Top", "top"), t.top);
}

TEST_F(win32sim_WindowTree, WindowFromPointFindsTheDeepestTopmostWindow) {
    Tree t = tree();
    // Screen points. (115, 115) is in both buttons and the later a2 wins; (145, 135) is past a2
    // but still in a1; (120, 350) is below the buttons, in a; (260, 150) is where a and b overlap,
    // and the later b wins; (480, 350) is right of b, which ends at 450, so top itself; (600, 50)
    // is outside them all.
    struct PointCase {
        POINT p;
        HWND expected;
    } cases[] = {{{115, 115}, t.a2}, {{145, 135}, t.a1},  {{120, 350}, t.a},
                 {{260, 150}, t.b},  {{480, 350}, t.top}, {{600, 50}, nullptr}};
    for (const PointCase& c : cases) EXPECT_EQ(WindowFromPoint(c.p), c.expected) << c.p.x << "," << c.p.y;
    // A top-level window made later and placed over the corner of the first hides that whole tree
    // at the point.
    HWND above = windows.make({"Popup", "", nullptr, 0, nullptr, {100, 100, 130, 130}});
    EXPECT_EQ(WindowFromPoint({115, 115}), above);
}

TEST_F(win32sim_WindowTree, GeometryEnablingAndClassNames) {
    Tree t = tree();
    RECT r;
    ASSERT_TRUE(GetWindowRect(t.a1, &r));
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.bottom, 140);
    ASSERT_TRUE(GetClientRect(t.b, &r));
    // A client rectangle starts at (0, 0), so its right edge is the width: 350 - 150 = 200.
    EXPECT_EQ(r.right, 200);
    // SWP_NOSIZE makes the call ignore the two zero sizes. Children move with their parent: a1 is
    // now at 10 + 0 + 10 = 20 and 20 + 0 + 10 = 30.
    EXPECT_TRUE(SetWindowPos(t.top, nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    GetWindowRect(t.a1, &r);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, 30);
    // Takes width and height, not right and bottom; from the origin the two come out the same, 50
    // and 60.
    MoveWindow(t.top, 0, 0, 50, 60, TRUE);
    GetWindowRect(t.top, &r);
    EXPECT_EQ(r.right, 50);
    EXPECT_EQ(r.bottom, 60);

    EXPECT_TRUE(IsWindowEnabled(t.b));
    // The result tells whether the window was disabled before the call: false here, true when it
    // is enabled again below.
    EXPECT_FALSE(EnableWindow(t.b, FALSE));
    EXPECT_FALSE(IsWindowEnabled(t.b));
    EXPECT_TRUE(EnableWindow(t.b, TRUE));

    char cls[4];
    // Four bytes hold three characters and the terminator, so the name is cut to "But" and the
    // count is 3.
    EXPECT_EQ(GetClassNameA(t.a1, cls, sizeof cls), 3);
    EXPECT_STREQ(cls, "But");
}

TEST_F(win32sim_WindowTree, DestroyWindowTellsTheWindowBeforeItsChildren) {
    Tree t = tree();
    log.clear();
    SetForegroundWindow(t.top);
    // The focus goes to a child of the window about to be destroyed, to show that it is dropped
    // when an ancestor goes.
    SetFocus(t.a1);
    EXPECT_TRUE(DestroyWindow(t.a));
    // The panel logs first and its two buttons after it, so a parent's WM_DESTROY handler runs
    // before its children have received theirs.
    EXPECT_EQ(log, (std::vector<std::string>{"destroy Panel", "destroy Button", "destroy Button"}));
    EXPECT_FALSE(IsWindow(t.a1));
    EXPECT_EQ(GetFocus(), nullptr);
    std::vector<HWND> seen;
    EnumChildWindows(
        t.top,
        [](HWND h, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen, std::vector<HWND>{t.b});
    // Takes the foreground window away, leaving none; destroying the same handle a second time
    // must then fail.
    DestroyWindow(t.top);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_FALSE(DestroyWindow(t.top));
}

}  // namespace
