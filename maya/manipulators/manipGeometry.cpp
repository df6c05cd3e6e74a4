// View points and camera axes, the press gestures, frames from a normal and small geometry.
#include "manipulators/manipGeometry.h"

#include <maya/MDagPath.h>
#include <maya/MFnCamera.h>
#include <maya/MGlobal.h>

#include <cmath>

#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/vLManipulator.h"
#include "mesh/trackedView.h"

namespace {

// The order matters: the searches below take the first axis that qualifies, so reordering would
// change the frames and perpendiculars they return.
const MVector kWorldAxes[3] = {MVector(1, 0, 0), MVector(0, 1, 0), MVector(0, 0, 1)};

bool cameraOf(M3dView& view, MDagPath& camera) {
    return static_cast<bool>(view.getCamera(camera));
}

}  // namespace

MPoint worldToViewPoint(const MPoint& world) {
    short x = 0, y = 0;
    redrawManager().trackedView.worldToView(world, x, y);
    return MPoint(x, y, 0);
}

// Returns 0 without a camera. An orthographic view has the same scale at every depth, so its width
// stands in for the distance.
double cameraDistance(M3dView& view, const MPoint& point) {
    MDagPath camera;
    if (!cameraOf(view, camera)) return 0.0;
    MFnCamera fn(camera);
    if (fn.isOrtho()) return fn.orthoWidth();
    return fn.eyePoint(MSpace::kWorld).distanceTo(point);
}

// The +Y default is written before the camera is looked up, so a view without a camera yields the
// same axis as a perspective one.
MVector& cameraLookAxis(MVector& out) {
    out = MVector(0, 1, 0);
    MDagPath camera;
    if (cameraOf(redrawManager().trackedView, camera)) {
        MFnCamera fn(camera);
        if (fn.isOrtho())
            out = (fn.eyePoint(MSpace::kWorld) - fn.centerOfInterestPoint(MSpace::kWorld)).normal();
    }
    if (MGlobal::isZAxisUp()) {
        // The comparisons are exact, so only an axis of precisely +Y or +Z is exchanged. The else
        // keeps a fresh +Z from being turned straight back.
        if (out == MVector(0, 1, 0))
            out = MVector(0, 0, 1);
        else if (out == MVector(0, 0, 1))
            out = MVector(0, 1, 0);
    }
    return out;
}

MVector cameraLookAxis() {
    MVector out;
    return cameraLookAxis(out);
}

bool cameraFacingAxis(const vLManipulator& /*manip*/, const MVector& exclude, MVector& out) {
    MDagPath camera;
    if (!cameraOf(redrawManager().trackedView, camera)) return false;
    const MVector viewDirection = MFnCamera(camera).viewDirection(MSpace::kWorld);
    if (exclude.isParallel(viewDirection, 1e-10)) return false;
    // Starting at 0 with a strict comparison means an axis square to the view is not chosen. For
    // view direction (0.6, 0, -0.8) and Z excluded, X scores 0.6 and Y 0, so X is returned.
    double best = 0.0;
    for (const MVector& axis : kWorldAxes) {
        if (axis == exclude) continue;
        const double facing = std::fabs(axis * viewDirection);
        if (facing > best) {
            best = facing;
            out = axis;
        }
    }
    return true;
}

bool isShiftHandleGesture(MEvent& event) {
    zemManipContext* context = currentManipContext;
    if (!context || !context->buttonDrivesManip(event)) return false;
    return event.isModifierShift() && !event.isModifierControl() && !context->gesture.pressOnHandleExtrude;
}

// Both flags are only ever set to true, so the caller must initialise them. With Shift alone,
// option value 1 slides, 2 also drags the hovered handle, and 0 or less does nothing; with Shift
// and Ctrl, 0 does slide.
void slideModifier(MEvent& event, bool& slideOn, bool& dragHovered) {
    if (!currentManipContext || !currentManipContext->buttonDrivesManip(event)) return;
    const bool shift = event.isModifierShift(), ctrl = event.isModifierControl();
    int value = 0;
    if (shift && !ctrl) {
        value = gOptionTable[zemOptionSlot::shiftSlide].intValue;
        if (value <= 0) return;
    } else if (shift && ctrl) {
        value = gOptionTable[zemOptionSlot::shiftCtrlExtrude].intValue;
        if (value != 0 && value != 2) return;  // 1 leaves Shift and Ctrl to the extrude
    } else {
        return;
    }
    slideOn = true;
    if (value == 2) dragHovered = true;
}

// The result is not normalised. For v = (0, 0, 5) the X axis already serves and the result is (0,
// 5, 0).
MVector perpendicularAxis(const MVector& v) {
    for (const MVector& axis : kWorldAxes)
        if (!v.isParallel(axis, 1e-10)) return v ^ axis;
    return MVector(0, 0, 0);
}

// The wide tolerance of 0.1 passes over reference axes close to n, whose cross product would be
// short and imprecise. For n = (0, 0, 1) and axis 2, X is the reference: row 2 is n, row 0 is (0,
// -1, 0) and row 1 is (-1, 0, 0). The translation row stays zero.
MMatrix axisFrameFromNormal(const MVector& n, int axis) {
    MMatrix frame;
    if (n.isEquivalent(MVector(0, 0, 0), 1e-10)) return frame;
    MVector w = kWorldAxes[0];
    for (const MVector& candidate : kWorldAxes)
        if (!candidate.isParallel(n, 0.1)) {
            w = candidate;
            break;
        }
    const MVector rows[3] = {n, w ^ n, (w ^ n) ^ n};
    for (int k = 0; k < 3; ++k) {
        const MVector row = rows[k].normal();
        const int r = (axis + k) % 3;
        frame[r][0] = row.x;
        frame[r][1] = row.y;
        frame[r][2] = row.z;
        frame[r][3] = 0.0;
    }
    return frame;
}

// dir may have any length, and t counts in multiples of it; a negative t lies behind linePoint.
// From (0, 0, 5) along (0, 0, -2) to the plane z = 1, t is (1 - 5) / -2 = 2.
MPoint& linePlaneIntersection(MPoint& out, const MPoint& linePoint, const MVector& dir, const MVector& normal,
                              const MPoint& planePoint, double* tOut) {
    const double t = (normal * MVector(planePoint) - normal * MVector(linePoint)) / (dir * normal);
    if (tOut) *tOut = t;
    out = linePoint + dir * t;
    return out;
}

MPoint linePlaneIntersection(const MPoint& linePoint, const MVector& dir, const MVector& normal,
                             const MPoint& planePoint, double* tOut) {
    MPoint out;
    return linePlaneIntersection(out, linePoint, dir, normal, planePoint, tOut);
}

// Dividing by dir * dir lets dir have any length except zero. The line is endless, so the
// projection may fall outside a segment.
double pointLineDistance(const MPoint& linePoint, const MVector& dir, const MPoint& p) {
    const double t = (dir * (p - linePoint)) / (dir * dir);
    return (linePoint + dir * t).distanceTo(p);
}

double snapToStep(double value, double step) {
    return std::floor(value / step) * step;
}

// The vector is not normalised, so its length is the edge's world length. Because the scratch
// points are static, calls must not overlap on different threads.
MVector edgeVector(const MFnMesh& mesh, int edge, MPoint& start) {
    // Scratch points reused from call to call: the edge tools call this per edge of a ring.
    static MPoint first, second;
    int2 ends = {0, 0};
    mesh.getEdgeVertices(edge, ends);
    mesh.getPoint(ends[0], first, MSpace::kWorld);
    mesh.getPoint(ends[1], second, MSpace::kWorld);
    start = first;
    return second - first;
}
