// The redraw manager's operations: the view records fed by every panel's render, world- and
// pixel-space drawing outside Maya's draw, and overlay frames drawn over a saved copy of the tracked
// view's image without a Maya refresh.
#pragma once

#include <windows.h>

#include <maya/M3dView.h>
#include <maya/MString.h>

#include "mesh/trackedView.h"

// An overlay drawn by redrawOverlay into the tracked view; GL is current and the draw buffer chosen.
class vlRedrawType {
  public:
    virtual ~vlRedrawType() = default;
    virtual void drawOverlay(M3dView& view) = 0;
};

// Brings the view records up to date with Maya's 3D views: a scan of modelPanel1 .. modelPanel1024,
// only when the number of views changed. A new panel gets one record and one post-render callback;
// neither is ever removed.
void watchModelPanels();
// After a panel's render: its device context and the GL context current now.
void recordViewContext(const MString& panelName);
// The current GL matrices and viewport into the record of `dc`.
void saveViewMatrices(HDC dc);
// The same, with the manager (there is one: redrawManager()) named first.
void saveViewMatrices(vlRedrawManager& manager, HDC dc);
// A copy of the record of `dc`; false when there is none.
bool findViewRecord(HDC dc, zemViewRecord& out);

// Loads the matrices of the view's last render (its camera's until one is recorded) over the pushed
// ones, so that world-space points can be drawn while Maya is not drawing; the matrix mode is left
// on the projection stack. popViewMatrices pops both stacks and leaves the model-view stack current.
void pushViewMatrices(M3dView& view);
void popViewMatrices();
// Pixel coordinates of the tracked view, integer vertices on pixel centres; endOverlay2D pops again.
void beginOverlay2D();
void endOverlay2D();

// Makes the manager's display list once, and only while a view is tracked (its GL context makes it). A
// GL error there is reported once, with option showOpenGlWarnings on.
void ensureDisplayList();
// The display list, and once the saved-image buffer sized for the largest monitor.
void allocBackgroundBuffer();
BOOL CALLBACK largestMonitorExtent(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM extent);

// Begins GL drawing into the tracked view for an overlay. With `restore` the view's saved image is
// put back into the back buffer, or saved from the front buffer when none matches the view. Null when
// the view cannot be drawn (none tracked, no render recorded yet, a GL failure); GL drawing is then
// not left begun.
HDC beginOverlayDraw(bool restore, bool front);
HDC beginOverlayDraw(vlRedrawManager& manager, bool restore, bool front);
// Shows what was drawn (a flush for the front buffer, else a swap) and ends the GL drawing. Nothing
// for a null `dc`. Always true.
bool endOverlayDraw(HDC dc, bool front);
bool endOverlayDraw(vlRedrawManager& manager, HDC dc, bool front);
// One whole overlay frame into the tracked view; a null overlay only puts the saved image back.
// While a paint stroke runs the frame goes to the front buffer.
void redrawOverlay(vlRedrawType* overlay, bool restore, bool front);
