// Connect paths from a selection: seeds, growth in both directions through shared faces, the crossing
// filter, closing and the prediction of the new edges' ids.
#include "split/connectPaths.h"

#include <maya/MFn.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MItSelectionList.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

#include "mesh/componentWalker.h"
#include "mesh/loopWalks.h"
#include "mesh/symmetryQueries.h"
#include "mesh/symmetrySelection.h"
#include "mesh/topoSymmetry.h"

namespace {

// The ring walk of a lone selected edge: its lists and direction table are kept between calls, so a
// walk resets only what the one before it wrote.
struct ConnectScratch {
    std::unique_ptr<zemComponentWalker> walker;
    MIntArray lists[4];
    MIntArray directions;
    int meets[4] = {-1, -1, -1, -1};
};
ConnectScratch* gScratch = nullptr;

void freeScratch() {
    delete gScratch;
    gScratch = nullptr;
}

ConnectScratch& scratch() {
    if (!gScratch) {
        gScratch = new ConnectScratch;
        std::atexit(freeScratch);
    }
    return *gScratch;
}

SplitPoint vertexPoint(MFnMesh& mesh, int vertex, int viaFace) {
    SplitPoint p;
    p.kind = kZemVertex;
    p.index = vertex;
    p.viaFace = viaFace;
    mesh.getPoint(vertex, p.position, MSpace::kWorld);
    return p;
}

SplitPoint edgePoint(MFnMesh& mesh, int edge, int viaFace) {
    SplitPoint p;
    p.kind = kZemEdge;
    p.index = edge;
    p.viaFace = viaFace;
    fillEdgeSpan(mesh, p);
    return p;
}

bool samePoint(const SplitPoint& a, const SplitPoint& b) {
    return a.kind == b.kind && a.index == b.index;
}

bool contains(const MIntArray& list, int value) {
    for (unsigned i = 0; i < list.length(); ++i)
        if (list[i] == value) return true;
    return false;
}

// The iterators of one mesh for one step of the walk.
struct MeshAccess {
    explicit MeshAccess(const MDagPath& path) : mesh(path), edges(path), faces(path), vertices(path) {}
    MFnMesh mesh;
    MItMeshEdge edges;
    MItMeshPolygon faces;
    MItMeshVertex vertices;
    int previous = 0;

