// The intersection accelerator's triangles, and its uniform grid: building it, and walking a ray
// through its cells.
#include "isect_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mayasim {
namespace detail {

namespace {

// Speeds up ray queries in two stages. buildIsectGrid flattens the mesh's faces into parallel
// triangle arrays, and isectCells lays a uniform grid of cells over them when first asked.
// gridRayHits clips a ray to the grid's box, walks the cells it crosses, collects the triangles
// they list and passes those to rayHitsTriangle. The accelerator stores vertex ids and no
// positions, so building the cells and querying them both read mesh.points and must see the same
// mesh, unchanged.
unsigned long long gGridBuilds = 0;

double axis(const Vec3& v, int a) {
    return a == 0 ? v.x : a == 1 ? v.y : v.z;
}
void setAxis(Vec3& v, int a, double value) {
    (a == 0 ? v.x : a == 1 ? v.y : v.z) = value;
}

// Cells per axis: about one per triangle, spread over the axes that have extent, each cell about as
// long as it is wide.
void autoDims(const double extent[3], size_t triangles, int dims[3]) {
    const double largest = std::max({extent[0], extent[1], extent[2]});
    double volume = 1;
    int spread = 0;
    for (int a = 0; a < 3; ++a)
        if (extent[a] > largest * 1e-3) {
            volume *= extent[a];
            ++spread;
        }
    // For example, 100 triangles in a flat 10 by 5 box: the volume is 50 over two axes, so the
    // side is sqrt(0.5), about 0.707, and the grid becomes 15 x 8 x 1.
    const double target = std::max<double>(1, static_cast<double>(triangles));
    const double side = spread > 0 ? std::pow(volume / target, 1.0 / spread) : 1;
    for (int a = 0; a < 3; ++a) {
        const double n = extent[a] > largest * 1e-3 && side > 0 ? std::ceil(extent[a] / side) : 1;
        dims[a] = static_cast<int>(std::clamp(n, 1.0, 1024.0));
    }
}

int cellOf(const IsectCells& grid, int a, double coordinate) {
    const double c = std::floor((coordinate - axis(grid.lo, a)) / axis(grid.cellSize, a));
    // The negated test sends NaN to cell 0 along with coordinates below the box. The minimum is
    // taken as a double, before the cast, so a huge quotient cannot overflow the int.
    if (!(c >= 0)) return 0;
    return static_cast<int>(std::min<double>(c, grid.dims[a] - 1));
}

}  // namespace

std::shared_ptr<const IsectGrid> buildIsectGrid(const MeshData& mesh) {
    ++gGridBuilds;
    auto accel = std::make_shared<IsectGrid>();
    const MeshTopology& t = mesh.topo;
    int ids[3];
    for (int f = 0; f < t.numFaces(); ++f)
        for (int j = 0; faceTriangle(mesh, f, j, ids); ++j) {
            // The arrays stay in step: triangle k has its face and index at k and its vertices at
            // 3k to 3k + 2.
            accel->triangleFace.push_back(f);
            accel->triangleIndex.push_back(j);
            accel->triangleVerts.insert(accel->triangleVerts.end(), ids, ids + 3);
        }
    return accel;
}

const IsectGrid& meshIsectGrid(MeshData& mesh) {
    // Nothing here compares the mesh with its accelerator: code that changes points or faces has
    // to reset mesh.accel, or the old triangles are used again.
    if (!mesh.accel) mesh.accel = buildIsectGrid(mesh);
    return *mesh.accel;
}

namespace {

std::shared_ptr<const IsectCells> buildCells(const MeshData& mesh, const IsectGrid& accel, int xDivs, int yDivs,
                                             int zDivs) {
    auto grid = std::make_shared<IsectCells>();
    const size_t triangles = accel.triangleFace.size();
    Vec3 lo{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::infinity()};
    Vec3 hi{-lo.x, -lo.y, -lo.z};
    // Only vertices that triangles use count, so a loose point does not stretch the box.
    for (int v : accel.triangleVerts) {
        const Vec3& p = mesh.points[v];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // With no finite point lo is still +infinity and hi -infinity; the box then falls back to the
    // origin, and the padding gives it a width of 2e-6.
    if (!(lo.x <= hi.x)) lo = hi = Vec3{};
    // Padded, so that points on the box and a flat mesh's zero extent still fall inside cells.
    double extent[3];
    const double largest = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    const double pad = std::max(largest, 1.0) * 1e-6;
    for (int a = 0; a < 3; ++a) {
        setAxis(lo, a, axis(lo, a) - pad);
        setAxis(hi, a, axis(hi, a) + pad);
        extent[a] = axis(hi, a) - axis(lo, a);
    }
    // One division of 0 or less makes all three automatic: 10, 10, 0 does not keep the two tens.
    if (xDivs > 0 && yDivs > 0 && zDivs > 0) {
        const int given[3] = {xDivs, yDivs, zDivs};
        for (int a = 0; a < 3; ++a) grid->dims[a] = std::clamp(given[a], 1, 1024);
    } else {
        autoDims(extent, triangles, grid->dims);
    }
    grid->lo = lo;
    // The cells a triangle reaches into, per axis; false for a triangle with a point that is not finite,
    // which no ray ever meets.
    auto cellRange = [&](size_t tri, int from[3], int to[3]) {
        for (int a = 0; a < 3; ++a) {
            double mn = std::numeric_limits<double>::infinity(), mx = -mn;
            for (int k = 0; k < 3; ++k) {
                const double c = axis(mesh.points[accel.triangleVerts[3 * tri + k]], a);
                mn = std::min(mn, c);
                mx = std::max(mx, c);
            }
            if (!(mn <= mx)) return false;
            // A little wider than the triangle: a hit on a cell border finds it on either side.
            const double margin = axis(grid->cellSize, a) * 1e-4;
            from[a] = cellOf(*grid, a, mn - margin);
            to[a] = cellOf(*grid, a, mx + margin);
        }
        return true;
    };
    // Halved along every axis while the cells would list too many entries: the count per triangle is
    // the product of its ranges, so a pass costs one look at each triangle.
    const double budget = static_cast<double>(kIsectEntriesPerTriangle) * std::max<size_t>(triangles, 1);
    for (;;) {
        // cellRange reads cellSize and dims through the grid at each call, so the new size has to
        // be set before the triangles are measured again.
        for (int a = 0; a < 3; ++a) setAxis(grid->cellSize, a, extent[a] / grid->dims[a]);
        // A single cell lists a triangle at most once, which is within the budget, and cannot be
        // halved further. At 1024 per axis the product is 2^30, which still fits an int.
        if (grid->dims[0] * grid->dims[1] * grid->dims[2] == 1) break;
        double entries = 0;
        int from[3], to[3];
        for (size_t tri = 0; tri < triangles && entries <= budget; ++tri)
            if (cellRange(tri, from, to))
                entries +=
                    static_cast<double>(to[0] - from[0] + 1) * (to[1] - from[1] + 1) * (to[2] - from[2] + 1);
        if (entries <= budget) break;
        // 1024 x 300 x 1 becomes 512 x 150 x 1; the lower limit keeps a flat axis at one layer.
        for (int& d : grid->dims) d = std::max(1, d / 2);
    }

    // Two passes: count the triangles per cell, then place them.
    const size_t cells = static_cast<size_t>(grid->dims[0]) * grid->dims[1] * grid->dims[2];
    grid->cellStart.assign(cells + 1, 0);
    auto forEachCell = [&](size_t tri, auto&& visit) {
        int from[3], to[3];
        if (!cellRange(tri, from, to)) return;
        // x runs fastest: in a 4 x 3 x 2 grid, cell (1, 2, 1) has index (1 * 3 + 2) * 4 + 1 = 21.
        // gridRayHits computes the same index, so the two must change together.
        for (int z = from[2]; z <= to[2]; ++z)
            for (int y = from[1]; y <= to[1]; ++y)
                for (int x = from[0]; x <= to[0]; ++x)
                    visit((static_cast<size_t>(z) * grid->dims[1] + y) * grid->dims[0] + x);
    };
    // Counts go one slot ahead, so that the running sum turns them into start offsets: counts 2,
    // 0, 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5. The empty middle cell gets the range 2
    // to 2.
    for (size_t tri = 0; tri < triangles; ++tri)
        forEachCell(tri, [&](size_t cell) { ++grid->cellStart[cell + 1]; });
    for (size_t c = 0; c < cells; ++c) grid->cellStart[c + 1] += grid->cellStart[c];
    grid->cellTriangles.resize(grid->cellStart[cells]);
    // A separate write position per cell, since cellStart must keep the offsets that queries read.
    std::vector<size_t> fill(grid->cellStart.begin(), grid->cellStart.end() - 1);
    for (size_t tri = 0; tri < triangles; ++tri)
        forEachCell(tri, [&](size_t cell) { grid->cellTriangles[fill[cell]++] = static_cast<int>(tri); });
    lastIsectCellsSize() = {cells, grid->cellTriangles.size()};
    return grid;
}

}  // namespace

const IsectCells& isectCells(const MeshData& mesh, const IsectGrid& accel, int xDivs, int yDivs, int zDivs) {
    // The divisions matter only to the call that builds the cells; later calls get the same grid
    // whatever they pass.
    if (!accel.cells) accel.cells = buildCells(mesh, accel, xDivs, yDivs, zDivs);
    return *accel.cells;
}

std::vector<RayHit> gridRayHits(const MeshData& mesh, const IsectGrid& accel, const IsectCells& grid,
                                const Vec3& src, const Vec3& dir, double maxParam, bool bothDirections) {
    std::vector<RayHit> hits;
    // The part of the ray's range inside the box (slabs).
    double t0 = bothDirections ? -maxParam : 0.0, t1 = maxParam;
    for (int a = 0; a < 3; ++a) {
        const double o = axis(src, a), d = axis(dir, a);
        const double lo = axis(grid.lo, a), hi = lo + axis(grid.cellSize, a) * grid.dims[a];
        // A ray parallel to this pair of planes would divide by zero. Outside them it can never
        // enter the box; between them this axis sets no limit.
        if (d == 0) {
            if (o < lo || o > hi) return hits;
            continue;
        }
        double ta = (lo - o) / d, tb = (hi - o) / d;
        // A negative direction meets the upper plane first: planes 0 and 10, origin 4 and d = -2
        // give 2 and -3, swapped to the range -3 to 2.
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    if (!(t0 <= t1)) return hits;

    // Cell walk from where the ray enters the box.
    int cell[3], step[3];
    double next[3], delta[3];
    for (int a = 0; a < 3; ++a) {
        const double o = axis(src, a), d = axis(dir, a), size = axis(grid.cellSize, a);
        // cellOf clamps, so an entry point that rounding puts just outside the box still starts in
        // a border cell.
        cell[a] = cellOf(grid, a, o + d * t0);
        step[a] = d > 0 ? 1 : d < 0 ? -1 : 0;
        if (step[a] == 0) {
            next[a] = delta[a] = std::numeric_limits<double>::infinity();
            continue;
        }
        // The ray leaves through the upper side when moving up, else the lower. With lo 0, size 2,
        // cell 3, origin 1 and d = 0.5, the boundary is 8, next is 14 and delta is 4. Both are in
        // ray parameters measured from src, hence comparable with t1.
        const double boundary = axis(grid.lo, a) + (cell[a] + (step[a] > 0 ? 1 : 0)) * size;
        next[a] = (boundary - o) / d;
        delta[a] = size / std::fabs(d);
    }
    std::vector<int> tested;
    while (true) {
        const size_t c = (static_cast<size_t>(cell[2]) * grid.dims[1] + cell[1]) * grid.dims[0] + cell[0];
        for (size_t i = grid.cellStart[c]; i < grid.cellStart[c + 1]; ++i)
            tested.push_back(grid.cellTriangles[i]);
        // The axis with the nearest crossing moves. On a tie the lower axis goes first and the
        // other follows in the next round, so a diagonal step also visits the cell between.
        const int a = next[0] <= next[1] && next[0] <= next[2] ? 0 : next[1] <= next[2] ? 1 : 2;
        if (next[a] > t1) break;
        cell[a] += step[a];
        if (cell[a] < 0 || cell[a] >= grid.dims[a]) break;
        next[a] += delta[a];
    }
    // A triangle is listed in every cell it reaches into; sorting and removing repeats keeps one
    // ray from reporting it twice.
    std::sort(tested.begin(), tested.end());
    tested.erase(std::unique(tested.begin(), tested.end()), tested.end());
    RayHit h;
    for (int tri : tested)
        if (rayHitsTriangle(mesh, &accel.triangleVerts[3 * tri], accel.triangleFace[tri],
                            accel.triangleIndex[tri], src, dir, maxParam, bothDirections, h))
            hits.push_back(h);
    sortRayHits(hits);
    return hits;
}

unsigned long long isectGridBuilds() {
    return gGridBuilds;
}

IsectCellsSize& lastIsectCellsSize() {
    static IsectCellsSize size;
    return size;
}

unsigned long long& isectQueries() {
    // Handed out by reference so that code making queries can raise it; nothing here does.
    static unsigned long long queries = 0;
    return queries;
}

}  // namespace detail
}  // namespace mayasim
