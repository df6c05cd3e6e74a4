// The time scrubber: arming by its action, armed moves, the drag on the time slider's thumb with each
// button, the wrap at the screen's left and right edges, and the states that the hotkey's release leaves.
#include "maxSession.h"

#include "navigation/navigationState.h"
#include "options/options.h"

namespace {

class max_TimeScrubber : public MaxSession {
  protected:
    HWND thumb() { return w().timeSliderThumb; }
    POINT thumbCentre() {
        RECT r;
        GetWindowRect(thumb(), &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Screen x of the last point the plug-in sent the thumb.
    LONG lastThumbX() {
        std::vector<maxsim::Message> all = maxsim::messages();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (it->window != thumb() || it->fromInput) continue;
            POINT p{static_cast<short>(LOWORD(it->lParam)), static_cast<short>(HIWORD(it->lParam))};
            ClientToScreen(thumb(), &p);
            return p.x;
        }
        return -1;
    }
    bool at(UINT message, POINT screen) { return mouseAtScreen(message, w().viewports[0], screen); }
    void arm() {
        cursorAt(w().viewports[0], 100, 100);
        win32sim::injectKey('T', true);
        EXPECT_EQ(runAction(7), TRUE);
    }
};

TEST_F(max_TimeScrubber, TheActionArmsUnlessTheLeftButtonIsDown) {
    start();
    holdKey(VK_LBUTTON, true);
    runAction(7);
    EXPECT_EQ(timeScrubState, 0);
    holdKey(VK_LBUTTON, false);
    runAction(7);
    EXPECT_EQ(timeScrubState, 1);
    EXPECT_EQ(lastCursor(), "#135");
    timeScrubState = 2;
    runAction(7);  // a drag under way stays as it is
    EXPECT_EQ(timeScrubState, 2);
}

TEST_F(max_TimeScrubber, ArmedMovesReachTheWindowWithoutButtonsAndKeepTheCursor) {
    start();
    arm();
    win32sim::clearCursorsSet();
    HWND view = w().viewports[1];
    EXPECT_TRUE(mouse(WM_MOUSEMOVE, view, 30, 40));
    EXPECT_EQ(sentByPlugin(), (std::vector<Sent>{{view, WM_MOUSEMOVE, 0}}));
    EXPECT_EQ(lastCursor(), "#135");
}

struct ButtonCase {
    const char* name;
    UINT press, release;
    UINT thumbPress, thumbRelease;
    WPARAM pressFlags;
    int refreshes;  // of the action buttons, for the whole drag
};

TEST_F(max_TimeScrubber, AnyButtonDragsTheThumbHorizontally) {
    const ButtonCase cases[] = {
        {"left", WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 0},
        {"middle", WM_MBUTTONDOWN, WM_MBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, 1},
        {"right", WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, 2},
    };
    for (const ButtonCase& c : cases) {
        start();
        arm();
        const POINT centre = thumbCentre();
        const int refreshesBefore = maxsim::macroButtonRefreshes();
        maxsim::clearMessages();
        EXPECT_TRUE(at(c.press, {400, 300})) << c.name;
        EXPECT_EQ(timeScrubState, 2);
        EXPECT_EQ(lastThumbX(), centre.x);
        EXPECT_TRUE(at(WM_MOUSEMOVE, {430, 300}));
        EXPECT_EQ(lastThumbX(), centre.x + 30);
        EXPECT_TRUE(at(WM_MOUSEMOVE, {430, 100}));  // vertical motion moves nothing
        EXPECT_EQ(lastThumbX(), centre.x + 30);
        EXPECT_TRUE(at(WM_MOUSEMOVE, {420, 120}));
        EXPECT_EQ(lastThumbX(), centre.x + 20);
        EXPECT_TRUE(at(c.release, {420, 120}));
        EXPECT_EQ(timeScrubState, 1);  // the hotkey is still held: armed again
        EXPECT_EQ(maxsim::macroButtonRefreshes() - refreshesBefore, c.refreshes) << c.name;

        std::vector<Sent> sent = sentByPlugin();
        ASSERT_EQ(sent.size(), 5u) << c.name;  // press, three moves, release: nothing reached the viewport
        EXPECT_EQ(sent.front(), (Sent{thumb(), c.thumbPress, c.pressFlags}));
        EXPECT_EQ(sent[1], (Sent{thumb(), WM_MOUSEMOVE, MK_LBUTTON}));
        EXPECT_EQ(sent.back(), (Sent{thumb(), c.thumbRelease, 0}));
        std::vector<maxsim::Message> all = maxsim::messages();
        for (const maxsim::Message& m : all) EXPECT_EQ(m.window, thumb()) << maxsim::windowName(m.window);
    }
}

TEST_F(max_TimeScrubber, TheCursorWrapsAtTheSideEdgesWithoutAJumpOfTheThumb) {
    start();
    arm();
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    at(WM_LBUTTONDOWN, {width - 40, 300});
    const LONG start = lastThumbX();
    at(WM_MOUSEMOVE, {width - 20, 300});
    EXPECT_EQ(lastThumbX(), start + 20);

    EXPECT_TRUE(at(WM_MOUSEMOVE, {width - 9, 300}));  // the wrap: the thumb stays
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 10);
    EXPECT_EQ(lastThumbX(), start + 20);
    EXPECT_TRUE(at(WM_MOUSEMOVE, {10, 300}));  // re-bases only
    EXPECT_EQ(lastThumbX(), start + 20);
    EXPECT_TRUE(at(WM_MOUSEMOVE, {15, 300}));
    EXPECT_EQ(lastThumbX(), start + 25);

    EXPECT_TRUE(at(WM_MOUSEMOVE, {9, 300}));  // and back over the left edge
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, width - 10);
    // A release on the edge is taken like a move: the drag goes on.
    at(WM_MOUSEMOVE, {width - 10, 300});
    EXPECT_TRUE(at(WM_LBUTTONUP, {width - 5, 300}));
    EXPECT_EQ(timeScrubState, 2);
}

TEST_F(max_TimeScrubber, TheHotkeyReleaseEndsTheScrubberAtTheButtonRelease) {
    start();
    arm();
    at(WM_LBUTTONDOWN, {400, 300});
    EXPECT_TRUE(win32sim::injectKey('T', false));
    EXPECT_EQ(timeScrubState, 3);
    EXPECT_TRUE(at(WM_MOUSEMOVE, {410, 300}));  // still scrubbing
    EXPECT_TRUE(at(WM_LBUTTONUP, {410, 300}));
    EXPECT_EQ(timeScrubState, 0);
    maxsim::clearMessages();
    EXPECT_FALSE(at(WM_LBUTTONDOWN, {410, 300}));  // an ordinary press again
    EXPECT_TRUE(sentByPlugin().empty());
}

TEST_F(max_TimeScrubber, ANewPressWhileArmedStartsANewDrag) {
    start();
    arm();
    at(WM_LBUTTONDOWN, {400, 300});
    at(WM_MOUSEMOVE, {450, 300});
    at(WM_LBUTTONUP, {450, 300});
    maxsim::clearMessages();
    EXPECT_TRUE(at(WM_LBUTTONDOWN, {200, 300}));
    EXPECT_EQ(lastThumbX(), thumbCentre().x);
    EXPECT_EQ(timeScrubState, 2);
}

TEST_F(max_TimeScrubber, WithoutTheThumbTheInputGoesOn) {
    start();
    arm();
    win32sim::destroyWindow(thumb());
    EXPECT_FALSE(at(WM_LBUTTONDOWN, {400, 300}));
    EXPECT_EQ(timeScrubState, 1);
}

}  // namespace
