// buildSymmetryMap: pairs every vertex with its mirror from the mesh's connectivity alone, starting
// at the two polygons of a seam edge, then derives edge pairs, sides, the seam edge and seam geometry.
#include <windows.h>

#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshVertex.h>
#include <maya/MMatrix.h>

#include <string>

#include "mesh/seamMirror.h"
#include "mesh/symmetryPropagate.h"
#include "mesh/topoSymmetry.h"

namespace {

bool fail(MString& message, const char* text) {
    message = text;
    return false;
}

bool contains(const MIntArray& a, int value) {
    for (unsigned int i = 0; i < a.length(); ++i)
        if (a[i] == value) return true;
    return false;
}

MIntArray withoutMembers(const MIntArray& a, const MIntArray& removed) {
    MIntArray kept;
    for (unsigned int i = 0; i < a.length(); ++i)
        if (!contains(removed, a[i])) kept.append(a[i]);
    return kept;
}

void readConnectivity(const MDagPath& mesh, int vertexCount, int edgeCount, symmetryBuildInput& in,
                      zemVertexLists& rings) {
    std::vector<int> edgeEnds(2 * static_cast<size_t>(edgeCount));
    // The iterator visits the edges in index order.
    int e = 0;
    for (MItMeshEdge it(mesh); !it.isDone() && e < edgeCount; it.next(), ++e) {
        edgeEnds[2 * e] = it.index(0);
        edgeEnds[2 * e + 1] = it.index(1);
    }
    rings.start.assign(vertexCount + 1, 0);
    rings.items.clear();
    rings.items.reserve(edgeEnds.size());
    // Each edge is listed once at each of its ends: sized for that, grown only if a list is longer.
    in.connectedEdges.resize(edgeEnds.size());
    size_t at = 0;
    in.onBorder.assign(vertexCount, 0);
    MIntArray edges;
    // The iterator visits the vertices in index order, so each list follows the one before.
    for (MItMeshVertex it(mesh); !it.isDone(); it.next()) {
        const int v = it.index();
        it.getConnectedEdges(edges);
        in.onBorder[v] = it.onBoundary() ? 1 : 0;
        const size_t n = edges.length();
        if (at + n > in.connectedEdges.size()) in.connectedEdges.resize(at + n);
        int* listed = in.connectedEdges.data() + at;
        if (n > 0) edges.get(listed);
        for (size_t k = 0; k < n; ++k) {
            const int edge = listed[k];
            rings.items.push_back(edgeEnds[2 * edge] == v ? edgeEnds[2 * edge + 1] : edgeEnds[2 * edge]);
        }
        at += n;
        rings.start[v + 1] = static_cast<int>(at);
    }
    in.connectedEdges.resize(at);
}

bool isSeam(int v) {
    return topoSymmetry.vertexCounterparts[v] == v;
}

void pairEdges(const symmetryBuildInput& in) {
    zemTopoSymmetry& s = topoSymmetry;
    const zemVertexLists& rings = s.neighbourRings;
    for (int q = 0; q < rings.size(); ++q) {
        const int c = s.vertexCounterparts[q];
        const int* ring = rings.list(q);
        const int* edges = in.connectedEdges.data() + rings.start[q];
        const int* mirrorRing = rings.list(c);
        const int* mirrorEdges = in.connectedEdges.data() + rings.start[c];
        const int n = rings.count(q), mirrorCount = rings.count(c);
        for (int i = 0; i < n; ++i) {
            const int e = edges[i];
            if (s.edgeSides[e] == 1 || s.edgeSides[e] == 2) continue;
            const int mirrorN = s.vertexCounterparts[ring[i]];
            int j = 0;
            while (j < mirrorCount && mirrorRing[j] != mirrorN) ++j;
            if (j == mirrorCount) continue;
            const int mirrorE = mirrorEdges[j];
            s.edgeCounterparts[mirrorE] = e;
            s.edgeCounterparts[e] = mirrorE;
            if (s.edgeSides[e] <= 0) s.edgeSides[e] = s.vertexSides[ring[i]];
            if (s.edgeSides[mirrorE] <= 0) s.edgeSides[mirrorE] = s.vertexSides[mirrorN];
        }
    }
}

void assignFaces(const MFnMesh& fn) {
    zemTopoSymmetry& s = topoSymmetry;
    MIntArray countArray, vertexArray;
    fn.getVertices(countArray, vertexArray);
    std::vector<int> counts(countArray.length()), vertices(vertexArray.length());
    if (!counts.empty()) countArray.get(counts.data());
    if (!vertices.empty()) vertexArray.get(vertices.data());
    zemVertexLists& faces = s.vertexFaces;
    faces.start.assign(s.neighbourRings.size() + 1, 0);
    for (int v : vertices) ++faces.start[v + 1];
    for (size_t v = 1; v < faces.start.size(); ++v) faces.start[v] += faces.start[v - 1];
    faces.items.assign(vertices.size(), 0);
    std::vector<int> fill(faces.start.begin(), faces.start.end() - 1);
    size_t corner = 0;
    for (size_t f = 0; f < counts.size(); ++f) {
        for (int k = 0; k < counts[f]; ++k, ++corner) {
            const int v = vertices[corner];
            const int side = s.vertexSides[v];
            if (side == 1 || side == 2) s.faceSides[f] = static_cast<int8_t>(side);
            // A polygon that uses a vertex twice is listed once.
            if (fill[v] == faces.start[v] || faces.items[fill[v] - 1] != static_cast<int>(f))
                faces.items[fill[v]++] = static_cast<int>(f);
        }
    }
    // Squeeze out the slots of repeated corners.
    size_t out = 0;
    for (int v = 0; v < faces.size(); ++v) {
        const int begin = faces.start[v];
        faces.start[v] = static_cast<int>(out);
        for (int i = begin; i < fill[v]; ++i) faces.items[out++] = faces.items[i];
    }
    faces.start.back() = static_cast<int>(out);
    faces.items.resize(out);
}

bool findSymmetryEdge(const symmetryBuildInput& in) {
    zemTopoSymmetry& s = topoSymmetry;
    const zemVertexLists& rings = s.neighbourRings;
    s.symmetryEdge = -1;
    for (int i = 0; i < rings.size(); ++i) {
        if (!isSeam(i)) continue;
        const int* ring = rings.list(i);
        for (int r = 0; r < rings.count(i); ++r) {
            const int k = ring[r];
            if (!isSeam(k)) continue;
            const int* kEdges = in.connectedEdges.data() + rings.start[k];
            const int* iEdges = in.connectedEdges.data() + rings.start[i];
            for (int j = 0; j < rings.count(k); ++j)
                for (int m = 0; m < rings.count(i); ++m)
                    if (iEdges[m] == kEdges[j]) {
                        s.symmetryEdge = kEdges[j];
                        return true;
                    }
            return false;
        }
    }
    return false;
}

// The plane runs through the first two seam vertices and the first later one off their line:
// collinear leading vertices would give no normal and hide any bend of the seam. A seam of two
// vertices (one seam edge, as a deletion beside the seam can leave) is straight too: two points make
// no plane, but the sides still face each other across one, and without it every edit of the other
// half would be guessed from the vertices' own frames, which faces of no area do not mirror.
template <class PointOf>
void findSeamPlane(const PointOf& point) {
    zemTopoSymmetry& s = topoSymmetry;
    const zemVertexLists& rings = s.neighbourRings;
    s.seamIsPlanar = false;
    if (rings.size() <= 2) return;
    std::vector<MPoint> seam;
    for (int v = 0; v < rings.size(); ++v)
        if (isSeam(v)) seam.push_back(point(v));
    if (seam.size() < 2) return;
    s.seamIsPlanar = true;
    s.seamPlanePoint = seam[0];
    const MVector along = seam[1] - seam[0];
    size_t third = 2;
    MVector normal;
    for (; third < seam.size(); ++third) {
        normal = along ^ (seam[third] - seam[1]);
        if (normal.length() > 1e-9 * along.length() * (seam[third] - seam[1]).length()) break;
    }
    if (third == seam.size()) {
        // A straight seam lies in every plane through it; the mirror plane is the one the two sides
        // face each other across, so its normal comes from a seam normal, without its part along
        // the seam.
        const MVector line = along.normal();
        for (const auto& entry : s.seamNormals) {
            const MVector across = entry.second - line * (entry.second * line);
            if (across.length() > 1e-9) {
                s.seamPlaneNormal = across.normal();
                return;
            }
        }
        s.seamIsPlanar = false;  // nothing tells which plane mirrors the sides
        s.seamPlaneNormal = MVector();
        return;
    }
    s.seamPlaneNormal = normal.normal();
    for (size_t p = 2; p < seam.size(); ++p) {
        const double d = (seam[p] - seam[0]) * s.seamPlaneNormal;
        if (d > 0.0001 || d < -0.0001) {
            s.seamIsPlanar = false;
            return;
        }
    }
}

// The unit normal of a reflection's plane (rows, as Maya multiplies vectors): a vector less its mirror
// image is twice its part along the normal, and of the three axes the one nearest the normal gives
// that part at its largest.
MVector reflectionNormal(const MMatrix& reflection) {
    MVector across;
    for (const MVector& axis : {MVector(1, 0, 0), MVector(0, 1, 0), MVector(0, 0, 1)}) {
        const MVector d = axis - axis * reflection;
        if (d.length() > across.length()) across = d;
    }
    return across.normal();
}

// Only the seam vertices and their neighbours are read: the seam is a small part of a large mesh.
// The world matrix is taken once; asking for each point in world space would rebuild it per point.
void collectSeamGeometry(const MDagPath& mesh, const MFnMesh& fn) {
    const MMatrix world = mesh.inclusiveMatrix();
    auto point = [&fn, &world](int v) {
        MPoint p;
        fn.getPoint(v, p, MSpace::kObject);
        return p * world;
    };
    zemTopoSymmetry& s = topoSymmetry;
    const zemVertexLists& rings = s.neighbourRings;
    s.seamNormals.clear();
    s.seamPointPairs.clear();
    s.seamPointVertices.clear();
    for (int j = 0; j < rings.size(); ++j) {
        if (s.vertexSides[j] != 0) continue;
        const MPoint pj = point(j);
        MVector side1, side2;
        int k = 0, m = 0;
        const int* ring = rings.list(j);
        for (int r = 0; r < rings.count(j); ++r) {
            const int w = ring[r];
            const MPoint pw = point(w);
            if (s.vertexSides[w] < 1) {
                s.seamPointPairs.append(pj);
                s.seamPointPairs.append(pw);
                s.seamPointVertices.push_back(j);
                s.seamPointVertices.push_back(w);
            } else if (s.vertexSides[w] == 1) {
                side1 += MVector(pw);
                ++k;
            } else {
                side2 += MVector(pw);
                ++m;
            }
        }
        if (k > 0 && k == m) s.seamNormals[j] = (side1 / k - side2 / m).normal();
    }

    // A rebuild while symmetry is on for this mesh keeps the plane when the seam still lies on it: the
    // points were mirrored across it, and a plane taken afresh through three seam points moved since
    // (turned, scaled, given back by an undo) differs in the last digits, which every later mirrored
    // edit would add to the halves' mismatch.
    const bool rebuilding = s.seamIsPlanar && s.symMeshPath.isValid() && s.symMeshPath == mesh;
    const MMatrix keptMirror = s.seamMirrorObject;
    const MPoint keptPoint = s.seamPlanePoint;
    const MVector keptNormal = s.seamPlaneNormal;
    findSeamPlane(point);
    if (!s.seamIsPlanar) return;
    bool keep = rebuilding;
    for (int j = 0; j < rings.size() && keep; ++j) {
        if (s.vertexSides[j] != 0) continue;
        MPoint p;
        fn.getPoint(j, p, MSpace::kObject);
        // p less its mirror image is twice its distance from the plane.
        keep = (p - p * keptMirror).length() <= 2 * 0.0001;
    }
    if (keep) {
        s.seamMirrorObject = keptMirror;
        s.seamPlanePoint = keptPoint;
        s.seamPlaneNormal = keptNormal;
    } else {
        s.seamMirrorObject = world * planeReflection(s.seamPlanePoint, s.seamPlaneNormal) * world.inverse();
    }
    // Every seam vertex is held in the mirror plane itself. The neighbours' estimate above stands for
    // the plane only while they lie off it: a seam vertex whose neighbours on both halves are pairs
    // that met on the plane (or lie a rounding apart there) gets no direction, or one at random, and an
    // edit would carry it off the seam, away from its mirror image. One with no side neighbours at all
    // (the middle of a run of seam edges whose side edges a deletion took) has none either.
    // The estimate, where there is one, still tells which way side 1 lies.
    const MVector held = reflectionNormal(world.inverse() * s.seamMirrorObject * world);
    for (int j = 0; j < rings.size(); ++j) {
        if (s.vertexSides[j] != 0) continue;
        MVector& normal = s.seamNormals[j];
        normal = normal * held < 0.0 ? -held : held;
    }
}

}  // namespace

