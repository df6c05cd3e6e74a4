// Module state of the mouse hook's gestures and of the quick transforms and selection modifiers that the
// hook's other stages keep; the hooks, the window helpers and the cursors read it.
#pragma once

#include <windows.h>

// Buttons of `gestureButtons`.
const int gestureLeft = 1, gestureRight = 2, gestureMiddle = 16;

extern int gestureWindowKind;
extern int orbiting;
extern int zooming;
extern int panning;
extern int navBlocked;
extern int gestureButtons;
extern int altRepressed;
extern POINT zoomVirtualCursor;
extern POINT zoomLastCursor;
extern int zoomWrapPending;
extern HWND paintDeformButton;

// Quick transforms and selection modifiers.
extern int quickXformActive;
extern int ctrlClickActive;
extern int shiftClickActive;
extern int ctrlShiftClickActive;
