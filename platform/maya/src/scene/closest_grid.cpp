// Closest points: the grid's cells around a point near the surface, else the accelerator's triangle
// tree, falling back to the scan where neither holds anything to search.
#include "closest_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "triangle_tree.h"

namespace mayasim {
namespace detail {

namespace {

constexpr int kRings = 2;

double axis(const Vec3& v, int a) {
    return a == 0 ? v.x : a == 1 ? v.y : v.z;
}

// Squared distance from p to the box of a cell.
double cellDistance2(const IsectCells& grid, const int cell[3], const Vec3& p) {
    double d2 = 0;
    for (int a = 0; a < 3; ++a) {
        const double lo = axis(grid.lo, a) + cell[a] * axis(grid.cellSize, a);
        const double hi = lo + axis(grid.cellSize, a);
        const double c = axis(p, a);
        const double d = c < lo ? lo - c : c > hi ? c - hi : 0;
        d2 += d * d;
    }
    return d2;
}

// The nearest triangle of the cells within kRings of the point's own cell (the nearest cell, for a point
// just outside the grid's box); true when nothing beyond those cells can be as near, so the answer is
// final. A point farther than those rings off the box is left to the tree at once: the cells nearest it
// hold what lies near the box's side, not what lies near the point.
bool ringSearch(const MeshData& mesh, const IsectGrid& accel, const IsectCells& grid, const Vec3& p, ClosestHit& best) {
    int home[3];
    double step = std::numeric_limits<double>::infinity(), outside2 = 0;
    for (int a = 0; a < 3; ++a) {
        const double size = axis(grid.cellSize, a), lo = axis(grid.lo, a), hi = lo + size * grid.dims[a];
        const double c = axis(p, a);
        const double off = c < lo ? lo - c : c > hi ? c - hi : 0;
        outside2 += off * off;
        home[a] = static_cast<int>(std::clamp(std::floor((c - lo) / size), 0.0, grid.dims[a] - 1.0));
        if (grid.dims[a] > 1) step = std::min(step, size);
    }
    if (!std::isfinite(step) || outside2 > kRings * kRings * step * step) return false;
    double bestD2 = std::numeric_limits<double>::infinity();
    auto consider = [&](int tri) {
        const int* ids = &accel.triangleVerts[3 * static_cast<size_t>(tri)];
        const Vec3 q = closestOnTriangle(p, mesh.points[ids[0]], mesh.points[ids[1]], mesh.points[ids[2]]);
        const double d2 = dot(q - p, q - p);
        const int f = accel.triangleFace[tri], j = accel.triangleIndex[tri];
        if (d2 < bestD2 || (d2 == bestD2 && (f < best.face || (f == best.face && j < best.triangle)))) {
            bestD2 = d2;
            best.point = q;
            best.face = f;
            best.triangle = j;
        }
    };
    for (int r = 0; r <= kRings; ++r) {
        int cell[3], from[3], to[3];
        for (int a = 0; a < 3; ++a) {
            from[a] = std::max(0, home[a] - r);
            to[a] = std::min(grid.dims[a] - 1, home[a] + r);
        }
        for (cell[2] = from[2]; cell[2] <= to[2]; ++cell[2])
            for (cell[1] = from[1]; cell[1] <= to[1]; ++cell[1])
                for (cell[0] = from[0]; cell[0] <= to[0]; ++cell[0]) {
                    const int ring = std::max({std::abs(cell[0] - home[0]), std::abs(cell[1] - home[1]),
                                               std::abs(cell[2] - home[2])});
                    if (ring != r || cellDistance2(grid, cell, p) > bestD2) continue;
                    const size_t c = (static_cast<size_t>(cell[2]) * grid.dims[1] + cell[1]) * grid.dims[0] + cell[0];
                    for (size_t k = grid.cellStart[c]; k < grid.cellStart[c + 1]; ++k)
                        consider(grid.cellTriangles[k]);
                }
    }
    // Every cell beyond the rings lies at least kRings whole cells away from the point's own cell along
    // some axis.
    const double bound = kRings * step;
    return best.face >= 0 && bound * bound > bestD2;
}

}  // namespace

ClosestHit gridClosestPoint(const MeshData& mesh, const IsectGrid& grid, const Vec3& p) {
    if (grid.triangleFace.empty() || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        return closestPoint(mesh, p);
    ClosestHit best;
    if (ringSearch(mesh, grid, isectCells(mesh, grid, 0, 0, 0), p, best)) {
        best.distance = std::sqrt(dot(best.point - p, best.point - p));
        return best;
    }
    best = treeClosestPoint(mesh, acceleratorTree(mesh, grid), p, best);
    return best.face >= 0 ? best : closestPoint(mesh, p);
}

ClosestHit fastClosestPoint(MeshData& mesh, const Vec3& p) {
    return gridClosestPoint(mesh, meshIsectGrid(mesh), p);
}

}  // namespace detail
}  // namespace mayasim
