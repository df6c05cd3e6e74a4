// Deleting vertices as polyDelVertex does, and its history node.
//
// Rules:
// - A vertex on two edges leaves the faces around it, which keep their other corners (a face left with
//   fewer than three goes).
// - Any other vertex takes the faces around it into one face: their sides that do not touch the vertex,
//   in order, in the place of the lowest of those faces. Where those sides do not form one path (the
//   faces around the vertex are not a single fan) the vertex stays.
// - A vertex stays, too, where either way would leave a side run the same way by two faces (or a face
//   with a corner twice): the faces would no longer agree on their winding.
// - A vertex that no face uses goes. The vertices after a deleted one move down.
// - performPolyDeleteElements deletes the selected vertices this way; with construction history on a
//   polyDelVertex node ("inputComponents[i]", "ics") joins the shape's history.
#pragma once

#include <string>
#include <vector>

#include "mesh_data.h"

namespace mel {
class Interpreter;
}

namespace mayasim {
namespace detail {

struct GraphAttr;
struct SceneNode;
struct SelectionItem;

// The vertices that stay for the soundness of the mesh are added to `refused`.
MeshData deleteMeshVertices(const MeshData& input, const std::vector<int>& vertices,
                            std::vector<int>* refused = nullptr);

bool isDelVertexNodeType(const std::string& typeName);
const GraphAttr* delVertexNodeAttribute(const std::string& name);
MeshDataPtr computeDelVertex(const SceneNode* node, const MeshData& input);
// The selected vertices of every mesh among the items are deleted, one undo step per mesh; a warning
// names those that stay for the soundness of the mesh.
void deleteSelectedVertices(mel::Interpreter& in, const std::vector<SelectionItem>& items, const std::string& text);

}  // namespace detail
}  // namespace mayasim
