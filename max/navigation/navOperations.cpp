// The gesture operations by window kind. In a viewport the orbit is 3ds Max's own Alt + middle drag, and
// pan and zoom are left drags inside a pushed view command mode; in the editors and the track bar pan is
// their native middle drag and zoom a Ctrl + middle drag.
#include "navEvent.h"

#include "frame/maxGlobals.h"
#include "navigation/navigationState.h"
#include "navigation/syntheticInput.h"
#include "navigation/windowHelpers.h"
#include "options/options.h"

#include <custcont.h>

namespace {

bool isEditorKind(int kind) {
    return kind == kindUvEditor || kind == kindSchematic || kind == kindTrackView || kind == kindTrackBar;
}

void popViewModeIfStacked() {
    if (coreInterface->GetCommandStackSize() > 1) coreInterface->PopCommandMode();
}

// The checked paint-deformation button, when that tool's command mode is the one being interrupted.
HWND checkedPaintButton() {
    HWND panel = FindWindowExA(coreInterface->GetMAXHWnd(), nullptr, nullptr, "Command Panel");
    const struct {
        int id;
        const char* text;
    } buttons[] = {{4184, "Push/Pull"}, {4185, "Relax"}, {4186, "Revert"}};
    for (const auto& b : buttons) {
        HWND found = findControl(panel, b.id, b.text);
        if (!found) continue;
        ICustButton* button = GetICustButton(found);
        bool checked = button && button->IsChecked();
        ReleaseICustButton(button);
        if (checked) return found;
    }
    return nullptr;
}

}  // namespace

void NavEvent::send(UINT message, WPARAM wParam) const {
    SendMessageA(window, message, wParam, MAKELPARAM(point.x, point.y));
}

void NavEvent::sendAt(UINT message, WPARAM wParam, POINT screenPoint) const {
    ScreenToClient(window, &screenPoint);
    SendMessageA(window, message, wParam, MAKELPARAM(screenPoint.x, screenPoint.y));
}

bool orbitPermitted(HWND window) {
    return isPerspectiveViewport(window) || !lockArcRotateOrtho ||
           (!lockArcRotateUser && isUserViewport(window));
}

void startZoomTracking() {
    zooming = 1;
    zoomVirtualCursor = {-1, -1};
    zoomLastCursor = {0, 0};
}

void enterViewCommandMode(int commandMode, const NavEvent& event) {
    CommandMode* current = coreInterface->GetCommandMode();
    paintDeformButton = nullptr;
    if (current && current->ID() == paintDeformCommandMode) {
        paintDeformButton = checkedPaintButton();
        if (paintDeformButton) popViewModeIfStacked();
    }
    coreInterface->PushStdCommandMode(commandMode);
    event.send(WM_LBUTTONDOWN, MK_CONTROL);
}

void NavEvent::endViewModeDrag() {
    orbiting = zooming = panning = 0;
    send(WM_LBUTTONUP, 0);
    popViewModeIfStacked();
    if (paintDeformButton) {
        HWND button = paintDeformButton;
        paintDeformButton = nullptr;
        SendMessageA(GetParent(button), WM_COMMAND, static_cast<WPARAM>(GetWindowLongPtrA(button, GWLP_ID)),
                     reinterpret_cast<LPARAM>(button));
    }
}

int NavEvent::beginOrbit() {
    int kind = classifyWindow(window);
    if (kind == kindViewport) {
        gestureWindowKind = kind;
        if (orbitPermitted(window)) {
            orbiting = 1;
            send(WM_MBUTTONDOWN, 0);
        } else {
            navBlocked = 1;
        }
        return 1;
    }
    if (kind == kindCameraViewport) {
        gestureWindowKind = kind;
        navBlocked = 1;
        return 1;
    }
    return 0;
}

int NavEvent::beginPan() {
    int kind = classifyWindow(window);
    if (kind == kindViewport) {
        gestureWindowKind = kind;
        panning = 1;
        enterViewCommandMode(CID_PANVIEW, *this);
        return 1;
    }
    if (kind == kindCameraViewport) {
        gestureWindowKind = kind;
        navBlocked = 1;
        return 1;
    }
    if (isEditorKind(kind)) {
        gestureWindowKind = kind;
        panning = 1;
        return 0;  // the real middle press reaches the editor
    }
    return 0;
}

