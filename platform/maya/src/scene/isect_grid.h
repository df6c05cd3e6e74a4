// The intersection accelerator of the stand-in's meshes: the mesh's triangles, with two structures over
// them, each built by the first query that needs it and dropped with the accelerator:
// - a uniform grid over the mesh's bounding box whose cells list the triangles whose bounds reach into
//   them, for allIntersections: a ray walks the cells it crosses (nearest first) and tests each listed
//   triangle once; the hits are those of testing every triangle;
// - a bounding-volume tree (triangle_tree.h), for the queries that want one answer: closestIntersection
//   and the closest points.
//
// Grid size: with "auto" parameters about one cell per triangle, spread over the axes the box has
// extent in (a flat mesh gets one layer); given divisions are used as they are (at least 1, at most 1024
// per axis). The first query through the grid sets its size; the tree takes no parameters. Long thin
// triangles (the fan of a face of many corners) reach into many cells each: the grid is coarsened until
// its cells list at most kIsectEntriesPerTriangle entries per triangle, so that its memory grows with
// the triangles, not with their square.
#pragma once

#include <memory>
#include <vector>

#include "mesh_data.h"

namespace mayasim {
namespace detail {

struct TriangleTree;

constexpr size_t kIsectEntriesPerTriangle = 64;

struct IsectCells {
    Vec3 lo, cellSize;
    int dims[3] = {1, 1, 1};
    std::vector<size_t> cellStart;  // cells + 1 offsets into cellTriangles
    std::vector<int> cellTriangles;
};

struct IsectGrid {
    // Per triangle: its face, its index in the face and its three vertex ids.
    std::vector<int> triangleFace, triangleIndex, triangleVerts;
    mutable std::shared_ptr<const IsectCells> cells;
    mutable std::shared_ptr<const TriangleTree> tree;
};

// The accelerator of the mesh as it is now (its triangles; grid and tree come on first use).
std::shared_ptr<const IsectGrid> buildIsectGrid(const MeshData& mesh);
// The mesh's accelerator, built once while the mesh stays as it is.
const IsectGrid& meshIsectGrid(MeshData& mesh);
// The accelerator's grid; divisions of 0 ask for the automatic size.
const IsectCells& isectCells(const MeshData& mesh, const IsectGrid& grid, int xDivs, int yDivs, int zDivs);
// What rayHits answers, through the grid.
std::vector<RayHit> gridRayHits(const MeshData& mesh, const IsectGrid& grid, const IsectCells& cells,
                                const Vec3& src, const Vec3& dir, double maxParam, bool bothDirections);
// The driver's counts since the process started: accelerators built, and ray queries made
// (MFnMesh::allIntersections and closestIntersection, one each).
unsigned long long isectGridBuilds();
struct IsectCellsSize {
    unsigned long long cells = 0, entries = 0;
};
IsectCellsSize& lastIsectCellsSize();
unsigned long long& isectQueries();

}  // namespace detail
}  // namespace mayasim