bool buildSymmetryMap(const MDagPath& mesh, MIntArray& polygonA, MIntArray& polygonB, MString& message) {
    zemTopoSymmetry& s = topoSymmetry;
    MFnMesh fn(mesh);
    const int V = fn.numVertices();
    for (const MIntArray* polygon : {&polygonA, &polygonB})
        for (unsigned int i = 0; i < polygon->length(); ++i)
            if ((*polygon)[i] >= V) return fail(message, "Topology Mismatch");

    MIntArray shared;
    for (unsigned int i = 0; i < polygonA.length(); ++i)
        if (contains(polygonB, polygonA[i]) && !contains(shared, polygonA[i])) shared.append(polygonA[i]);
    if (shared.length() != 2) return fail(message, "The two selected polygons must share 2 points");
    const int polygonCount = fn.numPolygons();
    if (polygonCount % 2 != 0) return fail(message, "The mesh must have an even number of polygons");
    polygonA = withoutMembers(polygonA, shared);
    polygonB = withoutMembers(polygonB, shared);
    if (polygonA.length() != polygonB.length())
        return fail(message, "The two selected polygons must have the same number of unshared points");

    const int E = fn.numEdges();
    symmetryBuildInput in;
    s.edgeCounterparts.assign(E, -1);
    readConnectivity(mesh, V, E, in, s.neighbourRings);
    s.workList.clear();
    s.vertexCounterparts.assign(V, -1);
    s.vertexSides.assign(V, -1);
    s.edgeSides.assign(E, -1);
    s.faceSides.assign(polygonCount, -1);

    const zemVertexLists& rings = s.neighbourRings;
    for (unsigned int i = 0; i < polygonA.length(); ++i)
        for (unsigned int j = 0; j < polygonB.length(); ++j) {
            const int a = polygonA[i], b = polygonB[j];
            for (int x = 0; x < rings.count(a); ++x)
                for (int y = 0; y < rings.count(b); ++y)
                    if (rings.list(a)[x] == rings.list(b)[y] && contains(shared, rings.list(a)[x])) {
                        recordSymPair(a, b);
                        s.vertexSides[a] = 1;
                        s.vertexSides[b] = 2;
                    }
        }
    const int firstShared = shared[0] < shared[1] ? shared[0] : shared[1];
    const int secondShared = shared[0] < shared[1] ? shared[1] : shared[0];
    for (int member : {firstShared, secondShared}) {
        s.vertexCounterparts[member] = member;
        s.workList.push_back(member);
    }

    in.readMeshOrder = [&mesh, &fn, V, E](symmetryBuildInput& into) {
        MIntArray counts, vertices;
        fn.getVertices(counts, vertices);
        into.faceCounts.resize(counts.length());
        into.faceVertices.resize(vertices.length());
        if (counts.length() != 0) counts.get(into.faceCounts.data());
        if (vertices.length() != 0) vertices.get(into.faceVertices.data());
        symmetryBuildInput scratch;
        zemVertexLists meshOrder;
        readConnectivity(mesh, V, E, scratch, meshOrder);
        into.meshRings = std::move(meshOrder.items);
    };

    const DWORD start = GetTickCount();
    if (!propagateSymmetry(in, message)) return false;
    const std::string timing =
        "Symmetry calculation took " + std::to_string(GetTickCount() - start) + " milliseconds";
    MGlobal::displayInfo(MString(timing.c_str()));

    for (int v = 0; v < V; ++v)
        if (s.vertexCounterparts[v] == -1 || s.vertexSides[v] < 0) return fail(message, "Invalid topology");

    pairEdges(in);
    assignFaces(fn);
    if (!findSymmetryEdge(in)) return fail(message, "Could not find common symmetry edge");

    MItMeshEdge edgeIt(mesh);
    int previous = 0;
    edgeIt.setIndex(s.symmetryEdge, previous);
    s.seamFaces.clear();
    edgeIt.getConnectedFaces(s.seamFaces);
    if (s.seamFaces.length() != 2) return fail(message, "Invalid symmetry edge");
    fn.getPolygonVertices(s.seamFaces[0], s.seamFaceVertices[0]);
    fn.getPolygonVertices(s.seamFaces[1], s.seamFaceVertices[1]);

    collectSeamGeometry(mesh, fn);
    fn.getVertices(s.builtFaceCounts, s.builtFaceVertices);
    return true;
}
