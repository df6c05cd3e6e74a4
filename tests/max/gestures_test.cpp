// Gesture details beyond the press and release table: the zoom's virtual cursor and its edge wraps, the
// cursors, the paint-deformation tool that a pan interrupts, and Alt released during a gesture.
#include "maxSession.h"

#include "navigation/navigationState.h"
#include "options/options.h"

namespace {

class max_Gestures : public MaxSession {
  protected:
    // Starts an Alt + right zoom in the viewport at a client point and makes the first (re-basing) move.
    void startZoom(HWND viewport, POINT firstMove) {
        holdAlt(true);
        mouse(WM_RBUTTONDOWN, viewport, 100, 100);
        mouseAtScreen(WM_MOUSEMOVE, viewport, firstMove);
        maxsim::clearMessages();
    }
    POINT lastMoveSent(HWND window) {
        std::vector<maxsim::Message> all = maxsim::messages();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (it->window == window && it->message == WM_MOUSEMOVE && !it->fromInput) {
                POINT p{static_cast<short>(LOWORD(it->lParam)), static_cast<short>(HIWORD(it->lParam))};
                ClientToScreen(window, &p);
                return p;
            }
        }
        return {-1, -1};
    }
};

TEST_F(max_Gestures, ZoomMovesTheVirtualCursorByTheSumOfBothAxes) {
    start();
    HWND front = w().viewports[2];
    startZoom(front, {200, 450});
    EXPECT_EQ(zoomVirtualCursor.x, 200);
    EXPECT_EQ(zoomVirtualCursor.y, 450);

    struct Move {
        POINT to;
        LONG virtualY;
    } moves[] = {{{210, 450}, 440}, {{210, 445}, 445}, {{205, 455}, 440}, {{215, 465}, 420}};
    for (const Move& m : moves) {
        EXPECT_TRUE(mouseAtScreen(WM_MOUSEMOVE, front, m.to));
        POINT sent = lastMoveSent(front);
        EXPECT_EQ(sent.x, m.to.x);
        EXPECT_EQ(sent.y, m.virtualY);
    }
    EXPECT_EQ(maxsim::messages().back().wParam, WPARAM(MK_LBUTTON));
    slowZooming = 0;
    mouseAtScreen(WM_MOUSEMOVE, front, {215, 466});
    EXPECT_EQ(maxsim::messages().back().wParam, WPARAM(MK_LBUTTON | MK_CONTROL));
}

TEST_F(max_Gestures, TheFirstMoveOutsideTheSafeBandDoesNotStartTracking) {
    start();
    HWND front = w().viewports[2];
    startZoom(front, {5, 450});
    EXPECT_EQ(zoomVirtualCursor.x, -1);
    EXPECT_FALSE(mouseAtScreen(WM_MOUSEMOVE, front, {4, 450}));  // still the re-basing move, passed on
    EXPECT_TRUE(sentByPlugin().empty());
}

TEST_F(max_Gestures, ViewportZoomWrapsAtTheTopAndBottomEdgesWithoutAJump) {
    start();
    HWND front = w().viewports[2];
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    startZoom(front, {200, 450});
    mouseAtScreen(WM_MOUSEMOVE, front, {200, 400});
    LONG before = lastMoveSent(front).y;

    EXPECT_TRUE(mouseAtScreen(WM_MOUSEMOVE, front, {200, 2}));
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.y, height - 20);
    EXPECT_EQ(lastMoveSent(front).y, before);  // the wrap itself feeds 3ds Max nothing
    mouseAtScreen(WM_MOUSEMOVE, front, {200, height - 25});
    EXPECT_EQ(lastMoveSent(front).y, before + 5);  // continues from where it was

    EXPECT_TRUE(mouseAtScreen(WM_MOUSEMOVE, front, {200, height - 2}));
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.y, 20);
}

