// Cut point placement under the cursor, and the fan-triangle weights of face points.
#include "split/cutPoint.h"

#include <windows.h>

#include <maya/MFnMesh.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MVector.h>

#include <cfloat>
#include <cmath>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/manipGeometry.h"
#include "mesh/componentWalker.h"
#include "mesh/geometry.h"
#include "mesh/symmetryQueries.h"
#include "mesh/trackedView.h"
#include "split/vLCutManipulator.h"

namespace {

// Places cut points under the cursor and describes face points by weights that survive a moving or
// mirrored mesh. The cursor functions turn the pixel into a ray of the tracked view, do their
// geometry in world space and write the result into the caller's record or index. Pixel distances,
// which ignore depth, decide the snaps to an edge's ends and to placed points, while snapping
// within a face goes by edge length. For weights, a face is cut into a fan, the nearest triangle
// gives its vertices and weights, and the weighted sum of those vertices later gives the point
// back.
double screenDistance(const MPoint& a, const MPoint& b) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// Finds where the edge's line passes closest to the cursor's ray, limits that to the edge, applies
// the Shift snapping and last tests the ends, so a step that lands on 0 or 1 also becomes a
// vertex.
void nearestEdgePoint(vLCutManipulator& manip, short x, short y, const MDagPath& meshPath, int edge,
                      zemHitRecord& record) {
    record.kind = kZemEdge;
    record.index = edge;
    MFnMesh mesh(meshPath);
    int2 ends = {0, 0};
    mesh.getEdgeVertices(edge, ends);
    MPoint p0, p1;
    mesh.getPoint(ends[0], p0, MSpace::kWorld);
    mesh.getPoint(ends[1], p1, MSpace::kWorld);
    const MVector e = p1 - p0;

    MPoint rayPoint;
    MVector rayDir;
    redrawManager().trackedView.viewToWorld(x, y, rayPoint, rayDir);
    // The ray direction enters numerator and denominator twice, so its length cancels out. For an
    // edge from the origin to (4, 0, 0), a ray from (1, 3, 5) along (0, 0, -1) gives 4 / 16 =
    // 0.25.
    const MVector across = e ^ rayDir;
    const double denominator = across * across;
    // An edge seen end-on has no nearest parameter: its first end stands for it.
    float t = denominator > 0 ? static_cast<float>(((rayPoint - p0) ^ rayDir) * across / denominator) : 0.0f;
    // Written as a negated comparison so that NaN also becomes 0.
    if (!(t >= 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;

    if (cutKeyHeld(VK_SHIFT)) {
        // Once the cursor has been more than 5 pixels from the press, the latch keeps the steps
        // on; without it, coming back near the press would throw the point to the middle again.
        const bool away = (MPoint(x, y, 0) - manip.pressPos).length() > 5;
        if (manip.edgeSnapLatched || away) {
            manip.edgeSnapLatched = true;
            // The option is a percentage of the edge: 25 gives steps of 0.25.
            const int angle = gOptionTable[zemOptionSlot::cutSnapAngle].intValue;
            // A step of 0 would write NaN into the command: without a step t stays as picked.
            if (angle > 0) t = static_cast<float>(snapToStep(t, angle * 0.01));
        } else {
            t = 0.5f;
        }
    }
    record.edgeParam = t;
    record.edgePoint = p0 + e * t;

    const MPoint at = worldToViewPoint(record.edgePoint);
    // The first end is tested first, so it wins on an edge that is under a pixel long on screen.
    if (screenDistance(worldToViewPoint(p0), at) <= 1.0) {
        record.kind = kZemVertex;
        record.index = ends[0];
        record.hitPoint = p0;
    } else if (screenDistance(worldToViewPoint(p1), at) <= 1.0) {
        record.kind = kZemVertex;
        record.index = ends[1];
        record.hitPoint = p1;
    }
}

void facePointUnderCursor(short x, short y, zemHitRecord& record) {
    record.kind = kZemFace;
    // The face index must be read before the snapping below, which overwrites the record's index
    // with that of a vertex or edge.
    const int face = record.index;
    MFnMesh mesh(record.meshPath);
    MPoint rayPoint;
    MVector rayDir;
    redrawManager().trackedView.viewToWorld(x, y, rayPoint, rayDir);
    MIntArray faceVertices;
    mesh.getPolygonVertices(face, faceVertices);
    double best = DBL_MAX;
    // A face of n vertices has n - 2 triangles, so a quad is tried as two.
    for (int i = 0; i + 2 < static_cast<int>(faceVertices.length()); ++i) {
        int ids[3] = {0, 0, 0};
        mesh.getPolygonTriangleVertices(face, i, ids);
        MPoint p[3];
        for (int k = 0; k < 3; ++k) mesh.getPoint(ids[k], p[k], MSpace::kWorld);
        const MVector normal = ((p[1] - p[0]) ^ (p[2] - p[1])).normal();
        // The ray is met with each triangle's plane and the result pulled into the triangle. The
        // smallest pull wins: it is 0 where the ray passes through, and a cursor just outside the
        // face ends up on its border.
        const MPoint onPlane = linePlaneIntersection(rayPoint, rayDir, normal, p[0]);
        MPoint closest;
        double squared = 0;
        closestPointOnTriangle(onPlane, p[0], p[1], p[2], closest, squared);
        if (squared < best) {
            best = squared;
            record.hitPoint = closest;
        }
    }

    MItMeshPolygon polygon(record.meshPath);
    int previous = 0;
    polygon.setIndex(face, previous);
    MIntArray edges;
    polygon.getEdges(edges);
    for (unsigned i = 0; i < edges.length(); ++i) {
        int2 ends = {0, 0};
        mesh.getEdgeVertices(edges[i], ends);
        MPoint v0, v1;
        mesh.getPoint(ends[0], v0, MSpace::kWorld);
        mesh.getPoint(ends[1], v1, MSpace::kWorld);
        const MVector span = v1 - v0;
        // The tolerance scales with each edge: an edge 5 units long catches points within 0.05.
        const double tolerance = 0.01 * span.length();
        // A vertex ends the search at once, but an edge match lets the loop go on, so a vertex of
        // a later edge still takes precedence. The hit point stays unmoved on an edge match, which
        // keeps the later tests measuring from the same place.
        if (v0.isEquivalent(record.hitPoint, tolerance) || v1.isEquivalent(record.hitPoint, tolerance)) {
            const bool first = v0.isEquivalent(record.hitPoint, tolerance);
            record.kind = kZemVertex;
            record.index = first ? ends[0] : ends[1];
            record.hitPoint = first ? v0 : v1;
            return;
        }
        const double lengthSquared = span * span;
        // An edge without length would divide by zero in the projection below.
        if (!(lengthSquared > 0)) continue;
        double s = ((record.hitPoint - v0) * span) / lengthSquared;
        s = s < 0 ? 0 : s > 1 ? 1 : s;
        const MPoint q = v0 + span * s;
        if ((q - record.hitPoint).length() < tolerance) {
            record.kind = kZemEdge;
            record.index = edges[i];
            record.edgePoint = q;
            record.edgeParam = static_cast<float>(s);
        }
    }
}

bool nearestFaceVertex(const MDagPath& meshPath, int face, const MPoint& point, SplitPoint& vertex) {
    MFnMesh mesh(meshPath);
    MIntArray vertices;
    mesh.getPolygonVertices(face, vertices);
    MPointArray positions;
    for (unsigned i = 0; i < vertices.length(); ++i) {
        MPoint p;
        mesh.getPoint(vertices[i], p, MSpace::kWorld);
        positions.append(p);
    }
    const int nearest = nearestPointIndex(point, positions);
    // For a face without vertices the caller's point is left untouched.
    if (nearest < 0) return false;
    vertex = SplitPoint();
    vertex.kind = kZemVertex;
    vertex.index = vertices[nearest];
    vertex.position = positions[nearest];
    return true;
}

// Two measures are used: world distance to the ray chooses the point, and screen distance decides
// whether it counts as hit. The position is therefore set even when the answer is false.
bool snapToCutPath(short x, short y, const SplitPath& path, std::size_t& position) {
    position = path.points.size();
    if (path.points.empty()) return false;
    MPoint rayPoint;
    MVector rayDir;
    redrawManager().trackedView.viewToWorld(x, y, rayPoint, rayDir);
    double best = DBL_MAX;
    for (std::size_t i = 0; i < path.points.size(); ++i) {
        const double d = pointLineDistance(rayPoint, rayDir, path.points[i].position);
        if (d < best) {
            best = d;
            position = i;
        }
    }
    if (position == path.points.size()) return false;
    return screenDistance(worldToViewPoint(path.points[position].position), MPoint(x, y)) < 16.0;
}

// Both sides of the seam must be divided the same way for weights to carry over, so the side-1
// face decides the order and the starting vertex, and a side-2 face gets the counterparts of that
// order. True is returned even without triangles; callers must look at the list.
bool faceFanTriangles(const MDagPath& meshPath, int face, std::vector<MIntArray>& triangles,
                      std::vector<MPointArray>* points) {
    zemComponentWalker walker(kZemFace, meshPath);
    walker.setComponentIndex(face);
    MIntArray list;
    walker.componentVertices(list, true);
    const int n = static_cast<int>(list.length());
    MIntArray reference = list;
    // Off the symmetry mesh the face's own order serves: the weights only let the point follow it.
    const bool sideOne = !isSymmetryObject(meshPath) || symFaceSide(face) == 1;
    if (!sideOne) {
        const int mirror = symFaceFromVertices(list);
        reference.clear();
        if (mirror >= 0) {
            walker.setComponentIndex(mirror);
            walker.componentVertices(reference, true);
        }
        list.setLength(reference.length());
        for (unsigned i = 0; i < reference.length(); ++i) list[i] = symVertexCounterpart(reference[i]);
    }
    // A side-2 face whose mirror face is not found has an emptied list and leaves here without
    // triangles.
    if (static_cast<int>(list.length()) != n || n < 3) return true;
    // The fan starts at the lowest vertex number of the reference face. Vertices 8 5 6 9 give the
    // triangles 5 6 9 and 5 9 8, whichever vertex the face lists first.
    int anchor = reference[0];
    for (unsigned i = 1; i < reference.length(); ++i)
        if (reference[i] < anchor) anchor = reference[i];
    if (!sideOne) anchor = symVertexCounterpart(anchor);
    int d = 0;
    for (int i = 0; i < n; ++i)
        if (list[i] == anchor) d = i;
    MFnMesh mesh(meshPath);
    for (int k = 0; k + 2 < n; ++k) {
        MIntArray ids;
        ids.append(list[d]);
        ids.append(list[(d + 1 + k) % n]);
        ids.append(list[(d + 2 + k) % n]);
        // A missing counterpart reads as -1, which has no position to fetch.
        if (ids[0] == -1 || ids[1] == -1 || ids[2] == -1) break;
        triangles.push_back(ids);
        if (points) {
            MPointArray corners;
            for (int j = 0; j < 3; ++j) {
                MPoint p;
                mesh.getPoint(ids[j], p, MSpace::kWorld);
                corners.append(p);
            }
            points->push_back(corners);
        }
    }
    return true;
}

bool facePointWeights(const MDagPath& meshPath, int face, const MPoint& point, MIntArray& vertices,
                      MPoint& weights) {
    std::vector<MIntArray> triangles;
    std::vector<MPointArray> corners;
    faceFanTriangles(meshPath, face, triangles, &corners);
    double best = DBL_MAX;
    std::size_t nearest = triangles.size();
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        MPoint closest;
        double squared = 0;
        closestPointOnTriangle(point, corners[i][0], corners[i][1], corners[i][2], closest, squared);
        if (squared < best) {
            best = squared;
            nearest = i;
        }
    }
    // Reached with no nearest triangle when the fan is empty.
    if (nearest == triangles.size()) return false;
    vertices = triangles[nearest];
    for (unsigned i = 0; i < vertices.length(); ++i)
        if (vertices[i] == -1) return false;
    // The distance is squared, so 0.01 means 0.1 world units.
    if (best > 0.01) return false;
    const MPoint &p0 = corners[nearest][0], &p1 = corners[nearest][1], &p2 = corners[nearest][2];
    const double area = ((p2 - p1) ^ (p0 - p2)).length() / 2;
    // A triangle without area has no weights to give.
    if (!(area > 0)) return false;
    // Each weight is the area of the triangle that the point forms with the opposite side, divided
    // by the whole area. For corners (0, 0), (4, 0), (0, 4) and the point (1, 1) the areas 4 and 2
    // out of 8 give 0.5 and 0.25, and the remainder 0.25 makes the sum 1.
    const double w0 = (((p2 - p1) ^ (point - p1)).length() / 2) / area;
    const double w1 = (((p0 - p2) ^ (point - p0)).length() / 2) / area;
    weights = MPoint(w0, w1, 1 - w0 - w1);
    return true;
}

// The vertex numbers are not checked here; followMeshPoints tests their range before calling. With
// fewer than three vertices the missing corners stay at the origin and add nothing to the sum.
bool facePointFromWeights(const MDagPath& meshPath, int, const MIntArray& vertices, const MPoint& weights,
                          MPoint& out) {
    MFnMesh mesh(meshPath);
    MPoint p[3];
    for (int i = 0; i < 3 && i < static_cast<int>(vertices.length()); ++i)
        mesh.getPoint(vertices[i], p[i], MSpace::kWorld);
    out = MPoint(p[0].x * weights.x + p[1].x * weights.y + p[2].x * weights.z,
                 p[0].y * weights.x + p[1].y * weights.y + p[2].y * weights.z,
                 p[0].z * weights.x + p[1].z * weights.y + p[2].z * weights.z);
    return true;
}
