// The edge-ring walk, its mirror, the pick and the hover preview.
#include "split/edgeRing.h"

#include <maya/MFnMesh.h>
#include <maya/MItMeshEdge.h>
#include <windows.h>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/handleDrawing.h"
#include "manipulators/manipGeometry.h"
#include "mesh/componentWalker.h"
#include "mesh/loopWalks.h"
#include "mesh/symmetryQueries.h"
#include "mesh/trackedView.h"
#include "overlay/hilitePick.h"
#include "overlay/redrawManager.h"

namespace {

// One crossing of the walk: the ring edge, the split position along it as a fraction from its
// first vertex, and the world point there. walkEdgeRingAt keeps the two directions as lists of
// these until their final order is known, and only then spreads them over the parallel output
// arrays, which must stay the same length.
struct RingEntry {
    int edge;
    float t;
    MPoint point;
};

// Walks one ring direction from the picked edge, turning t round on every edge that runs the other
// way, so that the split keeps its place across the ring.
void walkDirection(const MFnMesh& mesh, const MIntArray& list, int meet, double t, const MVector& dir,
                   std::vector<RingEntry>& out) {
    // h is the split position measured along the edge visited last. Each edge is compared with its
    // predecessor, not with the picked edge, so a ring that bends round the mesh still keeps its
    // side.
    double h = t;
    MVector prev = dir;
    // A meet of -1 equals no index and lets the whole list through; otherwise the entry at meet
    // and those after it are left out.
    for (unsigned i = 0; i < list.length() && static_cast<int>(i) != meet; ++i) {
        MPoint p;
        const MVector d = edgeVector(mesh, list[i], p);
        // A negative dot product means the edge runs against the one before. With t = 0.3 the
        // first such edge gets 0.7, and a next edge running the same way as that one stays at 0.7.
        if (prev.normal() * d.normal() < 0) h = 1 - h;
        out.push_back({list[i], static_cast<float>(h), p + d * h});
        prev = d;
    }
}

// An edge id the iterator rejects gives an empty list, which the closing test in walkEdgeRingAt
// reads as no shared face.
MIntArray facesOfEdge(const MDagPath& path, int edge) {
    MItMeshEdge it(path);
    int previous;
    MIntArray faces;
    if (it.setIndex(edge, previous)) it.getConnectedFaces(faces);
    return faces;
}

}  // namespace

double ringParameter(const zemHitRecord& record, bool centre) {
    if (centre) return 0.5;
    double t = record.edgeParam;
    if (getOptionString(zemOptionSlot::manipType) == "cut" && (GetAsyncKeyState(VK_SHIFT) & 0x8000)) {
        // A step of 0 or less (a saved option) leaves t where it was picked.
        const double step = gOptionTable[zemOptionSlot::cutSnapAngle].intValue * 0.01;
        // The option is a percentage: a value of 25 gives a step of 0.25, so a pick at 0.6 becomes
        // 0.5.
        if (step > 0) t = snapToStep(t, step);
    }
    return t;
}

// Everything is appended and nothing cleared, so the caller must pass empty arrays.
bool walkEdgeRingAt(zemHitRecord& record, double t, MFloatArray& tValues, MIntArray& edgeIds,
                    MPointArray& points, MPointArray& edgeLine) {
    MFnMesh mesh(record.meshPath);
    const int e = record.index;
    int2 ends = {0, 0};
    mesh.getEdgeVertices(e, ends);
    MPoint a, b;
    mesh.getPoint(ends[0], a, MSpace::kWorld);
    mesh.getPoint(ends[1], b, MSpace::kWorld);
    edgeLine.append(a);
    edgeLine.append(b);
    MPoint start;
    const MVector dir = edgeVector(mesh, e, start);

    // Kept between hovers: the walk reuses its lists and its direction table.
    static MIntArray lists[4];
    // These lists are shared by all calls, so their contents must be copied out before the next
    // walk, as walkDirection does.
    static MIntArray directions;
    int meets[4] = {-1, -1, -1, -1};
    zemComponentWalker walker(kZemEdge, record.meshPath);
    walkComponentLoops(walker, e, lists, directions, meets, true);
    // Lists 0 and 2 are the two ring directions used here. One of them may be empty, as at a mesh
    // border; the ring then starts or ends on the picked edge.
    if (lists[0].length() == 0 && lists[2].length() == 0) return false;

    std::vector<RingEntry> first, second;
    walkDirection(mesh, lists[0], meets[0], t, dir, first);
    walkDirection(mesh, lists[2], meets[2], t, dir, second);
    // The second direction was collected outwards from the picked edge, so it is appended
    // backwards. With second = 7, 4, picked edge 9 and first = 12, 15 the result is 4, 7, 9, 12,
    // 15.
    for (auto it = second.rbegin(); it != second.rend(); ++it) {
        edgeIds.append(it->edge);
        tValues.append(it->t);
        points.append(it->point);
    }
    edgeIds.append(e);
    tValues.append(static_cast<float>(t));
    points.append(start + dir * t);
    for (const RingEntry& entry : first) {
        edgeIds.append(entry.edge);
        tValues.append(entry.t);
        points.append(entry.point);
    }

    // A ring that closes on itself ends where it began.
    const unsigned n = edgeIds.length();
    // A lone edge, or a list that already ends on its first edge, gets no closing entry. Otherwise
    // the ring counts as closed when its two end edges share a face.
    if (n > 1 && edgeIds[n - 1] != edgeIds[0]) {
        const MIntArray firstFaces = facesOfEdge(record.meshPath, edgeIds[0]);
        const MIntArray lastFaces = facesOfEdge(record.meshPath, edgeIds[n - 1]);
        for (unsigned i = 0; i < firstFaces.length(); ++i)
            for (unsigned j = 0; j < lastFaces.length(); ++j)
                if (firstFaces[i] == lastFaces[j]) {
                    edgeIds.append(edgeIds[0]);
                    tValues.append(tValues[0]);
                    points.append(points[0]);
                }
    }
    return true;
}