int NavEvent::beginZoom() {
    int kind = classifyWindow(window);
    if (kind == kindViewport) {
        gestureWindowKind = kind;
        startZoomTracking();
        enterViewCommandMode(CID_ZOOMVIEW, *this);
        return 1;
    }
    if (kind == kindCameraViewport) {
        gestureWindowKind = kind;
        navBlocked = 1;
        return 1;
    }
    if (isEditorKind(kind)) {
        gestureWindowKind = kind;
        startZoomTracking();
        send(WM_MBUTTONDOWN, MK_CONTROL);
        return 1;
    }
    return 0;
}

// The pan mode goes before the zoom mode comes, as zoomToPan does the other way round, so that the one pop
// at the end of the gesture leaves 3ds Max in the mode it was in before.
int NavEvent::panToZoom() {
    if (gestureWindowKind == kindViewport) {
        send(WM_LBUTTONUP, 0);
        panning = 0;
        startZoomTracking();
        popViewModeIfStacked();
        coreInterface->PushStdCommandMode(CID_ZOOMVIEW);
        send(WM_LBUTTONDOWN, 0);
        return 1;
    }
    if (isEditorKind(gestureWindowKind)) {
        panning = 0;
        startZoomTracking();
        send(WM_MBUTTONUP, 0);
        send(WM_MBUTTONDOWN, MK_CONTROL);
        return 1;
    }
    return 0;
}

int NavEvent::zoomToPan() {
    if (gestureWindowKind == kindViewport) {
        panning = 1;
        zooming = 0;
        send(WM_LBUTTONUP, 0);
        popViewModeIfStacked();
        coreInterface->PushStdCommandMode(CID_PANVIEW);
        send(WM_LBUTTONDOWN, 0);
        return 1;
    }
    if (isEditorKind(gestureWindowKind)) {
        zooming = 0;
        panning = 1;
        send(WM_MBUTTONUP, 0);
        send(WM_MBUTTONDOWN, 0);
        return 1;
    }
    return 0;
}

int NavEvent::zoomToOrbit() {
    if (gestureWindowKind == kindViewport) {
        zooming = 0;
        if (orbitPermitted(window)) {
            endViewModeDrag();
            orbiting = 1;
            send(WM_MBUTTONDOWN, 0);
        } else {
            send(WM_LBUTTONUP, 0);
            endViewModeDrag();
            navBlocked = 1;
        }
        return 1;
    }
    if (isEditorKind(gestureWindowKind)) {
        zooming = 0;
        send(WM_MBUTTONUP, MK_CONTROL);
        return 1;
    }
    return 0;
}

int NavEvent::orbitToZoom() {
    if (gestureWindowKind == kindViewport || isEditorKind(gestureWindowKind)) {
        navBlocked = 0;
        orbiting = 0;
        startZoomTracking();
        send(WM_MBUTTONUP, 0);
        if (gestureWindowKind == kindViewport)
            enterViewCommandMode(CID_ZOOMVIEW, *this);
        else
            send(WM_MBUTTONDOWN, MK_CONTROL);
    }
    return 1;
}

// The orbit's middle press is released whenever an orbit runs, even when the cursor now lies over a view
// whose lock options would refuse a new orbit: otherwise the middle button would stay down for 3ds Max.
int NavEvent::endOrbit() {
    if (gestureWindowKind == kindViewport) {
        navBlocked = 0;
        if (orbiting) {
            orbiting = 0;
            send(WM_MBUTTONUP, 0);
            releaseSyntheticAlt();
        }
        return 1;
    }
    if (gestureWindowKind == kindCameraViewport) {
        navBlocked = 0;
        return 1;
    }
    return 0;
}

int NavEvent::endPan() {
    if (gestureWindowKind == kindViewport) {
        panning = 0;
        endViewModeDrag();
        releaseSyntheticAlt();
        return 1;
    }
    if (gestureWindowKind == kindCameraViewport) {
        navBlocked = 0;
        return 1;
    }
    if (isEditorKind(gestureWindowKind)) {
        panning = 0;
        releaseSyntheticAlt();
        return 0;  // the real middle release reaches the editor
    }
    return 0;
}

int NavEvent::endZoom() {
    if (gestureWindowKind == kindViewport) {
        zooming = 0;
        endViewModeDrag();
        releaseSyntheticAlt();
        return 1;
    }
    if (gestureWindowKind == kindCameraViewport) {
        navBlocked = 0;
        return 1;
    }
    if (isEditorKind(gestureWindowKind)) {
        zooming = 0;
        send(WM_MBUTTONUP, MK_CONTROL);
        releaseSyntheticAlt();
        return 1;
    }
    return 0;
}
