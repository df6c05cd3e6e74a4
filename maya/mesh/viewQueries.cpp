// The walker's queries on its current face: the nearest point on the face, and the screen-space
// ranking of the face's edges and vertices that the pre-selection highlight picks with.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "mesh/componentWalker.h"
#include "mesh/finiteFigures.h"
#include "mesh/geometry.h"
#include "mesh/trackedView.h"

namespace {

// Whole-pixel view position; false for a point that cannot be placed on screen at all. A point
// outside the port still gets its (clamped) position.
bool viewPosition(const M3dView& view, const MPoint& p, int& x, int& y) {
    if (!isFinitePoint(p)) return false;
    short sx = 0, sy = 0;
    MStatus status;
    view.worldToView(p, sx, sy, &status);
    if (!status) return false;
    x = sx;
    y = sy;
    return true;
}

float squaredPixels(int ax, int ay, int bx, int by) {
    // In int: a 16-bit difference would wrap for points at opposite ends of the clamped range.
    const float dx = static_cast<float>(ax - bx), dy = static_cast<float>(ay - by);
    return dx * dx + dy * dy;
}

}  // namespace

bool zemComponentWalker::closestPointOnPolygon(const MPoint& p, MPoint& closest, double& squaredDistance) {
    MStatus status;
    const int polygon = static_cast<int>(polyIter->index(&status));
    if (!status) return false;
    const int triangles = mesh.polygonVertexCount(polygon) - 2;
    MPointArray corners;
    for (int j = 0; j < triangles; ++j) {
        int ids[3];
        if (!mesh.getPolygonTriangleVertices(polygon, j, ids)) continue;
        for (int id : ids) {
            MPoint corner;
            mesh.getPoint(id, corner, MSpace::kWorld);
            corners.append(corner);
        }
    }
    return closestPointOnTriangles(p, corners, closest, squaredDistance);
}

bool zemComponentWalker::closestEdgeInView(const MPoint& p, std::vector<edgePickCandidate>& candidates) {
    candidates.clear();
    vlRedrawManager& manager = redrawManager();
    int px, py;
    if (!manager.viewTracked || !viewPosition(manager.trackedView, p, px, py)) return true;
    const M3dView& view = manager.trackedView;

    MIntArray edges;
    MStatus status;
    const int polygon = static_cast<int>(polyIter->index(&status));
    if (!status) return true;
    if (smoothProxy)
        smoothEdgesOfPolygon(*smoothProxy, polygon, edges);
    else
        polyIter->getEdges(edges);

    MPointArray ends;
    for (unsigned i = 0; i < edges.length(); ++i) {
        MPoint c, e, a, b;
        if (smoothProxy) {
            ends.clear();
            edgePointsWorld(*smoothProxy, edges[i], ends);
            if (ends.length() != 2) continue;
            c = ends[0];
            e = ends[1];
            int2 baseEnds;
            if (!mesh.getEdgeVertices(originalEdgeOfSmoothEdge(*smoothProxy, edges[i]), baseEnds)) continue;
            mesh.getPoint(baseEnds[0], a, MSpace::kWorld);
            mesh.getPoint(baseEnds[1], b, MSpace::kWorld);
        } else {
            if (!edgeIter->setIndex(edges[i], previousIndex)) continue;
            a = c = edgeIter->point(0, MSpace::kWorld);
            b = e = edgeIter->point(1, MSpace::kWorld);
        }
        edgePickCandidate candidate;
        candidate.edge = edges[i];
        int cx, cy, ex, ey, qx, qy;
        const bool cOnScreen = viewPosition(view, c, cx, cy), eOnScreen = viewPosition(view, e, ex, ey);
        candidate.screenLength = cOnScreen && eOnScreen ? std::sqrt(squaredPixels(cx, cy, ex, ey)) : 0.0f;
        // The projection's length is taken without its sign, so a point behind the first end still
        // lands on the edge's side of it; a point beyond the far end lands on that end. Along the line
        // past its end (through the other arm of a concave face) the edge is no nearer than its end.
        const MVector along = (e - c).normal();
        candidate.closest = c + along * std::min(std::abs((p - c) * along), (e - c).length());
        const MVector base = b - a;
        const double baseLength = base.length();
        // A collapsed base edge has no direction to measure along: it sits at its first end.
        candidate.positionAlong =
            baseLength > 0.0
                ? static_cast<float>(std::min(1.0, std::abs((p - a) * base.normal()) / baseLength))
                : 0.0f;
        if (!std::isfinite(candidate.positionAlong)) candidate.positionAlong = 0.0f;
        // An edge that cannot be placed on screen ranks last.
        candidate.screenDistance =
            viewPosition(view, candidate.closest, qx, qy) ? squaredPixels(px, py, qx, qy) : FLT_MAX;
        candidates.push_back(candidate);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const edgePickCandidate& l, const edgePickCandidate& r) {
                         return l.screenDistance < r.screenDistance;
                     });
    if (smoothProxy) {
        std::vector<edgePickCandidate> kept;
        std::unordered_set<int> taken;
        for (edgePickCandidate& candidate : candidates) {
            const int baseEdge = originalEdgeOfSmoothEdge(*smoothProxy, candidate.edge);
            if (!taken.insert(baseEdge).second) continue;
            candidate.edge = baseEdge;
            kept.push_back(candidate);
        }
        candidates.swap(kept);
    }
    return true;
}

bool zemComponentWalker::closestVertexInView(const MPoint& p, std::vector<vertexPickCandidate>& candidates) {
    candidates.clear();
    vlRedrawManager& manager = redrawManager();
    int px, py;
    if (!manager.viewTracked || !viewPosition(manager.trackedView, p, px, py)) return true;
    MIntArray vertices;
    polyIter->getVertices(vertices);
    for (unsigned i = 0; i < vertices.length(); ++i) {
        MPoint point;
        mesh.getPoint(vertices[i], point, MSpace::kWorld);
        if (smoothProxy) smoothVertexPoint(*smoothProxy, vertices[i], point);
        vertexPickCandidate candidate;
        candidate.vertex = vertices[i];
        int vx, vy;
        if (viewPosition(manager.trackedView, point, vx, vy)) {
            candidate.screenDistance = squaredPixels(px, py, vx, vy);
            candidate.screenPoint = MPoint(vx, vy, 0.0, 1.0);
        } else {
            candidate.screenDistance = FLT_MAX;
            candidate.screenPoint = MPoint(0.0, 0.0, 0.0, 1.0);
        }
        candidates.push_back(candidate);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const vertexPickCandidate& l, const vertexPickCandidate& r) {
                         return l.screenDistance < r.screenDistance;
                     });
    return true;
}
