// The highlight singleton, its hit records and the selection of the component remembered at the press.
#include "overlay/hiliteRedraw.h"

#include <maya/MFn.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>

#include "context/transformSnapshot.h"
#include "context/zemManipContext.h"
#include "mesh/selectionHelpers.h"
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

void updateHoverHilite(hiliteRedraw* hilite, short x, short y, const char* pickMode, const MDagPath*) {
    pickHiliteComponent(hilite, x, y, false, pickMode);
}

void addHiliteToSelection(hiliteRedraw* hilite, MSelectionList& list) {
    if (!hasHilite(hilite)) return;
    const zemHitRecord& hit = hilite->current;
    MFnSingleIndexedComponent fn;
    MObject component = fn.create(static_cast<MFn::Type>(hit.kind));
    fn.addElement(hit.index);
    list.add(hit.meshPath, component);
}

void selectPressedHilite(hiliteRedraw* hilite) {
    zemTransformSnapshot* snapshot = currentManipContext ? currentManipContext->snapshot : nullptr;
    if (snapshot) {
        const zemHitRecord& pressed = hilite->pressed;
        if (!pressed.valid) {
            snapshot->commitSelection(MSelectionList(), true);
        } else if (currentSelectionConstraint().length() != 0) {
            MFnSingleIndexedComponent fn;
            MObject component = fn.create(static_cast<MFn::Type>(pressed.kind));
            fn.addElement(pressed.index);
            MSelectionList previous, picked, grown;
            MGlobal::getActiveSelectionList(previous);
            picked = previous;
            const int mode = hilite->pressMode;
            const MSelectionList::MergeStrategy strategy =
                mode == 1 ? MSelectionList::kXORWithList
                          : mode == 3 ? MSelectionList::kRemoveFromList : MSelectionList::kMergeNormal;
            if (mode == 0) picked.clear();
            picked.merge(pressed.meshPath, component, strategy);
            growSelectionByBorderOrAngle(previous, picked, grown, mode);
            snapshot->commitSelection(grown, true);
        } else {
            snapshot->clickSelectComponent(pressed.meshPath, pressed.kind, pressed.index,
                                           hilite->pressMode);
        }
    }
    forceRefreshViews();
}

void clearHilite(hiliteRedraw* hilite) {
    hilite->current.valid = false;
}

void clearHiliteAndRedraw(hiliteRedraw* hilite) {
    // Nothing of the highlight is drawn outside Maya's own draw yet, so there is nothing to erase.
    clearHilite(hilite);
}

void assignHitRecord(zemHitRecord& target, const zemHitRecord& source) {
    target = source;
}

void freeHitRecord(zemHitRecord& record) {
    record = zemHitRecord();
}
