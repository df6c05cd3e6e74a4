// MItMeshEdge: end points and the edges and faces around an edge.
#include <maya/MItMeshEdge.h>

#include <algorithm>

#include "mesh_iterator_data.h"

using namespace mayasim::detail;

ITERATOR_COMMON(MItMeshEdge, IterKind::Edge)

// ---- MItMeshEdge
int MItMeshEdge::count(MStatus* s) {
    // The count needs a valid mesh but no current edge, so it can still be asked once the
    // iteration has run past the end.
    return answer(s, d_->target.valid(), d_->total());
}
int MItMeshEdge::index(MStatus* s) {
    return answer(s, d_->onValid(), d_->current);
}
// edgeVerts holds two vertices per edge, so edge 3 has its ends at entries 6 and 7. Any
// `whichVertex` other than 0 or 1 fails with -1.
int MItMeshEdge::index(int whichVertex, MStatus* s) {
    if (!d_->onValid() || whichVertex < 0 || whichVertex > 1) return answer(s, false, -1);
    return answer(s, true, d_->topo().edgeVerts[2 * d_->current + whichVertex]);
}
MPoint MItMeshEdge::point(int whichVertex, MSpace::Space space, MStatus* s) {
    if (!d_->onValid() || whichVertex < 0 || whichVertex > 1) return answer(s, false, MPoint());
    return answer(s, true, d_->target.point(d_->topo().edgeVerts[2 * d_->current + whichVertex], space));
}
MPoint MItMeshEdge::center(MSpace::Space space, MStatus* s) {
    if (!d_->onValid()) return answer(s, false, MPoint());
    // The current edge was checked above and 0 and 1 are valid ends, so these calls need no status
    // of their own.
    MPoint a = point(0, space), b = point(1, space);
    return answer(s, true, MPoint((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2));
}
// On failure `length` keeps the caller's value. The distance is taken between the points in the
// given space, so a scaled transform changes the world space result.
MStatus MItMeshEdge::getLength(double& length, MSpace::Space space) {
    if (!d_->onValid()) return MS::kFailure;
    length = point(0, space).distanceTo(point(1, space));
    return MS::kSuccess;
}
// Gathers the edges around both ends, those of the first end first. The current edge lies in both
// fans and is left out, and the search keeps an edge found from both ends from being listed twice.
// On a cube each corner has three edges, so the answer is 2 + 2 = 4.
int MItMeshEdge::getConnectedEdges(MIntArray& edgeList, MStatus* s) {
    if (!d_->onValid()) return answer(s, false, 0);
    const MeshTopology& t = d_->topo();
    std::vector<int> all, fan;
    for (int end = 0; end < 2; ++end) {
        vertexFan(t, t.edgeVerts[2 * d_->current + end], &fan, nullptr, nullptr);
        for (int e : fan)
            if (e != d_->current && std::find(all.begin(), all.end(), e) == all.end()) all.push_back(e);
    }
    toArray(all, edgeList);
    return answer(s, true, static_cast<int>(all.size()));
}
int MItMeshEdge::getConnectedFaces(MIntArray& faceList, MStatus* s) {
    if (!d_->onValid()) return answer(s, false, 0);
    const MeshTopology& t = d_->topo();
    // The faces of all edges lie in one packed array, and edge e owns the entries from
    // edgeFaceStart[e] up to, but not including, edgeFaceStart[e + 1]. Starts of 4 and 6 mean
    // entries 4 and 5.
    d_->scratch.assign(t.edgeFaces.begin() + t.edgeFaceStart[d_->current],
                       t.edgeFaces.begin() + t.edgeFaceStart[d_->current + 1]);
    toArray(d_->scratch, faceList);
    return answer(s, true, static_cast<int>(d_->scratch.size()));
}
MStatus MItMeshEdge::numConnectedEdges(int& edgeCount) const {
    if (!d_->onValid()) return MS::kFailure;
    MIntArray a;
    // getConnectedEdges is not const, hence the cast. Taking the count from it keeps the number
    // equal to the length of the list it returns.
    edgeCount = const_cast<MItMeshEdge*>(this)->getConnectedEdges(a);
    return MS::kSuccess;
}
MStatus MItMeshEdge::numConnectedFaces(int& faceCount) const {
    if (!d_->onValid()) return MS::kFailure;
    faceCount = d_->topo().edgeFaceCount(d_->current);
    return MS::kSuccess;
}
bool MItMeshEdge::connectedToEdge(int index, MStatus* s) {
    if (!d_->onValid()) return answer(s, false, false);
    const MeshTopology& t = d_->topo();
    // An index out of range, or the current edge itself, is answered with false and a success
    // status; only a missing current edge is a failure. The range test must come before edgeVerts
    // is read.
    if (index < 0 || index >= t.numEdges() || index == d_->current) return answer(s, true, false);
    int a = t.edgeVerts[2 * d_->current], b = t.edgeVerts[2 * d_->current + 1];
    int c = t.edgeVerts[2 * index], d = t.edgeVerts[2 * index + 1];
    return answer(s, true, a == c || a == d || b == c || b == d);
}
bool MItMeshEdge::connectedToFace(int index, MStatus* s) {
    if (!d_->onValid()) return answer(s, false, false);
    const MeshTopology& t = d_->topo();
    // `index` is only compared and never used to read an array, so a face number out of range
    // simply finds no match.
    for (int i = t.edgeFaceStart[d_->current]; i < t.edgeFaceStart[d_->current + 1]; ++i)
        if (t.edgeFaces[i] == index) return answer(s, true, true);
    return answer(s, true, false);
}
bool MItMeshEdge::onBoundary(MStatus* s) {
    if (!d_->onValid()) return answer(s, false, false);
    return answer(s, true, edgeOnBoundary(d_->topo(), d_->current));
}
