// The handles' geometry in the tracked view: degenerate handles, the axis a motion follows, the point of
// a handle's line or plane under the cursor, the handle a press grabs and when the handles hide.
#include <windows.h>

#include <maya/MDagPath.h>
#include <maya/MFnCamera.h>

#include <cmath>

#include "context/zemManipContext.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/vLManipulator.h"
#include "mesh/trackedView.h"

namespace {

bool keyDown(int virtualKey) {
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

// The view ray through (x, y), its direction normalised.
void viewRay(const M3dView& view, short x, short y, MPoint& origin, MVector& direction) {
    view.viewToWorld(x, y, origin, direction);
    direction.normalize();
}

// The reversed view direction of the view's camera: the normal of the plane facing the viewer.
MVector facingNormal(M3dView& view) {
    MDagPath camera;
    if (!view.getCamera(camera)) return MVector(0, 0, 1);
    return -MFnCamera(camera).viewDirection(MSpace::kWorld);
}

bool isAxisHandle(int handle) {
    return handle >= kHandleX && handle <= kHandleZ;
}

// The normal of plane handles 4 to 6: the frame's Z, X and Y axes.
int planeNormalRow(int handle) {
    return (handle - kHandlePlaneXY + 2) % 3;
}

}  // namespace

bool vLManipulator::isHandleDegenerate(M3dView& view, int handle) const {
    if (handle < kHandleX || handle > kHandlePlaneXZ) return false;
    short x = 0, y = 0;
    view.worldToView(manipPosition(), x, y);
    MPoint origin;
    MVector direction;
    viewRay(view, x, y, origin, direction);
    if (isAxisHandle(handle)) {
        const double d = direction * frameAxis(handle - 1);
        return d > 0.98 || d < -0.98;
    }
    const double d = direction * frameAxis(planeNormalRow(handle));
    return d > -0.08 && d < 0.08;
}

int vLManipulator::handleFromDragDirection(short x0, short y0, short x1, short y1) const {
    const MVector motion = MVector(x1 - x0, y1 - y0, 0).normal();
    M3dView& view = redrawManager().trackedView;
    const MPoint centre = manipPosition();
    short cx = 0, cy = 0;
    view.worldToView(centre, cx, cy);
    int best = 0;
    double bestScore = 0.0;
    for (int i = 0; i < 3; ++i) {
        short sx = 0, sy = 0;
        view.worldToView(centre + frameAxis(i), sx, sy);
        const double score = std::fabs(MVector(sx - cx, sy - cy, 0).normal() * motion);
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best + 1;
}

bool vLManipulator::dragInPlane(short x, short y, MPoint& point, int& code, int handle) const {
    if (handle < kHandleX || handle > kHandleCentre) return true;
    M3dView& view = redrawManager().trackedView;
    const MPoint c = manipPosition();
    MPoint p;
    MVector d;
    viewRay(view, x, y, p, d);
    if (isAxisHandle(handle)) {
        const MVector a = frameAxis(handle - 1);
        const MVector h = a ^ d;
        const double g = h * h;
        code = g <= 0.01 ? 1 : 0;
        // A ray exactly along the axis has no closest point: the caller keeps the last one.
        if (g == 0.0) return true;
        const double m = ((p - c) ^ d) * h;
        point = c + a * (m / g);
        return true;
    }
    const MVector n = handle == kHandleCentre ? facingNormal(view) : frameAxis(planeNormalRow(handle));
    const double f = d * n;
    if (f == 0.0) {
        // Parallel to the plane: no point, and a code no drag starts with, so the step is dropped.
        code = 2;
        return true;
    }
    code = f > 0 ? 1 : 0;
    const double t = (n * MVector(c) - n * MVector(p)) / f;
    point = p + d * t;
    return true;
}

bool vLManipulator::dragAlongAxis(short x, short y, MVector& out, int handle) const {
    if (!isAxisHandle(handle) && handle != kHandleCentre) return true;
    M3dView& view = redrawManager().trackedView;
    const MPoint c = manipPosition();
    MPoint p;
    MVector d;
    viewRay(view, x, y, p, d);
    const MVector n = handle == kHandleCentre ? facingNormal(view) : frameAxis(handle - 1);
    const double f = d * n;
    if (f == 0.0) return true;  // the ray never meets the plane: `out` keeps its value
    const double t = (n * MVector(c) - n * MVector(p)) / f;
    out = c - (p + d * t);
    return true;
}

int vLManipulator::handleForPress(MEvent& event, int activeHandle) {
    short x = 0, y = 0;
    event.getPosition(x, y);
    hover(x, y, true);
    const MEvent::MouseButtonType button = event.mouseButton();
    if (button != MEvent::kLeftMouse && button != MEvent::kMiddleMouse) return 0;
    const bool drives = currentManipContext && currentManipContext->buttonDrivesManip(event);
    if (drives && activeHandle != 0 && gOptionTable[zemOptionSlot::manipMBtnIgnoresHilite].intValue != 0)
        return activeHandle;
    if (hoveredHandle != 0) return hoveredHandle;
    if (activeHandle != 0 && drives) return activeHandle;
    return 0;
}

bool vLManipulator::isManipHidden() const {
    const bool shift = keyDown(VK_SHIFT), ctrl = keyDown(VK_CONTROL);
    zemManipContext* context = currentManipContext;
    if ((context && context->manipHidden) || clickDragTweaking() || localZDrag ||
        gPluginGlobals.radiusDragKeyHeld != 0 || (context && context->inTweakMode()) ||
        (context && context->gesture.extrudeAsMove))
        return true;
    if (!redrawManager().viewTracked) return false;
    auto on = [](int slot) { return gOptionTable[slot].intValue != 0; };
    return (on(zemOptionSlot::hideManipOnCtrl) && ctrl && !shift) ||
           (on(zemOptionSlot::hideManipOnShift) && shift && !ctrl) ||
           (on(zemOptionSlot::hideManipOnShiftCtrl) && shift && ctrl);
}
