// Closest points through a bounding-volume tree over the grid's triangles: nearest boxes first.
#include "closest_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mayasim {
namespace detail {

struct ClosestTree {
    struct Node {
        Vec3 lo, hi;
        int first = 0, count = 0;  // a leaf's triangles in `order`; count 0 marks an inner node
        int left = -1, right = -1;
    };
    std::vector<Node> nodes;
    std::vector<int> order;  // triangle numbers of the grid, leaf by leaf
};

namespace {

constexpr int kLeafSize = 4;
constexpr int kRingsBeforeTree = 2;

double axis(const Vec3& v, int a) {
    return a == 0 ? v.x : a == 1 ? v.y : v.z;
}

bool finitePoint(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct TriangleBox {
    Vec3 lo, hi, centre;
};

std::shared_ptr<const ClosestTree> buildTree(const MeshData& mesh, const IsectGrid& grid) {
    auto tree = std::make_shared<ClosestTree>();
    const size_t triangles = grid.triangleFace.size();
    std::vector<TriangleBox> boxes(triangles);
    tree->order.reserve(triangles);
    for (size_t t = 0; t < triangles; ++t) {
        const int* ids = &grid.triangleVerts[3 * t];
        const Vec3 &a = mesh.points[ids[0]], &b = mesh.points[ids[1]], &c = mesh.points[ids[2]];
        if (!finitePoint(a) || !finitePoint(b) || !finitePoint(c)) continue;
        TriangleBox& box = boxes[t];
        box.lo = {std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::min({a.z, b.z, c.z})};
        box.hi = {std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}), std::max({a.z, b.z, c.z})};
        box.centre = {(box.lo.x + box.hi.x) / 2, (box.lo.y + box.hi.y) / 2, (box.lo.z + box.hi.z) / 2};
        tree->order.push_back(static_cast<int>(t));
    }
    if (tree->order.empty()) return tree;
    tree->nodes.reserve(2 * tree->order.size() / kLeafSize + 1);
    // Nodes are made depth first with an explicit stack: a mesh of millions of triangles nests deeply.
    struct Pending {
        int node, first, count;
    };
    std::vector<Pending> stack;
    tree->nodes.emplace_back();
    stack.push_back({0, 0, static_cast<int>(tree->order.size())});
    while (!stack.empty()) {
        const Pending job = stack.back();
        stack.pop_back();
        ClosestTree::Node node;
        node.lo = boxes[tree->order[job.first]].lo;
        node.hi = boxes[tree->order[job.first]].hi;
        for (int k = job.first + 1; k < job.first + job.count; ++k) {
            const TriangleBox& box = boxes[tree->order[k]];
            node.lo = {std::min(node.lo.x, box.lo.x), std::min(node.lo.y, box.lo.y), std::min(node.lo.z, box.lo.z)};
            node.hi = {std::max(node.hi.x, box.hi.x), std::max(node.hi.y, box.hi.y), std::max(node.hi.z, box.hi.z)};
        }
        if (job.count <= kLeafSize) {
            node.first = job.first;
            node.count = job.count;
            tree->nodes[job.node] = node;
            continue;
        }
        const Vec3 extent = node.hi - node.lo;
        const int split = extent.x >= extent.y && extent.x >= extent.z ? 0 : extent.y >= extent.z ? 1 : 2;
        const int half = job.count / 2;
        auto begin = tree->order.begin() + job.first;
        std::nth_element(begin, begin + half, begin + job.count, [&](int l, int r) {
            return axis(boxes[l].centre, split) < axis(boxes[r].centre, split);
        });
        node.left = static_cast<int>(tree->nodes.size());
        node.right = node.left + 1;
        tree->nodes[job.node] = node;
        tree->nodes.emplace_back();
        tree->nodes.emplace_back();
        stack.push_back({node.right, job.first + half, job.count - half});
        stack.push_back({node.left, job.first, half});
    }
    return tree;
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

double boxDistance2(const ClosestTree::Node& node, const Vec3& p) {
    double d2 = 0;
    for (int a = 0; a < 3; ++a) {
        const double c = axis(p, a), lo = axis(node.lo, a), hi = axis(node.hi, a);
        const double d = c < lo ? lo - c : c > hi ? c - hi : 0;
        d2 += d * d;
    }
    return d2;
}

}  // namespace

ClosestHit gridClosestPoint(const MeshData& mesh, const IsectGrid& grid, const Vec3& p) {
    if (grid.triangleFace.empty() || !finitePoint(p)) return closestPoint(mesh, p);
    if (!grid.closestTree) grid.closestTree = buildTree(mesh, grid);
    const ClosestTree& tree = *grid.closestTree;
    if (tree.nodes.empty()) return closestPoint(mesh, p);

    ClosestHit best;
    double bestD2 = std::numeric_limits<double>::infinity();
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
    // Near the surface the cells around the point settle it at once; the tree takes over only when
    // the nearest triangles lie beyond the first rings (a point far off the mesh).
    int home[3];
    double step = std::numeric_limits<double>::infinity();
    for (int a = 0; a < 3; ++a) {
        home[a] = clampedCell(grid, a, axis(p, a));
        if (grid.dims[a] > 1) step = std::min(step, axis(grid.cellSize, a));
    }
    for (int r = 0; r <= kRingsBeforeTree; ++r) {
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
                    for (int k = grid.cellStart[c]; k < grid.cellStart[c + 1]; ++k) consider(grid.cellTriangles[k]);
                }
    }
    // Every cell beyond the rings searched lies at least that many cells away along some axis.
    if (std::isfinite(step) && best.face >= 0) {
        const double bound = kRingsBeforeTree * step;
        if (bound * bound > bestD2) {
            best.distance = std::sqrt(bestD2);
            return best;
        }
    }

    struct Visit {
        int node;
        double d2;
    };
    std::vector<Visit> stack;
    stack.reserve(64);
    stack.push_back({0, boxDistance2(tree.nodes[0], p)});
    while (!stack.empty()) {
        const Visit visit = stack.back();
        stack.pop_back();
        if (visit.d2 > bestD2) continue;
        const ClosestTree::Node& node = tree.nodes[visit.node];
        if (node.count > 0) {
            for (int k = node.first; k < node.first + node.count; ++k) consider(tree.order[k]);
            continue;
        }
        const double left = boxDistance2(tree.nodes[node.left], p);
        const double right = boxDistance2(tree.nodes[node.right], p);
        // The nearer child goes on top, so it is searched first and tightens the bound for the other.
        if (left <= right) {
            stack.push_back({node.right, right});
            stack.push_back({node.left, left});
        } else {
            stack.push_back({node.left, left});
            stack.push_back({node.right, right});
        }
    }
    if (best.face < 0) return closestPoint(mesh, p);
    best.distance = std::sqrt(bestD2);
    return best;
}

ClosestHit fastClosestPoint(MeshData& mesh, const Vec3& p) {
    return gridClosestPoint(mesh, meshIsectGrid(mesh, 0, 0, 0), p);
}

}  // namespace detail
}  // namespace mayasim
