// The slide tree and edge directions of a record, the edge slide and the shrink-wrap.
#include "context/slide.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include <maya/MFnMesh.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>

#include "context/axisLocks.h"
#include "context/selectionUndoCommands.h"
#include "frame/zemOptionRows.h"

namespace {

// The shared fraction of slideAlongEdge and the edge it was taken from; the caller's flag says
// whether they belong to the current record.
double sharedFraction = 0.0;
// Kept whole, not as a unit vector; with chaining on, it becomes the reference for the vertices
// after the one that set the fraction.
MVector sharedEdge;

// Scratch of collectEdgeVectors: edges at the vertex, faces of an edge, edges of a face, and one vector.
MIntArray scratchVertexEdges, scratchEdgeFaces, scratchFaceEdges;
MVector scratchVector;

bool targetIsSet() {
    return slideTargetMeshPath.fullPathName().length() > 0;
}

// The vector runs from the vertex to the edge's other end, whichever way the mesh stores the edge:
// for vertex 3 on an edge stored as (7,3) it points to 7. It uses load positions, so a drag in
// progress does not bend the rails.
void appendEdgeVector(const zemMeshRecord& record, MFnMesh& mesh, int vertex, int edge, MVectorArray& out) {
    int2 ends;
    if (!mesh.getEdgeVertices(edge, ends)) return;
    const int other = ends[0] == vertex ? ends[1] : ends[0];
    scratchVector = record.startPoints[other] - record.startPoints[vertex];
    out.append(scratchVector);
}

bool contains(const MIntArray& list, int value) {
    for (unsigned i = 0; i < list.length(); ++i)
        if (list[i] == value) return true;
    return false;
}

// n must be the target's own vertex count, as buildSlideTree passes it. Here slideTreeVertex names
// vertices of the target, not of the record's mesh.
void fillTreeFromTarget(zemMeshRecord& record, int n) {
    MFnMesh target(slideTargetMeshPath);
    MPointArray points;
    target.getPoints(points, MSpace::kWorld);
    for (int i = 0; i < n; ++i) {
        record.slidePoints[i][0] = points[i].x;
        record.slidePoints[i][1] = points[i].y;
        record.slidePoints[i][2] = points[i].z;
        record.slideTreeVertex[i] = i;
    }
}

void setTreePoint(zemMeshRecord& record, int i, int vertex) {
    const MPoint& p = record.startPoints[vertex];
    record.slidePoints[i][0] = p.x;
    record.slidePoints[i][1] = p.y;
    record.slidePoints[i][2] = p.z;
    record.slideTreeVertex[i] = vertex;
}

}  // namespace

int slideTreeBucketSize(int pointCount) {
    // Adding 499 before the integer division rounds up: 500 points give 1, 501 give 2 and 1200
    // give 3.
    return pointCount <= 0 ? 1 : (pointCount + 499) / 500;
}

