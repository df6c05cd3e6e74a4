// The manipulator modes' small services to the tool context.
#include "manipulators/modeServices.h"

#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <maya/MVector.h>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "topology_tools/zemPolyOpParams.h"

double worldSizeOfPixel(M3dView& view, const MPoint& point) {
    short x = 0, y = 0;
    MStatus status;
    view.worldToView(point, x, y, &status);
    if (!status) return 0.0;
    // The lines of sight through two neighbouring pixels, both cut at the point's depth.
    MPoint near0, far0, near1, far1;
    if (!view.viewToWorld(x, y, near0, far0) || !view.viewToWorld(static_cast<short>(x + 1), y, near1, far1))
        return 0.0;
    const MVector along0 = far0 - near0, along1 = far1 - near1;
    const double length2 = along0 * along0;
    if (length2 <= 0.0) return 0.0;
    const double t = ((point - near0) * along0) / length2;
    return ((near1 + along1 * t) - (near0 + along0 * t)).length();
}

int activeHandleOfMode() {
    const MString mode = getOptionString(zemOptionSlot::manipType);
    if (mode == "move") return gOptionTable[zemOptionSlot::activeMoveHandle].intValue;
    if (mode == "rotate") return gOptionTable[zemOptionSlot::activeRotateHandle].intValue;
    if (mode == "scale") return gOptionTable[zemOptionSlot::activeScaleHandle].intValue;
    return 0;
}

bool isShiftExtrudeGesture(MEvent& event) {
    if (!event.isModifierShift() || event.isModifierControl()) return false;
    MSelectionList active;
    MGlobal::getActiveSelectionList(active);
    int componentType = 0;
    return polyOpKindForSelection(active, kPolyOpExtrudeEdge, componentType) == kPolyOpExtrudeEdge;
}
