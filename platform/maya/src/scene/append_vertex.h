// polyAppendVertex: a new face from existing vertices, in the order given, after the mesh's faces.
// - On a mesh without history the face joins the mesh itself.
// - On a mesh that something feeds (construction history) a polyAppendVertex node ("inputComponents[i]",
//   "ics": the face's vertices in order) joins the history, so that the face stays when the history is
//   evaluated again (an undo or a later edit upstream).
#pragma once

#include <string>
#include <vector>

#include "mesh_data.h"

namespace mayasim {
namespace detail {

struct GraphAttr;
struct SceneNode;

// The mesh with the face appended; false, the mesh untouched, where it is not a face (fewer than three
// vertices, a vertex the mesh lacks).
bool appendFace(const MeshData& input, const std::vector<int>& face, MeshData& out);

bool isAppendVertexNodeType(const std::string& typeName);
const GraphAttr* appendVertexNodeAttribute(const std::string& name);
MeshDataPtr computeAppendVertex(const SceneNode* node, const MeshData& input);

}  // namespace detail
}  // namespace mayasim
