// Tracking the view under the cursor, refreshing the 3D views and drawing text lines into one.
#include "overlay/viewServices.h"

#include <GL/glew.h>  // before any other GL header

#include <cstring>

#include "context/zemManipContext.h"
#include "frame/incidentReporter.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/redrawManager.h"

namespace {

// What the last moves left behind, kept from one move to the next.
struct TrackingState {
    M3dView previousView;  // the tracked view as the last move over a view found it
    HDC previousDC = nullptr;
    RECT previousRect = {0, 0, 0, 0};
};

TrackingState& tracking() {
    static TrackingState* state = new TrackingState;
    return *state;
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The highlight goes from the view the cursor left: the saved image is put back there, or without
// one the view is redrawn.
void eraseHiliteFromPreviousView() {
    hiliteRedraw* hilite = getHiliteRedraw();
    if (!hasHilite(hilite)) return;
    clearHilite(hilite);
    vlRedrawManager& manager = redrawManager();
    TrackingState& state = tracking();
    if (!manager.savedImageDC) {
        state.previousView.refresh(false, true);
        return;
    }
    const M3dView tracked = manager.trackedView;
    const unsigned char trackedNow = manager.viewTracked;
    manager.trackedView = state.previousView;
    manager.viewTracked = 1;
    if (HDC dc = beginOverlayDraw(true, false)) {
        SwapBuffers(dc);
        manager.trackedView.endGL();
    }
    manager.trackedView = tracked;
    // Off a view, nothing stays tracked: a cursor measured in another window must not drive hovers.
    manager.viewTracked = trackedNow;
}

}  // namespace

void trackViewUnderCursor(HWND window, int x, int y) {
    vlRedrawManager& manager = redrawManager();
    TrackingState& state = tracking();
    char text[16] = {};
    GetWindowTextA(window, text, sizeof text);

    const bool wasTracked = manager.viewTracked != 0;
    HDC oldDC = state.previousDC;
    manager.viewTracked = 0;
    if (wasTracked) state.previousView = manager.trackedView;

    HDC dc = oldDC;
    if (std::strcmp(text, "ModelView") == 0) {
        HWND child = GetWindow(window, GW_CHILD);
        dc = GetDCEx(child, nullptr, DCX_WINDOW);
        RECT rect = {0, 0, 0, 0};
        GetWindowRect(child, &rect);
        // A view window owns its device context, so the value still names the view once released.
        ReleaseDC(child, dc);
        if (wasTracked && dc == oldDC && sameRect(rect, state.previousRect)) {
            manager.viewTracked = 1;  // the same view: nothing to search
        } else {
            for (unsigned int i = 0; i < M3dView::numberOf3dViews(); ++i) {
                M3dView view;
                if (!M3dView::get3dView(i, view) || view.deviceContext() != dc) continue;
                manager.trackedView = view;
                manager.viewTracked = 1;
                manager.trackedWindow = child;
                state.previousRect = rect;
                subclassViewWindow(window);
                break;
            }
        }
        state.previousDC = dc;
    }

    if (wasTracked && (!manager.viewTracked || dc != oldDC))
        eraseHiliteFromPreviousView();
    else if (!manager.viewTracked)
        manager.savedImageDC = nullptr;  // outside every view, and outside before: the copy is stale

    if (manager.viewTracked) {
        RECT client = {0, 0, 0, 0};
        GetClientRect(manager.trackedWindow, &client);
        manager.cursorX = static_cast<short>(x);
        // Rows counted from the bottom one, which is row 0, as the views' own events count them.
        manager.cursorY = static_cast<short>(client.bottom - 1 - y);
    }
}

void subclassViewWindow(HWND window) {
    vlRedrawManager& manager = redrawManager();
    for (const zemSubclassedWindow& entry : manager.subclassedWindows)
        if (entry.window == window) return;
    zemSubclassedWindow entry;
    entry.window = window;
    entry.previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    manager.subclassedWindows.push_back(entry);
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(overlayWindowProc));
}

LRESULT CALLBACK overlayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETCURSOR && currentManipContext && currentManipContext->refreshCursor(false))
        return TRUE;
    for (const zemSubclassedWindow& entry : redrawManager().subclassedWindows)
        if (entry.window == window) return CallWindowProcA(entry.previous, window, message, wParam, lParam);
    reportIncidentOnce(gPluginGlobals.mainWindow, "redraw", 562);
    return 0;
}

void refreshViews(bool force, bool offscreenOnly) {
    const bool all = gOptionTable[zemOptionSlot::refreshActiveOnly].intValue == 0;
    M3dView::active3dView().refresh(all, force, offscreenOnly);
}

void refreshTrackedView() {
    vlRedrawManager& manager = redrawManager();
    if (manager.viewTracked) manager.trackedView.refresh(false, true);
}

void forceRefreshViews() {
    M3dView::active3dView().refresh(true, true);
}

void forceRefreshViews(vlRedrawManager&) {
    forceRefreshViews();
}

namespace {

// Where the first line goes, in view pixels; the sums are single precision, as the pixel is.
void textAnchor(M3dView& view, bool centred, const MPoint* worldPoint, short& x, short& y) {
    if (worldPoint) {
        view.worldToView(*worldPoint, x, y);
        x = static_cast<short>(x + 10);
        return;
    }
    const float width = static_cast<float>(view.portWidth()), height = static_cast<float>(view.portHeight());
    x = static_cast<short>(centred ? width * 0.5f : width * 0.5f - 80.0f);
    y = static_cast<short>(centred ? height * 0.5f : height - 120.0f);
}

}  // namespace

void drawViewText(M3dView& view, const MStringArray& lines, bool centred, const MColor* colour,
                  const MPoint* worldPoint) {
    if (lines.length() == 0) return;
    view.beginGL();
    GLfloat colourBefore[4];
    glGetFloatv(GL_CURRENT_COLOR, colourBefore);
    const GLboolean depthTestBefore = glIsEnabled(GL_DEPTH_TEST);
    if (colour)
        glColor4f(colour->r, colour->g, colour->b, 1.0f);
    else
        glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);

    short x = 0, y = 0;
    textAnchor(view, centred, worldPoint, x, y);
    const M3dView::TextPosition position = centred ? M3dView::kCenter : M3dView::kLeft;
    for (unsigned int i = 0; i < lines.length(); ++i) {
        MPoint nearPoint, farPoint;
        view.viewToWorld(x, static_cast<short>(y - 20 * static_cast<int>(i)), nearPoint, farPoint);
        view.drawText(lines[i], nearPoint, position);
    }

    glColor4fv(colourBefore);
    if (depthTestBefore)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    view.endGL();
}
