// The zoom drag. 3ds Max zooms by the vertical motion of a drag, so the hook feeds it a virtual cursor
// whose y moves by the sum of the real motion on both axes, and keeps the real cursor away from the screen
// edges by moving it back, so that a zoom never runs out of room.
#include "navEvent.h"

#include "navigation/navigationState.h"
#include "navigation/windowHelpers.h"
#include "options/options.h"

namespace {

bool inSafeBand(POINT p, int width, int height) {
    return p.x > 9 && p.x < width - 9 && p.y > 9 && p.y < height - 9;
}

}  // namespace

int NavEvent::zoomDrag() {
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    const POINT p = screen;
    if (zoomVirtualCursor.x == -1 && zoomVirtualCursor.y == -1) {
        if (inSafeBand(p, width, height)) zoomLastCursor = zoomVirtualCursor = p;
        return 0;  // the first move reaches the window unchanged
    }
    if (zoomWrapPending) {
        zoomWrapPending = 0;
        zoomVirtualCursor = p;
        if (inSafeBand(zoomLastCursor, width, height)) {
            SetCursorPos(zoomLastCursor.x, zoomLastCursor.y);
        } else {
            zoomLastCursor.x = p.x;
            SetCursorPos(p.x, zoomLastCursor.y);
        }
        return 1;
    }
    if (gestureWindowKind == kindViewport && p.y <= 2) {
        zoomLastCursor = {p.x, height - 20};
        SetCursorPos(zoomLastCursor.x, zoomLastCursor.y);
        return 1;
    }
    if (gestureWindowKind == kindViewport && p.y >= height - 2) {
        zoomLastCursor = {p.x, 20};
        SetCursorPos(zoomLastCursor.x, zoomLastCursor.y);
        return 1;
    }
    int dx = p.x - zoomLastCursor.x, dy = p.y - zoomLastCursor.y;
    zoomVirtualCursor = {p.x, zoomVirtualCursor.y - dx - dy};
    zoomLastCursor = p;
    if (HCURSOR cursor = chooseNavigationCursor()) SetCursor(cursor);
    if (gestureWindowKind == kindViewport) {
        if (p.x <= 9 || p.x >= width - 9 || zoomVirtualCursor.y <= 9 || zoomVirtualCursor.y >= height - 9)
            zoomWrapPending = 1;
        sendAt(WM_MOUSEMOVE, slowZooming ? MK_LBUTTON : (MK_LBUTTON | MK_CONTROL), zoomVirtualCursor);
        return 1;
    }
    if (zoomVirtualCursor.y < 1 || zoomVirtualCursor.y > height - 1) {
        zoomVirtualCursor = {p.x, height / 2};
        send(WM_MBUTTONUP, 0);
        sendAt(WM_MBUTTONDOWN, MK_MBUTTON | MK_CONTROL, zoomVirtualCursor);
        return 1;
    }
    sendAt(WM_MOUSEMOVE, MK_MBUTTON | MK_CONTROL, zoomVirtualCursor);
    return 1;
}
