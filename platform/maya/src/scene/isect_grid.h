// The intersection accelerator of the stand-in's meshes: a uniform grid over the mesh's bounding box
// whose cells list the triangles whose bounds reach into them. A ray walks the cells it crosses
// (nearest first) and tests each listed triangle once; the hits are those of testing every triangle.
//
// Size: with "auto" parameters about one cell per triangle, spread over the axes the box has extent
// in (a flat mesh gets one layer); given divisions are used as they are (at least 1, at most 1024 per
// axis).
#pragma once

#include <memory>
#include <vector>

#include "mesh_data.h"

namespace mayasim {
namespace detail {

struct ClosestTree;

struct IsectGrid {
    Vec3 lo, cellSize;
    int dims[3] = {1, 1, 1};
    std::vector<int> cellStart;  // cells + 1 offsets into cellTriangles
    std::vector<int> cellTriangles;
    // Per triangle: its face, its index in the face and its three vertex ids.
    std::vector<int> triangleFace, triangleIndex, triangleVerts;
    // The closest-point queries' tree over the same triangles (closest_grid.h), made by the first such
    // query and dropped with the grid.
    mutable std::shared_ptr<const ClosestTree> closestTree;
};

// Builds the grid of the mesh as it is now; divisions of 0 ask for the automatic size.
std::shared_ptr<const IsectGrid> buildIsectGrid(const MeshData& mesh, int xDivs, int yDivs, int zDivs);
// The mesh's grid, built once while the mesh stays as it is.
const IsectGrid& meshIsectGrid(MeshData& mesh, int xDivs, int yDivs, int zDivs);
// What rayHits answers, through the grid.
std::vector<RayHit> gridRayHits(const MeshData& mesh, const IsectGrid& grid, const Vec3& src, const Vec3& dir,
                                double maxParam, bool bothDirections);
// The driver's counts since the process started: grids built, and ray queries made
// (MFnMesh::allIntersections and closestIntersection, one each).
unsigned long long isectGridBuilds();
unsigned long long& isectQueries();

}  // namespace detail
}  // namespace mayasim
