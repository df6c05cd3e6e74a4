// One overlay frame of the cut mode in the tracked view: the saved image put back, the view's
// matrices loaded, the drawing, and the frame shown at once without a Maya refresh.
#pragma once

#include <maya/M3dView.h>

#include "overlay/redrawManager.h"

template <class Draw>
void drawOverlayFrame(Draw draw) {
    HDC dc = beginOverlayDraw(true, false);
    if (!dc) return;  // nothing tracked or no render recorded yet: there is no frame to draw into
    M3dView& view = redrawManager().trackedView;
    pushViewMatrices(view);
    draw(view);
    popViewMatrices();
    endOverlayDraw(dc, false);
}
