// MFnMesh's spatial queries: closest points and ray intersections.
#include <maya/MFnMesh.h>

#include <cmath>
#include <functional>

#include "closest_grid.h"
#include "isect_grid.h"
#include "mesh_access.h"
#include "scene.h"
#include "triangle_tree.h"

using namespace mayasim::detail;

namespace {

// Mesh data has no transform, so its query points are taken as object space even when kWorld is
// asked for.
Vec3 toObject(const MeshTarget& t, const MPoint& p, MSpace::Space space) {
    MPoint q = space == MSpace::kWorld && t.shape ? p * t.world().inverse() : p;
    return {q.x, q.y, q.z};
}

}  // namespace

#define MESH_OR_FAIL                                 \
    MeshTarget t = meshTargetOf(path_, object(), hasPath_); \
    if (!t.valid()) return MS::kFailure;

MStatus MFnMesh::getClosestPoint(const MPoint& toThisPoint, MPoint& theClosestPoint, MSpace::Space space,
                                 int* closestPolygon) const {
    MESH_OR_FAIL;
    // Only the mesh's accelerator (a cache) is built: a shared mesh may keep it.
    ClosestHit hit = fastClosestPoint(const_cast<MeshData&>(*t.mesh), toObject(t, toThisPoint, space));
    // A negative face means that no closest point was found; the caller's outputs are then left as
    // they were.
    if (hit.face < 0) return MS::kFailure;
    MPoint p = toPoint(hit.point);
    theClosestPoint = space == MSpace::kWorld && t.shape ? p * t.world() : p;
    if (closestPolygon) *closestPolygon = hit.face;
    return MS::kSuccess;
}
MStatus MFnMesh::getClosestPointAndNormal(const MPoint& toThisPoint, MPoint& theClosestPoint,
                                          MVector& theNormal, MSpace::Space space,
                                          int* closestPolygon) const {
    // The face is needed for the normal even when the caller passes no closestPolygon, so it is
    // always received here first.
    int face = -1;
    MStatus s = getClosestPoint(toThisPoint, theClosestPoint, space, &face);
    if (!s) return s;
    if (closestPolygon) *closestPolygon = face;
    // The normal is that of the whole polygon, not one blended from its vertices, and it comes in
    // the same space as the point.
    return getPolygonNormal(face, theNormal, space);
}

namespace {

// A null list means no restriction, while an empty list lets nothing through.
bool listed(const MIntArray* ids, int v) {
    if (!ids) return true;
    for (unsigned int i = 0; i < ids->length(); ++i)
        if ((*ids)[i] == v) return true;
    return false;
}

// The ray in the mesh's object space; its parameter keeps the direction's length there, so hits map
// back. `toSpace` takes hit points to the asked space.
struct ObjectRay {
    // The direction is not normalised, and toSpace is the identity when the hits stay in object
    // space.
    Vec3 origin, direction;
    MMatrix toSpace;
};

// Source and tip are both transformed and then subtracted, which cancels the translation but keeps
// scale. On a shape scaled by 2, a world ray from the origin along (1,0,0) becomes (0.5,0,0); a
// hit at object x = 1 has parameter 2, which is also its world distance along the ray.
ObjectRay objectRay(const MeshTarget& t, const MFloatPoint& raySource, const MFloatVector& rayDirection,
                    MSpace::Space space) {
    const bool world = space == MSpace::kWorld && t.shape;
    const MMatrix toObj = world ? t.world().inverse() : MMatrix();
    const MPoint src = MPoint(raySource.x, raySource.y, raySource.z) * toObj;
    const MPoint tip =
        MPoint(raySource.x + rayDirection.x, raySource.y + rayDirection.y, raySource.z + rayDirection.z) *
        toObj;
    return {toVec3(src), toVec3(tip) - toVec3(src), world ? t.world() : MMatrix()};
}

MFloatPoint floatPoint(const Vec3& p, const MMatrix& toSpace) {
    const MPoint q = toPoint(p) * toSpace;
    return MFloatPoint(static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z));
}

