// What is left of a mesh when some of its faces go, as polyDelFacet leaves it: shared by the deletion
// of faces (delete_commands.cpp) and the bridge of two face regions (bridge_geometry.cpp).
//
// Rules: the faces left keep their order; the vertices a face left still uses keep theirs and the
// rest go. Edges are numbered anew from the faces left (mesh_topology.h).
// - On a shape fed by history the deletion is a "deleteComponent" node in front of the shape (the
//   face ids as "inputComponents[i]", "ics"), so that the history's next evaluation keeps it.
#pragma once

#include <string>
#include <vector>

#include "mesh_data.h"

namespace mayasim {
namespace detail {

struct FacesLeft {
    std::vector<Vec3> points;
    std::vector<int> counts, connects;    // the face list, in the new numbers
    std::vector<int> vertexMap, faceMap;  // each old vertex's and face's new number, -1 when it went
};

// `removed` marks the faces that go, one entry per face of `mesh`.
FacesLeft facesLeft(const MeshData& mesh, const std::vector<char>& removed);

struct GraphAttr;
struct SceneNode;
bool isDeleteFacesNodeType(const std::string& typeName);
const GraphAttr* deleteFacesNodeAttribute(const std::string& name);
MeshDataPtr computeDeleteFaces(const SceneNode* node, const MeshData& input);

}  // namespace detail
}  // namespace mayasim
