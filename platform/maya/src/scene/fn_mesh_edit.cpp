// Polygon-level edits of MFnMesh (addPolygon, deleteFace, copyInPlace) on a shape or on mesh data,
// and MFnVectorArrayData.
#include <maya/MFnMesh.h>
#include <maya/MFnVectorArrayData.h>

#include <cmath>
#include <vector>

#include "../object_access.h"
#include "mesh_access.h"
#include "scene.h"

using namespace mayasim::detail;

namespace {

// A face list rebuilt on `mesh`; shapes tell the scene, mesh data drops its accelerator.
bool rebuild(MeshTarget& t, std::vector<Vec3>&& points, const std::vector<int>& counts,
             std::vector<int>&& connects, const std::vector<int>* explicitEdges) {
    // Built beside the old mesh, so a refused face list returns false with the target unchanged
    // and no notice sent.
    MeshData changed;
    if (!setMeshFaces(changed, std::move(points), counts, std::move(connects), explicitEdges)) return false;
    // Read from the old mesh before it is replaced; the version has to move on so that the new
    // topology can be told from the old.
    changed.topologyVersion = t.mesh->topologyVersion + 1;
    // A new mesh for the holder: nothing of the old one is kept, so a shared one need not be copied.
    t.replace(std::make_shared<MeshData>(std::move(changed)));
    if (t.shape) meshChanged(t.shape, true);
    return true;
}

// The sizes are appended while connects is overwritten, so callers must pass counts in empty.
void faceLists(const MeshTopology& topo, std::vector<int>& counts, std::vector<int>& connects) {
    for (int f = 0; f < topo.numFaces(); ++f) counts.push_back(topo.faceSize(f));
    connects.assign(topo.faceVerts.begin(), topo.faceVerts.end());
}

}  // namespace

// Works on copies of the points and face lists until rebuild, so a return from inside the loop
// leaves the mesh as it was, even when some corners were already matched.
MStatus MFnMesh::addPolygon(const MPointArray& vertexArray, int& faceIndex, bool mergeVertices,
                            double pointTolerance, MObject) {
    MeshTarget t = meshTargetOf(path_, object(), hasPath_);
    if (!t.valid() || vertexArray.length() < 3) return MS::kFailure;
    const MeshData& mesh = *t.mesh;
    std::vector<Vec3> points = mesh.points;
    std::vector<int> counts, connects, face;
    faceLists(mesh.topo, counts, connects);
    // Limits merging to the vertices the mesh had before: points added for earlier corners of this
    // polygon are not candidates.
    const int oldCount = static_cast<int>(points.size());
    for (unsigned i = 0; i < vertexArray.length(); ++i) {
        const MPoint& p = vertexArray[i];
        // Tested before the distance check, since any comparison with a NaN is false and such a
        // point would otherwise be added as a new vertex.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return MS::kInvalidParameter;
        int id = -1;
        if (mergeVertices)
            for (int v = 0; v < oldCount && id < 0; ++v) {
                const Vec3 d = points[v] - toVec3(p);
                // The lowest id within the tolerance wins, not the nearest vertex. With a
                // tolerance of 0.01, vertex 3 at 0.008 is taken over vertex 7 at 0.001, because
                // the search stops at the first match.
                if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= pointTolerance) id = v;
            }
        if (id < 0) {
            id = static_cast<int>(points.size());
            points.push_back(toVec3(p));
        }
        // New vertices get fresh ids, so a repeat means that two corners merged into the same old
        // vertex, which would fold the polygon onto itself.
        for (int used : face)
            if (used == id) return MS::kInvalidParameter;
        face.push_back(id);
    }
    counts.push_back(static_cast<int>(face.size()));
    connects.insert(connects.end(), face.begin(), face.end());
    // The old edges keep their numbers; the polygon's new sides follow them.
    const std::vector<int> edges = mesh.topo.edgeVerts;
    if (!rebuild(t, std::move(points), counts, std::move(connects), &edges)) return MS::kFailure;
    // The polygon was appended last, so a mesh of six faces now has seven counts and the new face
    // is 6. It is set only once rebuild has succeeded.
    faceIndex = static_cast<int>(counts.size()) - 1;
    return MS::kSuccess;
}

