// Mirroring selections: adding mirrors to a list, the symmetric marquee merge and its helpers, and the
// mirror of a highlighted component.
#include "mesh/symmetrySelection.h"

#include <maya/MFn.h>
#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>

#include <vector>

#include "mesh/symmetryQueries.h"
#include "mesh/topoSymmetry.h"

namespace {

// Path and component are held by value, so an item stays usable while addMirroredComponents merges
// into the list it was read from.
struct Item {
    MDagPath path;
    MObject component;
};

// The items of one component type on the symmetry mesh, read before the list changes under them.
std::vector<Item> symItemsOfType(const MSelectionList& list, int componentType) {
    std::vector<Item> items;
    for (unsigned int i = 0; i < list.length(); ++i) {
        Item item;
        if (!list.getDagPath(i, item.path, item.component)) continue;
        // A whole object in the list has a null component and is passed over, so selecting the
        // mesh itself brings no component mirrors.
        if (item.component.isNull() || item.component.apiType() != componentType) continue;
        if (!isSymmetryObject(item.path)) continue;
        items.push_back(item);
    }
    return items;
}

// Returns the counterpart or -1, and on the way moves the shared topoSymmetry.activeSide to the
// element's side. An edge or face whose side is 0 or -1 leaves activeSide as it was, so the value
// left behind depends on the order of calls.
int mirrorOf(int componentType, int element, const MDagPath& path) {
    const zemTopoSymmetry& s = topoSymmetry;
    switch (componentType) {
        case MFn::kMeshVertComponent:
            if (element < 0 || static_cast<size_t>(element) >= s.vertexSides.size()) return -1;
            setActiveSide(element);
            return symVertexCounterpart(element);
        case MFn::kMeshEdgeComponent: {
            if (element < 0 || static_cast<size_t>(element) >= s.edgeSides.size()) return -1;
            const int side = s.edgeSides[element];
            if (side == 1 || side == 2) topoSymmetry.activeSide = side;
            return symEdgeCounterpart(element);
        }
        default: {
            if (element < 0) return -1;
            // A face beyond the side table is not refused here, unlike a vertex or an edge:
            // activeSide stays as it is and the polygon count below decides whether the face
            // exists.
            if (static_cast<size_t>(element) < s.faceSides.size()) {
                const int side = s.faceSides[element];
                if (side == 1 || side == 2) topoSymmetry.activeSide = side;
            }
            MFnMesh mesh(path);
            if (element >= mesh.numPolygons()) return -1;
            // The map holds counterparts for vertices and edges but none for faces, so a face's
            // mirror is looked up through its vertices.
            MIntArray vertices;
            mesh.getPolygonVertices(element, vertices);
            return symFaceFromVertices(vertices);
        }
    }
}

}  // namespace

// With vertex 4 paired with 9, an item holding 4 yields a component of 4 and 9, which is merged
// into the list. An element without a mirror goes in alone.
void addMirroredComponents(MSelectionList& list) {
    if (!symmetryActive()) return;
    for (int type : {MFn::kMeshVertComponent, MFn::kMeshEdgeComponent, MFn::kMeshPolygonComponent}) {
        for (const Item& item : symItemsOfType(list, type)) {
            MFnSingleIndexedComponent fn(item.component);
            MIntArray elements;
            fn.getElements(elements);
            MFnSingleIndexedComponent mirrors;
            MObject mirrorComponent = mirrors.create(static_cast<MFn::Type>(type));
            for (unsigned int i = 0; i < elements.length(); ++i) {
                mirrors.addElement(elements[i]);
                const int mirror = mirrorOf(type, elements[i], item.path);
                if (mirror >= 0) mirrors.addElement(mirror);
            }
            list.add(item.path, mirrorComponent, true);
        }
    }
}

