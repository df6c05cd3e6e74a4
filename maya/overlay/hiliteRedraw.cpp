// The highlight singleton, its hit records, the hover step and the selection of the component remembered
// at the press.
#include "overlay/hiliteRedraw.h"

#include <windows.h>

#include <maya/MFn.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>

#include <cstring>

#include "context/transformSnapshot.h"
#include "context/zemManipContext.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/selectionHelpers.h"
#include "mesh/smoothProxy.h"
#include "mesh/symmetryRevalidate.h"
#include "mesh/symmetrySelection.h"
#include "mesh/topoSymmetry.h"
#include "mesh/trackedView.h"
#include "overlay/viewServices.h"

namespace {

// A hit on a smooth preview without face ranges cannot be mapped back to the mesh's own components.
bool namesComponent(const zemHitRecord& record) {
    // A hit on the mesh itself carries a null proxy, so `valid` alone decides there. The pointer
    // test has to come before `faceRanges` is read.
    return record.valid && !(record.smoothProxy && record.smoothProxy->faceRanges.empty());
}

bool mouseButtonHeld() {
    // Bit 0x8000 is the state at the moment of the call, not that of the last processed message,
    // so a button counts as held even while its press event is still queued.
    for (int key : {VK_LBUTTON, VK_MBUTTON, VK_RBUTTON})
        if (GetAsyncKeyState(key) & 0x8000) return true;
    return false;
}

}  // namespace

hiliteRedraw* getHiliteRedraw() {
    static hiliteRedraw* hilite = new hiliteRedraw;
    return hilite;
}

bool hasHilite() {
    return namesComponent(getHiliteRedraw()->current);
}

bool hasHilite(const hiliteRedraw*) {
    return hasHilite();
}

bool rememberHilite(int mode) {
    hiliteRedraw* hilite = getHiliteRedraw();
    // Dropped before the test below, so that a press over nothing cannot leave an earlier press's
    // component for selectPressedHilite to select.
    hilite->pressed.valid = false;
    if (!hasHilite()) return false;
    hilite->pressMode = mode;
    assignHitRecord(hilite->pressed, hilite->current);
    return true;
}

bool rememberHilite(hiliteRedraw*, int mode) {
    return rememberHilite(mode);
}

// Two invalid records with equal kind and index also compare as the same, so a caller that means a
// real component must test `valid` itself. Only the transforms are compared, not the shapes below
// them.
bool sameHitComponent(const zemHitRecord& a, const zemHitRecord& b) {
    if (a.valid != b.valid || a.kind != b.kind || a.index != b.index) return false;
    // Two paths that name no node compare as the same object.
    MStatus statusA, statusB;
    const MObject transformA = a.meshPath.transform(&statusA), transformB = b.meshPath.transform(&statusB);
    if (!statusA || !statusB) return !statusA && !statusB;
    return transformA == transformB;
}

// Ask only while hasHilite() is true: the record's `valid` flag is not looked at here.
int hiliteToggleMode() {
    const zemHitRecord& current = getHiliteRedraw()->current;
    return toggleModeForComponent(current.meshPath, current.kind, current.index);
}

// The order of the tests matters. The radius drag comes first, because with a button down the
// second test would drop the component whose falloff is being drawn. Only when neither applies is
// the cursor position picked again.
bool updateHoverHilite(short x, short y, bool duringDrag, const char* pickMode) {
    hiliteRedraw* hilite = getHiliteRedraw();
    zemManipContext* context = currentManipContext;
    if (context && context->gesture.runs(kDragSoftRadius) && hilite->current.valid) {
        // The falloff drawn around the pre-selected component follows the radius; it stays picked.
        redrawOverlay(hilite, true, false);
        return hasHilite();
    }
    if (!duringDrag && mouseButtonHeld()) {
        hilite->current.valid = false;
        const MString mode = getOptionString(zemOptionSlot::manipType);
        if (context && !gPluginGlobals.radiusDragKeyHeld && mode != "weld" && mode != "quadraw" &&
            mode != "pivot" && !hilite->painting)
            context->updateCursor();
        return hasHilite();
    }
    settleSymmetryMap();
    // A copy, not a reference: the pick rewrites `current` in place, and the old component is
    // needed for the comparison after it.
    const zemHitRecord before = hilite->current;
    pickHiliteComponent(x, y, false, pickMode);
    hilite->current.unchanged = hilite->current.valid && sameHitComponent(before, hilite->current);

    // A null `pickMode` leaves both flags false and ends in the ordinary restore and draw.
    const bool noFaceHilite = pickMode && std::strcmp(pickMode, "noFaceHilite") == 0;
    const bool deleteFace = pickMode && std::strcmp(pickMode, "deleteFace") == 0;
    if (noFaceHilite && hilite->current.kind == MFn::kMeshPolygonComponent)
        redrawOverlay(nullptr, true, false);  // the saved image alone: the face is not shown
    else if (deleteFace)
        redrawOverlay(hilite, false, true);  // over what the stroke has drawn so far
    else
        redrawOverlay(hilite, true, false);
    return hasHilite();
}

