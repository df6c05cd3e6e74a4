#include "bridgeSelection.h"

#include <maya/MFn.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MIntArray.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItSelectionList.h>
#include <maya/MObject.h>

#include <vector>

#include "mesh/componentWalker.h"

namespace {

bool listHolds(const MSelectionList& list, int kind) {
    MItSelectionList it(list, static_cast<MFn::Type>(kind));
    return !it.isDone();
}

// Edges only: a selected edge must lie on the border, and none of its faces may hold a second one.
bool edgeFitsBridge(int edge, const std::map<int, bool>& selected, MItMeshEdge& edgeIter,
                    MItMeshPolygon& polyIter) {
    int previous = 0;
    if (!edgeIter.setIndex(edge, previous)) return false;
    if (!edgeIter.onBoundary()) return false;
    MIntArray faces, faceEdges;
    edgeIter.getConnectedFaces(faces);
    for (unsigned f = 0; f < faces.length(); ++f) {
        if (!polyIter.setIndex(faces[f], previous)) return false;
        polyIter.getEdges(faceEdges);
        for (unsigned e = 0; e < faceEdges.length(); ++e)
            if (faceEdges[e] != edge && selected.count(faceEdges[e])) return false;
    }
    return true;
}

}  // namespace

void collectComponentIds(const MDagPath& mesh, const MSelectionList& list, int kind, std::map<int, bool>& selected) {
    MIntArray elements;
    for (MItSelectionList it(list, static_cast<MFn::Type>(kind)); !it.isDone(); it.next()) {
        MDagPath path;
        MObject component;
        if (!it.getDagPath(path, component) || !(path == mesh) || component.isNull()) continue;
        MFnSingleIndexedComponent fn(component);
        if (!fn.getElements(elements)) continue;
        for (unsigned i = 0; i < elements.length(); ++i) selected[elements[i]] = true;
    }
}

bool countBridgeLoops(const MSelectionList& list, const MDagPath& mesh, int kind) {
    zemComponentWalker walker(kind, mesh);  // freed on every way out
    std::map<int, bool> selected;
    collectComponentIds(mesh, list, kind, selected);
    std::map<int, bool> pending = selected;
    std::map<int, int> groupOf;
    int groups = 0;

    MDagPath meshPath = mesh;
    MItMeshEdge edgeIter(meshPath);
    MItMeshPolygon polyIter(meshPath);
    std::vector<int> queue;  // first in, first out: `head` is its first element
    MIntArray neighbours;
    for (auto& [start, flag] : pending) {
        if (!flag) continue;
        flag = false;
        groupOf[start] = groups++;
        if (groups > 2) return false;
        queue.assign(1, start);
        for (size_t head = 0; head < queue.size(); ++head) {
            const int m = queue[head];
            const int group = groupOf[m];
            if (!walker.setComponentIndex(m)) return false;
            walker.getConnectedComponents(neighbours);
            if (kind == kZemEdge && !edgeFitsBridge(m, selected, edgeIter, polyIter)) return false;
            for (unsigned i = 0; i < neighbours.length(); ++i) {
                const int n = neighbours[i];
                if (groupOf.count(n) || !selected.count(n)) continue;
                groupOf[n] = group;
                pending[n] = false;
                queue.push_back(n);
            }
        }
    }
    if (groups != 2) return false;

    int count[2] = {0, 0}, vertices[2] = {0, 0};
    MIntArray corners;
    for (const auto& [component, group] : groupOf) {
        if (!walker.setComponentIndex(component)) return false;
        walker.componentVertices(corners, false);
        ++count[group];
        vertices[group] += static_cast<int>(corners.length());
    }
    return count[0] == count[1] && vertices[0] == vertices[1];
}

bool checkBridgeSelection(const MSelectionList& list) {
    const unsigned items = list.length();
    if (items == 0) return false;
    MDagPath mesh;
    if (!list.getDagPath(0, mesh)) return false;
    for (unsigned i = 1; i < items; ++i) {
        MDagPath path;
        if (!list.getDagPath(i, path) || !(path == mesh)) return false;
    }
    const bool vertices = listHolds(list, kZemVertex), edges = listHolds(list, kZemEdge),
               faces = listHolds(list, kZemFace);
    if (faces && !vertices && !edges) return countBridgeLoops(list, mesh, kZemFace);
    if (edges && !vertices && !faces) return countBridgeLoops(list, mesh, kZemEdge);
    return false;
}
