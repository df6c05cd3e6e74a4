// What the gesture checker's relations compare and judge on meshes read through the API: two meshes
// reached two ways (their vertices may be numbered apart), and the raw result of an edit the tool
// refused, judged by the rule that allows a refusal.
#pragma once

#include <string>
#include <vector>

#include "mesh_soundness.h"

namespace gesturecheck {

// "" when the meshes have the same counts, and their points and faces match within `tolerance` (of
// each coordinate's size, at least 1) whatever the numbering of vertices and faces and whichever corner
// a face starts at; else the first difference in words. Points lying on top of each other within the
// tolerance are not told apart.
std::string sameUpToVertexOrder(const meshcheck::MeshState& expected, const meshcheck::MeshState& actual,
                                double tolerance = 1e-9);

// The mesh with vertex `source` merged into `target`, as a merge of the two does it with nothing
// refused: `source`'s corners become `target`'s, a corner that then repeats its neighbour in a face
// goes, a face left with fewer than three corners goes, and `source` goes (the later vertices move
// down one). The point of `target` stays. The counts and the edge count are worked out again.
meshcheck::MeshState mergedVertices(const meshcheck::MeshState& mesh, int source, int target);

// "" when no face of `mesh` turns over (its normal against the one it had) or shrinks to nothing when
// vertex `source` moves onto `target` and the two merge: faces folded over faces, a rule a refusal may
// stand on. Else which face.
std::string foldedByMerge(const meshcheck::MeshState& mesh, int source, int target);

// "" when no two faces of `merged` that share an edge at `vertex` lie on top of each other there: each
// face's corner next to `vertex` (away from the edge's other end), seen across the edge, points the
// same way, at no angle between the faces (within about a degree). A merge that lays a face over its
// neighbour so (a border corner welded two steps along its border) may be refused. Else which edge.
std::string faceLaidOverNeighbour(const meshcheck::MeshState& merged, int vertex);

// "" when the mesh breaks no rule a refusal may stand on: an edge on three or more faces, two faces
// running the same way along an edge, a corner repeated in a face, a face of fewer than three corners,
// a vertex on no face. Two fans of faces meeting at a vertex break none. Else the rule it breaks.
std::string refusalRuleBroken(const meshcheck::MeshState& mesh);

// For each vertex of `xyz` (x, y, z in turn), the vertex lying at its mirror image across x = 0 within
// `tolerance` (of each coordinate's size, at least 1), or -1 when none does or more than one does: a
// selection's mirror image is only made where it is unambiguous. A vertex on the plane is its own.
std::vector<int> mirrorVertexMap(const std::vector<double>& xyz, double tolerance = 1e-6);

}  // namespace gesturecheck