// Gathers the matches into one component and drops their paths; splitComponentsByMembership puts
// the elements back on symMeshPath. Without a match the result is an empty component, not a null
// one, and the split then adds nothing.
void collectSymComponents(const MSelectionList& list, int componentType, MObject& component) {
    MFnSingleIndexedComponent out;
    component = out.create(static_cast<MFn::Type>(componentType));
    for (const Item& item : symItemsOfType(list, componentType)) {
        MFnSingleIndexedComponent fn(item.component);
        MIntArray elements;
        fn.getElements(elements);
        out.addElements(elements);
    }
}

void splitComponentsByMembership(const MObject& component, const MSelectionList& reference,
                                 MSelectionList& outside, MSelectionList& inside) {
    MFnSingleIndexedComponent fn(component);
    MIntArray elements;
    fn.getElements(elements);
    const MDagPath& mesh = topoSymmetry.symMeshPath;
    // Elements are tested singly so that a component partly in reference gets divided: given 3 and
    // 7 with 3 in reference, 3 goes inside and 7 outside. The fresh component per turn keeps
    // earlier elements out of the test.
    for (unsigned int i = 0; i < elements.length(); ++i) {
        MFnSingleIndexedComponent single;
        MObject one = single.create(component.apiType());
        single.addElement(elements[i]);
        if (reference.hasItem(mesh, one))
            inside.add(mesh, one, true);
        else
            outside.add(mesh, one, true);
    }
}

void mergeSelectionSymmetric(const MSelectionList& before, MSelectionList& after, int adjustment) {
    if (!symmetryActive()) return;
    if (adjustment == 0) {
        addMirroredComponents(after);
    } else if (adjustment == 1) {
        // The exclusive-or recovers what the user toggled. With pairs 1-11 and 5-15, before {1,
        // 11} and after {11, 5} give picked {1, 5}; 5 becomes added {5, 15}, 1 becomes removed {1,
        // 11}, and after ends as {5, 15}.
        MSelectionList picked(before);
        picked.merge(after, MSelectionList::kXORWithList);
        MSelectionList added, removed;
        for (int type : {MFn::kMeshVertComponent, MFn::kMeshEdgeComponent, MFn::kMeshPolygonComponent}) {
            MObject component;
            collectSymComponents(picked, type, component);
            splitComponentsByMembership(component, before, added, removed);
        }
        addMirroredComponents(added);
        addMirroredComponents(removed);
        // Removal comes before addition, so a component that lands in both lists through its
        // mirror ends up selected.
        after.merge(removed, MSelectionList::kRemoveFromList);
        after.merge(added, MSelectionList::kMergeNormal);
    } else if (adjustment == 2 || adjustment == 3) {
        // The change is mirrored and replayed on before. Removing 1 from {1, 11} gives changed
        // {1}, mirrored to {1, 11}, which leaves nothing. Adding something already selected
        // changes nothing, so it gains no mirror either.
        MSelectionList changed(before);
        changed.merge(after, MSelectionList::kXORWithList);
        addMirroredComponents(changed);
        after = before;
        after.merge(changed,
                    adjustment == 2 ? MSelectionList::kMergeNormal : MSelectionList::kRemoveFromList);
    } else {
        return;
    }
    MGlobal::setActiveSelectionList(after, MGlobal::kReplaceList);
}

// mirrorIndex is written on success and left untouched on every false return.
bool mirrorHitIndex(const MDagPath& path, int kind, int index, const MIntArray& polygonVertices,
                    int& mirrorIndex) {
    if (!symmetryActive()) return false;
    MDagPath shape(path);
    shape.extendToShape();
    if (!isSymmetryObject(path) && !(shape == topoSymmetry.symMeshPath)) return false;
    int mirror = -1;
    switch (kind) {
        case MFn::kMeshEdgeComponent:
            mirror = symEdgeCounterpart(index);
            // A component on the seam is its own mirror, so there is no second one to highlight.
            if (mirror == index) return false;
            break;
        case MFn::kMeshVertComponent:
            mirror = symVertexCounterpart(index);
            if (mirror == index) return false;
            break;
        case MFn::kMeshPolygonComponent:
            mirror = symFaceFromVertices(polygonVertices);
            break;
        default:
            return false;
    }
    if (mirror < 0) return false;
    mirrorIndex = mirror;
    return true;
}
