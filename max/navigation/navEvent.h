// The mouse hook's copy of the message being handled, and the gesture operations that act on it.
#pragma once

#include <windows.h>

struct NavEvent {
    POINT point;   // client coordinates of `window` once the hook has converted it
    POINT screen;  // the point as the hook received it
    HWND window;
    UINT hitTestCode;
    ULONG_PTR extraInfo;

    // Sends the event window a message at the event point.
    void send(UINT message, WPARAM wParam) const;
    void sendAt(UINT message, WPARAM wParam, POINT screenPoint) const;

    // Non-zero: handled, the message is swallowed; zero: the next stage runs.
    int beginOrbit();
    int beginPan();
    int beginZoom();
    int panToZoom();
    int zoomToPan();
    int zoomToOrbit();
    int orbitToZoom();
    int endOrbit();
    int endPan();
    int endZoom();
    void endViewModeDrag();
    int zoomDrag();  // a move while zooming
};

// The paint-deformation command mode, whose checked tool button a view drag restores afterwards.
const int paintDeformCommandMode = 0x4F298C8B;
// During this command mode an Alt press becomes a middle click.
const int altClickCommandMode = 65743;

void enterViewCommandMode(int commandMode, const NavEvent& event);
void startZoomTracking();
bool orbitPermitted(HWND window);