    MIntArray facesOfEdge(int e) {
        MIntArray out;
        if (edges.setIndex(e, previous)) edges.getConnectedFaces(out);
        return out;
    }
    // A face whose corners lie on one line (or one point) has nothing to split: a path through it
    // would run along its edges, and its corners name no edge the split could start from.
    bool withoutArea(int f) { return faces.setIndex(f, previous) && faces.zeroArea(); }
};

// Rule 1: a selected face entered from an edge.
bool crossSelectedFace(MeshAccess& m, int f, const SplitPoint& current, const SplitPoint& otherEnd,
                       std::set<int>& F, SplitPoint& found) {
    m.faces.setIndex(f, m.previous);
    const unsigned count = m.faces.polygonVertexCount();
    MIntArray faceEdges, faceVertices;
    m.faces.getEdges(faceEdges);
    m.faces.getVertices(faceVertices);
    F.erase(f);
    if (count == 3) {
        int2 ends = {0, 0};
        m.mesh.getEdgeVertices(current.index, ends);
        for (unsigned i = 0; i < faceVertices.length(); ++i) {
            if (faceVertices[i] == ends[0] || faceVertices[i] == ends[1]) continue;
            found = vertexPoint(m.mesh, faceVertices[i], f);
            return true;
        }
        return false;
    }
    if (count != 4) return false;
    // Into the next selected face of a strip, or onto the path's other end when a band closes.
    for (unsigned i = 0; i < faceEdges.length(); ++i) {
        const int e = faceEdges[i];
        if (e == current.index) continue;
        const MIntArray beyond = m.facesOfEdge(e);
        for (unsigned k = 0; k < beyond.length(); ++k) {
            const int g = beyond[k];
            if (g == f) continue;
            if (F.count(g) || (otherEnd.kind == kZemEdge && otherEnd.index == e)) {
                found = edgePoint(m.mesh, e, f);
                return true;
            }
        }
    }
    // Otherwise straight across to the opposite edge.
    m.edges.setIndex(current.index, m.previous);
    for (unsigned i = 0; i < faceEdges.length(); ++i) {
        const int e = faceEdges[i];
        if (e == current.index || m.edges.connectedToEdge(e)) continue;
        found = edgePoint(m.mesh, e, f);
        return true;
    }
    return false;
}

// Rule 2: selected edges of the face first, then selected vertices that are not the current vertex or
// its neighbours along an edge. A point on one edge with the current point (an edge ending at the
// current vertex, a vertex ending the current edge) is skipped and stays selected: the split between
// them would run along that edge, dividing it and cutting no face.
bool joinAcrossFace(MeshAccess& m, int f, const SplitPoint& current, std::set<int>& V, std::set<int>& E,
                    SplitPoint& found) {
    m.faces.setIndex(f, m.previous);
    MIntArray faceEdges, faceVertices;
    m.faces.getEdges(faceEdges);
    m.faces.getVertices(faceVertices);
    int2 currentEnds = {-1, -1};
    if (current.kind == kZemEdge) m.mesh.getEdgeVertices(current.index, currentEnds);
    const auto endsAtCurrentVertex = [&](int e) {
        if (current.kind != kZemVertex) return false;
        int2 ends = {-1, -1};
        m.mesh.getEdgeVertices(e, ends);
        return ends[0] == current.index || ends[1] == current.index;
    };
    bool have = false;
    for (unsigned i = 0; i < faceEdges.length(); ++i) {
        if (!E.count(faceEdges[i]) || endsAtCurrentVertex(faceEdges[i])) continue;
        if (!have) found = edgePoint(m.mesh, faceEdges[i], f);
        have = true;
        E.erase(faceEdges[i]);
    }
    MIntArray neighbours;
    if (current.kind == kZemVertex) {
        MIntArray around;
        if (m.vertices.setIndex(current.index, m.previous)) m.vertices.getConnectedEdges(around);
        for (unsigned i = 0; i < around.length(); ++i) {
            int other = -1;
            if (m.vertices.getOppositeVertex(other, around[i])) neighbours.append(other);
        }
    }
    for (unsigned i = 0; i < faceVertices.length(); ++i) {
        const int v = faceVertices[i];
        if (current.kind == kZemVertex && (v == current.index || contains(neighbours, v))) continue;
        if (v == currentEnds[0] || v == currentEnds[1]) continue;
        if (have) {
            V.erase(v);
        } else if (V.count(v)) {
            found = vertexPoint(m.mesh, v, f);
            have = true;
            V.erase(v);
        }
    }
    return have;
}

bool findFollowing(MeshAccess& m, const SplitPoint& current, const SplitPoint& otherEnd, std::set<int>& V,
                   std::set<int>& E, std::set<int>& F, SplitPoint& found) {
    MIntArray around;
    if (current.kind == kZemEdge) {
        around = m.facesOfEdge(current.index);
    } else if (current.kind == kZemVertex) {
        if (m.vertices.setIndex(current.index, m.previous)) m.vertices.getConnectedFaces(around);
    }
    for (unsigned i = 0; i < around.length(); ++i) {
        const int f = around[i];
        if (m.withoutArea(f)) continue;
        if (current.kind == kZemEdge && F.count(f))
            return crossSelectedFace(m, f, current, otherEnd, F, found);
        if (joinAcrossFace(m, f, current, V, E, found)) return true;
    }
    return false;
}

// A component named by its mesh's transform, as the selection lists it: "pPlane1.f[5]".
MString componentName(const MDagPath& meshPath, const char* kind, int index) {
    MDagPath named = meshPath;
    if (named.node().hasFn(MFn::kMesh) && named.length() > 1) named.pop();
    return named.partialPathName() + "." + kind + "[" + std::to_string(index).c_str() + "]";
}

// The first edge, in face order, of the lowest selected face whose two faces are both selected.
bool faceSeed(MeshAccess& m, const std::set<int>& F, SplitPoint& seed) {
    for (int f : F) {
        m.faces.setIndex(f, m.previous);
        MIntArray faceEdges;
        m.faces.getEdges(faceEdges);
        for (unsigned i = 0; i < faceEdges.length(); ++i) {
            const MIntArray both = m.facesOfEdge(faceEdges[i]);
            if (both.length() == 2 && F.count(both[0]) && F.count(both[1])) {
                seed = edgePoint(m.mesh, faceEdges[i], -1);
                return true;
            }
        }
    }
    return false;
}

void addRingOfEdge(const MDagPath& meshPath, int edge, std::set<int>& E) {
    ConnectScratch& s = scratch();
    s.walker.reset(new zemComponentWalker(kZemEdge, meshPath));
    for (int& m : s.meets) m = -1;
    walkComponentLoops(*s.walker, edge, s.lists, s.directions, s.meets, true);
    for (int d : {0, 2})
        for (unsigned i = 0; i < s.lists[d].length(); ++i) E.insert(s.lists[d][i]);
}

// A lone selected edge, or on the symmetry mesh a lone edge and its mirror: the rings they start.
bool addRingOfLoneEdge(const MDagPath& meshPath, std::set<int>& E, bool withMirrors) {
    if (E.size() == 1) {
        addRingOfEdge(meshPath, *E.begin(), E);
        return true;
    }
    if (!withMirrors || E.size() != 2 || !symmetryActive() || !isSymmetryObject(meshPath)) return false;
    const int first = *E.begin(), second = *std::next(E.begin());
    if (symEdgeCounterpart(first) != second) return false;
    addRingOfEdge(meshPath, first, E);
    addRingOfEdge(meshPath, second, E);
    return true;
}

// Ids the split of this path gives its new edges, counted from the mesh's edge count N: each divided
// edge's cut-off piece in path order, each followed by the edge across the face before it.
void predictNewEdges(SplitPath& path, int N) {
    std::deque<SplitPoint>& points = path.points;
    if (points.front().kind != kZemEdge) return;
    points.front().newEdgeId = N;
    int c = N;
    for (size_t i = 1; i < points.size(); ++i) {
        SplitPoint& p = points[i];
        ++c;
        if (p.kind == kZemEdge) {
            if (i + 1 == points.size() && samePoint(p, points.front())) {
                p.newEdgeId = points.front().newEdgeId;
            } else {
                p.newEdgeId = c;
                ++c;
            }
        }
        path.newEdges.append(c);
    }
    path.newEdgeCount = c + 1 - N;
}

// The mirror of a vertex, edge or face of the symmetry mesh; -1 when the map has none.
int mirrorOf(MeshAccess& m, int kind, int index) {
    if (kind == kZemVertex) return symVertexCounterpart(index);
    if (kind == kZemEdge) return symEdgeCounterpart(index);
    if (index < 0 || index >= m.mesh.numPolygons()) return -1;
    MIntArray vertices;
    m.mesh.getPolygonVertices(index, vertices);
    return symFaceFromVertices(vertices);
}

// What the walk of a path took from the sets (its points, and the selected components of the faces
// it crossed) is taken on the other half as well. The sets start as mirror images of each other (the
// selection holds its mirrors) and stay so; a component already gone had its mirror taken with it.
void takeMirrorsOf(MeshAccess& m, const SplitPath& path, std::set<int>& V, std::set<int>& E,
                   std::set<int>& F) {
    auto take = [&](int kind, int index) {
        std::set<int>& set = kind == kZemVertex ? V : kind == kZemEdge ? E : F;
        if (set.count(index)) return;
        const int mirror = mirrorOf(m, kind, index);
        if (mirror >= 0) set.erase(mirror);
    };
    for (const SplitPoint& p : path.points) {
        take(p.kind, p.index);
        if (p.viaFace == -1) continue;
        take(kZemFace, p.viaFace);
        m.faces.setIndex(p.viaFace, m.previous);
        MIntArray faceEdges, faceVertices;
        m.faces.getEdges(faceEdges);
        m.faces.getVertices(faceVertices);
        for (unsigned i = 0; i < faceEdges.length(); ++i) take(kZemEdge, faceEdges[i]);
        for (unsigned i = 0; i < faceVertices.length(); ++i) take(kZemVertex, faceVertices[i]);
    }
}

// The path through the mirrors of the path's points and faces, in the same order; false when a
// point or face has no mirror.
bool mirrorPath(MeshAccess& m, const SplitPath& path, SplitPath& mirror) {
    mirror.path = path.path;
    for (const SplitPoint& p : path.points) {
        const int index = mirrorOf(m, p.kind, p.index);
        const int via = p.viaFace == -1 ? -1 : mirrorOf(m, kZemFace, p.viaFace);
        if (index < 0 || (p.viaFace != -1 && via < 0)) return false;
        mirror.points.push_back(p.kind == kZemVertex ? vertexPoint(m.mesh, index, via)
                                                     : edgePoint(m.mesh, index, via));
    }
    return true;
}

// What a list of paths splits: its steps (two components joined across a face, in either order; a
// vertex and an edge it ends can be joined through either of the edge's faces, with the same result),
// and the faces and edges it divides.
struct PathsParts {
    using Component = std::pair<int, int>;
    std::set<std::pair<Component, Component>> steps;
    std::unordered_set<int> faces;
    std::set<int> edges;
};

void addParts(const SplitPath& path, PathsParts& parts) {
    for (size_t i = 0; i < path.points.size(); ++i) {
        const SplitPoint& p = path.points[i];
        if (p.kind == kZemEdge) parts.edges.insert(p.index);
        if (p.viaFace != -1) parts.faces.insert(p.viaFace);
        if (i == 0) continue;
        const SplitPoint& q = path.points[i - 1];
        const PathsParts::Component a{p.kind, p.index}, b{q.kind, q.index};
        parts.steps.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
    }
}

bool crossesAny(const SplitPath& path, const std::unordered_set<int>& faces) {
    for (const SplitPoint& p : path.points)
        if (p.viaFace != -1 && faces.count(p.viaFace)) return true;
    return false;
}

void markCrossed(const SplitPath& path, std::unordered_set<int>& faces) {
    for (const SplitPoint& p : path.points)
        if (p.viaFace != -1) faces.insert(p.viaFace);
}

bool meetsAny(const PathsParts& a, const PathsParts& b) {
    for (int f : a.faces)
        if (b.faces.count(f)) return true;
    for (int e : a.edges)
        if (b.edges.count(e)) return true;
    return false;
}

// What the connect splits for a path: `vL_doMeshConnect` asks for it by the path's components, so the
// walk runs again on them alone. Its parts, and (when asked) their mirror images; false when nothing
// is built or a part has no mirror.
bool splitParts(MeshAccess& m, const SplitPath& path, PathsParts& parts, PathsParts* mirrored = nullptr) {
    std::vector<SplitPath> again;
    if (!buildConnectPaths(connectPathComponents(path), again)) return false;
    for (const SplitPath& built : again) {
        addParts(built, parts);
        if (!mirrored) continue;
        SplitPath mirror;
        if (!mirrorPath(m, built, mirror)) return false;
        addParts(mirror, *mirrored);
    }
    return true;
}

// The connect splits a path as the walk on its components alone builds it (`splitParts`), without the
// other selected components that shaped it here: a selected face it crossed, an edge such a face took
// up. Only a path that walk builds again is split as the preview shows it.
bool splitAsBuilt(MeshAccess& m, const SplitPath& path) {
    PathsParts built, split;
    addParts(path, built);
    return splitParts(m, path, split) && split.steps == built.steps;
}

enum MirrorPairing { kOwnMirror, kWithMirror, kCannotMirror };

// Whether the split of a path on the symmetry mesh is its own mirror image (a path across the seam),
// has one in `mirror` (the path through the mirrors of its points), or cannot be mirrored. The walk
// takes a face's components in its polygon order, which a mirror image reverses: what is split for the
// path and for its mirror is compared, and the two must keep apart (no face crossed, no edge divided
// by both), since each is split on the mesh the other left.
MirrorPairing pairWithMirror(MeshAccess& m, const SplitPath& path, const std::unordered_set<int>& crossed,
                             SplitPath& mirror) {
    PathsParts split, mirrorOfSplit;
    if (!mirrorPath(m, path, mirror)) return kOwnMirror;  // the map does not cover it: split as it is
    if (!splitParts(m, path, split, &mirrorOfSplit)) return kCannotMirror;
    if (mirrorOfSplit.steps == split.steps) return kOwnMirror;
    std::unordered_set<int> own = split.faces;
    markCrossed(path, own);
    PathsParts mirrorSplit;
    if (crossesAny(mirror, own) || crossesAny(mirror, crossed) || !splitParts(m, mirror, mirrorSplit) ||
        mirrorSplit.steps != mirrorOfSplit.steps || meetsAny(split, mirrorSplit))
        return kCannotMirror;
    return kWithMirror;
}

}  // namespace

