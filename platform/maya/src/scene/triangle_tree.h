// A bounding-volume tree over a mesh's triangles, for the queries that want one nearest answer: the
// first hit along a ray (MFnMesh::closestIntersection) and the closest point (getClosestPoint). Both
// walk it nearest box first and stop looking where no box can hold a better answer, so a query costs
// about the depth of the tree however large the mesh, and however far the point lies from the surface.
//
// Rules:
// - The answers are those of testing every triangle (mesh_data.h), ties included: a box is skipped only
//   when it is strictly beyond the best answer found, and boxes are a little larger than what they hold
//   so that rounding never hides a triangle.
// - The tree splits the triangles at the median of their centres along the longest extent of the
//   centres, down to leaves of a few triangles; the left child follows its parent in memory.
// - Triangles with a point that is not finite are in no box (they are never met, as in the grid).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "mesh_data.h"

namespace mayasim {
namespace detail {

struct IsectGrid;

struct TriangleTree {
    struct alignas(64) Node {
        Vec3 lo, hi;
        int first = 0, count = 0;  // a leaf's triangles; count 0 marks an inner node
        int right = -1;            // an inner node's second child (the first is the next node)
    };
    std::vector<Node> nodes;
    // The triangles in leaf order: mesh vertex ids, face and triangle in the face.
    struct Triangle {
        int ids[3];
        int face, index;
    };
    std::vector<Triangle> triangles;
};

std::shared_ptr<const TriangleTree> buildTriangleTree(const MeshData& mesh, const IsectGrid& accel);
// The accelerator's tree, built on first use.
const TriangleTree& acceleratorTree(const MeshData& mesh, const IsectGrid& accel);

// The answer closestIntersection gives among several hits: the one nearest the source as its
// single-precision parameter says, then the lower parameter, then the lower face and triangle (the
// first of equals in rayHits' order).
bool nearerRayHit(const RayHit& a, const RayHit& b);

// The nearerRayHit-first hit of the ray among the hits `accept` lets through (every hit when it is
// empty); false when there is none.
bool treeFirstRayHit(const MeshData& mesh, const TriangleTree& tree, const Vec3& src, const Vec3& dir,
                     double maxParam, bool bothDirections, const std::function<bool(int face, int triangle)>& accept,
                     RayHit& best);

// closestPoint's answer through the tree (face -1 when the tree holds no triangle), going on from
// `best` when it names a face (a point of that face's triangle found before, which the walk then
// needs to beat).
ClosestHit treeClosestPoint(const MeshData& mesh, const TriangleTree& tree, const Vec3& p, ClosestHit best = {});

}  // namespace detail
}  // namespace mayasim
