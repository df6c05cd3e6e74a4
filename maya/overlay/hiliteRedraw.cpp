// The highlight singleton, the nearest-component pick in the tracked view and the selection of the
// component remembered at the press.
#include "overlay/hiliteRedraw.h"

#include <maya/MFn.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MItDag.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MSelectionList.h>

#include <cfloat>

#include "context/transformSnapshot.h"
#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/selectionHelpers.h"
#include "mesh/trackedView.h"
#include "overlay/viewServices.h"

namespace {

int pickKind() {
    const MString type = getOptionString(zemOptionSlot::selType);
    if (type == "edge") return MFn::kMeshEdgeComponent;
    if (type == "face") return MFn::kMeshPolygonComponent;
    return MFn::kMeshVertComponent;
}

struct NearestPick {
    NearestPick(short atX, short atY) : x(atX), y(atY) {}
    short x, y;
    double best = DBL_MAX;
    zemHitRecord hit;

    void offer(M3dView& view, const MDagPath& mesh, int kind, int index, const MPoint& p) {
        short sx = 0, sy = 0;
        MStatus status;
        view.worldToView(p, sx, sy, &status);
        if (!status) return;
        const double dx = sx - x, dy = sy - y, d = dx * dx + dy * dy;
        if (d >= best) return;
        best = d;
        hit.valid = true;
        hit.componentKind = kind;
        hit.meshPath = mesh;
        hit.componentIndex = index;
    }
};

void offerMesh(NearestPick& pick, M3dView& view, const MDagPath& mesh, int kind) {
    if (kind == MFn::kMeshEdgeComponent) {
        for (MItMeshEdge it(mesh); !it.isDone(); it.next())
            pick.offer(view, mesh, kind, it.index(), it.center(MSpace::kWorld));
    } else if (kind == MFn::kMeshPolygonComponent) {
        for (MItMeshPolygon it(mesh); !it.isDone(); it.next())
            pick.offer(view, mesh, kind, it.index(), it.center(MSpace::kWorld));
    } else {
        for (MItMeshVertex it(mesh); !it.isDone(); it.next())
            pick.offer(view, mesh, kind, it.index(), it.position(MSpace::kWorld));
    }
}

}  // namespace

hiliteRedraw* getHiliteRedraw() {
    static hiliteRedraw* hilite = new hiliteRedraw;
    return hilite;
}

bool hasHilite(const hiliteRedraw* hilite) {
    return hilite && hilite->current.valid;
}

bool rememberHilite(hiliteRedraw* hilite, int mode) {
    if (!hasHilite(hilite)) return false;
    assignHitRecord(hilite->pressed, hilite->current);
    hilite->pressMode = mode;
    return true;
}

bool pickHiliteComponent(hiliteRedraw* hilite, short x, short y, const char* /*pickMode*/,
                         const MDagPath* restrictTo) {
    hilite->current.valid = false;
    vlRedrawManager& manager = redrawManager();
    if (!manager.viewTracked) return false;
    NearestPick pick(x, y);
    const int kind = pickKind();
    if (restrictTo) {
        offerMesh(pick, manager.trackedView, *restrictTo, kind);
    } else {
        for (MItDag it(MItDag::kDepthFirst, MFn::kMesh); !it.isDone(); it.next()) {
            MDagPath mesh;
            if (it.getPath(mesh)) offerMesh(pick, manager.trackedView, mesh, kind);
        }
    }
    assignHitRecord(hilite->current, pick.hit);
    return hilite->current.valid;
}

void updateHoverHilite(hiliteRedraw* hilite, short x, short y, const char* pickMode, const MDagPath* restrictTo) {
    pickHiliteComponent(hilite, x, y, pickMode, restrictTo);
}

void addHiliteToSelection(hiliteRedraw* hilite, MSelectionList& list) {
    if (!hasHilite(hilite)) return;
    const zemHitRecord& hit = hilite->current;
    MFnSingleIndexedComponent fn;
    MObject component = fn.create(static_cast<MFn::Type>(hit.componentKind));
    fn.addElement(hit.componentIndex);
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
            MObject component = fn.create(static_cast<MFn::Type>(pressed.componentKind));
            fn.addElement(pressed.componentIndex);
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
            snapshot->clickSelectComponent(pressed.meshPath, pressed.componentKind, pressed.componentIndex,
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