void fillEdgeSpan(MFnMesh& mesh, SplitPoint& point) {
    if (point.kind != kZemEdge) return;
    int2 ends = {0, 0};
    mesh.getEdgeVertices(point.index, ends);
    MPoint p0, p1;
    mesh.getPoint(ends[0], p0, MSpace::kWorld);
    mesh.getPoint(ends[1], p1, MSpace::kWorld);
    point.edgeOrigin = p0;
    point.edgeSpan = p1 - p0;
}

MString nonManifoldSelectedEdge(const MSelectionList& selection) {
    for (MItSelectionList it(selection, MFn::kMeshEdgeComponent); !it.isDone(); it.next()) {
        MDagPath meshPath;
        MObject component;
        if (!it.getDagPath(meshPath, component) || component.isNull()) continue;
        MIntArray ids;
        MFnSingleIndexedComponent(component).getElements(ids);
        MItMeshEdge edge(meshPath);
        int previous = 0;
        for (unsigned i = 0; i < ids.length(); ++i) {
            int faces = 0;
            if (!edge.setIndex(ids[i], previous) || !edge.numConnectedFaces(faces) || faces <= 2) continue;
            return componentName(meshPath, "e", ids[i]);
        }
    }
    return "";
}

MSelectionList connectPathComponents(const SplitPath& path) {
    MSelectionList list;
    for (int kind : {kZemVertex, kZemEdge}) {
        MFnSingleIndexedComponent component;
        MObject object =
            component.create(kind == kZemVertex ? MFn::kMeshVertComponent : MFn::kMeshEdgeComponent);
        bool any = false;
        for (const SplitPoint& p : path.points) {
            if (p.kind != kind) continue;
            component.addElement(p.index);
            any = true;
        }
        // An empty component would stand for the whole mesh.
        if (any) list.add(path.path, object, true);
    }
    return list;
}

