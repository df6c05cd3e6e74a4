// The geometry the manipulator modes, the tool context and the cut, connect and topology tools share:
// view points and camera axes of the tracked view, frames from a normal, the Shift and Ctrl press
// gestures, and a few small geometric operations.
#pragma once

#include <maya/M3dView.h>
#include <maya/MEvent.h>
#include <maya/MFnMesh.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

class vLManipulator;

// ---- view and camera (the tracked view unless a view is given)
// The world point in view pixels of the tracked view as (x, y, 0).
MPoint worldToViewPoint(const MPoint& world);
// An orthographic camera's ortho width, else the distance from the eye to the point.
double cameraDistance(M3dView& view, const MPoint& point);
// The normal of a plane facing the camera: an orthographic camera's eye minus its centre of interest
// (normalised), a perspective camera's +Y; +Y and +Z trade places in a Z-up scene.
MVector cameraLookAxis();
MVector& cameraLookAxis(MVector& out);
// The world axis other than `exclude` most along the camera's view direction, the first one on a tie;
// false, leaving `out`, when `exclude` lies along the view direction.
bool cameraFacingAxis(const vLManipulator& manip, const MVector& exclude, MVector& out);

// ---- press gestures
// Shift without Ctrl over a handle press that drives the manipulator, unless it is a Shift-extrude press.
bool isShiftHandleGesture(MEvent& event);
// Whether a press that drives the manipulator turns sliding on (shiftSlide with Shift, shiftCtrlExtrude
// 0 or 2 with Shift and Ctrl), and whether it then drags the hovered handle (value 2). Writes nothing
// otherwise.
void slideModifier(MEvent& event, bool& slideOn, bool& dragHovered);

// ---- frames
// v ^ X, else v ^ Y, else v ^ Z, for the first axis v is not parallel to; zero for a zero v.
MVector perpendicularAxis(const MVector& v);
// An orthonormal frame whose row `axis` (0 to 2) lies along n; the identity for a zero n.
MMatrix axisFrameFromNormal(const MVector& n, int axis);

// ---- small geometry
// linePoint + dir * t where the line meets the plane; t goes to tOut when given. The callers pass
// lines that meet the plane.
MPoint linePlaneIntersection(const MPoint& linePoint, const MVector& dir, const MVector& normal,
                             const MPoint& planePoint, double* tOut = nullptr);
MPoint& linePlaneIntersection(MPoint& out, const MPoint& linePoint, const MVector& dir, const MVector& normal,
                              const MPoint& planePoint, double* tOut = nullptr);
// The distance from p to its projection on the line.
double pointLineDistance(const MPoint& linePoint, const MVector& dir, const MPoint& p);
// floor(value / step) * step.
double snapToStep(double value, double step);
// Second end minus first end of the edge in world space; `start` gets the first end.
MVector edgeVector(const MFnMesh& mesh, int edge, MPoint& start);
