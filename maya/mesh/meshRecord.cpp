// The mesh record's copy rules and its nearest point on the slide surface.
#include "mesh/meshRecord.h"

#include <maya/MItMeshVertex.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "mesh/geometry.h"

MDagPath slideTargetMeshPath;

namespace {

// Scratch of closestPointOnReferenceMesh, which runs once per sliding vertex and step: the faces around
// the nearest vertex, the corners of their triangles and the triangles' bounds. Maya's UI thread only.
MIntArray scratchFaces;
MPointArray scratchCorners;
std::vector<int> scratchIds;
std::vector<double> scratchBounds;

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

// The nearest point to p on the triangles whose corners are corners[places[k]], three by three: the first
// triangle of the smallest distance, as closestPointOnTriangles chooses. Most triangles of a fan lie
// clearly farther than the one below p, and the distance to a triangle's box costs a fraction of the
// distance to the triangle: the triangle with the nearest box is measured first, and any other whose
// box lies beyond that distance by more than rounding could ever explain is passed over. Every triangle
// as near as the first one measured is still measured in order, so the choice is the one the full scan
// makes.
bool closestPointOnFan(const MPoint& p, const MPoint* corners, const int* places, int count,
                       MPoint& closest) {
    const int triangles = count / 3;
    if (triangles <= 0) return false;
    scratchBounds.resize(2 * static_cast<size_t>(triangles));
    double* bound = scratchBounds.data();  // per triangle: squared distance to its box, and a margin
    int first = 0;
    for (int k = 0; k < triangles; ++k) {
        const MPoint& a = corners[places[3 * k]];
        const MPoint& b = corners[places[3 * k + 1]];
        const MPoint& c = corners[places[3 * k + 2]];
        double gaps = 0.0, extent = 0.0;
        const auto axis = [&gaps, &extent](double q, double u, double v, double w) {
            const double low = std::min(u, std::min(v, w)), high = std::max(u, std::max(v, w));
            const double gap = std::max(0.0, std::max(low - q, q - high));
            gaps += gap * gap;
            extent += (high - low) * (high - low);
        };
        axis(p.x, a.x, b.x, c.x);
        axis(p.y, a.y, b.y, c.y);
        axis(p.z, a.z, b.z, c.z);
        bound[2 * k] = gaps;
        // The distances are sums of terms no larger than the squared sizes of the triangle and of the
        // gap to it, each rounded; this margin is many orders of magnitude above their error.
        bound[2 * k + 1] = 1e-9 * (gaps + extent);
        if (gaps < bound[2 * first]) first = k;
    }
    const auto measure = [&](int k, MPoint& point, double& distance) {
        closestPointOnTriangle(p, corners[places[3 * k]], corners[places[3 * k + 1]],
                               corners[places[3 * k + 2]], point, distance);
    };
    MPoint firstPoint;
    double firstDistance;
    measure(first, firstPoint, firstDistance);
    double best = DBL_MAX;
    bool found = false;
    for (int k = 0; k < triangles; ++k) {
        MPoint point;
        double distance;
        if (k == first) {
            point = firstPoint;
            distance = firstDistance;
        } else if (bound[2 * k] > firstDistance + bound[2 * k + 1] + 1e-9 * firstDistance) {
            continue;  // farther than the first one measured: never the nearest
        } else {
            measure(k, point, distance);
        }
        if (distance < best) {
            best = distance;
            closest = point;
            found = true;
        }
    }
    return found;
}

}  // namespace

void zemMeshRecord::clearSlideFans() {
    slideFans.clear();
    slideFanCorners.clear();
    slideCornerPoints.clear();
    slideCornerSlot.clear();
    slideLastNearest.clear();
    slideTreeClearance.clear();
}

