// Temporary until the neighbours land: stand-in bodies of services that other parts of the tool provide.
#include "manipulators/pendingNeighbours.h"

#include <maya/MFnSingleIndexedComponent.h>

double worldSizeOfPixel(M3dView&, const MPoint&) {
    return 0.0;
}
int activeHandleOfMode() {
    return 0;
}
bool isShiftExtrudeGesture(MEvent&) {
    return false;
}
void updateHoverHilite(hiliteRedraw* hilite, short x, short y, const char* pickMode, const MDagPath* restrictTo) {
    pickHiliteComponent(hilite, x, y, pickMode, restrictTo);
}
void addHiliteToSelection(hiliteRedraw* hilite, MSelectionList& list) {
    if (!hasHilite(hilite)) return;
    MFnSingleIndexedComponent fn;
    MObject component = fn.create(static_cast<MFn::Type>(hilite->current.componentKind));
    fn.addElement(hilite->current.componentIndex);
    list.add(hilite->current.meshPath, component);
}
void clearHiliteAndRedraw(hiliteRedraw* hilite) {
    clearHilite(hilite);
}
MMatrix inverseWorldMatrixOfPath(const MDagPath&) {
    return MMatrix();
}
