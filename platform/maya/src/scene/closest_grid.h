// Closest-point queries through the mesh's intersection grid (isect_grid.h), so that a query looks at
// the cells near the point instead of every face.
//
// Rules:
// - The answer is closestPoint's (mesh_data.h): the nearest point of any triangle, ties to the lowest
//   face and then the lowest triangle.
// - Cells are visited in rings of growing distance around the cell nearest the point; the search
//   stops once a whole ring lies farther than the best point found.
// - The grid is the one the mesh keeps (built on first use, with the automatic size, when no ray
//   query built one before) and is dropped with it whenever the points or faces change.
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
