// The mesh record's copy rules and its nearest point on the slide surface.
#include "mesh/meshRecord.h"

#include <maya/MItMeshVertex.h>

#include <cmath>

#include "mesh/geometry.h"

MDagPath slideTargetMeshPath;

namespace {

// Scratch of closestPointOnReferenceMesh, which runs once per sliding vertex and step: the faces around
// the nearest vertex and the corners of their triangles. Maya's UI thread only.
MIntArray scratchFaces;
MPointArray scratchCorners;
std::vector<int> scratchIds;

// The corner ids of every triangle of the faces around the vertex, three by three; false when the
// iterator cannot stand on the vertex.
bool triangleCornerIds(const MFnMesh& fn, MItMeshVertex& around, int vertex, std::vector<int>& ids) {
    int previous;
    if (!around.setIndex(vertex, previous) || !around.getConnectedFaces(scratchFaces)) return false;
    ids.clear();
    for (unsigned f = 0; f < scratchFaces.length(); ++f) {
        const int triangles = fn.polygonVertexCount(scratchFaces[f]) - 2;
        for (int j = 0; j < triangles; ++j) {
            int corner[3];
            if (fn.getPolygonTriangleVertices(scratchFaces[f], j, corner))
                ids.insert(ids.end(), corner, corner + 3);
        }
    }
    return true;
}

}  // namespace

zemMeshRecord::zemMeshRecord(const zemMeshRecord& other)
    : recordKind(other.recordKind), path(other.path), startPoints(other.startPoints), points(other.points) {}

// Assignment leaves the same state a copy starts with: whatever the target held besides goes.
zemMeshRecord& zemMeshRecord::operator=(const zemMeshRecord& other) {
    if (this == &other) return *this;
    recordKind = other.recordKind;
    path = other.path;
    startPoints = other.startPoints;
    points = other.points;
    referenceMesh = MObject();
    referenceMeshFn.setObject(MObject());
    slideTree.reset();
    ktFreePoints(slidePoints);
    slideTreeVertex.clear();
    slideFanStart.clear();
    slideFanCount.clear();
    slideFanCorners.clear();
    lockMask.clear();
    lastKind = 0;
    lastIndex = -1;
    normalSums.clear();
    vertexFrames.clear();
    movedFrameRows.clear();
    movedFrameIndex.clear();
    box = MBoundingBox();
    groupCount = 0;
    groupNormals.clear();
    groupCenters.clear();
    groupSizes.clear();
    groupFrames.clear();
    edgeVectors.clear();
    slideRails.clear();
    slideRailStart.clear();
    slideWriteRank.clear();
    movedVertices.clear();
    vertexFlags.clear();
    edgeSelected.clear();
    faceSelected.clear();
    vertexGroup.clear();
    softWeights.clear();
    softVertices.clear();
    softDistances.clear();
    softFramesMade = false;
    return *this;
}

zemMeshRecord::~zemMeshRecord() {
    slideTree.reset();
    ktFreePoints(slidePoints);
}

bool zemMeshRecord::closestPointOnReferenceMesh(MItMeshVertex& referenceVertices, const MPoint& p,
                                                MPoint& closest) {
    if (!slideTree) return false;
    const double query[3] = {p.x, p.y, p.z};
    int nearest = -1;
    double squared;
    slideTree->kNearestSearch(query, 1, &nearest, &squared, 0.0);
    if (nearest < 0 || nearest >= static_cast<int>(slideTreeVertex.length())) return false;
    const int vertex = slideTreeVertex[nearest];
    if (vertex < 0) return false;

    const bool onTarget = slideTargetMeshPath.fullPathName().length() > 0;
    MPointArray& corners = scratchCorners;  // every path below sets its length first
    double distance;

    // On the reference mesh, which does not change until the next load, the triangles around a vertex
    // are asked for once; every later step reads them back.
    const int startCount = static_cast<int>(startPoints.length());
    if (!onTarget && vertex < startCount) {
        if (slideFanStart.size() != startPoints.length()) {
            slideFanStart.assign(startPoints.length(), -1);
            slideFanCount.assign(startPoints.length(), 0);
            slideFanCorners.clear();
        }
        if (slideFanStart[vertex] < 0) {
            // referenceMeshFn is attached to referenceMesh at load.
            if (!triangleCornerIds(referenceMeshFn, referenceVertices, vertex, scratchIds)) return false;
            slideFanStart[vertex] = static_cast<int>(slideFanCorners.size());
            for (size_t k = 0; k + 2 < scratchIds.size(); k += 3) {
                const int* ids = &scratchIds[k];
                bool complete = true;
                for (int c = 0; c < 3; ++c) complete = complete && ids[c] >= 0 && ids[c] < startCount;
                if (complete) slideFanCorners.insert(slideFanCorners.end(), ids, ids + 3);
            }
            slideFanCount[vertex] = static_cast<int>(slideFanCorners.size()) - slideFanStart[vertex];
        }
        const int* ids = slideFanCorners.data() + slideFanStart[vertex];
        const int count = slideFanCount[vertex];
        corners.setLength(static_cast<unsigned>(count));
        for (int k = 0; k < count; ++k) corners[k] = startPoints[ids[k]];
        return closestPointOnTriangles(p, corners, closest, distance);
    }

    // A target that is the record's own mesh holds the points being dragged: take its start points.
    const bool liveTarget = onTarget && !(slideTargetMeshPath.node() == path.node());
    MFnMesh targetFn;
    std::unique_ptr<MItMeshVertex> targetVertices;
    MItMeshVertex* around = &referenceVertices;
    const MFnMesh* surface = &referenceMeshFn;
    if (onTarget) {
        targetVertices = std::make_unique<MItMeshVertex>(slideTargetMeshPath);
        around = targetVertices.get();
        targetFn.setObject(slideTargetMeshPath);
        surface = &targetFn;
    }
    const MFnMesh& fn = *surface;
    if (!triangleCornerIds(fn, *around, vertex, scratchIds)) return false;
    corners.clear();
    // The slide surface is the mesh as the drag found it, so its own corners are the start points.
    for (size_t k = 0; k + 2 < scratchIds.size(); k += 3) {
        bool complete = true;
        for (int c = 0; c < 3; ++c) {
            const int id = scratchIds[k + c];
            MPoint corner;
            if (liveTarget) {
                complete = complete && fn.getPoint(id, corner, MSpace::kWorld);
            } else if (id >= 0 && id < startCount) {
                corner = startPoints[id];
            } else {
                complete = false;
            }
            corners.append(corner);
        }
        if (!complete) corners.setLength(corners.length() - 3);
    }
    return closestPointOnTriangles(p, corners, closest, distance);
}
