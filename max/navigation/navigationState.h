// Module state of the mouse hook's gestures, of the quick transforms and selection modifiers and of the
// time scrubber's drag; the hooks, the actions, the window helpers and the cursors read it.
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
extern int quickXformKind;  // window kind of the press that started it; its end acts on that kind
extern int shiftCloneActive;
extern int ctrlClickActive;
extern int shiftClickActive;
extern int ctrlShiftClickActive;
extern int selectModeNotPushed;

// Selection lock holders and the transform gizmo.
const int lockQuickTransform = 1, lockStickyAction = 4;
extern int previousLockBits;
extern int gizmoWasShown;

// Time scrubber drag: the thumb's virtual screen position and the last real cursor point.
extern POINT scrubThumbPos;
extern POINT scrubLastCursor;
extern int scrubWrapped;
