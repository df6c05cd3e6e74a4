// Definitions of the gesture, quick-transform, selection-modifier and time-scrub state (zero at load).
#include "navigationState.h"

int gestureWindowKind = 0;
int orbiting = 0;
int zooming = 0;
int panning = 0;
int navBlocked = 0;
// Sum of the held buttons' bits: left and middle together are 1 + 16 = 17.
int gestureButtons = 0;
int altRepressed = 0;
POINT zoomVirtualCursor = {0, 0};
POINT zoomLastCursor = {0, 0};
int zoomWrapPending = 0;
HWND paintDeformButton = nullptr;

int quickXformActive = 0;
int quickXformKind = 0;
int shiftCloneActive = 0;
int ctrlClickActive = 0;
int shiftClickActive = 0;
int ctrlShiftClickActive = 0;
// Set when a click pushed no select mode, so that its release pops none.
int selectModeNotPushed = 0;

// Holder bits before the latest setSelectionLock call.
int previousLockBits = 0;
int gizmoWasShown = 0;

POINT scrubThumbPos = {0, 0};
POINT scrubLastCursor = {0, 0};
int scrubWrapped = 0;