bool updateHoverHilite(hiliteRedraw*, short x, short y, bool duringDrag, const char* pickMode) {
    return updateHoverHilite(x, y, duringDrag, pickMode);
}

// `duringDrag` is fixed at false here, so a held mouse button drops the pre-selection for callers
// of this form.
bool updateHoverHilite(hiliteRedraw*, short x, short y, const char* pickMode, const MDagPath*) {
    return updateHoverHilite(x, y, false, pickMode);
}

void addHiliteToSelection(MSelectionList& list) {
    if (!hasHilite()) return;
    const zemHitRecord& hit = getHiliteRedraw()->current;
    MFnSingleIndexedComponent fn;
    // The record's kind is already the numeric MFn component type, so a cast is enough.
    MObject component = fn.create(static_cast<MFn::Type>(hit.kind));
    fn.addElement(hit.index);
    // With false the component is appended as an entry of its own, not merged into one the list
    // already has for the same mesh.
    list.add(hit.meshPath, component, false);
}

void addHiliteToSelection(hiliteRedraw*, MSelectionList& list) {
    addHiliteToSelection(list);
}

void selectPressedHilite() {
    hiliteRedraw* hilite = getHiliteRedraw();
    // The selection changes what the view shows: the next overlay frame reads the view again.
    redrawManager().savedImageDC = nullptr;
    // Null without an active context. The pressed record is still used up below, but no selection
    // is committed.
    zemTransformSnapshot* snapshot = currentManipContext ? currentManipContext->snapshot : nullptr;
    zemHitRecord& pressed = hilite->pressed;
    if (pressed.valid) {
        // Used up by this release: a second call without a new press takes the deselect branch.
        // Only the flag is cleared, so kind, path and index can still be read below.
        pressed.valid = false;
        MStatus status;
        MFnSingleIndexedComponent fn;
        MObject component = fn.create(static_cast<MFn::Type>(pressed.kind), &status);
        if (status && !component.isNull() && snapshot) {
            fn.addElement(pressed.index);
            MSelectionList picked;
            picked.add(pressed.meshPath, component);
            // Mirrored while the list holds just the pick, so the selection merged in later gains
            // no mirrored components of its own.
            addMirroredComponents(picked);
            const int mode = hilite->pressMode;
            if (currentSelectionConstraint().length() != 0) {
                MSelectionList previous, merged;
                MGlobal::getActiveSelectionList(previous);
                merged = previous;
                if (mode == 0) {
                    // A replace grows from nothing: what was selected before plays no part.
                    previous.clear();
                    merged = picked;
                } else {
                    // With faces 3 and 5 selected and 5 and 6 picked, toggle (1) gives 3 and 6,
                    // remove (3) gives 3, and add (2) gives 3, 5 and 6.
                    merged.merge(picked, mode == 1   ? MSelectionList::kXORWithList
                                         : mode == 3 ? MSelectionList::kRemoveFromList
                                                     : MSelectionList::kMergeNormal);
                }
                MSelectionList grown;
                // The growth gets the selection from before the click as well as the merged one,
                // which is why `previous` is kept apart from `merged`.
                growSelectionByBorderOrAngle(previous, merged, grown, mode);
                snapshot->commitSelection(grown, true);
            } else {
                // The click selection mirrors what it selects itself.
                snapshot->clickSelectComponent(pressed.meshPath, pressed.kind, pressed.index, mode);
            }
        }
    } else if (snapshot) {
        snapshot->commitSelection(MSelectionList(), true);  // a click on nothing deselects everything
    }
    forceRefreshViews();
}

void selectPressedHilite(hiliteRedraw*) {
    selectPressedHilite();
}

void clearHilite() {
    // The pressed record is left alone, so clearing the hover between press and release does not
    // cancel the click.
    getHiliteRedraw()->current.valid = false;
}

void clearHilite(hiliteRedraw*) {
    clearHilite();
}

void clearHiliteAndRedraw() {
    clearHilite();
    // The singleton is passed although it has nothing to draw: redrawOverlay turns to the front
    // buffer during a paint stroke only when it is given an overlay.
    redrawOverlay(getHiliteRedraw(), true, false);
}

void clearHiliteAndRedraw(hiliteRedraw*) {
    clearHiliteAndRedraw();
}

void assignHitRecord(zemHitRecord& target, const zemHitRecord& source) {
    target = source;
}

void freeHitRecord(zemHitRecord& record) {
    // Only the pointer to the proxy is let go; the proxy itself is not deleted.
    record = zemHitRecord();
}

bool pickHiliteComponent(hiliteRedraw*, short x, short y, const char* pickMode, const MDagPath*) {
    return pickHiliteComponent(x, y, false, pickMode);
}
