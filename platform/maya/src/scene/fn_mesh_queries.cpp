// MFnMesh's spatial queries: closest points and ray intersections.
#include <maya/MFnMesh.h>

#include <cmath>

#include "closest_grid.h"
#include "isect_grid.h"
#include "mesh_access.h"
#include "scene.h"

using namespace mayasim::detail;

namespace {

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
    if (hit.face < 0) return MS::kFailure;
    MPoint p = toPoint(hit.point);
    theClosestPoint = space == MSpace::kWorld && t.shape ? p * t.world() : p;
    if (closestPolygon) *closestPolygon = hit.face;
    return MS::kSuccess;
}
MStatus MFnMesh::getClosestPointAndNormal(const MPoint& toThisPoint, MPoint& theClosestPoint,
                                          MVector& theNormal, MSpace::Space space,
                                          int* closestPolygon) const {
    int face = -1;
    MStatus s = getClosestPoint(toThisPoint, theClosestPoint, space, &face);
    if (!s) return s;
    if (closestPolygon) *closestPolygon = face;
    return getPolygonNormal(face, theNormal, space);
}

bool MFnMesh::closestIntersection(const MFloatPoint& raySource, const MFloatVector& rayDirection,
                                  MIntArray* faceIds, MIntArray* triIds, bool idsSorted, MSpace::Space space,
                                  float maxParam, bool testBothDirections, MMeshIsectAccelParams* accelParams,
                                  MFloatPoint& hitPoint, float* hitRayParam, int* hitFace, int* hitTriangle,
                                  float* hitBary1, float* hitBary2, float tolerance, MStatus* ReturnStatus) {
    MFloatPointArray points;
    MFloatArray params, b1, b2;
    MIntArray faces, tris;
    bool any = allIntersections(raySource, rayDirection, faceIds, triIds, idsSorted, space, maxParam,
                                testBothDirections, accelParams, true, points, &params, &faces, &tris, &b1,
                                &b2, tolerance, ReturnStatus);
    if (!any) return false;
    // The closest hit by distance from the source, whichever direction it lies in.
    unsigned int best = 0;
    for (unsigned int i = 1; i < params.length(); ++i)
        if (std::fabs(params[i]) < std::fabs(params[best])) best = i;
    hitPoint = points[best];
    if (hitRayParam) *hitRayParam = params[best];
    if (hitFace) *hitFace = faces[best];
    if (hitTriangle) *hitTriangle = tris[best];
    if (hitBary1) *hitBary1 = b1[best];
    if (hitBary2) *hitBary2 = b2[best];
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
    // The ray goes to object space; its parameter keeps the direction's length there, so hits map back.
    MMatrix toObj = space == MSpace::kWorld && t.shape ? t.world().inverse() : MMatrix();
    MPoint src = MPoint(raySource.x, raySource.y, raySource.z) * toObj;
    MPoint tip =
        MPoint(raySource.x + rayDirection.x, raySource.y + rayDirection.y, raySource.z + rayDirection.z) *
        toObj;
    const Vec3 origin = toVec3(src), direction = toVec3(tip) - toVec3(src);
    std::vector<RayHit> hits =
        accelParams ? gridRayHits(*t.mesh,
                                  meshIsectGrid(const_cast<MeshData&>(*t.mesh), accelParams->autoGrid ? 0 : accelParams->gridX,
                                                accelParams->gridY, accelParams->gridZ),
                                  origin, direction, maxParam, testBothDirections)
                    : rayHits(*t.mesh, origin, direction, maxParam, testBothDirections);
    MMatrix toSpace = space == MSpace::kWorld && t.shape ? t.world() : MMatrix();
    auto allowed = [](const MIntArray* ids, int v) {
        if (!ids) return true;
        for (unsigned int i = 0; i < ids->length(); ++i)
            if ((*ids)[i] == v) return true;
        return false;
    };
    for (const RayHit& h : hits) {
        if (!allowed(faceIds, h.face) || !allowed(triIds, h.triangle)) continue;
        MPoint p = toPoint(h.point) * toSpace;
        hitPoints.append(
            MFloatPoint(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)));
        if (hitRayParams) hitRayParams->append(static_cast<float>(h.param));
        if (hitFaces) hitFaces->append(h.face);
        if (hitTriangles) hitTriangles->append(h.triangle);
        if (hitBary1s) hitBary1s->append(static_cast<float>(h.bary1));
        if (hitBary2s) hitBary2s->append(static_cast<float>(h.bary2));
    }
    return hitPoints.length() > 0;
}

#undef MESH_OR_FAIL
