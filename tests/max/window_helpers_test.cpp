// Window kinds, the control search, viewport focus on hotkeys and the navigation cursor.
#include "maxSession.h"

#include "navigation/navigationState.h"
#include "navigation/windowHelpers.h"
#include "options/options.h"

namespace {

using max_WindowHelpers = MaxSession;

// Checks how windows are classified and controls found, which viewport a hotkey activates, and
// which cursor the keys and gestures choose. Most tests call the helpers directly on the simulated
// windows, while the hotkey test sends WM_COMMAND to the main window and so runs the whole path.
// The helpers read shared state, such as the cursor position, lastFocusedViewport and the gesture
// flags, so each step depends on what the steps before it left there.
TEST_F(max_WindowHelpers, WindowsAreClassified) {
    config.cameraView = true;
    start();
    std::pair<HWND, int> cases[] = {
        {w().mainToolbar, kindOther},       {w().viewports[0], kindViewport},
        {w().viewports[1], kindViewport},   {w().viewports[3], kindCameraViewport},
        {w().uvView, kindUvEditor},         {w().schematicGraph, kindSchematic},
        {w().trackViewKeys, kindTrackView}, {w().trackBar, kindTrackBar},
        {w().viewPanel, kindOther},         {w().uvEditor, kindOther}};
    for (auto [window, kind] : cases) EXPECT_EQ(classifyWindow(window), kind) << maxsim::windowName(window);
    // A null window is the one under the cursor.
    POINT p = maxsim::screenPoint(w().trackBar, 5, 5);
    SetCursorPos(p.x, p.y);
    EXPECT_EQ(classifyWindow(nullptr), kindTrackBar);
}

TEST_F(max_WindowHelpers, ProjectionTests) {
    start();
    EXPECT_TRUE(isPerspectiveViewport(w().viewports[0]));
    EXPECT_FALSE(isPerspectiveViewport(w().viewports[1]));
    // A window that is no viewport also gives true, so this result alone does not show that a
    // window is a viewport.
    EXPECT_TRUE(isPerspectiveViewport(w().uvView));  // no viewport
    // Without config.cameraView, viewport 3 is a user view.
    EXPECT_TRUE(isUserViewport(w().viewports[3]));
    EXPECT_FALSE(isUserViewport(w().viewports[0]));
}

TEST_F(max_WindowHelpers, TheControlSearchFindsTheFirstMatchByIdAndText) {
    start();
    HWND main = w().main;
    EXPECT_EQ(findControl(main, 59231, ""), w().selectionLockButton);
    EXPECT_EQ(findControl(main, 4185, "Relax"), w().paintButtons[1]);
    // The id exists but the text does not match, so an id alone is not enough once a text is
    // given.
    EXPECT_EQ(findControl(main, 4185, "Revert"), nullptr);
    EXPECT_EQ(findControl(main, 12345, ""), nullptr);
    EXPECT_STREQ(searchControlText, "");
    // Two controls share an id: the first in enumeration order wins when the text is empty.
    HWND extra =
        win32sim::createWindow({"CustButton", "Other", w().commandPanel, 59231, nullptr, {0, 0, 5, 5}});
    EXPECT_EQ(findControl(main, 59231, ""), w().selectionLockButton);
    EXPECT_EQ(findControl(main, 59231, "Other"), extra);
}

TEST_F(max_WindowHelpers, HotkeysActivateTheViewportUnderTheCursorOnce) {
    start();
    // The cursor is placed first because the viewport is chosen from it. The 1 in the high word
    // marks the command as coming from an accelerator, and SendMessageA returns only after it was
    // handled.
    auto hotkeyOver = [&](HWND window, WORD command) {
        POINT p = maxsim::screenPoint(window, 50, 50);
        SetCursorPos(p.x, p.y);
        SendMessageA(w().main, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    };
    hotkeyOver(w().viewports[2], 100);
    EXPECT_EQ(maxsim::activeViewport(), 2);
    EXPECT_EQ(lastFocusedViewport, w().viewports[2]);
    // Makes viewport 0 active behind the plug-in's back, so that a second activation of viewport 2
    // would show.
    maxsim::setActiveViewportIndex(0);
    hotkeyOver(w().viewports[2], 100);  // the same viewport again only clears the memory
    EXPECT_EQ(maxsim::activeViewport(), 0);
    EXPECT_EQ(lastFocusedViewport, nullptr);
    // The memory is null by now, so only the command number can be what holds the activation back.
    hotkeyOver(w().viewports[1], 7);  // command 7 never focuses
    EXPECT_EQ(maxsim::activeViewport(), 0);
    focusViewports = 0;
    hotkeyOver(w().viewports[1], 100);
    EXPECT_EQ(maxsim::activeViewport(), 0);
    // Every command still reaches 3ds Max's own procedure.
    int commands = 0;
    for (const maxsim::Message& m : maxsim::messages())
        commands += m.window == w().main && m.message == WM_COMMAND;
    // Four hotkeys were sent: 100 three times and 7 once, including those that activated nothing.
    EXPECT_EQ(commands, 4);
}

TEST_F(max_WindowHelpers, TheCursorChoiceFollowsKeysAndGestures) {
    start();
    // flag points to the gesture state to raise for the row, or is null to test the keys alone;
    // expected is the cursor's resource id.
    struct CursorCase {
        bool shift, ctrl, alt;
        int* flag;
        int expected;  // 0: none
    } cases[] = {{true, true, false, nullptr, 111},
                 {true, false, false, nullptr, 112},
                 {false, true, false, nullptr, 110},
                 {true, false, true, nullptr, 0},
                 {true, false, true, &orbiting, 115},
                 {false, false, false, &zooming, 118},
                 {false, false, false, &panning, 117},
                 {false, false, true, &navBlocked, 120},
                 {false, false, false, &ctrlShiftClickActive, 111},
                 {false, false, true, &shiftClickActive, 112},
                 {false, false, false, &ctrlClickActive, 110},
                 {false, false, false, nullptr, 0}};
    for (const CursorCase& c : cases) {
        win32sim::setKeyState(VK_SHIFT, c.shift);
        win32sim::setKeyState(VK_CONTROL, c.ctrl);
        win32sim::setKeyState(VK_MENU, c.alt);
        if (c.flag) *c.flag = 1;
        HCURSOR cursor = chooseNavigationCursor();
        // Lowered before the checks, so that the next row starts with no gesture active.
        if (c.flag) *c.flag = 0;
        if (c.expected == 0)
            EXPECT_EQ(cursor, nullptr);
        else
            EXPECT_EQ(cursor, LoadCursorA(hInstance, MAKEINTRESOURCEA(c.expected))) << c.expected;
    }
}

}  // namespace
