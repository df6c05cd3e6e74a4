// Catmull-Clark subdivision for MFnMesh::generateSmoothMesh, with a fixed index layout.
//
// One level turns a mesh of V vertices, E edges and P polygons into:
// - vertices: 0..V-1 the base vertices (moved), V+e the point of base edge e, V+E+f the point of
//   polygon f;
// - edges: 2e and 2e+1 the halves of base edge e (2e from its vertex 0 to its edge point, 2e+1 from
//   the edge point to its vertex 1), then 2E+c for each face corner c (polygon order, corner order):
//   from the polygon's point to the point of the edge of side c;
// - faces: polygon f with n vertices becomes n quads, numbered consecutively in polygon order; quad k
//   is (vertex k, point of side k, polygon point, point of side k-1), wound as the polygon.
// Applied `levels` times, base vertex v stays v, base edge e owns edges e*2^L .. e*2^L + 2^L - 1 (in
// order along it from its vertex 0), and polygon f owns a consecutive run of n*4^(L-1) faces.
// Border and non-manifold edges take their midpoint; border vertices follow the curve rule
// (3/4 the vertex, 1/8 each border neighbour) and vertices with other than two border edges stay put.
#pragma once

#include "mesh_data.h"

namespace mayasim {
namespace detail {

// levels <= 0 copies the mesh.
void subdivideMesh(const MeshData& base, int levels, MeshData& out);

}  // namespace detail
}  // namespace mayasim
