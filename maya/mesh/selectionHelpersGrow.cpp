// Growing a picked selection by the special selection type: along the border, within an angle of
// the picked normals, or over the whole shell.
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MItSelectionList.h>
#include <maya/MObject.h>
#include <maya/MVectorArray.h>

#include <vector>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/componentWalker.h"
#include "mesh/selectionHelpers.h"

namespace {

int queryConstraint(const char* flag) {
    int value = 0;
    // A query that fails counts as off.
    if (!MGlobal::executeCommand(MString("polySelectConstraint -q ") + flag, value)) return 0;
    return value;
}

// growSelectionByBorderOrAngle casts this kind to MFn::Type to create the grown component, so the
// constants returned here have to equal the matching MFn values. 0 marks a component that cannot
// be grown.
int componentKind(const MObject& component) {
    if (component.hasFn(MFn::kMeshVertComponent)) return kZemVertex;
    if (component.hasFn(MFn::kMeshPolygonComponent)) return kZemFace;
    if (component.hasFn(MFn::kMeshEdgeComponent)) return kZemEdge;
    return 0;
}

// Moves the walker to `index` and leaves it there, so a caller that still needs its earlier
// position must set it again. An index the walker rejects counts as off the border.
bool onBorder(zemComponentWalker& w, int index) {
    if (!w.setComponentIndex(index)) return false;
    switch (w.kind) {
        case kZemEdge:
            return w.edgeIter->onBoundary();
        case kZemFace:
            return w.polyIter->onBoundary();
        default:
            return w.vertexIter->onBoundary();
    }
}

// The elements of `start` spread over the mesh by the selection type, start included.
MIntArray floodComponents(zemComponentWalker& w, const MIntArray& start, const MString& type) {
    // Any type other than these two, the empty string included, spreads without a filter to
    // everything connected.
    const bool border = type == "border", angle = type == "angle";
    const int count = w.componentCount();
    std::vector<char> reached(static_cast<size_t>(count > 0 ? count : 0), 0);
    auto inRange = [count](int i) { return i >= 0 && i < count; };
    MIntArray grown;
    MVectorArray directions;
    for (unsigned i = 0; i < start.length(); ++i) {
        const int e = start[i];
        if (!inRange(e)) continue;
        if (border) {
            // A picked element off the border is no seed, so a pick wholly inside the mesh gives
            // an empty result.
            if (!onBorder(w, e)) continue;
        } else if (angle && w.setComponentIndex(e)) {
            // Only the picked elements add their normals. Elements reached later are compared with
            // these, so the angle does not drift as the selection spreads over a curved surface.
            directions.append(w.getComponentNormal());
        }
        if (reached[e]) continue;
        reached[e] = 1;
        grown.append(e);
    }
    const double tolerance =
        gOptionTable[zemOptionSlot::angleTolerance].doubleValue * 3.141592653589793 / 180.0;
    unsigned passStart = 0;
    // Breadth-first: each pass expands just what the pass before added. One seed with four new
    // neighbours makes the passes [0,1) and [1,5). `reached` lets an index in once, so the loop
    // ends when a pass adds nothing.
    while (passStart < grown.length()) {
        const unsigned passEnd = grown.length();
        for (unsigned i = passStart; i < passEnd; ++i) {
            MIntArray candidates;
            w.setComponentIndex(grown[i]);
            if (angle) {
                w.getComponentsWithinAngle(candidates, directions, tolerance);
            } else {
                MIntArray neighbours;
                // The neighbours are collected in full before onBorder() is called, because that
                // call moves the walker off grown[i].
                w.getConnectedComponents(neighbours);
                for (unsigned k = 0; k < neighbours.length(); ++k)
                    if (!border || onBorder(w, neighbours[k])) candidates.append(neighbours[k]);
            }
            for (unsigned k = 0; k < candidates.length(); ++k) {
                const int c = candidates[k];
                if (!inRange(c) || reached[c]) continue;
                reached[c] = 1;
                grown.append(c);
            }
        }
        passStart = passEnd;
    }
    return grown;
}

}  // namespace

// The option wins over Maya's constraint, and border wins over shell when both are on.
MString currentSelectionConstraint() {
    if (gOptionTable[zemOptionSlot::useSpecialSelType].intValue != 0)
        return getOptionString(zemOptionSlot::specialSelType);
    if (queryConstraint("-bo") > 0) return "border";
    if (queryConstraint("-sh") > 0) return "shell";
    return "";
}

void growSelectionByBorderOrAngle(MSelectionList previous, const MSelectionList& picked,
                                  MSelectionList& result, int mergeMode) {
    const MString type = currentSelectionConstraint();
    if (picked.isEmpty()) {
        result.clear();
        return;
    }
    // With nothing left in `previous`, the XOR below yields the whole of `picked`.
    if (mergeMode == 0) previous.clear();
    MSelectionList changed(previous);
    // XOR leaves what the pick changed. With faces 1 and 2 selected, toggling 2 makes `picked` {1}
    // and the change {2}; adding 3 makes `picked` {1,2,3} and the change {3}.
    changed.merge(picked, MSelectionList::kXORWithList);

    for (MItSelectionList it(changed); !it.isDone(); it.next()) {
        MDagPath path;
        MObject component;
        if (!it.getDagPath(path, component) || component.isNull()) continue;
        const int kind = componentKind(component);
        if (kind == 0) continue;
        MIntArray start;
        MFnSingleIndexedComponent(component).getElements(start);

        MSelectionList::MergeStrategy strategy = MSelectionList::kMergeNormal;
        // A toggle removes the spread if `previous` holds the changed component and adds it
        // otherwise. The test sees `previous` as earlier items of this loop left it.
        if (mergeMode == 3 || (mergeMode == 1 && previous.hasItem(path, component)))
            strategy = MSelectionList::kRemoveFromList;

        zemComponentWalker walker(kind, path);
        const MIntArray grown = floodComponents(walker, start, type);
        if (grown.length() == 0) continue;
        MFnSingleIndexedComponent fn;
        MObject spread = fn.create(static_cast<MFn::Type>(kind));
        MIntArray elements(grown);
        fn.addElements(elements);
        previous.merge(path, spread, strategy);
    }
    // Written last, after `picked` has been read, so `result` may be the same list as `picked`.
    result = previous;
}
