// The polygon primitives of polyCube, polyPlane, polyCylinder and polySphere.
//
// Numbering:
// - Plane (width along x, height along z, in the y = 0 plane, normals +y): vertex (i, j) =
//   j*(sx+1) + i, i along +x from -w/2, j along -z from +h/2; face (i, j) = j*sx + i with vertices
//   (i,j), (i+1,j), (i+1,j+1), (i,j+1). Edges row by row: the sx edges along row j, then the sx+1
//   edges from row j to row j+1; the last row's edges end the list.
// - Cube: the side faces form a band around the x axis, rows k = 0 .. 2(sy+sz)-1 starting at the
//   bottom front edge, going up the front, back over the top, down the back and forward under the
//   bottom; vertex (i, k) = k*(sx+1) + i with i along +x. Band faces row by row (front, top, back,
//   bottom), then the +x cap, then the -x cap, each row by row. Band edges: all edges along rows (row by
//   row), then the edges between row k and k+1 (row by row); cap edges then follow in order of first
//   appearance, and inner cap vertices are numbered after the band. With one subdivision this is the
//   classic unit-cube numbering: faces 0 front, 1 top, 2 back, 3 bottom, 4 right, 5 left.
// - Cylinder (axis y, centred at the origin): ring j (bottom to top, j = 0..sy) holds sx vertices,
//   vertex j*sx + i at angle 2*pi*i/sx from +x towards -z; then the bottom centre, then the top
//   centre. Faces: the side quads row by row, then the bottom triangles, then the top triangles.
//   Edges in order of first appearance.
// - Sphere (poles on y): rings j = 1..sy-1 from the bottom, sx vertices each ((j-1)*sx + i, angle as for
//   the cylinder), then the bottom pole, then the top pole. Faces: quads row by row between rings,
//   then the bottom triangles, then the top triangles. Edges in order of first appearance.
#pragma once

#include <vector>

#include "mesh_data.h"

namespace mayasim {
namespace detail {

struct PrimitiveMesh {
    std::vector<Vec3> points;
    std::vector<int> counts, connects;
    std::vector<int> edges;  // explicit edge table (pairs); empty: order of first appearance
};

PrimitiveMesh makePlane(double width, double height, int sx, int sy);
PrimitiveMesh makeCube(double width, double height, double depth, int sx, int sy, int sz);
PrimitiveMesh makeCylinder(double radius, double height, int sx, int sy);
PrimitiveMesh makeSphere(double radius, int sx, int sy);

}  // namespace detail
}  // namespace mayasim
