// Closest-point queries through the mesh's intersection accelerator (isect_grid.h), looking at the
// triangles near the point instead of every face, however far the point lies from the surface.
//
// Rules:
// - The answer is closestPoint's (mesh_data.h): the nearest point of any triangle, ties to the lowest
//   face and then the lowest triangle.
// - For a point in or within two cells of the grid's box, the cells of the first two rings around its
//   cell are searched first; when the best point found is nearer than any cell beyond them, that is the
//   answer (a point near the surface).
// - Otherwise the triangle tree (triangle_tree.h) goes on from the best point found, nearest box first.
// - Triangles with a point that is not finite are in no box; a mesh with nothing else, and a point that
//   is not finite, answer as the scan does.
// - Grid and tree belong to the accelerator the mesh keeps (each built on first use, with the automatic
//   grid size when no ray query built the grid before) and are dropped with it whenever the points or
//   faces change.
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
