// The segment-in-polygon test of a cut across one face, in the plane of the face.
#include "split/cutInsideFace.h"

#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MVector.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Point2 {
    double x, y;
};

double distanceToSegment(const Point2& p, const Point2& a, const Point2& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// On a side (within `tolerance`), strictly inside by the crossing rule, or outside.
CutPieceInFace placeOf(const Point2& p, const std::vector<Point2>& polygon, double tolerance) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point2 &a = polygon[j], &b = polygon[i];
        if (distanceToSegment(p, a, b) <= tolerance) return CutPieceInFace::alongBorder;
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside ? CutPieceInFace::inside : CutPieceInFace::outside;
}

}  // namespace

bool cutStaysInsideFace(const MDagPath& mesh, int face, const MPoint& a, const MPoint& b) {
    return cutPieceInFace(mesh, face, a, b) == CutPieceInFace::inside;
}

CutPieceInFace cutPieceInFace(const MDagPath& mesh, int face, const MPoint& a, const MPoint& b) {
    const CutPieceInFace inside = CutPieceInFace::inside;
    MFnMesh fn(mesh);
    MIntArray vertices;
    if (!fn.getPolygonVertices(face, vertices) || vertices.length() < 3) return inside;
    std::vector<MPoint> corners(vertices.length());
    for (unsigned i = 0; i < vertices.length(); ++i) fn.getPoint(vertices[i], corners[i], MSpace::kWorld);

    // The face's plane from its corners (Newell's sum holds for a concave face too) and two axes in it.
    MVector normal(0, 0, 0);
    double size = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const MPoint &p = corners[i], &q = corners[(i + 1) % corners.size()];
        normal += MVector((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
        size = std::max(size, p.distanceTo(q));
    }
    if (normal.length() <= 1e-12 * size * size || size <= 0) return inside;
    normal.normalize();
    const MVector seed = std::fabs(normal.x) < 0.9 ? MVector(1, 0, 0) : MVector(0, 1, 0);
    const MVector u = (seed ^ normal).normal(), v = normal ^ u;
    const MPoint origin = corners[0];
    auto inPlane = [&](const MPoint& p) { return Point2{(p - origin) * u, (p - origin) * v}; };
    std::vector<Point2> polygon;
    for (const MPoint& p : corners) polygon.push_back(inPlane(p));
    const Point2 from = inPlane(a), to = inPlane(b);
    const double tolerance = 1e-7 * size;
    if (std::hypot(to.x - from.x, to.y - from.y) <= tolerance) return inside;

    // The segment meets the border at these parameters; between two of them it is wholly inside, wholly
    // outside or wholly along a side, which the middle of the piece tells. Outside outweighs along.
    std::vector<double> cuts{0, 1};
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point2 &p = polygon[j], &q = polygon[i];
        const double den = (to.x - from.x) * (q.y - p.y) - (to.y - from.y) * (q.x - p.x);
        if (den == 0) continue;
        const double s = ((p.x - from.x) * (q.y - p.y) - (p.y - from.y) * (q.x - p.x)) / den;
        const double w = ((p.x - from.x) * (to.y - from.y) - (p.y - from.y) * (to.x - from.x)) / den;
        if (s > 0 && s < 1 && w >= -1e-9 && w <= 1 + 1e-9) cuts.push_back(s);
    }
    std::sort(cuts.begin(), cuts.end());
    CutPieceInFace place = inside;
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        if (cuts[k + 1] - cuts[k] < 1e-9) continue;
        const double m = (cuts[k] + cuts[k + 1]) / 2;
        const Point2 middle{from.x + (to.x - from.x) * m, from.y + (to.y - from.y) * m};
        const CutPieceInFace piece = placeOf(middle, polygon, tolerance);
        if (piece == CutPieceInFace::outside) return piece;
        if (piece == CutPieceInFace::alongBorder) place = piece;
    }
    return place;
}
