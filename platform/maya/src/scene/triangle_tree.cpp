// The triangle tree: building it, the first hit along a ray and the closest point.
#include "triangle_tree.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "isect_grid.h"

namespace mayasim {
namespace detail {

namespace {

constexpr int kLeafSize = 4;
// Deeper than any tree of median splits over an int count of triangles can be.
constexpr int kStackSize = 96;

bool finitePoint(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec3 lower(const Vec3& a, const Vec3& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vec3 upper(const Vec3& a, const Vec3& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// Squared distance from p to the box lo..hi, summed in the order dot() sums, so that it never exceeds
// the squared distance to a point the box holds.
inline double boxDistance2(const Vec3& lo, const Vec3& hi, const Vec3& p) {
    const double dx = std::max(std::max(lo.x - p.x, p.x - hi.x), 0.0);
    const double dy = std::max(std::max(lo.y - p.y, p.y - hi.y), 0.0);
    const double dz = std::max(std::max(lo.z - p.z, p.z - hi.z), 0.0);
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

std::shared_ptr<const TriangleTree> buildTriangleTree(const MeshData& mesh, const IsectGrid& accel) {
    auto tree = std::make_shared<TriangleTree>();
    // Centres only choose the splits, so single precision does (and halves what the splits move).
    struct Item {
        float centre[3];
        int tri;
    };
    std::vector<Item> items;
    items.reserve(accel.triangleFace.size());
    double magnitude = 1;
    for (size_t t = 0; t < accel.triangleFace.size(); ++t) {
        const int* ids = &accel.triangleVerts[3 * t];
        const Vec3 &a = mesh.points[ids[0]], &b = mesh.points[ids[1]], &c = mesh.points[ids[2]];
        if (!finitePoint(a) || !finitePoint(b) || !finitePoint(c)) continue;
        const Vec3 lo = lower(lower(a, b), c), hi = upper(upper(a, b), c);
        magnitude = std::max({magnitude, std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), std::fabs(hi.x),
                              std::fabs(hi.y), std::fabs(hi.z)});
        const Vec3 centre = (lo + hi) * 0.5;
        items.push_back({{float(centre.x), float(centre.y), float(centre.z)}, static_cast<int>(t)});
    }
    if (items.empty()) return tree;

    // Nodes depth first with an explicit stack (a mesh of millions of triangles nests deeply); a left
    // child is made right after its parent, a right child patches its parent's link when made.
    struct Job {
        int parent, first, count;
    };
    std::vector<Job> jobs;
    tree->nodes.reserve(items.size());  // every leaf holds at least two triangles
    jobs.push_back({-1, 0, static_cast<int>(items.size())});
    while (!jobs.empty()) {
        const Job job = jobs.back();
        jobs.pop_back();
        const int index = static_cast<int>(tree->nodes.size());
        tree->nodes.emplace_back();
        if (job.parent >= 0) tree->nodes[job.parent].right = index;
        if (job.count <= kLeafSize) {
            tree->nodes[index].first = job.first;
            tree->nodes[index].count = job.count;
            continue;
        }
        auto begin = items.begin() + job.first;
        float lo[3], hi[3];
        for (int a = 0; a < 3; ++a) lo[a] = hi[a] = begin->centre[a];
        for (auto it = begin + 1; it != begin + job.count; ++it)
            for (int a = 0; a < 3; ++a) {
                lo[a] = std::min(lo[a], it->centre[a]);
                hi[a] = std::max(hi[a], it->centre[a]);
            }
        const float extent[3] = {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
        const int split = extent[0] >= extent[1] && extent[0] >= extent[2] ? 0 : extent[1] >= extent[2] ? 1 : 2;
        const int half = job.count / 2;
        std::nth_element(begin, begin + half, begin + job.count,
                         [split](const Item& l, const Item& r) { return l.centre[split] < r.centre[split]; });
        jobs.push_back({index, job.first + half, job.count - half});
        jobs.push_back({-1, job.first, half});
    }

    tree->triangles.resize(items.size());
    for (size_t k = 0; k < items.size(); ++k) {
        const int t = items[k].tri;
        TriangleTree::Triangle& tri = tree->triangles[k];
        std::copy_n(&accel.triangleVerts[3 * static_cast<size_t>(t)], 3, tri.ids);
        tri.face = accel.triangleFace[t];
        tri.index = accel.triangleIndex[t];
    }
    // Boxes from the leaves up (children come after their parent). A leaf's box is widened by far more
    // than rounding can move a computed hit or closest point, relative to the mesh's size.
    const double pad = magnitude * 1e-7;
    const Vec3 padding{pad, pad, pad};
    for (size_t n = tree->nodes.size(); n-- > 0;) {
        TriangleTree::Node& node = tree->nodes[n];
        if (node.count > 0) {
            Vec3 lo = mesh.points[tree->triangles[node.first].ids[0]], hi = lo;
            for (int k = node.first; k < node.first + node.count; ++k)
                for (int id : tree->triangles[k].ids) {
                    lo = lower(lo, mesh.points[id]);
                    hi = upper(hi, mesh.points[id]);
                }
            node.lo = lo - padding;
            node.hi = hi + padding;
        } else {
            const TriangleTree::Node &left = tree->nodes[n + 1], &right = tree->nodes[node.right];
            node.lo = lower(left.lo, right.lo);
            node.hi = upper(left.hi, right.hi);
        }
    }
    return tree;
}

const TriangleTree& acceleratorTree(const MeshData& mesh, const IsectGrid& accel) {
    if (!accel.tree) accel.tree = buildTriangleTree(mesh, accel);
    return *accel.tree;
}

bool nearerRayHit(const RayHit& a, const RayHit& b) {
    const float da = std::fabs(static_cast<float>(a.param)), db = std::fabs(static_cast<float>(b.param));
    if (da != db) return da < db;
    if (a.param != b.param) return a.param < b.param;
    if (a.face != b.face) return a.face < b.face;
    return a.triangle < b.triangle;
}

bool treeFirstRayHit(const MeshData& mesh, const TriangleTree& tree, const Vec3& src, const Vec3& dir,
                     double maxParam, bool bothDirections, const std::function<bool(int, int)>& accept,
                     RayHit& best) {
    if (tree.nodes.empty()) return false;
    const double tmin = bothDirections ? -maxParam : 0.0, tmax = maxParam;
    const double origin[3] = {src.x, src.y, src.z};
    const double inverse[3] = {1.0 / dir.x, 1.0 / dir.y, 1.0 / dir.z};
    // Whether the ray's range meets the box, and then the least distance along the ray (as |t|) at which
    // it can. A zero direction component gives infinite slab ends; where that makes 0 * inf the axis
    // is left unclipped, which only widens the range.
    auto enter = [&](const TriangleTree::Node& node, double& bound) {
        double t0 = tmin, t1 = tmax;
        const double lo[3] = {node.lo.x, node.lo.y, node.lo.z}, hi[3] = {node.hi.x, node.hi.y, node.hi.z};
        for (int a = 0; a < 3; ++a) {
            double ta = (lo[a] - origin[a]) * inverse[a], tb = (hi[a] - origin[a]) * inverse[a];
            if (ta > tb) std::swap(ta, tb);
            if (ta > t0) t0 = ta;
            if (tb < t1) t1 = tb;
        }
        if (!(t0 <= t1)) return false;
        bound = t0 >= 0 ? t0 : t1 <= 0 ? -t1 : 0;
        return true;
    };
    struct Visit {
        int node;
        double bound;
    };
    Visit stack[kStackSize];
    int top = 0;
    double bound = 0;
    if (!enter(tree.nodes[0], bound)) return false;
    stack[top++] = {0, bound};
    bool found = false;
    // Past this no hit can come first: a hit a little farther can still tie in single precision.
    double limit = std::numeric_limits<double>::infinity();
    RayHit hit;
    while (top > 0) {
        const Visit visit = stack[--top];
        if (visit.bound > limit) continue;
        const TriangleTree::Node& node = tree.nodes[visit.node];
        if (node.count > 0) {
            for (int k = node.first; k < node.first + node.count; ++k) {
                const TriangleTree::Triangle& tri = tree.triangles[k];
                if (!rayHitsTriangle(mesh, tri.ids, tri.face, tri.index, src, dir, maxParam, bothDirections, hit))
                    continue;
                if (accept && !accept(hit.face, hit.triangle)) continue;
                if (found && !nearerRayHit(hit, best)) continue;
                best = hit;
                found = true;
                limit = std::fabs(hit.param) * (1 + 1e-6);
            }
            continue;
        }
        const int left = visit.node + 1, right = node.right;
        double leftBound = 0, rightBound = 0;
        const bool inLeft = enter(tree.nodes[left], leftBound) && leftBound <= limit;
        const bool inRight = enter(tree.nodes[right], rightBound) && rightBound <= limit;
        // The nearer child goes on top, so that its hits prune the other.
        if (inLeft && inRight) {
            if (leftBound <= rightBound) {
                stack[top++] = {right, rightBound};
                stack[top++] = {left, leftBound};
            } else {
                stack[top++] = {left, leftBound};
                stack[top++] = {right, rightBound};
            }
        } else if (inLeft) {
            stack[top++] = {left, leftBound};
        } else if (inRight) {
            stack[top++] = {right, rightBound};
        }
    }
    return found;
}

ClosestHit treeClosestPoint(const MeshData& mesh, const TriangleTree& tree, const Vec3& p, ClosestHit best) {
    if (tree.nodes.empty()) return best;
    double bestD2 = best.face >= 0 ? dot(best.point - p, best.point - p) : std::numeric_limits<double>::infinity();
    struct Visit {
        int node;
        double d2;
    };
    Visit stack[kStackSize];
    int top = 0;
    // The walk goes on into the nearer child at once and keeps the farther one for later.
    int current = boxDistance2(tree.nodes[0].lo, tree.nodes[0].hi, p) <= bestD2 ? 0 : -1;
    while (current >= 0 || top > 0) {
        if (current < 0) {
            const Visit visit = stack[--top];
            if (visit.d2 > bestD2) continue;
            current = visit.node;
        }
        const TriangleTree::Node& node = tree.nodes[current];
        if (node.count > 0) {
            for (int k = node.first; k < node.first + node.count; ++k) {
                const TriangleTree::Triangle& tri = tree.triangles[k];
                const Vec3 &a = mesh.points[tri.ids[0]], &b = mesh.points[tri.ids[1]], &c = mesh.points[tri.ids[2]];
                // The triangle's own box first: most triangles of a leaf end there. The margin keeps a
                // closest point that rounding put just outside the box.
                if (boxDistance2(lower(lower(a, b), c), upper(upper(a, b), c), p) > bestD2 * (1 + 1e-12)) continue;
                const Vec3 q = closestOnTriangle(p, a, b, c);
                const double d2 = dot(q - p, q - p);
                if (d2 < bestD2 || (d2 == bestD2 && (tri.face < best.face ||
                                                     (tri.face == best.face && tri.index < best.triangle)))) {
                    bestD2 = d2;
                    best.point = q;
                    best.face = tri.face;
                    best.triangle = tri.index;
                }
            }
            current = -1;
            continue;
        }
        const int left = current + 1, right = node.right;
        const double leftD2 = boxDistance2(tree.nodes[left].lo, tree.nodes[left].hi, p);
        const double rightD2 = boxDistance2(tree.nodes[right].lo, tree.nodes[right].hi, p);
        const bool leftFirst = leftD2 <= rightD2;
        const int nearer = leftFirst ? left : right, farther = leftFirst ? right : left;
        const double nearD2 = leftFirst ? leftD2 : rightD2, farD2 = leftFirst ? rightD2 : leftD2;
        if (farD2 <= bestD2) stack[top++] = {farther, farD2};
        current = nearD2 <= bestD2 ? nearer : -1;
    }
    if (best.face >= 0) best.distance = std::sqrt(bestD2);
    return best;
}

}  // namespace detail
}  // namespace mayasim
