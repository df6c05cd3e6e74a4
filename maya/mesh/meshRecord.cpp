// The mesh record's copy rules and its nearest point on the slide surface.
#include "mesh/meshRecord.h"

#include <maya/MItMeshVertex.h>

#include <cmath>

#include "mesh/geometry.h"

MDagPath slideTargetMeshPath;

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
    lockMask.clear();
    lastKind = 0;
    lastIndex = -1;
    normalSums.clear();
    vertexFrames.clear();
    box = MBoundingBox();
    groupCount = 0;
    groupNormals.clear();
    groupCenters.clear();
    groupSizes.clear();
    groupFrames.clear();
    edgeVectors.clear();
    movedVertices.clear();
    vertexFlags.clear();
    edgeSelected.clear();
    faceSelected.clear();
    vertexGroup.clear();
    softWeights.clear();
    softVertices.clear();
    softDistances.clear();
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
    // A target that is the record's own mesh holds the points being dragged: take its start points.
    const bool liveTarget = onTarget && !(slideTargetMeshPath.node() == path.node());
    MFnMesh fn;
    std::unique_ptr<MItMeshVertex> targetVertices;
    MItMeshVertex* around = &referenceVertices;
    if (onTarget) {
        targetVertices = std::make_unique<MItMeshVertex>(slideTargetMeshPath);
        around = targetVertices.get();
        fn.setObject(slideTargetMeshPath);
    } else {
        fn.setObject(referenceMesh);
    }
    int previous;
    MIntArray faces;
    if (!around->setIndex(vertex, previous) || !around->getConnectedFaces(faces)) return false;

    // The slide surface is the mesh as the drag found it, so its own corners are the start points.
    MPointArray corners;
    for (unsigned f = 0; f < faces.length(); ++f) {
        const int triangles = fn.polygonVertexCount(faces[f]) - 2;
        for (int j = 0; j < triangles; ++j) {
            int ids[3];
            if (!fn.getPolygonTriangleVertices(faces[f], j, ids)) continue;
            bool complete = true;
            for (int id : ids) {
                MPoint corner;
                if (liveTarget) {
                    complete = complete && fn.getPoint(id, corner, MSpace::kWorld);
                } else if (id >= 0 && id < static_cast<int>(startPoints.length())) {
                    corner = startPoints[id];
                } else {
                    complete = false;
                }
                corners.append(corner);
            }
            if (!complete) corners.setLength(corners.length() - 3);
        }
    }
    double distance;
    return closestPointOnTriangles(p, corners, closest, distance);
}