void buildSlideTree(zemTransformSnapshot& snapshot, zemMeshRecord& record) {
    // An existing tree is kept as it is, so a change of slide target or soft selection shows only
    // once the record's tree has been dropped.
    if (record.slideTree) return;
    const int m = static_cast<int>(record.movedVertices.length());
    const int s = static_cast<int>(record.softVertices.length());
    const bool soft = gOptionTable[zemOptionSlot::useSoftSel].intValue != 0;
    int n;
    if (targetIsSet()) {
        snapshot.slideOnTarget = true;
        n = MFnMesh(slideTargetMeshPath).numVertices();
    } else {
        snapshot.slideOnTarget = false;
        // Without a target the tree holds the moved vertices in slots 0 to m-1, followed by the
        // soft ones from slot m when soft selection is on.
        n = m + (soft ? s : 0);
    }
    // On a target these lists stay empty, so the loop below makes no rails but still writes an
    // offset for each moved vertex.
    record.edgeVectors.assign(m, MVectorArray());
    record.slideTreeVertex = MIntArray(n, -1);
    record.clearSlideFans();
    ktFreePoints(record.slidePoints);
    record.slidePoints = ktAllocPoints(n, 3);
    record.slideRails.clear();
    // slideRailStart holds m+1 offsets into the flat rail list: the rails of moved vertex i run
    // from entry i up to, but not including, entry i+1. Vertices with 2, 0 and 3 rails give 0, 2,
    // 2, 5.
    record.slideRailStart.assign(1, 0);
    if (snapshot.slideOnTarget) {
        fillTreeFromTarget(record, n);
    } else {
        for (int i = 0; i < m; ++i) {
            collectEdgeVectors(record, record.movedVertices[i], i);
            setTreePoint(record, i, record.movedVertices[i]);
        }
        if (soft)
            for (int j = 0; j < s; ++j) setTreePoint(record, m + j, record.softVertices[j]);
    }
    for (int i = 0; i < m; ++i) {
        makeSlideRails(record.edgeVectors[i], record.slideRails);
        record.slideRailStart.push_back(static_cast<unsigned>(record.slideRails.size()));
    }
    // slideWriteRank gives each moved vertex its place in ascending vertex order. For moved
    // vertices 9, 4, 7 the sorted positions are 1, 2, 0, and so the ranks are 2, 0, 1.
    std::vector<unsigned> order(m);
    std::iota(order.begin(), order.end(), 0u);
    const MIntArray& moved = record.movedVertices;
    std::stable_sort(order.begin(), order.end(), [&moved](unsigned a, unsigned b) { return moved[a] < moved[b]; });
    record.slideWriteRank.resize(m);
    for (int k = 0; k < m; ++k) record.slideWriteRank[order[k]] = static_cast<unsigned>(k);
    // Built last, once its points are filled in; a non-null tree therefore also tells the check at
    // the top that the rails and ranks are ready.
    record.slideTree = std::make_unique<KTTree>(record.slidePoints, n, 3, slideTreeBucketSize(n), 5);
}

void collectEdgeVectors(zemMeshRecord& record, int vertex, int position) {
    MItMeshVertex vertices(record.path);
    MFnMesh mesh(record.path);
    int previous;
    // On failure the vertex's list stays empty, and it ends up without rails.
    if (!vertices.setIndex(vertex, previous) || !vertices.getConnectedEdges(scratchVertexEdges)) return;
    MVectorArray& out = record.edgeVectors[position];
    // The load sets flag 2 on the ends of selected edges. A vertex without it, selected by itself
    // or through a face, may slide along every edge it has.
    if (!(record.vertexFlags[vertex] & 2)) {
        for (unsigned k = 0; k < scratchVertexEdges.length(); ++k)
            appendEdgeVector(record, mesh, vertex, scratchVertexEdges[k], out);
        return;
    }
    // The rails beside the selected edges: the edges at v that share a face with a selected edge at v.
    MItMeshEdge edges(record.path);
    MItMeshPolygon faces(record.path);
    const MIntArray atVertex = scratchVertexEdges;
    for (unsigned k = 0; k < atVertex.length(); ++k) {
        const int e = atVertex[k];
        // edgeSelected was sized at load, so an edge index beyond it is passed over instead of
        // read.
        if (e >= static_cast<int>(record.edgeSelected.length()) || record.edgeSelected[e] != 1) continue;
        edges.setIndex(e, previous);
        edges.getConnectedFaces(scratchEdgeFaces);
        for (unsigned f = 0; f < scratchEdgeFaces.length(); ++f) {
            faces.setIndex(scratchEdgeFaces[f], previous);
            faces.getEdges(scratchFaceEdges);
            for (unsigned j = 0; j < scratchFaceEdges.length(); ++j) {
                const int rail = scratchFaceEdges[j];
                // In a quad beside the selected edge, one other edge touches the vertex, so each
                // such face adds one rail: two for an inner edge, one for a border edge.
                if (rail != e && contains(atVertex, rail)) appendEdgeVector(record, mesh, vertex, rail, out);
            }
        }
    }
}

void makeSlideRails(const MVectorArray& edges, std::vector<zemSlideRail>& rails) {
    // Only rails from here on belong to this vertex, so the search for copies never drops a rail
    // because an earlier vertex has an equal one.
    const size_t first = rails.size();
    for (unsigned k = 0; k < edges.length(); ++k) {
        const double length = edges[k].length();
        // Skipping very short edges also keeps the division by length below from blowing up.
        if (length < 1e-4) continue;
        // A rail met again (beside two selected edges) can never win over its first copy, which has the
        // same dot product and comes first: the slides read it once.
        bool again = false;
        // A byte comparison is enough, since both copies come from the same subtraction of the
        // same two load points.
        for (size_t j = first; j < rails.size() && !again; ++j)
            again = std::memcmp(&rails[j].edge, &edges[k], sizeof(MVector)) == 0;
        if (!again) rails.push_back({edges[k], edges[k] / length, length});
    }
}

