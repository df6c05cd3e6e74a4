// Closest-point queries through the mesh's intersection accelerator (isect_grid.h): its triangle tree
// (triangle_tree.h) looks at the triangles near the point instead of every face, however far the point
// lies from the surface.
//
// Rules:
// - The answer is closestPoint's (mesh_data.h): the nearest point of any triangle, ties to the lowest
//   face and then the lowest triangle.
// - Triangles with a point that is not finite are in no box; a mesh with nothing else, and a point that
//   is not finite, answer as the scan does.
// - The tree belongs to the accelerator the mesh keeps (built on first use, when no ray query built one
//   before) and is dropped with it whenever the points or faces change.
#pragma once

#include "isect_grid.h"
#include "mesh_data.h"

namespace mayasim {
namespace detail {

ClosestHit gridClosestPoint(const MeshData& mesh, const IsectGrid& grid, const Vec3& p);
// The same through the accelerator the mesh keeps.
ClosestHit fastClosestPoint(MeshData& mesh, const Vec3& p);

}  // namespace detail
}  // namespace mayasim
