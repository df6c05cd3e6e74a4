// What the operation nodes (operation_nodes.h) make of their input mesh.
//
// Rules:
// - A node's components are its "inputComponents[i]" ids (faces for polyExtrudeFacet). Existing
//   vertices, faces and their ids stay; what an operation adds comes after them.
// - polyExtrudeFacet: the faces form regions of faces joined by edges ("keepFacesTogether" 0: each
//   face is a region of its own). A region's vertices move along its average normal by
//   "localTranslateZ" and towards its centre (the average of its vertices) by "offset" (never past
//   it). Each border edge of a region (an edge with one face of the region) gets "divisions" rows
//   of side quads (below 1 acts as 1) from the old border to the moved one; the border vertices are
//   copied for each row, a region's inner vertices move as they are. The moved faces keep their ids,
//   so a selection of them stays on them.
// - polyExtrudeEdge: each edge (with a face) gets a quad, against its first face, to a copy of it
//   moved by "translateX/Y/Z"; with "keepFacesTogether" on, edges meeting at a vertex share its
//   copy. A chain of n border edges: n new faces, n + 1 new vertices.
// - polyExtrudeVertex: a vertex of valence k gets k points on its edges at "width" (a fraction of
//   each edge) from it and moves along its normal by "length"; its faces take the two edge points
//   of their corner in its place, and k triangles join the points to it (one row: "divisions" is
//   kept but not followed). A cube corner: faces 6 + 3, vertices 8 + 3.
// - polyBevel (its edges; a face stands for its edges): each selected edge with two faces becomes a
//   strip of "segments" quads (below 1 acts as 1). At each end vertex, a face corner beside one
//   selected edge moves onto its other edge, at "offset" times that edge's length with
//   "offsetAsFraction" on, else at the distance "offset" (never past the edge's far end); a corner
//   between two selected edges gets a point of its own, offset along both edges; the "segments" - 1
//   points of a strip's end lie evenly between its two sides, and a face corner beside no selected
//   edge takes the points of its edges with the strip's end between them. Where every corner at a
//   vertex lies between selected edges, a polygon closes the corner. The first new point at a
//   vertex takes the vertex's id. One edge of a cube with s segments: faces 6 + s, vertices 8 + 2s.
// - polyBridgeEdge (its border edges): the edges make two groups of connected edges, each one open
//   chain or closed loop of the same number of edges (else the input passes through). The far
//   group's vertices pair with the near group's in the opposite direction, turned around a loop by
//   "bridgeOffset"; quads join them through "divisions" rows of new vertices. A row lies between
//   the two groups' centres; its points are turned about the line between the centres by "twist"
//   times the row's fraction of the way, scaled by "taper" most in the middle, and with
//   "curveType" 1 bowed out from that line. Two open chains of n edges, d divisions: n (d + 1) new
//   faces, (n + 1) d new vertices.
// - Other node types pass their input through.
#pragma once

#include "mesh_data.h"

namespace mayasim {
namespace detail {

struct SceneNode;

// The node's output for `input`; null for a node type that passes its input through.
MeshDataPtr computeOperation(const SceneNode* node, const MeshData& input);

}  // namespace detail
}  // namespace mayasim
