// polyMergeVertex and its history node polyMergeVert.
//
// Rules:
// - The selected vertices (those of selected edges and faces too; every vertex of a whole object) that
//   lie within the distance of each other, directly or through a chain of such vertices, become one
//   vertex at their average position; it keeps the lowest id of the group, the others go and the
//   vertices after them move down.
// - A face keeps its corners in order with repeats next to each other dropped; a face left with fewer
//   than three distinct corners goes. Edges that now join the same two vertices are one edge.
// - "-ch 1" (the default) puts a polyMergeVert node into the shape's history (as the operation
//   nodes do); "-ch 0" changes the mesh of a shape without history directly (with history, a node is
//   put in all the same). Either way the command is one undo step; it answers the node's name, or
//   nothing without one.
// - The node's attributes: "distance" ("d") and the merged vertex ids as "inputComponents[i]" ("ics").
#pragma once


#include <string>
#include <vector>

#include "mesh_data.h"

namespace mayasim {
namespace detail {

struct GraphAttr;
struct SceneNode;

// The merged mesh; the input itself when nothing merges.
MeshData mergeMeshVertices(const MeshData& input, const std::vector<int>& vertices, double distance);

bool isMergeNodeType(const std::string& typeName);
const GraphAttr* mergeNodeAttribute(const std::string& name);
MeshDataPtr computeMerge(const SceneNode* node, const MeshData& input);


}  // namespace detail
}  // namespace mayasim
