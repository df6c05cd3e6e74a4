// Small services of the manipulator modes that the tool context calls: the world size of a screen
// pixel, the active handle of the current transform mode and the Shift edge-extrude gesture.
#pragma once

#include <maya/M3dView.h>
#include <maya/MEvent.h>
#include <maya/MPoint.h>

// The world length of one pixel of `view` at `point` (across the line of sight); 0 when the point
// cannot be projected into the view.
double worldSizeOfPixel(M3dView& view, const MPoint& point);
// The active handle of the current manipType: activeMoveHandle, activeRotateHandle or
// activeScaleHandle (1 to 3 the axes, 4 to 6 the planes, 7 the centre); 0 in the other modes.
int activeHandleOfMode();
// Shift without Ctrl, and the active selection is good for an edge extrude.
bool isShiftExtrudeGesture(MEvent& event);
