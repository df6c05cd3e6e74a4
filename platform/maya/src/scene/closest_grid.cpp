// Closest points through the intersection grid: rings of cells around the point, nearest first.
#include "closest_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mayasim {
namespace detail {

namespace {

double axis(const Vec3& v, int a) {
    return a == 0 ? v.x : a == 1 ? v.y : v.z;
}

int clampedCell(const IsectGrid& grid, int a, double coordinate) {
    const double c = std::floor((coordinate - axis(grid.lo, a)) / axis(grid.cellSize, a));
    if (!(c >= 0)) return 0;
    return static_cast<int>(std::min<double>(c, grid.dims[a] - 1));
}

// Squared distance from p to the box of cell (x, y, z).
double cellDistance2(const IsectGrid& grid, const int cell[3], const Vec3& p) {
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

}  // namespace

ClosestHit gridClosestPoint(const MeshData& mesh, const IsectGrid& grid, const Vec3& p) {
    ClosestHit best;
    if (grid.triangleFace.empty() || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        return closestPoint(mesh, p);
    double bestD2 = std::numeric_limits<double>::infinity();
    int home[3], maxRing = 0;
    double step = std::numeric_limits<double>::infinity();
    for (int a = 0; a < 3; ++a) {
        home[a] = clampedCell(grid, a, axis(p, a));
        maxRing = std::max({maxRing, home[a], grid.dims[a] - 1 - home[a]});
        if (grid.dims[a] > 1) step = std::min(step, axis(grid.cellSize, a));
    }
    auto consider = [&](int tri) {
        const int* ids = &grid.triangleVerts[3 * static_cast<size_t>(tri)];
        const Vec3 q = closestOnTriangle(p, mesh.points[ids[0]], mesh.points[ids[1]], mesh.points[ids[2]]);
        const double d2 = dot(q - p, q - p);
        const int f = grid.triangleFace[tri], j = grid.triangleIndex[tri];
        if (d2 < bestD2 || (d2 == bestD2 && (f < best.face || (f == best.face && j < best.triangle)))) {
            bestD2 = d2;
            best.point = q;
            best.face = f;
            best.triangle = j;
        }
    };
    for (int r = 0; r <= maxRing; ++r) {
        // Every cell of ring r is at least (r - 1) cells away from p along some axis.
        if (r > 1 && std::isfinite(step)) {
            const double bound = (r - 1) * step;
            if (bound * bound > bestD2) break;
        }
        int from[3], to[3];
        for (int a = 0; a < 3; ++a) {
            from[a] = std::max(0, home[a] - r);
            to[a] = std::min(grid.dims[a] - 1, home[a] + r);
        }
        int cell[3];
        for (cell[2] = from[2]; cell[2] <= to[2]; ++cell[2])
            for (cell[1] = from[1]; cell[1] <= to[1]; ++cell[1])
                for (cell[0] = from[0]; cell[0] <= to[0]; ++cell[0]) {
                    const int ring = std::max({std::abs(cell[0] - home[0]), std::abs(cell[1] - home[1]),
                                               std::abs(cell[2] - home[2])});
                    if (ring != r) {
                        // Inner cells were visited by earlier rings; skip straight across the interior.
                        if (cell[0] == from[0] && to[0] - from[0] > 1 && ring < r) cell[0] = to[0] - 1;
                        continue;
                    }
                    if (cellDistance2(grid, cell, p) > bestD2) continue;
                    const size_t c = (static_cast<size_t>(cell[2]) * grid.dims[1] + cell[1]) * grid.dims[0] + cell[0];
                    for (int k = grid.cellStart[c]; k < grid.cellStart[c + 1]; ++k) consider(grid.cellTriangles[k]);
                }
    }
    // Triangles with points that are not finite are in no cell; the scan finds them as it always did.
    if (best.face < 0) return closestPoint(mesh, p);
    best.distance = std::sqrt(bestD2);
    return best;
}

ClosestHit fastClosestPoint(MeshData& mesh, const Vec3& p) {
    return gridClosestPoint(mesh, meshIsectGrid(mesh, 0, 0, 0), p);
}

}  // namespace detail
}  // namespace mayasim
