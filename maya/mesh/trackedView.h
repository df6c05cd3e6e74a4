// The part of the redraw manager the mesh queries read: the 3D view tracked under the cursor.
// The overlay code that tracks the cursor fills it in; until a view is tracked the queries that
// need one answer as if nothing were on screen.
#pragma once

#include <maya/M3dView.h>

struct vlRedrawManager {
    M3dView trackedView;
    unsigned char viewTracked = 0;   // 0 while no view is tracked
    short cursorX = 0, cursorY = 0;  // in the tracked view's pixels, y up
};

vlRedrawManager& redrawManager();
