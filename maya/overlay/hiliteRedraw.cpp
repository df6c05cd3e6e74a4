// The highlight singleton, its hit records and the selection of the component remembered at the press.
#include "overlay/hiliteRedraw.h"

#include <maya/MFn.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>

#include "context/transformSnapshot.h"
#include "mesh/smoothProxy.h"
#include "overlay/viewServices.h"

namespace {

// A hit on a smooth preview without face ranges cannot be mapped back to the mesh's own components.
bool namesComponent(const zemHitRecord& record) {
    return record.valid && !(record.smoothProxy && record.smoothProxy->faceRanges.empty());
}

}  // namespace

hiliteRedraw* getHiliteRedraw() {
    static hiliteRedraw* hilite = new hiliteRedraw;
    return hilite;
}

bool hasHilite() {
    return namesComponent(getHiliteRedraw()->current);
}

bool hasHilite(const hiliteRedraw* hilite) {
    return hilite && namesComponent(hilite->current);
}

bool rememberHilite(hiliteRedraw* hilite, int mode) {
    hilite->pressed.valid = false;
    if (!hasHilite(hilite)) return false;
    assignHitRecord(hilite->pressed, hilite->current);
    hilite->pressMode = mode;
    return true;
}

bool sameHitComponent(const zemHitRecord& a, const zemHitRecord& b) {
    if (a.valid != b.valid || a.kind != b.kind || a.index != b.index) return false;
    // Two paths that name no node compare as the same object.
    MStatus statusA, statusB;
    const MObject transformA = a.meshPath.transform(&statusA), transformB = b.meshPath.transform(&statusB);
    if (!statusA || !statusB) return !statusA && !statusB;
    return transformA == transformB;
}

int hiliteToggleMode() {
    const zemHitRecord& current = getHiliteRedraw()->current;
    return toggleModeForComponent(current.meshPath, current.kind, current.index);
}

void selectPressedHilite(hiliteRedraw* hilite) {
    const zemHitRecord& pressed = hilite->pressed;
    if (!pressed.valid) return;
    MFnSingleIndexedComponent fn;
    MObject component = fn.create(static_cast<MFn::Type>(pressed.kind));
    fn.addElement(pressed.index);
    MSelectionList list;
    list.add(pressed.meshPath, component);
    static const MGlobal::ListAdjustment byMode[] = {MGlobal::kReplaceList, MGlobal::kXORWithList,
                                                     MGlobal::kAddToList, MGlobal::kRemoveFromList};
    const int mode = hilite->pressMode >= 0 && hilite->pressMode < 4 ? hilite->pressMode : 0;
    MGlobal::selectCommand(list, byMode[mode]);
    forceRefreshViews();
}

void clearHilite(hiliteRedraw* hilite) {
    hilite->current.valid = false;
}

void assignHitRecord(zemHitRecord& target, const zemHitRecord& source) {
    target = source;
}

void freeHitRecord(zemHitRecord& record) {
    record = zemHitRecord();
}
