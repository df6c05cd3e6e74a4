// Closest points through the accelerator's triangle tree, falling back to the scan where it holds
// nothing to search.
#include "closest_grid.h"

#include <cmath>

#include "triangle_tree.h"

namespace mayasim {
namespace detail {

ClosestHit gridClosestPoint(const MeshData& mesh, const IsectGrid& grid, const Vec3& p) {
    if (grid.triangleFace.empty() || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        return closestPoint(mesh, p);
    const ClosestHit best = treeClosestPoint(mesh, acceleratorTree(mesh, grid), p);
    return best.face >= 0 ? best : closestPoint(mesh, p);
}

ClosestHit fastClosestPoint(MeshData& mesh, const Vec3& p) {
    return gridClosestPoint(mesh, meshIsectGrid(mesh), p);
}

}  // namespace detail
}  // namespace mayasim
