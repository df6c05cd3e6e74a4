// The mouse hook's stages in their order: time scrubbing, the Alt press rules, the release rules, gesture
// moves and the selection modifiers. A stage swallows the message (the hook answers 1) or lets the next
// stage run; what no stage swallows goes on to 3ds Max.
#include "mouseHook.h"

#include "frame/maxGlobals.h"
#include "navigation/hookStages.h"
#include "navigation/navEvent.h"
#include "navigation/navigationState.h"
#include "navigation/windowHelpers.h"
#include "options/options.h"
#include "resources/resource.h"

namespace {

// The sign bit of the returned value means the key is down now; the low bit, set for a press since
// an earlier call, is ignored.
bool keyDown(int key) {
    return GetAsyncKeyState(key) < 0;
}

bool isPress(UINT m) {
    return m == WM_LBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_RBUTTONDOWN;
}

bool isRelease(UINT m) {
    return m == WM_LBUTTONUP || m == WM_MBUTTONUP || m == WM_RBUTTONUP;
}

// Adds the button, runs the operation, and takes the button out again when the operation declines.
int withButton(int button, NavEvent& event, int (NavEvent::*operation)(), bool keepOnDecline = true) {
    // The bit is set before the operation runs and by default survives a decline. beginPan returns
    // 0 over an editor although the pan has begun, so bit 16 must stay for the later rules.
    // beginOrbit passes false for keepOnDecline: over an editor nothing started, and a left bit
    // left behind would mislead them.
    gestureButtons |= button;
    int result = (event.*operation)();
    if (!result && !keepOnDecline) gestureButtons &= ~button;
    return result;
}

// Alt press rules P0 to P9; non-zero swallows.
int altPressStage(NavEvent& event, UINT message) {
    if (!isPress(message)) return 0;
    const bool left = message == WM_LBUTTONDOWN, middle = message == WM_MBUTTONDOWN,
               right = message == WM_RBUTTONDOWN;
    const bool rightZoom = altRightZoom != 0;
    CommandMode* mode = coreInterface->GetCommandMode();
    if (mode && mode->ID() == altClickCommandMode) {
        event.send(WM_MBUTTONDOWN, 0);
        event.send(WM_MBUTTONUP, 0);
        return 1;
    }
    // Rules that change a running gesture come before those that begin one. With the right button
    // zooming (bits 2), a left press gives 2 + 1 = 3 and zoomToOrbit; tested later, it would be
    // taken by beginOrbit while the zoom's pushed command mode was still on the stack.
    if (panning && left) return withButton(gestureLeft, event, &NavEvent::panToZoom);
    if (panning && rightZoom && right) return withButton(gestureRight, event, &NavEvent::panToZoom);
    if ((orbiting || navBlocked) && (gestureButtons & gestureLeft) && middle)
        return withButton(gestureMiddle, event, &NavEvent::orbitToZoom);
    if ((orbiting || navBlocked) && rightZoom && right)
        return withButton(gestureRight, event, &NavEvent::orbitToZoom);
    if (!zooming && rightZoom && right) return withButton(gestureRight, event, &NavEvent::beginZoom);
    if (zooming && (gestureButtons & gestureRight) && rightZoom && middle)
        return withButton(gestureMiddle, event, &NavEvent::zoomToPan);
    if (zooming && (gestureButtons & gestureRight) && rightZoom && left)
        return withButton(gestureLeft, event, &NavEvent::zoomToOrbit);
    // A Ctrl selection click sends a synthetic Alt + left press, which must not orbit.
    if (!ctrlClickActive && left && altLeftArcRotate)
        return withButton(gestureLeft, event, &NavEvent::beginOrbit, false);
    if (middle) return withButton(gestureMiddle, event, &NavEvent::beginPan);
    return 0;
}

// The bit goes before the operation runs. Without an operation the release is just swallowed;
// otherwise the operation decides, and endPan returns 0 in an editor so that the real middle
// release gets through.
int released(int button, NavEvent& event, int (NavEvent::*operation)()) {
    gestureButtons &= ~button;
    return operation ? (event.*operation)() : 1;
}

// Release rules R1 to R11; non-zero swallows.
int releaseStage(NavEvent& event, UINT message) {
    if (!isRelease(message)) return 0;
    const bool left = message == WM_LBUTTONUP, middle = message == WM_MBUTTONUP,
               right = message == WM_RBUTTONUP;
    const bool rightZoom = altRightZoom != 0;
    // Taken before any bit is cleared, so the button now going up still counts as held. With left
    // and middle down (17) during a zoom, a middle release finds both, leaves 1 and returns to the
    // orbit.
    const bool hasLeft = gestureButtons & gestureLeft, hasMiddle = gestureButtons & gestureMiddle,
               hasRight = gestureButtons & gestureRight;
    // Two-button rules stand first: they hand the gesture to the button still held, while the end
    // rules further down would stop it.
    if (orbiting && rightZoom && hasRight && left)
        return released(gestureLeft, event, &NavEvent::orbitToZoom);
    if (panning && rightZoom && hasRight && middle)
        return released(gestureMiddle, event, &NavEvent::panToZoom);
    if (zooming && hasLeft && hasMiddle && middle)
        return released(gestureMiddle, event, &NavEvent::zoomToOrbit);
    if (zooming && hasLeft && hasRight && rightZoom && right)
        return released(gestureRight, event, &NavEvent::zoomToOrbit);
    if (zooming && hasMiddle && hasLeft && left) return released(gestureLeft, event, &NavEvent::zoomToPan);
    if (zooming && rightZoom && hasMiddle && hasRight && right)
        return released(gestureRight, event, &NavEvent::zoomToPan);
    if ((zooming || navBlocked) && rightZoom && hasRight && right)
        return released(gestureRight, event, &NavEvent::endZoom);
    if ((panning || navBlocked) && middle) return released(gestureMiddle, event, &NavEvent::endPan);
    if ((orbiting || navBlocked) && left) return released(gestureLeft, event, &NavEvent::endOrbit);
    if (zooming && rightZoom && hasRight && (left || middle))
        return released(left ? gestureLeft : gestureMiddle, event, nullptr);
    // The right button no longer drives this gesture. After a right zoom turned into a pan by the
    // middle button, bits 18 become 16 and the pan runs on.
    if ((navBlocked || panning || orbiting) && rightZoom && right)
        return released(gestureRight, event, nullptr);
    return 0;
}

void setNavigationCursor() {
    if (HCURSOR cursor = chooseNavigationCursor()) SetCursor(cursor);
}

// Moves during a gesture; non-zero swallows.
int gestureMoveStage(NavEvent& event) {
    if (orbiting) {
        setNavigationCursor();
        return 0;  // 3ds Max's own Alt + middle drag sees the move
    }
    if (zooming) return event.zoomDrag();
    if (panning && gestureWindowKind == kindViewport) {
        setNavigationCursor();
        // The physical button is the middle one, but the pan mode was entered with a sent left
        // press, so its moves must report the left button too.
        event.send(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL);
        return 1;
    }
    if (navBlocked) {
        setNavigationCursor();
        return 1;
    }
    return 0;  // an editor's native middle drag
}

bool handle(NavEvent& event, UINT message) {
    if (!useMayaStyle) return false;
    // Both scrub calls run before the conversion below, so they get event.point in screen
    // coordinates.
    if ((timeScrubState == 2 || timeScrubState == 3) && timeScrubEvent(event, message)) return true;
    if (timeScrubState != 0 && isPress(message) && timeScrubStart(event, message)) return true;

    // From here on send() can pack event.point into a message as client coordinates; event.screen
    // keeps the original.
    ScreenToClient(event.window, &event.point);
    const int kind = classifyWindow(event.window);

    if (timeScrubState == 1 && message == WM_MOUSEMOVE) {
        event.send(WM_MOUSEMOVE, 0);
        SetCursor(loadPluginCursor(IDC_CURSOR_TIME_SCRUB));
        return true;
    }
    // A running quick transform skips the Alt rules, so pressing Alt in mid-drag cannot start a
    // gesture or keep the drag from ending.
    if (!quickXformActive && kind != kindOther && keyDown(VK_MENU) && !keyDown(VK_CONTROL)) {
        if (altPressStage(event, message)) return true;
    } else if (quickTransformStage(event, message, kind)) {
        return true;
    }
    // Alt is not tested here: a gesture must also end when Alt was let go before the mouse button.
    if (!quickXformActive && releaseStage(event, message)) return true;
    if (message == WM_MOUSEMOVE && (orbiting || zooming || panning || navBlocked) && !quickXformActive &&
        gestureMoveStage(event))
        return true;
    return selectionModifierStage(event, message, kind);
}

}  // namespace

LRESULT CALLBACK mouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
    // Other codes are passed on untouched. HC_NOREMOVE, for one, reports a message that stays in
    // the queue, and acting on it would handle the same press twice.
    if (code == HC_ACTION) {
        const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        NavEvent event{info->pt, info->pt, info->hwnd, info->wHitTestCode, info->dwExtraInfo};
        if (handle(event, static_cast<UINT>(wParam))) return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