bool pathsHaveVertexPoint(const std::vector<SplitPath>& paths) {
    for (const SplitPath& path : paths)
        for (const SplitPoint& p : path.points)
            if (p.kind == kZemVertex) return true;
    return false;
}

void collectConnectIds(const MDagPath& meshPath, const MSelectionList& selection, int kind,
                       std::set<int>& out) {
    MItSelectionList it(selection, static_cast<MFn::Type>(kind));
    for (; !it.isDone(); it.next()) {
        MDagPath path;
        MObject component;
        if (!it.getDagPath(path, component)) continue;
        path.extendToShape();
        if (!(path == meshPath) || component.isNull()) continue;
        MFnSingleIndexedComponent elements(component);
        MIntArray ids;
        elements.getElements(ids);
        for (unsigned i = 0; i < ids.length(); ++i) out.insert(ids[i]);
    }
}

bool findFollowingConnectComponent(const MDagPath& meshPath, const SplitPoint& current,
                                   const SplitPoint& otherEnd, std::set<int>& V, std::set<int>& E,
                                   std::set<int>& F, SplitPoint& found) {
    MeshAccess m(meshPath);
    return findFollowing(m, current, otherEnd, V, E, F, found);
}

bool closeConnectPath(const MDagPath& meshPath, const SplitPath& path, SplitPoint& closing) {
    if (path.points.size() <= 2) return false;
    const SplitPoint& first = path.points.front();
    std::set<int> V, E, F;
    (first.kind == kZemVertex ? V : first.kind == kZemEdge ? E : F).insert(first.index);
    return findFollowingConnectComponent(meshPath, path.points.back(), first, V, E, F, closing);
}

