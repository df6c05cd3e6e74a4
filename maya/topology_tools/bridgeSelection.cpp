#include "bridgeSelection.h"

#include <maya/MFn.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MIntArray.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItSelectionList.h>
#include <maya/MObject.h>

#include <string>
#include <vector>

#include "mesh/componentWalker.h"

namespace {

bool listHolds(const MSelectionList& list, int kind) {
    MItSelectionList it(list, static_cast<MFn::Type>(kind));
    return !it.isDone();
}

// As Maya names a selected component: by the mesh's transform.
std::string componentName(const MDagPath& mesh, const char* kind, int index) {
    MDagPath shown = mesh;
    if (shown.apiType() == MFn::kMesh) shown.pop();
    return std::string(shown.partialPathName().asChar()) + "." + kind + "[" + std::to_string(index) + "]";
}

// Edges only: a selected edge must lie on the border, and none of its faces may hold a second one.
// Answers why not, or "".
std::string edgeBridgeProblem(const MDagPath& mesh, int edge, const std::map<int, bool>& selected,
                              MItMeshEdge& edgeIter, MItMeshPolygon& polyIter) {
    int previous = 0;
    if (!edgeIter.setIndex(edge, previous)) return "ZEM: Bridge cannot read the selected edges.";
    MIntArray faces, faceEdges;
    edgeIter.getConnectedFaces(faces);
    for (unsigned f = 0; f < faces.length(); ++f) {
        if (!polyIter.setIndex(faces[f], previous)) return "ZEM: Bridge cannot read the selected edges.";
        polyIter.getEdges(faceEdges);
        for (unsigned e = 0; e < faceEdges.length(); ++e)
            if (faceEdges[e] != edge && selected.count(faceEdges[e]))
                return "ZEM: Bridge cannot join two edges of one face: " + componentName(mesh, "e", edge) +
                       " and " + componentName(mesh, "e", faceEdges[e]) + " both lie on " +
                       componentName(mesh, "f", faces[f]) + ".";
    }
    return std::string();
}

std::string plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The grouping and comparison, with the reason a selection fails ("" when it passes).
std::string bridgeLoopsProblem(const MSelectionList& list, const MDagPath& mesh, int kind) {
    zemComponentWalker walker(kind, mesh);  // freed on every way out
    std::map<int, bool> selected;
    collectComponentIds(mesh, list, kind, selected);
    std::map<int, bool> pending = selected;
    std::map<int, int> groupOf;
    int groups = 0;
    const char* const what = kind == kZemFace ? "face regions" : "border groups";

    MDagPath meshPath = mesh;
    MItMeshEdge edgeIter(meshPath);
    MItMeshPolygon polyIter(meshPath);
    // An edge off the border is the first thing to name: it is usually also why faces hold two edges.
    if (kind == kZemEdge) {
        for (const auto& entry : selected) {
            int previous = 0;
            if (edgeIter.setIndex(entry.first, previous) && !edgeIter.onBoundary())
                return "ZEM: Bridge joins open borders: " + componentName(mesh, "e", entry.first) +
                       " is not on one.";
        }
    }
    std::vector<int> queue;  // first in, first out: `head` is its first element
    MIntArray neighbours;
    for (auto& [start, flag] : pending) {
        if (!flag) continue;
        flag = false;
        groupOf[start] = groups++;
        if (groups > 2) return std::string("ZEM: Bridge joins two ") + what + ": the selection makes more than two.";
        queue.assign(1, start);
        for (size_t head = 0; head < queue.size(); ++head) {
            const int m = queue[head];
            const int group = groupOf[m];
            if (!walker.setComponentIndex(m)) return "ZEM: Bridge cannot read the selected components.";
            walker.getConnectedComponents(neighbours);
            if (kind == kZemEdge) {
                const std::string problem = edgeBridgeProblem(mesh, m, selected, edgeIter, polyIter);
                if (!problem.empty()) return problem;
            }
            for (unsigned i = 0; i < neighbours.length(); ++i) {
                const int n = neighbours[i];
                if (groupOf.count(n) || !selected.count(n)) continue;
                groupOf[n] = group;
                pending[n] = false;
                queue.push_back(n);
            }
        }
    }
    if (groups != 2)
        return std::string("ZEM: Bridge joins two ") + what + ": the selection makes " + std::to_string(groups) + ".";

    int count[2] = {0, 0}, vertices[2] = {0, 0};
    MIntArray corners;
    for (const auto& [component, group] : groupOf) {
        if (!walker.setComponentIndex(component)) return "ZEM: Bridge cannot read the selected components.";
        walker.componentVertices(corners, false);
        ++count[group];
        vertices[group] += static_cast<int>(corners.length());
    }
    if (count[0] != count[1] || vertices[0] != vertices[1]) {
        const char* one = kind == kZemFace ? "face" : "edge";
        const char* many = kind == kZemFace ? "faces" : "edges";
        std::string sizes = plural(count[0], one, many) + " against " + plural(count[1], one, many);
        if (count[0] == count[1])
            sizes += " with " + plural(vertices[0], "corner", "corners") + " against " + std::to_string(vertices[1]);
        return std::string("ZEM: Bridge joins ") + what + " of the same size: " + sizes + ".";
    }
    return std::string();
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
    return bridgeLoopsProblem(list, mesh, kind).empty();
}

MString bridgeSelectionProblem(const MSelectionList& list) {
    const char* const kinds = "ZEM: Bridge joins two groups of border edges or two regions of faces";
    const unsigned items = list.length();
    if (items == 0) return MString(kinds) + ": nothing is selected.";
    MDagPath mesh;
    if (!list.getDagPath(0, mesh)) return MString(kinds) + " of one mesh.";
    for (unsigned i = 1; i < items; ++i) {
        MDagPath path;
        if (!list.getDagPath(i, path) || !(path == mesh)) return MString(kinds) + " of one mesh.";
    }
    const bool vertices = listHolds(list, kZemVertex), edges = listHolds(list, kZemEdge),
               faces = listHolds(list, kZemFace);
    if (faces && !vertices && !edges) return bridgeLoopsProblem(list, mesh, kZemFace).c_str();
    if (edges && !vertices && !faces) return bridgeLoopsProblem(list, mesh, kZemEdge).c_str();
    if (vertices) return MString(kinds) + ", not vertices.";
    if (edges && faces) return MString(kinds) + ", not both at once.";
    return MString(kinds) + ", not whole objects.";
}

bool checkBridgeSelection(const MSelectionList& list) {
    return bridgeSelectionProblem(list).length() == 0;
}