TEST_F(max_Gestures, ViewportZoomPutsTheCursorBackWhenItLeavesTheSafeBand) {
    start();
    HWND front = w().viewports[2];
    startZoom(front, {200, 450});
    EXPECT_TRUE(mouseAtScreen(WM_MOUSEMOVE, front, {8, 450}));  // sent, and a wrap is pending
    EXPECT_EQ(zoomWrapPending, 1);
    maxsim::clearMessages();
    EXPECT_TRUE(mouseAtScreen(WM_MOUSEMOVE, front, {7, 450}));
    EXPECT_EQ(zoomWrapPending, 0);
    EXPECT_TRUE(sentByPlugin().empty());
    POINT cursor;
    GetCursorPos(&cursor);
    // The last point lay outside the band: only its x follows the real cursor.
    EXPECT_EQ(cursor.x, 7);
    EXPECT_EQ(cursor.y, 450);
}

TEST_F(max_Gestures, EditorZoomRestartsItsDragWhenTheVirtualPointLeavesTheScreen) {
    start();
    HWND uv = w().uvView;
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    holdAlt(true);
    mouse(WM_RBUTTONDOWN, uv, 100, 100);
    mouseAtScreen(WM_MOUSEMOVE, uv, {1300, 500});
    maxsim::clearMessages();
    EXPECT_TRUE(mouseAtScreen(WM_MOUSEMOVE, uv, {1300, 490}));
    EXPECT_EQ(sentByPlugin(), (std::vector<Sent>{{uv, WM_MOUSEMOVE, MK_MBUTTON | MK_CONTROL}}));
    maxsim::clearMessages();
    // Far up: the virtual point goes below the screen's bottom.
    mouseAtScreen(WM_MOUSEMOVE, uv, {1300, 10});
    mouseAtScreen(WM_MOUSEMOVE, uv, {1100, 10});
    std::vector<Sent> sent = sentByPlugin();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1], (Sent{uv, WM_MBUTTONUP, 0}));
    EXPECT_EQ(sent[2], (Sent{uv, WM_MBUTTONDOWN, MK_MBUTTON | MK_CONTROL}));
    EXPECT_EQ(zoomVirtualCursor.y, height / 2);
}

TEST_F(max_Gestures, CursorsFollowTheGesture) {
    start();
    holdAlt(true);
    win32sim::clearCursorsSet();
    mouse(WM_LBUTTONDOWN, w().viewports[0], 100, 100);
    EXPECT_FALSE(mouse(WM_MOUSEMOVE, w().viewports[0], 110, 100));  // 3ds Max's orbit sees the move
    mouse(WM_LBUTTONUP, w().viewports[0], 110, 100);
    mouse(WM_LBUTTONDOWN, w().viewports[1], 100, 100);
    EXPECT_TRUE(mouse(WM_MOUSEMOVE, w().viewports[1], 110, 100));
    mouse(WM_LBUTTONUP, w().viewports[1], 110, 100);
    mouse(WM_MBUTTONDOWN, w().viewports[1], 100, 100);
    mouse(WM_MOUSEMOVE, w().viewports[1], 120, 100);
    std::vector<std::string> names = win32sim::cursorsSet();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_NE(names[0].find("#115"), std::string::npos);
    EXPECT_NE(names[1].find("#120"), std::string::npos);
    EXPECT_NE(names[2].find("#117"), std::string::npos);
}

TEST_F(max_Gestures, PanRestoresTheInterruptedPaintDeformationTool) {
    start();
    maxsim::setCommandModeStack({CID_OBJMOVE, 0x4F298C8B});
    maxsim::setButtonChecked(w().paintButtons[1], true);  // Relax
    holdAlt(true);
    mouse(WM_MBUTTONDOWN, w().viewports[0], 100, 100);
    EXPECT_EQ(maxsim::commandModeStack(), (std::vector<int>{CID_OBJMOVE, CID_PANVIEW}));
    mouse(WM_MBUTTONUP, w().viewports[0], 100, 100);
    EXPECT_EQ(maxsim::commandModeStack(), (std::vector<int>{CID_OBJMOVE, 0x4F298C8B}));
    std::vector<Sent> sent = sentByPlugin();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), (Sent{GetParent(w().paintButtons[1]), WM_COMMAND, 4185}));
}

