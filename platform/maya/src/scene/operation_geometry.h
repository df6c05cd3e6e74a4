// What the operation nodes (operation_nodes.h) make of their input mesh. The builders live in one
// file per operation (extrude_facet_geometry.cpp, extrude_edge_geometry.cpp,
// extrude_vertex_geometry.cpp, bevel_geometry.cpp, bridge_geometry.cpp; operation_builds.h).
//
// Rules:
// - A node's components are its "inputComponents[i]" ids (faces for polyExtrudeFacet). Existing
//   vertices, faces and their ids stay; what an operation adds comes after them.
// - polyExtrudeFacet: the faces form regions of faces joined by edges ("keepFacesTogether" 0: each
//   face is a region of its own). A region's vertices move along its average normal (the sum of its
//   faces' Newell vectors) by "localTranslateZ" and towards its centre (the average of its vertices)
//   by "offset" (never past it). Each border edge of a region (an edge with one face of the region)
//   gets "divisions" rows of side quads (below 1 acts as 1) from the old border to the moved one;
//   the border vertices are copied for each row, a region's inner vertices move as they are. The
//   moved faces keep their ids, so a selection of them stays on them. "inputCurve" is recorded; the
//   geometry does not follow it.
// - polyExtrudeEdge: each edge (with a face) gets a quad, against its first face, to a copy of it
//   moved by "translateX/Y/Z"; with "keepFacesTogether" on, edges meeting at a vertex share its
//   copy. A chain of n border edges: n new faces, n + 1 new vertices. The command selects the
//   moved copies of the edges.
// - polyExtrudeVertex: a vertex of valence k gets k points on its edges at "width" (a fraction of
//   each edge) from it and moves along its normal by "length" (the tip keeps the vertex's id); its
//   faces take the two edge points of their corner in its place. "divisions" rows (below 1 acts as
//   1) join the points to the tip: the edge points of each row lie evenly on the way from the first
//   row's to the tip, each corner's band between two rows is two triangles, the last row a triangle
//   to the tip. A cube corner with d rows: faces 6 + 3 (2d - 1), vertices 8 + 3d. The command
//   selects the tips.
// - polyBevel (its edges; a face stands for its edges): each selected edge with two faces becomes a
//   strip of "segments" quads (below 1 acts as 1). At each end vertex, a face corner beside one
//   selected edge moves onto its other edge, at "offset" times that edge's length with
//   "offsetAsFraction" on, else at the distance "offset" (never past the edge's far end); a corner
//   between two selected edges gets a point of its own, offset along both edges; the "segments" - 1
//   points of a strip's end lie evenly between its two sides. Every edge with two faces at such a
//   vertex gets a point at the offset, and a face corner beside no selected edge takes the points
//   of its edges (a border edge's only when a corner beside a selected edge put one there), with a
//   strip's end between them when it runs from one to the other. Around a vertex inside the mesh,
//   where the corners' points and the strips' ends enclose a ring (every corner between selected
//   edges, edges between the selected ones, strips of several segments meeting), a polygon closes
//   it, so a closed mesh stays closed. The first new point at a vertex takes the vertex's id. One
//   edge of a cube with s segments: faces 6 + s, vertices 8 + 2s; one edge inside a grid of quads,
//   s = 1: faces + 3, vertices + 4 (each end vertex becomes three points and a triangle).
// - polyBridgeEdge (its border edges): the edges make two groups of connected edges, each one open
//   chain or closed loop of the same number of edges (else the input passes through). Given faces
//   (recorded as "inputFaces[i]") instead, the faces go first (vertices no face keeps go, the others
//   keep their order) and the edges around the holes they leave are the groups. The far group's
//   vertices pair with the near group's in the opposite direction. Around loops the pairing starts
//   where the joining edges are shortest in all (chosen once, when the command makes the node, and
//   kept in its hidden "alignment"), and "bridgeOffset" turns it on from there; quads join them
//   through "divisions" rows of new vertices. A row lies between the two groups' centres; its points
//   are turned about the line between the centres by "twist" times the row's fraction of the way,
//   scaled by "taper" most in the middle, and with "curveType" 1 bowed out from that line. Two open
//   chains of n edges, d divisions: n (d + 1) new faces, (n + 1) d new vertices; two loops of n
//   edges: n (d + 1) faces, n d vertices.
// - Caching: with "caching" on, a compute after a change of attributes that only place points
//   ("localTranslateZ" and "offset" of a face extrusion, "translateX/Y/Z" of an edge extrusion,
//   "width" and "length" of a vertex extrusion, "offset" and "offsetAsFraction" of a bevel, "twist",
//   "taper" and "curveType" of a bridge) places the points of the last output again and keeps its
//   faces and connectivity. It rebuilds when anything else changed: the components, "divisions",
//   "segments", "keepFacesTogether", "bridgeOffset", "alignment", or the input (a new mesh upstream,
//   a change of its faces, or any input that a mesh shape hands over). The result is the one a
//   rebuild gives.
// - Other node types pass their input through.
#pragma once

#include <vector>

#include "mesh_data.h"

namespace mayasim {
namespace detail {

struct SceneNode;

// The hidden array of a bridge node that records the faces it deletes first.
constexpr const char* kBridgeFacesAttr = "inputFaces";
// The hidden turn of a bridge node's loop pairing that its command chose (bridgeAlignment).
constexpr const char* kBridgeAlignmentAttr = "alignment";

// The turn of the pairing of two loops that joins them with the shortest edges in all, for the
// bridge `node` on `input`, measured at `points` (the input's vertices where they are seen, tweaks
// added); 0 for two open chains, groups that make no bridge or points that do not fit the input.
int bridgeAlignment(const SceneNode* node, const MeshData& input, const std::vector<Vec3>& points);

// The node's output for `input`; null for a node type that passes its input through.
MeshDataPtr computeOperation(const SceneNode* node, const MeshData& input);
// The output components the node's command selects after its last compute: edges or vertices
// (both empty: the command keeps the selection). False when the node has not computed.
bool operationSelection(const SceneNode* node, std::vector<int>& edges, std::vector<int>& vertices);

}  // namespace detail
}  // namespace mayasim
