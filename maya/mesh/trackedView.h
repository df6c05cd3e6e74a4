// The part of the redraw manager the mesh queries and the overlays share: the 3D view tracked under the
// cursor and the one display list. The overlay code that tracks the cursor fills the view in; until a
// view is tracked the queries that need one answer as if nothing were on screen.
#pragma once

#include <maya/M3dView.h>

struct vlRedrawManager {
    M3dView trackedView;
    unsigned char viewTracked = 0;   // 0 while no view is tracked
    short cursorX = 0, cursorY = 0;  // in the tracked view's pixels, y up
    // The one GL display list of the manager, made once while a view is tracked (maya/overlay);
    // 0 until then. The soft-selection points are recorded into it and replayed.
    unsigned int displayList = 0;
    bool displayListCreated = false;
    // Set by the keyboard hook when Shift or Ctrl changed while no view was tracked; the mouse hook
    // refreshes the views at its next hover and clears it.
    bool modifierRefreshPending = false;
};

vlRedrawManager& redrawManager();
