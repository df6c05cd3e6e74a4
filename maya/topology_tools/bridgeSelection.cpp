#include "bridgeSelection.h"

#include <maya/MFn.h>
#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MIntArray.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItSelectionList.h>
#include <maya/MObject.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mesh/componentWalker.h"
#include "mesh/symmetryQueries.h"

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

// Groups the selected components into connected groups (edges: border edges, no two on one face), at
// most `most` of them. Answers why it cannot ("" when it can); `what` names the groups in the message
// and `source` the components counted.
std::string groupComponents(const MDagPath& mesh, int kind, const std::map<int, bool>& selected, int most,
                            const char* source, std::vector<std::vector<int>>& groups) {
    groups.clear();
    zemComponentWalker walker(kind, mesh);  // freed on every way out
    std::map<int, bool> pending = selected;
    std::map<int, int> groupOf;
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
        groupOf[start] = static_cast<int>(groups.size());
        groups.emplace_back();
        if (static_cast<int>(groups.size()) > most)
            return std::string("ZEM: Bridge joins two ") + what + ": " + source + " more than " +
                   (most == 2 ? "two." : "four.");
        queue.assign(1, start);
        for (size_t head = 0; head < queue.size(); ++head) {
            const int m = queue[head];
            const int group = groupOf[m];
            groups[group].push_back(m);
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
    return std::string();
}

// Why two groups cannot be joined by their sizes ("" when they can): the same number of components and
// of component corners.
std::string sizeProblem(const MDagPath& mesh, int kind, const std::vector<int>& a, const std::vector<int>& b) {
    zemComponentWalker walker(kind, mesh);
    int count[2] = {static_cast<int>(a.size()), static_cast<int>(b.size())}, vertices[2] = {0, 0};
    MIntArray corners;
    for (int g = 0; g < 2; ++g)
        for (int component : g == 0 ? a : b) {
            if (!walker.setComponentIndex(component)) return "ZEM: Bridge cannot read the selected components.";
            walker.componentVertices(corners, false);
            vertices[g] += static_cast<int>(corners.length());
        }
    if (count[0] != count[1] || vertices[0] != vertices[1]) {
        const char* what = kind == kZemFace ? "face regions" : "border groups";
        const char* one = kind == kZemFace ? "face" : "edge";
        const char* many = kind == kZemFace ? "faces" : "edges";
        std::string sizes = plural(count[0], one, many) + " against " + plural(count[1], one, many);
        if (count[0] == count[1])
            sizes += " with " + plural(vertices[0], "corner", "corners") + " against " + std::to_string(vertices[1]);
        return std::string("ZEM: Bridge joins ") + what + " of the same size: " + sizes + ".";
    }
    return std::string();
}

// The grouping and comparison, with the reason a selection fails ("" when it passes).
std::string bridgeLoopsProblem(const MSelectionList& list, const MDagPath& mesh, int kind) {
    std::map<int, bool> selected;
    collectComponentIds(mesh, list, kind, selected);
    std::vector<std::vector<int>> groups;
    const std::string problem = groupComponents(mesh, kind, selected, 2, "the selection makes", groups);
    if (!problem.empty()) return problem;
    if (groups.size() != 2)
        return std::string("ZEM: Bridge joins two ") + (kind == kZemFace ? "face regions" : "border groups") +
               ": the selection makes " + std::to_string(groups.size()) + ".";
    return sizeProblem(mesh, kind, groups[0], groups[1]);
}

// The mirror image of a component on the symmetry mesh, -1 for none.
int mirrorComponent(const MDagPath& mesh, int kind, int component) {
    if (kind == kZemEdge) return symEdgeCounterpart(component);
    MFnMesh fn(mesh);
    if (component < 0 || component >= fn.numPolygons()) return -1;
    MIntArray vertices;
    fn.getPolygonVertices(component, vertices);
    return symFaceFromVertices(vertices);
}

// The side of the seam a group lies on (1 or 2; seam components count with either), 0 when it lies on
// both or on the seam only.
int groupSide(int kind, const std::vector<int>& group) {
    int side = 0;
    for (int component : group) {
        const int own = kind == kZemEdge ? symEdgeSide(component) : symFaceSide(component);
        if (own != 1 && own != 2) continue;
        if (side != 0 && own != side) return 0;
        side = own;
    }
    return side;
}

// On the symmetry mesh the selection and its mirror image are bridged pair by pair, so that the mesh
// stays mirrored: two groups are one bridge (each other's mirror images, or each its own); four are two
// bridges, a pair and its mirror image. Among the ways to pair four groups so that the pairs mirror each
// other, the selection's own two groups make the pair when it holds just two; a selection that holds
// its mirror image already is paired side by side. Anything else cannot be told apart.
std::string mirroredBridgeProblem(const MSelectionList& list, const MDagPath& mesh, int kind,
                                  std::vector<std::vector<int>>* pairs) {
    std::map<int, bool> selected, whole;
    collectComponentIds(mesh, list, kind, selected);
    const char* const what = kind == kZemFace ? "face regions" : "border groups";
    for (const auto& entry : selected) {
        const int mirror = mirrorComponent(mesh, kind, entry.first);
        if (mirror < 0)
            return "ZEM: Bridge keeps the mesh mirrored, but " +
                   componentName(mesh, kind == kZemFace ? "f" : "e", entry.first) +
                   " has no mirror image across the symmetry seam.";
        whole[entry.first] = true;
        whole[mirror] = true;
    }
    std::vector<std::vector<int>> groups;
    std::string problem =
        groupComponents(mesh, kind, whole, 4, "with symmetry on, the selection and its mirror image make", groups);
    if (!problem.empty()) return problem;
    const int count = static_cast<int>(groups.size());
    if (count != 2 && count != 4)
        return std::string("ZEM: Bridge joins two ") + what +
               ": with symmetry on, the selection and its mirror image make " + std::to_string(count) + ".";
    if (count == 2) {
        problem = sizeProblem(mesh, kind, groups[0], groups[1]);
        if (problem.empty() && pairs) {
            *pairs = {groups[0]};
            pairs->front().insert(pairs->front().end(), groups[1].begin(), groups[1].end());
        }
        return problem;
    }

    std::map<int, int> groupOf;
    for (int g = 0; g < count; ++g)
        for (int component : groups[g]) groupOf[component] = g;
    int mirrorGroup[4];
    for (int g = 0; g < count; ++g) mirrorGroup[g] = groupOf[mirrorComponent(mesh, kind, groups[g].front())];
    std::vector<int> touched;  // the groups the selection itself reaches
    for (const auto& entry : selected)
        if (std::find(touched.begin(), touched.end(), groupOf[entry.first]) == touched.end())
            touched.push_back(groupOf[entry.first]);
    const bool ownPair = touched.size() == 2 && selected.size() < whole.size();

    // The three ways to pair four groups (0 with 1, 2 or 3, the other two together) that leave the mesh
    // mirrored: the pairs mirror each other, or each itself; and whose pairs join groups alike in size.
    using Pair = std::pair<int, int>;
    const auto sorted = [](Pair p) { return Pair(std::min(p.first, p.second), std::max(p.first, p.second)); };
    std::vector<std::pair<Pair, Pair>> fitting;
    std::string sizes;
    for (int partner = 1; partner < 4; ++partner) {
        int rest[2], r = 0;
        for (int g = 1; g < 4; ++g)
            if (g != partner) rest[r++] = g;
        const Pair first(0, partner), second(rest[0], rest[1]);
        const Pair image = sorted(Pair(mirrorGroup[first.first], mirrorGroup[first.second]));
        if (image != sorted(first) && image != sorted(second)) continue;
        std::string mismatch = sizeProblem(mesh, kind, groups[first.first], groups[first.second]);
        if (mismatch.empty()) mismatch = sizeProblem(mesh, kind, groups[second.first], groups[second.second]);
        if (!mismatch.empty()) {
            sizes = mismatch;
            continue;
        }
        fitting.push_back({first, second});
    }
    if (fitting.empty() && !sizes.empty()) return sizes;
    // The selection's own two groups are a pair; a selection that holds its mirror image already (or
    // reaches more groups) is paired side by side, when that leaves one way.
    const auto keep = [&](auto holds) {
        std::vector<std::pair<Pair, Pair>> kept;
        for (const auto& pairing : fitting)
            if (holds(pairing)) kept.push_back(pairing);
        fitting.swap(kept);
    };
    if (ownPair) {
        const Pair own = sorted(Pair(touched[0], touched[1]));
        keep([&](const std::pair<Pair, Pair>& p) { return sorted(p.first) == own || sorted(p.second) == own; });
    } else if (fitting.size() > 1) {
        const auto oneSide = [&](Pair p) {
            const int a = groupSide(kind, groups[p.first]);
            return a != 0 && a == groupSide(kind, groups[p.second]);
        };
        keep([&](const std::pair<Pair, Pair>& p) { return oneSide(p.first) && oneSide(p.second); });
    }
    if (fitting.size() != 1)
        return std::string("ZEM: Bridge cannot tell which ") + what +
               " to join: with symmetry on, the selection and its mirror image make four, and they cannot be "
               "paired so that each pair and its mirror image are joined. Select the two to join on one side; "
               "their mirror images are joined with them.";
    if (pairs) {
        pairs->clear();
        for (const auto& pair : {fitting[0].first, fitting[0].second}) {
            std::vector<int> both = groups[pair.first];
            both.insert(both.end(), groups[pair.second].begin(), groups[pair.second].end());
            pairs->push_back(both);
        }
    }
    return std::string();
}

// Whether the bridge of this list follows the mirror rule: symmetry is on and the list lies on the
// symmetry mesh.
bool onSymmetryMesh(const MDagPath& mesh) {
    return symmetryActive() && isSymmetryObject(mesh);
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
    const bool mirrored = onSymmetryMesh(mesh);
    if (faces && !vertices && !edges)
        return (mirrored ? mirroredBridgeProblem(list, mesh, kZemFace, nullptr) : bridgeLoopsProblem(list, mesh, kZemFace))
            .c_str();
    if (edges && !vertices && !faces)
        return (mirrored ? mirroredBridgeProblem(list, mesh, kZemEdge, nullptr) : bridgeLoopsProblem(list, mesh, kZemEdge))
            .c_str();
    if (vertices) return MString(kinds) + ", not vertices.";
    if (edges && faces) return MString(kinds) + ", not both at once.";
    return MString(kinds) + ", not whole objects.";
}

bool checkBridgeSelection(const MSelectionList& list) {
    return bridgeSelectionProblem(list).length() == 0;
}

bool mirroredBridgeEntries(const MSelectionList& list, MStringArray& entries) {
    entries.clear();
    if (list.length() == 0) return false;
    MDagPath mesh;
    if (!list.getDagPath(0, mesh) || !onSymmetryMesh(mesh)) return false;
    const bool edges = listHolds(list, kZemEdge), faces = listHolds(list, kZemFace);
    if (edges == faces || listHolds(list, kZemVertex)) return false;
    const int kind = edges ? kZemEdge : kZemFace;
    std::vector<std::vector<int>> pairs;
    if (!mirroredBridgeProblem(list, mesh, kind, &pairs).empty()) return false;
    // A bridge of faces takes them out first, and the faces after them move down: the later pairs are
    // named as the earlier bridges leave the mesh. Edges keep their numbers.
    std::vector<int> gone;
    for (const std::vector<int>& pair : pairs) {
        std::string entry;
        for (int component : pair) {
            int index = component;
            if (kind == kZemFace)
                for (int g : gone) index -= g < component ? 1 : 0;
            entry += (entry.empty() ? "" : " ") + componentName(mesh, kind == kZemFace ? "f" : "e", index);
        }
        if (kind == kZemFace) gone.insert(gone.end(), pair.begin(), pair.end());
        entries.append(entry.c_str());
    }
    return true;
}
