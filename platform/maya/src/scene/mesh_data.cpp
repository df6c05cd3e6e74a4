// Geometry of the stand-in's meshes.
#include "mesh_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mayasim {
namespace detail {

// Marks the mesh as having more than one holder, and the next writable() call on it copies because
// of that. Whoever hands the pointer to a second holder has to go through here, or an edit by one
// would show up in the other. Null passes through unmarked.
ConstMeshDataPtr share(const ConstMeshDataPtr& mesh) {
    if (mesh) mesh->shared.on = true;
    return mesh;
}

// Takes the holder by reference because a copy replaces the pointer in it: the other holders keep
// the old mesh, and a null holder gets a new empty one. References taken from the holder earlier
// may then still point at the old mesh.
MeshData& writable(ConstMeshDataPtr& holder) {
    if (!holder || holder->shared.on) holder = holder ? std::make_shared<MeshData>(*holder) : std::make_shared<MeshData>();
    // Made writable above, or never handed to a second holder: the holder is its only user.
    return const_cast<MeshData&>(*holder);
}

Vec3 normalized(const Vec3& v) {
    double l = std::sqrt(dot(v, v));
    // The negated test also catches NaN. A zero vector, or one so long that its square overflows,
    // gives the zero vector instead of infinities.
    if (!(l > 0) || !std::isfinite(l)) return Vec3{};
    return v * (1.0 / l);
}

// Everything is checked before anything is moved, so a false return leaves the mesh and the
// caller's vectors as they were.
bool setMeshFaces(MeshData& mesh, std::vector<Vec3>&& points, const std::vector<int>& counts,
                  std::vector<int>&& connects, const std::vector<int>* explicitEdges) {
    size_t total = 0;
    for (int n : counts) {
        if (n < 3) return false;
        total += static_cast<size_t>(n);
    }
    // Too few ids fail, surplus ones do not: counts {4, 3} need at least 7.
    if (total > connects.size()) return false;
    const int nv = static_cast<int>(points.size());
    for (size_t i = 0; i < total; ++i)
        if (connects[i] < 0 || connects[i] >= nv) return false;
    if (explicitEdges)
        for (int v : *explicitEdges)
            if (v < 0 || v >= nv) return false;
    mesh.points = std::move(points);
    buildTopology(mesh.topo, nv, counts, std::move(connects), explicitEdges);
    ++mesh.topologyVersion;
    return true;
}

bool setMeshFaces(MeshData& mesh, const std::vector<Vec3>& points, const std::vector<int>& counts,
                  const std::vector<int>& connects, const std::vector<int>* explicitEdges) {
    // The explicit copies leave the caller's vectors intact and select the overload that moves.
    return setMeshFaces(mesh, std::vector<Vec3>(points), counts, std::vector<int>(connects), explicitEdges);
}

Vec3 faceNormal(const MeshData& mesh, int f) {
    const MeshTopology& t = mesh.topo;
    if (f < 0 || f >= t.numFaces()) return Vec3{};
    // Newell's method: every edge adds its share, so concave or slightly bent faces work too. The
    // counterclockwise unit square in XY sums to (0, 0, 2), twice its area, and becomes (0, 0, 1).
    Vec3 n;
    for (int c = t.faceStart[f]; c < t.faceStart[f + 1]; ++c) {
        const Vec3& a = mesh.points[t.faceVerts[c]];
        const Vec3& b = mesh.points[t.faceVerts[t.nextCorner(c)]];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return normalized(n);
}

// Adds up unit face normals, so a large face weighs no more than a small one. A vertex without
// faces, or whose normals cancel out, gives the zero vector.
Vec3 vertexNormal(const MeshData& mesh, int v) {
    const MeshTopology& t = mesh.topo;
    if (v < 0 || v >= t.numVertices) return Vec3{};
    Vec3 sum;
    int lastFace = -1;
    for (int i = t.vertCornerStart[v]; i < t.vertCornerStart[v + 1]; ++i) {
        int f = t.cornerFace[t.vertCorners[i]];
        if (f == lastFace) continue;  // a face that visits the vertex twice counts once
        lastFace = f;
        sum = sum + faceNormal(mesh, f);
    }
    return normalized(sum);
}

// Fans the face out from its first corner: a quad gives corners 0, 1, 2 for j = 0 and 0, 2, 3 for
// j = 1. The false at j = 2 is what ends the callers' loops.
bool faceTriangle(const MeshData& mesh, int f, int j, int ids[3]) {
    const MeshTopology& t = mesh.topo;
    if (f < 0 || f >= t.numFaces() || j < 0 || j >= t.faceSize(f) - 2) return false;
    int s = t.faceStart[f];
    ids[0] = t.faceVerts[s];
    ids[1] = t.faceVerts[s + j + 1];
    ids[2] = t.faceVerts[s + j + 2];
    return true;
}

double faceArea(const MeshData& mesh, int f) {
    const MeshTopology& t = mesh.topo;
    if (f < 0 || f >= t.numFaces()) return 0;
    double area = 0;
    int ids[3];
    for (int j = 0; faceTriangle(mesh, f, j, ids); ++j) {
        Vec3 c = cross(mesh.points[ids[1]] - mesh.points[ids[0]], mesh.points[ids[2]] - mesh.points[ids[0]]);
        area += 0.5 * std::sqrt(dot(c, c));
    }
    return area;
}

// Closest point of triangle abc to p (regions of the triangle's Voronoi diagram; a degenerate
// triangle falls through to its edges).
Vec3 closestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 ab = b - a, ac = c - a, ap = p - a;
    double d1 = dot(ab, ap), d2 = dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vec3 bp = p - b;
    double d3 = dot(ab, bp), d4 = dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // vc, vb and va are the unscaled weights of c, b and a; one at or below zero puts p on or
    // beyond the opposite edge. d1 - d3 is the squared length of ab, so testing it avoids dividing
    // by zero. With a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-2,0), d1 = 4 and d3 = -12 give 4/16,
    // the point (1,0,0).
    double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0 && d1 - d3 > 0) return a + ab * (d1 / (d1 - d3));
    Vec3 cp = p - c;
    double d5 = dot(ab, cp), d6 = dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0 && d2 - d6 > 0) return a + ac * (d2 / (d2 - d6));
    double va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0 && (d4 - d3) + (d5 - d6) > 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    double denom = va + vb + vc;
    if (denom > 0 && std::isfinite(denom)) {
        double v = vb / denom, w = vc / denom;
        return a + ab * v + ac * w;
    }
    // Degenerate: the closest of the three edges.
    auto onSegment = [&](const Vec3& s, const Vec3& e) {
        Vec3 d = e - s;
        double len = dot(d, d);
        double t = len > 0 ? std::clamp(dot(p - s, d) / len, 0.0, 1.0) : 0.0;
        return s + d * t;
    };
    Vec3 best = onSegment(a, b);
    for (Vec3 q : {onSegment(b, c), onSegment(c, a)})
        if (dot(q - p, q - p) < dot(best - p, best - p)) best = q;
    return best;
}