bool buildConnectPaths(const MSelectionList& given, std::vector<SplitPath>& out, bool withMirrors,
                       int* leftOutForMirror, MString* faceWithoutPath) {
    MSelectionList selection = given;
    if (withMirrors) {
        const int activeSide = topoSymmetry.activeSide;
        addMirroredComponents(selection);
        topoSymmetry.activeSide = activeSide;
    }
    std::vector<MDagPath> seen;
    for (MItSelectionList it(selection, MFn::kMeshComponent); !it.isDone(); it.next()) {
        MDagPath meshPath;
        MObject component;
        if (!it.getDagPath(meshPath, component)) continue;
        meshPath.extendToShape();
        bool handled = false;
        for (const MDagPath& p : seen) handled = handled || p == meshPath;
        if (handled) continue;
        seen.push_back(meshPath);

        std::set<int> V, E, F;
        collectConnectIds(meshPath, selection, kZemVertex, V);
        collectConnectIds(meshPath, selection, kZemEdge, E);
        collectConnectIds(meshPath, selection, kZemFace, F);
        MeshAccess m(meshPath);
        // Selected faces without area are skipped; the rest of the selection still connects.
        for (auto f = F.begin(); f != F.end();) f = m.withoutArea(*f) ? F.erase(f) : std::next(f);
        if (V.empty() && F.empty()) addRingOfLoneEdge(meshPath, E, withMirrors);
        // On the symmetry mesh each path comes with its mirror: where the walk goes from the lowest
        // selected index does not mirror, since the mesh's numbering need not.
        const bool mirrored = withMirrors && symmetryActive() && isSymmetryObject(meshPath);

        // The faces crossed by this mesh's paths so far: a path through one of them again is dropped.
        // Face numbers of other meshes do not count.
        std::unordered_set<int> crossed;
        while (!V.empty() || !E.empty() || !F.empty()) {
            SplitPath path;
            path.path = meshPath;
            SplitPoint seed;
            if (!V.empty()) {
                seed = vertexPoint(m.mesh, *V.begin(), -1);
                V.erase(V.begin());
            } else if (!E.empty()) {
                seed = edgePoint(m.mesh, *E.begin(), -1);
                E.erase(E.begin());
            } else if (!faceSeed(m, F, seed)) {
                if (faceWithoutPath) {
                    // Named from what the user selected rather than a mirror image symmetry added.
                    std::set<int> picked;
                    collectConnectIds(meshPath, given, kZemFace, picked);
                    auto face = std::find_if(F.begin(), F.end(), [&](int f) { return picked.count(f) > 0; });
                    *faceWithoutPath = componentName(meshPath, "f", face != F.end() ? *face : *F.begin());
                }
                return false;
            }
            path.points.push_back(seed);
            SplitPoint found;
            while (findFollowing(m, path.points.back(), path.points.front(), V, E, F, found))
                path.points.push_back(found);
            while (findFollowing(m, path.points.front(), path.points.back(), V, E, F, found))
                path.points.push_front(found);

            if (mirrored) takeMirrorsOf(m, path, V, E, F);
            if (crossesAny(path, crossed) || path.points.size() == 1) continue;

            // A band of faces comes back to its first edge during the walk: it is closed already.
            const bool closed = path.points.size() > 1 && samePoint(path.points.back(), path.points.front());
            SplitPoint closing;
            if (!closed && closeConnectPath(meshPath, path, closing)) path.points.push_back(closing);

            SplitPath mirror;
            const MirrorPairing pairing = mirrored ? pairWithMirror(m, path, crossed, mirror) : kOwnMirror;
            if (pairing == kCannotMirror) {
                // One half alone would break the symmetry.
                if (leftOutForMirror) ++*leftOutForMirror;
                continue;
            }
            // Checked after the mirror, whose refusal has its own warning.
            if (withMirrors && !splitAsBuilt(m, path)) continue;
            const bool withMirror = pairing == kWithMirror;
            predictNewEdges(path, m.mesh.numEdges());
            markCrossed(path, crossed);
            out.push_back(std::move(path));
            if (withMirror) {
                predictNewEdges(mirror, m.mesh.numEdges());
                markCrossed(mirror, crossed);
                out.push_back(std::move(mirror));
            }
        }
    }
    return !out.empty();
}