bool walkEdgeRing(zemHitRecord& record, MFloatArray& tValues, MIntArray& edgeIds, MPointArray& points,
                  MPointArray& edgeLine, bool centre) {
    return walkEdgeRingAt(record, ringParameter(record, centre), tValues, edgeIds, points, edgeLine);
}

bool mirrorEdgeRing(zemHitRecord& record, MFloatArray& tValues, MIntArray& edgeIds, MPointArray& points,
                    MPointArray& edgeLine, bool centre) {
    // The mirror takes the ring's own split position across the seam: snapped afresh from the mirrored
    // pick, a step that rounds down would round the other way on the other side.
    return mirrorEdgeRingAt(record, ringParameter(record, centre), tValues, edgeIds, points, edgeLine);
}

bool mirrorEdgeRingAt(zemHitRecord& record, double t, MFloatArray& tValues, MIntArray& edgeIds,
                      MPointArray& points, MPointArray& edgeLine) {
    MDagPath shape = record.meshPath;
    shape.extendToShape();
    if (!isSymmetryObject(shape)) return false;
    // One side is demanded of every edge, because a ring touching the seam or crossing it would
    // overlap its own mirror image.
    if (edgeIds.length() > 0) {
        const int side = symEdgeSide(edgeIds[0]);
        if (side == 0) return false;
        for (unsigned i = 1; i < edgeIds.length(); ++i)
            if (symEdgeSide(edgeIds[i]) != side) return false;
    }
    MFnMesh mesh(record.meshPath);
    int2 v = {0, 0};
    mesh.getEdgeVertices(record.index, v);
    const int mirror = symEdgeCounterpart(record.index);
    // The index is stored before the test, so a failed lookup leaves -1 in the record while the
    // four arrays still hold the old ring.
    record.index = mirror;
    if (mirror == -1) return false;
    int2 w = {0, 0};
    mesh.getEdgeVertices(mirror, w);
    // If the mirror's first vertex is not the counterpart of the picked edge's first vertex, the
    // two edges run opposite ways, and a split at 0.3 on one lies at 0.7 on the other.
    if (v[0] != symVertexCounterpart(w[0])) {
        record.edgeParam = 1 - record.edgeParam;
        t = 1 - t;
    }
    tValues.clear();
    edgeIds.clear();
    points.clear();
    edgeLine.clear();
    // The walk's answer is not passed on: a mirror edge without ring neighbours still gives true,
    // with only edgeLine filled.
    walkEdgeRingAt(record, t, tValues, edgeIds, points, edgeLine);
    return true;
}

bool pickEdgeRing(zemHitRecord& record, MDagPath& meshPath, short x, short y, MFloatArray& tValues,
                  MIntArray& edgeIds, MPointArray& points, MPointArray& edgeLine, bool centre) {
    pickHiliteComponent(x, y, false, "edgeOnly");
    hiliteRedraw* hilite = getHiliteRedraw();
    // The record is a copy, so its valid flag survives the reset of the highlight below and can
    // still be tested.
    record = hilite->current;
    // The ring preview draws the edge itself; the highlight must not draw it as well.
    hilite->current.valid = false;
    if (!meshPath.isValid() || meshPath.fullPathName().length() == 0) meshPath = record.meshPath;
    if (!record.valid) return false;
    // The result is ignored on purpose of the contract: an edge without a ring still counts as
    // picked.
    walkEdgeRing(record, tValues, edgeIds, points, edgeLine, centre);
    return true;
}

bool drawEdgeRingUnderCursor(MDagPath& meshPath, short x, short y, bool centre) {
    zemHitRecord record;
    MFloatArray tValues;
    MIntArray edgeIds;
    MPointArray points, edgeLine;
    if (!pickEdgeRing(record, meshPath, x, y, tValues, edgeIds, points, edgeLine, centre) ||
        record.index == -1)
        return false;
    // The overlay is opened only after the pick has succeeded, so no early return can leave it or
    // the pushed matrices open.
    HDC dc = beginOverlayDraw(true, false);
    pushViewMatrices(redrawManager().trackedView);
    drawRingSplitLines(points, edgeLine, tValues);
    // The mirror overwrites the same arrays, so the picked ring has to be drawn before this call.
    if (mirrorEdgeRing(record, tValues, edgeIds, points, edgeLine, centre))
        drawRingSplitLines(points, edgeLine, tValues);
    popViewMatrices();
    endOverlayDraw(dc, false);
    return true;
}

bool drawEdgeRingUnderCursor(vLManipulator*, MDagPath& meshPath, short x, short y, bool centre) {
    return drawEdgeRingUnderCursor(meshPath, x, y, centre);
}
