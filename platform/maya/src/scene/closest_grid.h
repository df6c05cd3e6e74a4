// Closest-point queries through the mesh's intersection grid (isect_grid.h) and a bounding-volume tree
// over the same triangles, so that a query looks at the triangles near the point instead of every face,
// however far the point lies from the surface.
//
// Rules:
// - The answer is closestPoint's (mesh_data.h): the nearest point of any triangle, ties to the lowest
//   face and then the lowest triangle.
// - For a point in or within a cell of the grid's box, the cells of the first two rings around its
//   cell are searched first; when the best point found is nearer than any cell beyond them, that is
//   the answer (a point near the surface).
// - Otherwise the tree goes on from that best point. It splits the triangles at the median of their centres along the box's longest axis, down to
//   leaves of a few triangles; a query visits the nearer child first and skips every box farther than
//   the best point found (a box exactly as far is still visited, so ties resolve as the scan does).
// - Triangles with a point that is not finite are in no box; a mesh with nothing else answers as the
//   scan does.
// - The tree belongs to the grid the mesh keeps (built on first use, with the automatic size, when no
//   ray query built one before) and is dropped with it whenever the points or faces change.
#pragma once

#include "isect_grid.h"
#include "mesh_data.h"

namespace mayasim {
namespace detail {

ClosestHit gridClosestPoint(const MeshData& mesh, const IsectGrid& grid, const Vec3& p);
// The same through the grid the mesh keeps.
ClosestHit fastClosestPoint(MeshData& mesh, const Vec3& p);

}  // namespace detail
}  // namespace mayasim