// Leaves out one face and closes the gaps in the vertex numbers. With quads (0,1,2,3) and
// (1,4,5,2), deleting face 0 maps vertices 1, 2, 4, 5 to 0, 1, 2, 3 and the remaining face reads
// 0, 2, 3, 1.
MStatus MFnMesh::deleteFace(int faceId, MDGModifier*) {
    MeshTarget t = meshTargetOf(path_, object(), hasPath_);
    if (!t.valid()) return MS::kFailure;
    const MeshData& mesh = *t.mesh;
    const MeshTopology& topo = mesh.topo;
    if (faceId < 0 || faceId >= topo.numFaces()) return MS::kInvalidParameter;
    std::vector<int> counts, connects, vertexMap(topo.numVertices, -1);
    for (int f = 0; f < topo.numFaces(); ++f) {
        if (f == faceId) continue;
        counts.push_back(topo.faceSize(f));
        for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c) connects.push_back(topo.faceVerts[c]);
    }
    for (int v : connects) vertexMap[v] = 0;
    std::vector<Vec3> points;
    for (int v = 0; v < topo.numVertices; ++v)
        if (vertexMap[v] == 0) {
            vertexMap[v] = static_cast<int>(points.size());
            points.push_back(mesh.points[v]);
        }
    for (int& v : connects) v = vertexMap[v];
    // No edge list is passed, unlike in addPolygon: the old one names vertices by their old
    // numbers and may hold edges that only the deleted face had.
    return rebuild(t, std::move(points), counts, std::move(connects), nullptr) ? MS::kSuccess : MS::kFailure;
}

MStatus MFnMesh::copyInPlace(const MObject& source) {
    MeshTarget t = meshTargetOf(path_, object(), hasPath_);
    MeshTarget src;
    if (!t.valid() || !meshTargetOf(source, src) || !src.valid()) return MS::kFailure;
    // Both are already the same mesh object, so a rebuild would only raise the version and
    // announce a change that did not happen.
    if (src.mesh == t.mesh) return MS::kSuccess;
    std::vector<int> counts, connects;
    faceLists(src.mesh->topo, counts, connects);
    const std::vector<int> edges = src.mesh->topo.edgeVerts;
    std::vector<Vec3> points = src.mesh->points;
    // The source's edge list goes along so that edge ids mean the same on both meshes, while the
    // version still counts on from the target's own.
    return rebuild(t, std::move(points), counts, std::move(connects), &edges) ? MS::kSuccess : MS::kFailure;
}

// ---- MFnVectorArrayData
MFnVectorArrayData::MFnVectorArrayData() = default;
MFnVectorArrayData::MFnVectorArrayData(const MObject& object, MStatus* ReturnStatus) {
    // The type is checked before setObject, so an object of another kind is never attached.
    MStatus s = object.apiType() == MFn::kVectorArrayData ? setObject(object) : MStatus(MS::kInvalidParameter);
    if (ReturnStatus) *ReturnStatus = s;
}
MFnVectorArrayData::~MFnVectorArrayData() = default;
MFn::Type MFnVectorArrayData::type() const {
    return MFn::kVectorArrayData;
}
MObject MFnVectorArrayData::create(const MVectorArray& in, MStatus* ReturnStatus) {
    // The array is copied into storage the object owns, so later changes to the caller's array do
    // not reach it.
    object_ = ObjectAccess::makeOwned(std::make_shared<MVectorArray>(in), MFn::kVectorArrayData);
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return object_;
}
MVectorArray MFnVectorArrayData::array(MStatus* ReturnStatus) {
    // Both conditions guard the cast below: the type tag says what the held pointer is, and the
    // pointer has to be there. Otherwise an empty array is returned with a failure status.
    const bool held = object_.apiType() == MFn::kVectorArrayData && ObjectAccess::held(object_);
    if (ReturnStatus) *ReturnStatus = held ? MS::kSuccess : MS::kFailure;
    return held ? *static_cast<const MVectorArray*>(ObjectAccess::held(object_).get()) : MVectorArray();
}