ClosestHit closestPoint(const MeshData& mesh, const Vec3& p) {
    ClosestHit best;
    double bestD2 = std::numeric_limits<double>::infinity();
    const MeshTopology& t = mesh.topo;
    int ids[3];
    for (int f = 0; f < t.numFaces(); ++f) {
        for (int j = 0; faceTriangle(mesh, f, j, ids); ++j) {
            Vec3 q = closestOnTriangle(p, mesh.points[ids[0]], mesh.points[ids[1]], mesh.points[ids[2]]);
            double d2 = dot(q - p, q - p);
            // Strictly less, so on a tie the lowest face and triangle stay.
            if (d2 < bestD2) {
                bestD2 = d2;
                best.point = q;
                best.face = f;
                best.triangle = j;
            }
        }
    }
    if (best.face >= 0) best.distance = std::sqrt(bestD2);
    return best;
}

// The parameter counts in lengths of `dir`, which need not be a unit vector: with dir (0, 0, 2) a
// hit 6 units away has param 3, and maxParam is measured the same way. `hit` is written only on
// success.
bool rayHitsTriangle(const MeshData& mesh, const int ids[3], int f, int j, const Vec3& src, const Vec3& dir,
                     double maxParam, bool bothDirections, RayHit& hit) {
    // Moeller-Trumbore, both faces.
    const Vec3& a = mesh.points[ids[0]];
    Vec3 e1 = mesh.points[ids[1]] - a, e2 = mesh.points[ids[2]] - a;
    Vec3 pv = cross(dir, e2);
    double det = dot(e1, pv);
    // Rejects rays parallel to the triangle, triangles without area and NaN; the absolute value
    // lets hits from behind count.
    if (!(std::fabs(det) > 1e-300)) return false;
    double inv = 1.0 / det;
    Vec3 tv = src - a;
    double u = dot(tv, pv) * inv;
    if (u < 0 || u > 1) return false;
    Vec3 qv = cross(tv, e1);
    double v = dot(dir, qv) * inv;
    if (v < 0 || u + v > 1) return false;
    double param = dot(e2, qv) * inv;
    if (!std::isfinite(param) || param > maxParam || (!bothDirections && param < 0) ||
        (bothDirections && param < -maxParam))
        return false;
    hit.param = param;
    hit.point = src + dir * param;
    hit.face = f;
    hit.triangle = j;
    // The weights of ids[1] and ids[2]; ids[0] has the remaining 1 - u - v.
    hit.bary1 = u;
    hit.bary2 = v;
    return true;
}

// Face and triangle break ties, so equal parameters come out in a fixed order. Hits behind the
// source have negative parameters and sort first, the farthest leading.
void sortRayHits(std::vector<RayHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RayHit& x, const RayHit& y) {
        if (x.param != y.param) return x.param < y.param;
        if (x.face != y.face) return x.face < y.face;
        return x.triangle < y.triangle;
    });
}

// A ray through an edge shared by two triangles can hit both, and both hits are kept.
std::vector<RayHit> rayHits(const MeshData& mesh, const Vec3& src, const Vec3& dir, double maxParam,
                            bool bothDirections) {
    std::vector<RayHit> hits;
    const MeshTopology& t = mesh.topo;
    int ids[3];
    RayHit h;
    for (int f = 0; f < t.numFaces(); ++f)
        for (int j = 0; faceTriangle(mesh, f, j, ids); ++j)
            if (rayHitsTriangle(mesh, ids, f, j, src, dir, maxParam, bothDirections, h)) hits.push_back(h);
    sortRayHits(hits);
    return hits;
}

}  // namespace detail
}  // namespace mayasim
