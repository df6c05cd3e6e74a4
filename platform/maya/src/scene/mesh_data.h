// A mesh as the stand-in stores it (points and topology) and the geometry it answers: normals,
// triangles, closest points and ray hits. Smooth-mesh generation is in mesh_smooth.h.
//
// Normals: a polygon's normal is Newell's normal of its points, normalised (zero for a polygon of no
// area). A vertex normal is the normalised sum of the normals of the faces around it (zero when they
// cancel or the vertex has no face). Closest points and ray hits test every triangle of the
// fan triangulation (mesh_topology.h); ties go to the lowest face, then the lowest triangle. Ray hits
// through the intersection grid (isect_grid.h) test only the triangles of the cells the ray crosses,
// with the same answer.
#pragma once

#include <memory>
#include <vector>

#include "mesh_topology.h"

namespace mayasim {
namespace detail {

struct IsectGrid;

// Set on a mesh that more than one holder (a shape, a node's plug, mesh data, an undo step) refers
// to: its points and faces must not change any more. A copy of the mesh starts unshared.
struct ShareMark {
    bool on = false;
    ShareMark() = default;
    ShareMark(const ShareMark&) {}
    ShareMark& operator=(const ShareMark&) { return *this; }
};

struct MeshData {
    std::vector<Vec3> points;
    MeshTopology topo;
    // Follows its holder: a shape handed a shared mesh sets it to the version it would have had.
    mutable unsigned long long topologyVersion = 0;  // bumped by every change of the face list
    // The intersection accelerator, built by the first query that asks for one and kept until the
    // points or faces change or MFnMesh::freeCachedIntersectionAccelerator drops it. A cache of what
    // the mesh holds, so it may be built on a shared mesh.
    mutable std::shared_ptr<const IsectGrid> accel;
    mutable ShareMark shared;
};

using MeshDataPtr = std::shared_ptr<MeshData>;
using ConstMeshDataPtr = std::shared_ptr<const MeshData>;

// Copy on write. `share` hands out the holder's mesh for a second holder to keep, marking it shared;
// `writable` gives the holder a mesh of its own first when its mesh is shared (a copy, made once)
// and answers it for changes.
ConstMeshDataPtr share(const ConstMeshDataPtr& mesh);
MeshData& writable(ConstMeshDataPtr& holder);

// Replaces points and faces. False (nothing changed) when a face has fewer than 3 vertices or a
// vertex id is out of range.
bool setMeshFaces(MeshData& mesh, const std::vector<Vec3>& points, const std::vector<int>& counts,
                  const std::vector<int>& connects, const std::vector<int>* explicitEdges = nullptr);
// The same, taking the points and the face vertex list over instead of copying them.
bool setMeshFaces(MeshData& mesh, std::vector<Vec3>&& points, const std::vector<int>& counts,
                  std::vector<int>&& connects, const std::vector<int>* explicitEdges = nullptr);

Vec3 faceNormal(const MeshData& mesh, int f);
Vec3 vertexNormal(const MeshData& mesh, int v);
// Triangle j of polygon f as mesh vertex ids; false when j is out of range.
bool faceTriangle(const MeshData& mesh, int f, int j, int ids[3]);
double faceArea(const MeshData& mesh, int f);

struct ClosestHit {
    Vec3 point;
    int face = -1, triangle = -1;
    double distance = 0;
};
// Closest point of triangle abc to p.
Vec3 closestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c);
// Closest point of the mesh to p; face -1 when the mesh has no face (or only NaN points).
ClosestHit closestPoint(const MeshData& mesh, const Vec3& p);

struct RayHit {
    Vec3 point;
    double param = 0;  // along the ray direction as given
    int face = -1, triangle = -1;
    double bary1 = 0, bary2 = 0;
};
// Hits of the ray src + t*dir for 0 <= t <= maxParam (either sign of t when bothDirections), sorted
// by t (then face). Both sides of a triangle count.
std::vector<RayHit> rayHits(const MeshData& mesh, const Vec3& src, const Vec3& dir, double maxParam,
                            bool bothDirections);
// Triangle `ids` of face f (its triangle j) against the same ray; true with `hit` filled when it is met.
bool rayHitsTriangle(const MeshData& mesh, const int ids[3], int f, int j, const Vec3& src, const Vec3& dir,
                     double maxParam, bool bothDirections, RayHit& hit);
// The order of rayHits: by parameter, then face, then triangle.
void sortRayHits(std::vector<RayHit>& hits);

// Vec3 helpers.
inline Vec3 operator+(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(const Vec3& a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline double dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 normalized(const Vec3& v);  // zero stays zero

}  // namespace detail
}  // namespace mayasim
