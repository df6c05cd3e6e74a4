// The small view services many tools share: refreshing the 3D views after a change, and drawing lines
// of text into a view.
#pragma once

#include <maya/M3dView.h>
#include <maya/MColor.h>
#include <maya/MPoint.h>
#include <maya/MStringArray.h>

// The active 3D view with these flags; all 3D views too unless option refreshActiveOnly is on.
void refreshViews(bool force, bool offscreenOnly);
// A forced refresh of the tracked view alone; nothing while no view is tracked.
void refreshTrackedView();
// A forced refresh of every 3D view.
void forceRefreshViews();

// Lines 20 pixels apart, the first on top, with the depth test off, in `colour` (else yellow): beside
// `worldPoint` when one is given, centred on the view when `centred`, else at the head-up place (half
// the port width less 80, the port height less 120).
void drawViewText(M3dView& view, const MStringArray& lines, bool centred, const MColor* colour = nullptr,
                  const MPoint* worldPoint = nullptr);
