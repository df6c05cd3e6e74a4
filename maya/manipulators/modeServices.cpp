// The manipulator modes' small services to the tool context.
#include "manipulators/modeServices.h"

#include <maya/MDagPath.h>
#include <maya/MFnCamera.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <maya/MVector.h>

#include <windows.h>

#include <cmath>

#include "context/zemManipContext.h"
#include "manipulators/manipGeometry.h"

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "topology_tools/zemPolyOpParams.h"

namespace {

// The high bit tells whether the key is down at this moment, independent of any event being
// handled.
bool keyDown(int virtualKey) {
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

}  // namespace

namespace {

// A point behind a perspective camera projects nowhere.
bool inFrontOfCamera(M3dView& view, const MPoint& point) {
    // The dot product is the depth along the view direction, so a point level with the eye also
    // counts as not in front.
    MDagPath camera;
    if (!view.getCamera(camera)) return false;
    MFnCamera fn(camera);
    if (fn.isOrtho()) return true;
    return (point - fn.eyePoint(MSpace::kWorld)) * fn.viewDirection(MSpace::kWorld) > 0;
}

}  // namespace

// Measures by projection: a sideways step of world length d is taken from the point, and d is
// divided by the pixel columns it covers. If d is 50 and the step covers 400 columns, a pixel is
// 0.125 units. Callers must expect 0 when there is no size.
double worldSizeOfPixel(M3dView& view, const MPoint& point) {
    if (!inFrontOfCamera(view, point)) return 0.0;
    const double d = cameraDistance(view, point);
    MPoint a, b, far;
    // Two points ten pixels apart on one row give the screen's horizontal direction in world
    // space; only the direction is used. Scaling it by d keeps the step a similar number of pixels
    // wide at any distance.
    view.viewToWorld(0, 0, a, far);
    view.viewToWorld(10, 0, b, far);
    const MVector v = (b - a).normal() * d;
    short x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    MStatus first, second;
    view.worldToView(point, x0, y0, &first);
    view.worldToView(point + v, x1, y1, &second);
    const short dx = static_cast<short>(x1 - x0);
    // A probe that stays in one pixel column, or a point that does not project, has no size.
    if (!first || !second || dx == 0) return 0.0;
    return std::fabs(d / dx);
}

// Each mode remembers its own active handle, so the mode option selects which one is read; any
// other mode reports 0, no handle.
int activeHandleOfMode() {
    const MString mode = getOptionString(zemOptionSlot::manipType);
    if (mode == "move") return gOptionTable[zemOptionSlot::activeMoveHandle].intValue;
    if (mode == "rotate") return gOptionTable[zemOptionSlot::activeRotateHandle].intValue;
    if (mode == "scale") return gOptionTable[zemOptionSlot::activeScaleHandle].intValue;
    return 0;
}

// With an event its own modifiers decide; with null the keyboard is read as it is now. The
// selection is examined last, only once Shift without Ctrl is established, and must resolve to an
// edge extrude.
bool isShiftExtrudeGesture(MEvent* event) {
    bool shift = false, ctrl = false;
    if (event) {
        shift = event->isModifierShift();
        ctrl = event->isModifierControl();
    } else {
        shift = keyDown(VK_SHIFT);
        ctrl = keyDown(VK_CONTROL);
        // GetAsyncKeyState reports physical buttons, so with swapped buttons the primary one is
        // the right button.
        const int primary = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
        // During a press the press has decided already.
        if (keyDown(primary) || keyDown(VK_MBUTTON))
            return currentManipContext && currentManipContext->gesture.pressOnHandleExtrude;
    }
    if (!shift || ctrl) return false;
    MSelectionList active;
    MGlobal::getActiveSelectionList(active);
    int componentType = 0;
    return polyOpKindForSelection(active, kPolyOpExtrudeEdge, componentType) == kPolyOpExtrudeEdge;
}

bool isShiftExtrudeGesture(MEvent& event) {
    return isShiftExtrudeGesture(&event);
}

bool isShiftExtrudeGesture() {
    return isShiftExtrudeGesture(nullptr);
}
