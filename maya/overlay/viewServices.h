// The small view services many tools share: tracking the 3D view under the cursor, refreshing the 3D
// views after a change, and drawing lines of text into a view.
#pragma once

#include <windows.h>

#include <maya/M3dView.h>
#include <maya/MColor.h>
#include <maya/MPoint.h>
#include <maya/MStringArray.h>

#include "mesh/trackedView.h"

// Keeps the redraw manager's tracked view and cursor current at a mouse move over `window` (x, y in
// its client pixels, y down): a "ModelView" window's drawing child, identified by its device context
// among Maya's views. Leaving a view erases the highlight from it.
void trackViewUnderCursor(HWND window, int x, int y);
// Puts overlayWindowProc in front of a view window's procedure, once.
void subclassViewWindow(HWND window);
// Keeps the tool's cursor over the views; everything else goes to the window's own procedure.
LRESULT CALLBACK overlayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The active 3D view with these flags; all 3D views too unless option refreshActiveOnly is on.
void refreshViews(bool force, bool offscreenOnly);
// A forced refresh of the tracked view alone; nothing while no view is tracked.
void refreshTrackedView();
// A forced refresh of every 3D view.
void forceRefreshViews();
void forceRefreshViews(vlRedrawManager& manager);

// Lines 20 pixels apart, the first on top, with the depth test off, in `colour` (else yellow): beside
// `worldPoint` when one is given, centred on the view when `centred`, else at the head-up place (half
// the port width less 80, the port height less 120).
void drawViewText(M3dView& view, const MStringArray& lines, bool centred, const MColor* colour = nullptr,
                  const MPoint* worldPoint = nullptr);
