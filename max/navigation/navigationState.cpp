// Definitions of the gesture, quick-transform and selection-modifier state (zero at load).
#include "navigationState.h"

int gestureWindowKind = 0;
int orbiting = 0;
int zooming = 0;
int panning = 0;
int navBlocked = 0;
int gestureButtons = 0;
int altRepressed = 0;
POINT zoomVirtualCursor = {0, 0};
POINT zoomLastCursor = {0, 0};
int zoomWrapPending = 0;
HWND paintDeformButton = nullptr;

int quickXformActive = 0;
int ctrlClickActive = 0;
int shiftClickActive = 0;
int ctrlShiftClickActive = 0;
