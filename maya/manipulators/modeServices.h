// Small services of the manipulator modes that the tool context calls: the world size of a screen
// pixel, the active handle of the current transform mode and the Shift edge-extrude gesture.
#pragma once

#include <maya/M3dView.h>
#include <maya/MEvent.h>
#include <maya/MPoint.h>

// The world length of one pixel of `view` at `point`: a vector along the view's horizontal as long as
// the point's camera distance, over the pixels it spans on screen. 0 when the point or its partner
// does not project, or both land in one pixel column.
double worldSizeOfPixel(M3dView& view, const MPoint& point);
// The active handle of the current manipType: activeMoveHandle, activeRotateHandle or
// activeScaleHandle (1 to 3 the axes, 4 to 6 the planes, 7 the centre); 0 in the other modes.
int activeHandleOfMode();
// Shift without Ctrl, and the active selection is good for an edge extrude. With an event its keys
// count; without one the keyboard's, and while a mouse button is down the answer is whether the
// current press is a Shift-extrude press.
bool isShiftExtrudeGesture(MEvent& event);
bool isShiftExtrudeGesture(MEvent* event);
bool isShiftExtrudeGesture();