bool finiteVec(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// The first hit in nearerRayHit's order. Through the accelerator the tree's walk stops at the first
// hit; rays the walk does not take (not finite, or an empty range) test every triangle, as without it.
bool MFnMesh::closestIntersection(const MFloatPoint& raySource, const MFloatVector& rayDirection,
                                  MIntArray* faceIds, MIntArray* triIds, bool, MSpace::Space space,
                                  float maxParam, bool testBothDirections, MMeshIsectAccelParams* accelParams,
                                  MFloatPoint& hitPoint, float* hitRayParam, int* hitFace, int* hitTriangle,
                                  float* hitBary1, float* hitBary2, float, MStatus* ReturnStatus) {
    // Counted before the target is checked, so a query on an invalid mesh counts too.
    ++isectQueries();
    MeshTarget t = meshTargetOf(path_, object(), hasPath_);
    if (!t.valid()) {
        if (ReturnStatus) *ReturnStatus = MS::kFailure;
        return false;
    }
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    const ObjectRay ray = objectRay(t, raySource, rayDirection, space);
    // Stays empty when neither list is given, which both branches take as accepting every hit. It
    // captures the lists by reference and is used only within this call.
    std::function<bool(int, int)> accept;
    if (faceIds || triIds)
        accept = [&](int face, int triangle) { return listed(faceIds, face) && listed(triIds, triangle); };
    RayHit best;
    bool found = false;
    // Only the presence of accelParams matters here; its divisions are not read. A NaN maxParam
    // fails the comparison and so takes the other branch.
    if (accelParams && finiteVec(ray.origin) && finiteVec(ray.direction) && maxParam >= 0) {
        found = treeFirstRayHit(*t.mesh, acceleratorTree(*t.mesh, meshIsectGrid(const_cast<MeshData&>(*t.mesh))), ray.origin,
                                ray.direction, maxParam, testBothDirections, accept, best);
    } else {
        // The hits are not assumed to be sorted: each accepted one is held against the best so
        // far, and on a tie in nearerRayHit's order the earlier one stays.
        for (const RayHit& h : rayHits(*t.mesh, ray.origin, ray.direction, maxParam, testBothDirections)) {
            if (accept && !accept(h.face, h.triangle)) continue;
            if (found && !nearerRayHit(h, best)) continue;
            best = h;
            found = true;
        }
    }
    // A miss is not an error: the status is already success, and the hit outputs keep the values
    // they had.
    if (!found) return false;
    hitPoint = floatPoint(best.point, ray.toSpace);
    // The parameter needs no conversion back, as it counts in lengths of the given direction in
    // either space.
    if (hitRayParam) *hitRayParam = static_cast<float>(best.param);
    if (hitFace) *hitFace = best.face;
    if (hitTriangle) *hitTriangle = best.triangle;
    if (hitBary1) *hitBary1 = static_cast<float>(best.bary1);
    if (hitBary2) *hitBary2 = static_cast<float>(best.bary2);
    return true;
}

bool MFnMesh::allIntersections(const MFloatPoint& raySource, const MFloatVector& rayDirection,
                               MIntArray* faceIds, MIntArray* triIds, bool, MSpace::Space space,
                               float maxParam, bool testBothDirections, MMeshIsectAccelParams* accelParams, bool,
                               MFloatPointArray& hitPoints, MFloatArray* hitRayParams, MIntArray* hitFaces,
                               MIntArray* hitTriangles, MFloatArray* hitBary1s, MFloatArray* hitBary2s, float,
                               MStatus* ReturnStatus) {
    ++isectQueries();
    MeshTarget t = meshTargetOf(path_, object(), hasPath_);
    // Cleared ahead of the validity check, so that a failed call or a miss leaves empty arrays and
    // not the hits of an earlier query.
    hitPoints.clear();
    for (MFloatArray* a : {hitRayParams, hitBary1s, hitBary2s})
        if (a) a->clear();
    for (MIntArray* a : {hitFaces, hitTriangles})
        if (a) a->clear();
    if (!t.valid()) {
        if (ReturnStatus) *ReturnStatus = MS::kFailure;
        return false;
    }
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    const ObjectRay ray = objectRay(t, raySource, rayDirection, space);
    std::vector<RayHit> hits;
    if (accelParams) {
        const IsectGrid& accel = meshIsectGrid(const_cast<MeshData&>(*t.mesh));
        // Zero in place of gridX asks for the automatic grid; otherwise the caller's divisions
        // choose the cells. Both ways start from the accelerator kept with the mesh.
        const IsectCells& cells = isectCells(*t.mesh, accel, accelParams->autoGrid ? 0 : accelParams->gridX,
                                             accelParams->gridY, accelParams->gridZ);
        hits = gridRayHits(*t.mesh, accel, cells, ray.origin, ray.direction, maxParam, testBothDirections);
    } else {
        hits = rayHits(*t.mesh, ray.origin, ray.direction, maxParam, testBothDirections);
    }
    // Filtering comes after the search, so the hits keep the order in which it returned them. Each
    // output array that was given gets one entry per accepted hit, so index i means the same hit
    // in all of them.
    for (const RayHit& h : hits) {
        if (!listed(faceIds, h.face) || !listed(triIds, h.triangle)) continue;
        hitPoints.append(floatPoint(h.point, ray.toSpace));
        if (hitRayParams) hitRayParams->append(static_cast<float>(h.param));
        if (hitFaces) hitFaces->append(h.face);
        if (hitTriangles) hitTriangles->append(h.triangle);
        if (hitBary1s) hitBary1s->append(static_cast<float>(h.bary1));
        if (hitBary2s) hitBary2s->append(static_cast<float>(h.bary2));
    }
    // True only if a hit passed the filters; hits that were found but not listed do not count.
    return hitPoints.length() > 0;
}

#undef MESH_OR_FAIL
