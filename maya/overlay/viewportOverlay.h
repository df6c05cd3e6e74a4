// The post-render callback of every model panel: it feeds the panel's view record, drops the saved
// view image when the image on screen changed, and draws the panel's own overlays (the safe-frame
// mask, the Caps Lock notice).
#pragma once

#include <maya/MString.h>

void drawViewportOverlay(const MString& panelName, void* clientData);
