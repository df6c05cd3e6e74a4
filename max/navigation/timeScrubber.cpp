// The time scrubber's drag: while armed, a press anywhere grabs the time slider's thumb and horizontal
// motion drags it. The cursor wraps at the screen's left and right edges, so the drag has no end; only the
// real motion between two events moves the thumb, never the jump of a wrap.
#include "frame/maxGlobals.h"
#include "navigation/hookStages.h"
#include "navigation/navigationState.h"
#include "navigation/windowHelpers.h"
#include "resources/resource.h"

#include <custcont.h>

namespace {

// Looked up at every use: 3ds Max rebuilds the slider when its layout changes.
HWND findThumb() {
    HWND slider = FindWindowExA(coreInterface->GetMAXHWnd(), nullptr, "TimeSlider", "");
    return slider ? FindWindowExA(slider, nullptr, "TimeSliderThumb", "") : nullptr;
}

LPARAM thumbPoint(HWND thumb, POINT screen) {
    ScreenToClient(thumb, &screen);
    return MAKELPARAM(screen.x, screen.y);
}

void refreshActionButtons() {
    GetCUIFrameMgr()->SetMacroButtonStates(FALSE);
}

}  // namespace

bool timeScrubStart(NavEvent&, UINT message) {
    HWND thumb = findThumb();
    if (!thumb) return false;
    RECT r;
    GetWindowRect(thumb, &r);
    scrubThumbPos = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    GetCursorPos(&scrubLastCursor);
    timeScrubState = 2;
    const LPARAM centre = thumbPoint(thumb, scrubThumbPos);
    if (message == WM_RBUTTONDOWN) {
        refreshActionButtons();
        SendMessageA(thumb, WM_RBUTTONDOWN, MK_RBUTTON, centre);
    } else {
        if (message == WM_MBUTTONDOWN) refreshActionButtons();
        SendMessageA(thumb, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    }
    return true;
}

bool timeScrubEvent(NavEvent&, UINT message) {
    if (message != WM_MOUSEMOVE && message != WM_LBUTTONUP && message != WM_MBUTTONUP &&
        message != WM_RBUTTONUP)
        return false;
    HWND thumb = findThumb();
    if (!thumb) return false;
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    POINT cursor;
    GetCursorPos(&cursor);
    if (cursor.x <= 9 || cursor.x >= width - 9) {
        SetCursorPos(cursor.x <= 9 ? width - 10 : 10, cursor.y);
        scrubWrapped = 1;
        return true;
    }
    if (scrubWrapped) {  // the first event after a wrap only re-bases
        scrubLastCursor = cursor;
        scrubWrapped = 0;
        return true;
    }
    scrubThumbPos.x += cursor.x - scrubLastCursor.x;
    scrubLastCursor = cursor;
    const LPARAM at = thumbPoint(thumb, scrubThumbPos);
    if (message == WM_MOUSEMOVE) {
        SendMessageA(thumb, WM_MOUSEMOVE, MK_LBUTTON, at);
        SetCursor(loadPluginCursor(IDC_CURSOR_TIME_SCRUB));
        return true;
    }
    // A released hotkey (state 3) ends the scrubber with the button; otherwise it stays armed.
    timeScrubState = timeScrubState == 3 ? 0 : 1;
    if (message == WM_RBUTTONUP) {
        SendMessageA(thumb, WM_RBUTTONUP, 0, at);
        refreshActionButtons();
    } else {
        SendMessageA(thumb, WM_LBUTTONUP, 0, at);
    }
    return true;
}