int zemMeshRecord::nearestSlideTreePoint(const MPoint& p, int slot) {
    const double query[3] = {p.x, p.y, p.z};
    const int treeCount = static_cast<int>(slideTreeVertex.length());
    const int slots = static_cast<int>(movedVertices.length() + softVertices.length());
    if (slot >= 0 && slot < slots) {
        if (slideLastNearest.size() != static_cast<size_t>(slots) ||
            slideTreeClearance.size() != static_cast<size_t>(treeCount)) {
            // Before any query a slot starts from the point that stands for its own vertex, if any.
            slideLastNearest.assign(slots, -1);
            const int own = std::min(slots, treeCount);
            for (int k = 0; k < own; ++k) {
                const int vertex = k < static_cast<int>(movedVertices.length())
                                       ? movedVertices[k]
                                       : softVertices[k - movedVertices.length()];
                if (slideTreeVertex[k] == vertex) slideLastNearest[k] = k;
            }
            slideTreeClearance.assign(treeCount, std::nan(""));
        }
        const int candidate = slideLastNearest[slot];
        if (candidate >= 0 && candidate < treeCount) {
            double& clearance = slideTreeClearance[candidate];
            if (std::isnan(clearance)) {
                // The point itself and its nearest neighbour: outside the tree (not finite), or with a
                // twin at no distance, nothing is ever certain.
                int pair[2];
                double squared[2];
                slideTree->kNearestSearch(slidePoints[candidate], 2, pair, squared, 0.0);
                clearance = pair[0] >= 0 && pair[1] >= 0 && squared[1] > 0.0 ? 0.25 * squared[1] : -1.0;
            }
            // Within half the distance to its nearest neighbour the candidate is nearer than every other
            // point, by far more than rounding could blur (the margin), so the tree would answer it too.
            const double* c = slidePoints[candidate];
            const double a = c[0] - query[0], b = c[1] - query[1], d = c[2] - query[2];
            if (a * a + b * b + d * d < clearance * (1.0 - 1e-6)) return candidate;
        }
    }
    int nearest = -1;
    double squared;
    slideTree->kNearestSearch(query, 1, &nearest, &squared, 0.0);
    if (slot >= 0 && static_cast<size_t>(slot) < slideLastNearest.size()) slideLastNearest[slot] = nearest;
    return nearest;
}

const zemSlideFan* zemMeshRecord::slideFanOf(MItMeshVertex& referenceVertices, int treePoint, int vertex) {
    const size_t treeCount = slideTreeVertex.length();
    if (slideFans.size() != treeCount || slideCornerSlot.size() != startPoints.length()) {
        clearSlideFans();
        slideFans.resize(treeCount);
        slideCornerSlot.assign(startPoints.length(), -1);
    }
    zemSlideFan& fan = slideFans[treePoint];
    if (fan.start >= 0) return &fan;
    // referenceMeshFn is attached to referenceMesh at load.
    if (!triangleCornerIds(referenceMeshFn, referenceVertices, vertex, scratchIds)) return nullptr;
    const int startCount = static_cast<int>(startPoints.length());
    fan.start = static_cast<int>(slideFanCorners.size());
    for (size_t k = 0; k + 2 < scratchIds.size(); k += 3) {
        const int* ids = &scratchIds[k];
        bool complete = true;
        for (int c = 0; c < 3; ++c) complete = complete && ids[c] >= 0 && ids[c] < startCount;
        if (!complete) continue;
        for (int c = 0; c < 3; ++c) {
            int& slot = slideCornerSlot[ids[c]];
            if (slot < 0) {
                slot = static_cast<int>(slideCornerPoints.size());
                slideCornerPoints.push_back(startPoints[ids[c]]);
            }
            slideFanCorners.push_back(slot);
        }
    }
    fan.count = static_cast<int>(slideFanCorners.size()) - fan.start;
    return &fan;
}

zemMeshRecord::zemMeshRecord(const zemMeshRecord& other)
    : recordKind(other.recordKind),
      path(other.path),
      startPoints(other.startPoints),
      objectStartPoints(other.objectStartPoints),
      objectFinalPoints(other.objectFinalPoints),
      points(other.points) {}

// Assignment leaves the same state a copy starts with: whatever the target held besides goes.
zemMeshRecord& zemMeshRecord::operator=(const zemMeshRecord& other) {
    if (this == &other) return *this;
    recordKind = other.recordKind;
    path = other.path;
    startPoints = other.startPoints;
    objectStartPoints = other.objectStartPoints;
    objectFinalPoints = other.objectFinalPoints;
    points = other.points;
    referenceMesh = MObject();
    referenceMeshFn.setObject(MObject());
    slideTree.reset();
    ktFreePoints(slidePoints);
    slideTreeVertex.clear();
    clearSlideFans();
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
                                                MPoint& closest, int slot) {
    if (!slideTree) return false;
    const int nearest = nearestSlideTreePoint(p, slot);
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
        const zemSlideFan* fan = slideFanOf(referenceVertices, nearest, vertex);
        if (!fan) return false;
        return closestPointOnFan(p, slideCornerPoints.data(), slideFanCorners.data() + fan->start, fan->count,
                                 closest);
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
