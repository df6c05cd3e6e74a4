// MItMeshVertex: positions, normals and the cyclic neighbours of a vertex.
#include <maya/MItMeshVertex.h>

#include <algorithm>

#include "mesh_iterator_data.h"

using namespace mayasim::detail;

// Answers questions about the one vertex the iterator stands on, reading the mesh's points and its
// precomputed adjacency tables. The methods share the state behind d_: the target mesh, the
// current index and a scratch array that the face and vertex fan queries overwrite. Apart from
// count(), which needs only a valid target, they first check that the iterator is on a vertex and
// otherwise fail without touching the caller's output.
ITERATOR_COMMON(MItMeshVertex, IterKind::Vertex)

// ---- MItMeshVertex
int MItMeshVertex::count(MStatus* s) {
    return answer(s, d_->target.valid(), d_->total());
}
int MItMeshVertex::index(MStatus* s) {
    return answer(s, d_->onValid(), d_->current);
}
MPoint MItMeshVertex::position(MSpace::Space space, MStatus* s) {
    if (!d_->onValid()) return answer(s, false, MPoint());
    return answer(s, true, d_->target.point(d_->current, space));
}
MStatus MItMeshVertex::setPosition(const MPoint& point, MSpace::Space space) {
    if (!d_->onValid()) return MS::kFailure;
    // Points are stored in object space, so a world-space point goes through the inverse world
    // matrix. A target with no shape has no transform to undo, and its point is taken as given.
    MPoint p = space == MSpace::kWorld && d_->target.shape ? point * d_->target.world().inverse() : point;
    MeshData& mesh = d_->target.edit();
    mesh.points[d_->current] = toVec3(p);
    // The accelerator was built from the old positions, so it must go before the next query.
    mesh.accel.reset();
    meshChanged(d_->target.shape, false);
    return MS::kSuccess;
}
MStatus MItMeshVertex::getNormal(MVector& vector, MSpace::Space space) {
    if (!d_->onValid()) return MS::kFailure;
    vector = d_->target.vector(vertexNormal(*d_->target.mesh, d_->current), space);
    return MS::kSuccess;
}
MStatus MItMeshVertex::getConnectedEdges(MIntArray& edgeList) {
    if (!d_->onValid()) return MS::kFailure;
    const MeshTopology& t = d_->topo();
    const int v = d_->current;
    // The vertex's edges are one slice of fanEdges: with fanStart[v] = 8 and fanStart[v + 1] = 12,
    // they are entries 8 to 11.
    copyToArray(t.fanEdges.data() + t.fanStart[v], t.fanStart[v + 1] - t.fanStart[v], edgeList);
    return MS::kSuccess;
}
MStatus MItMeshVertex::getConnectedFaces(MIntArray& faceList) {
    if (!d_->onValid()) return MS::kFailure;
    vertexFan(d_->topo(), d_->current, nullptr, &d_->scratch, nullptr);
    toArray(d_->scratch, faceList);
    return MS::kSuccess;
}
MStatus MItMeshVertex::getConnectedVertices(MIntArray& vertexList) {
    if (!d_->onValid()) return MS::kFailure;
    vertexFan(d_->topo(), d_->current, nullptr, nullptr, &d_->scratch);
    toArray(d_->scratch, vertexList);
    return MS::kSuccess;
}
MStatus MItMeshVertex::numConnectedEdges(int& edgeCount) const {
    if (!d_->onValid()) return MS::kFailure;
    edgeCount = d_->topo().fanStart[d_->current + 1] - d_->topo().fanStart[d_->current];
    return MS::kSuccess;
}
MStatus MItMeshVertex::numConnectedFaces(int& faceCount) const {
    if (!d_->onValid()) return MS::kFailure;
    vertexFan(d_->topo(), d_->current, nullptr, &d_->scratch, nullptr);
    faceCount = static_cast<int>(d_->scratch.size());
    return MS::kSuccess;
}
MStatus MItMeshVertex::getOppositeVertex(int& vertexId, int edgeId) {
    if (!d_->onValid() || edgeId < 0 || edgeId >= d_->topo().numEdges()) return MS::kFailure;
    // Each edge owns two consecutive entries, so edge 5 has its ends at 10 and 11.
    int a = d_->topo().edgeVerts[2 * edgeId], b = d_->topo().edgeVerts[2 * edgeId + 1];
    if (a != d_->current && b != d_->current) return MS::kFailure;
    vertexId = a == d_->current ? b : a;
    return MS::kSuccess;
}
bool MItMeshVertex::connectedToEdge(int index, MStatus* s) {
    if (!d_->onValid()) return answer(s, false, false);
    const MeshTopology& t = d_->topo();
    // The range test must come first, as it guards the table reads. An index out of range is
    // answered false with success, unlike in getOppositeVertex.
    bool ok = index >= 0 && index < t.numEdges() &&
              (t.edgeVerts[2 * index] == d_->current || t.edgeVerts[2 * index + 1] == d_->current);
    return answer(s, true, ok);
}
bool MItMeshVertex::connectedToFace(int index, MStatus* s) {
    if (!d_->onValid()) return answer(s, false, false);
    const MeshTopology& t = d_->topo();
    // Walks the face corners at this vertex. The given index is only compared, so one that names
    // no face simply matches nothing.
    for (int i = t.vertCornerStart[d_->current]; i < t.vertCornerStart[d_->current + 1]; ++i)
        if (t.cornerFace[t.vertCorners[i]] == index) return answer(s, true, true);
    return answer(s, true, false);
}
bool MItMeshVertex::onBoundary(MStatus* s) {
    if (!d_->onValid()) return answer(s, false, false);
    return answer(s, true, vertexOnBoundary(d_->topo(), d_->current));
}