bool slideAlongEdge(const zemSlideRail* rails, unsigned railCount, const MPoint& start, const MPoint& target,
                    bool& fractionSet, MPoint& result, bool chain, MVector& direction) {
    // The reference is chosen in this order: the caller's direction if it is not zero, then with
    // chaining the shared edge once a fraction is set, and otherwise the way from start to target.
    MVector reference = target - start;
    if (direction.x != 0.0 || direction.y != 0.0 || direction.z != 0.0)
        reference = direction;
    else if (chain && fractionSet)
        reference = sharedEdge;
    const zemSlideRail* best = nullptr;
    double bestDot = 0.0;
    for (unsigned k = 0; k < railCount; ++k) {
        // The dot product uses unit rails, so a long edge does not win over a better aligned short
        // one. On a tie the earlier rail stays.
        const double dot = rails[k].unit * reference;
        if (!best || dot > bestDot) {
            best = rails + k;
            bestDot = dot;
        }
    }
    // No rails, or only rails pointing away, ends here. A rail at right angles gives a dot of 0
    // and passes; if it sets the fraction, that fraction is 0 and the vertex stays at its start.
    if (!best || bestDot < 0.0) return false;
    const MVector& edge = best->edge;
    if (!fractionSet) {
        // The reference's length along the rail becomes a fraction of that rail. A reference of
        // (1,0,0) on an edge of (4,0,0) gives 0.25; one of (6,0,0) gives 1.5 and is held to 1, the
        // far end. The check above rules out a negative fraction.
        const double fraction = bestDot / best->length;
        sharedFraction = fraction > 1.0 ? 1.0 : fraction;
        sharedEdge = edge;
        fractionSet = true;
    }
    // Every vertex moves by the same share of its own edge, not by the same distance: at 0.25 an
    // edge of length 4 moves its vertex by 1 and one of length 8 by 2.
    result = start + edge * sharedFraction;
    direction = edge;
    return true;
}

void slideToSurface(zemTransformSnapshot& snapshot) {
    const bool soft = gOptionTable[zemOptionSlot::useSoftSel].intValue != 0;
    MFnMesh target(slideTargetMeshPath);
    for (zemMeshRecord& record : snapshot.records) {
        if (!record.holdsMesh()) continue;
        readAxisLockSets(record);
        gZemCmdMesh = record.path;
        // The undo step keeps object-space points: the way back from world space rounds under a
        // transform. Points not projected stay as the load found them, exactly.
        const bool objectKept = record.objectStartPoints.length() == record.startPoints.length();
        // The load leaves objectStartPoints empty when the mesh's world matrix is the identity.
        // The lengths then differ and the world points are taken, which are the object-space
        // points in that case.
        gZemCmdPointsBefore = objectKept ? record.objectStartPoints : record.startPoints;
        gZemCmdMode = 1;
        MFnMesh mesh(record.path);
        // The mesh goes back to its load positions first, so projecting again does not build on an
        // earlier result, and the before and after arrays differ only through the projection.
        mesh.setPoints(gZemCmdPointsBefore, MSpace::kObject);
        auto project = [&](int v) {
            MPoint q;
            // A vertex for which no closest point is found keeps its load position; the others are
            // still projected.
            if (!target.getClosestPoint(record.startPoints[v], q, MSpace::kWorld)) return;
            setConstrainedPoint(record, v, q);
            // The mesh receives the point the record now holds, not q itself, so mesh and record
            // agree.
            mesh.setPoint(v, record.points[v], MSpace::kWorld);
        };
        for (unsigned i = 0; i < record.movedVertices.length(); ++i) project(record.movedVertices[i]);
        if (soft)
            for (unsigned i = 0; i < record.softVertices.length(); ++i) project(record.softVertices[i]);
        // Reading the points back in object space gives redo exactly what the mesh holds.
        mesh.getPoints(gZemCmdPointsAfter, MSpace::kObject);
        // This has to stay inside the loop: the next record overwrites the same hand-over globals,
        // and each mesh becomes an undo step of its own.
        runZemCmd();
    }
}