TEST_F(max_Gestures, AltReleasedDuringAnOrbitIsHeldForMaxUntilTheButtonGoes) {
    start();
    win32sim::injectKey(VK_MENU, true);
    mouse(WM_LBUTTONDOWN, w().viewports[0], 100, 100);
    EXPECT_TRUE(win32sim::injectKey(VK_MENU, false));  // swallowed, and pressed again synthetically
    EXPECT_TRUE(GetAsyncKeyState(VK_MENU) < 0);
    EXPECT_EQ(orbiting, 1);
    mouse(WM_LBUTTONUP, w().viewports[0], 100, 100);
    EXPECT_EQ(orbiting, 0);
    EXPECT_EQ(altRepressed, 0);
    EXPECT_FALSE(GetAsyncKeyState(VK_MENU) < 0);  // the one synthetic release reached 3ds Max
    std::vector<INPUT> inputs = win32sim::sentInputs();
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].ki.dwFlags, 0u);
    EXPECT_EQ(inputs[1].ki.dwFlags, DWORD(KEYEVENTF_KEYUP));
}

// The release ends the orbit that is running, whatever the lock options say by then: an orbit left
// running would hold 3ds Max's middle button down with no button held.
TEST_F(max_Gestures, AnOrbitEndsEvenWhenItsViewIsLockedDuringTheDrag) {
    start();
    lockArcRotateUser = 0;
    holdAlt(true);
    HWND user = w().viewports[3];
    EXPECT_TRUE(mouse(WM_LBUTTONDOWN, user, 100, 100));
    EXPECT_EQ(orbiting, 1);
    lockArcRotateUser = 1;
    maxsim::clearMessages();
    EXPECT_TRUE(mouse(WM_LBUTTONUP, user, 100, 100));
    EXPECT_EQ(orbiting + navBlocked + gestureButtons, 0);
    EXPECT_EQ(sentByPlugin(), (std::vector<Sent>{{user, WM_MBUTTONUP, 0}}));

    // And a blocked drag whose view gets unlocked before the release sends no release of its own.
    EXPECT_TRUE(mouse(WM_LBUTTONDOWN, user, 100, 100));
    EXPECT_EQ(navBlocked, 1);
    lockArcRotateUser = 0;
    maxsim::clearMessages();
    EXPECT_TRUE(mouse(WM_LBUTTONUP, user, 100, 100));
    EXPECT_EQ(orbiting + navBlocked + gestureButtons, 0);
    EXPECT_TRUE(sentByPlugin().empty());
}

TEST_F(max_Gestures, AnEditorPressLeavesNoTraceForALaterViewportZoom) {
    start();
    holdAlt(true);
    EXPECT_FALSE(mouse(WM_LBUTTONDOWN, w().uvView, 100, 100));
    mouse(WM_RBUTTONDOWN, w().viewports[0], 100, 100);
    EXPECT_TRUE(mouse(WM_RBUTTONUP, w().viewports[0], 100, 100));
    EXPECT_EQ(zooming, 0);
    EXPECT_EQ(maxsim::commandModeStack(), (std::vector<int>{CID_OBJMOVE}));
}

TEST_F(max_Gestures, NothingHappensWhileMayaStyleIsOff) {
    start();
    useMayaStyle = 0;
    holdAlt(true);
    EXPECT_FALSE(mouse(WM_LBUTTONDOWN, w().viewports[0], 100, 100));
    EXPECT_FALSE(mouse(WM_RBUTTONDOWN, w().viewports[0], 100, 100));
    EXPECT_TRUE(sentByPlugin().empty());
    EXPECT_EQ(orbiting + zooming + panning + navBlocked, 0);
}

}  // namespace
