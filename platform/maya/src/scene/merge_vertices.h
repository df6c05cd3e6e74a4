// polyMergeVertex and its history node polyMergeVert.
//
// Rules:
// - The selected vertices (those of selected edges and faces too; every vertex of a whole object) that
//   lie within the distance of each other, directly or through a chain of such vertices, become one
//   vertex at their average position; it keeps the lowest id of the group, the others go and the
//   vertices after them move down.
// - A face keeps its corners in order with repeats next to each other dropped. A corner that comes
//   back further on pinches the face into loops (a quad whose diagonal corners merged: two loops of
//   two corners); each loop of three or more corners stays as a face in the face's place, the others
//   go. Edges that now join the same two vertices are one edge. A vertex no face uses any more goes,
//   as polyDelFacet drops it; the vertices after it move down.
// - A group whose merge would leave an edge on more than two faces, or two faces running the same way
//   along an edge (vertices that share a neighbour but no face, an extruded tip onto a neighbour of
//   its base), or a vertex whose faces make two fans that meet only there (a border corner onto an
//   inner vertex it shares no face with), stays apart, as Maya refuses such merges; the command warns
//   with the vertices' names. The other groups still merge.
// - "-ch 1" (the default) puts a polyMergeVert node into the shape's history (as the operation
//   nodes do); "-ch 0" changes the mesh of a shape without history directly (with history, a node is
//   put in all the same). Either way the command is one undo step; it answers the node's name, or
//   nothing without one.
// - The node's attributes: "distance" ("d") and the merged vertex ids as "inputComponents[i]" ("ics").
#pragma once


#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mesh_data.h"

namespace mayasim {
namespace detail {

struct GraphAttr;
struct SceneNode;

// The merged mesh; the input itself when nothing merges. A group whose merge would leave an edge on
// more than two faces, two faces running the same way along an edge, or a vertex with two fans of
// faces, stays apart; its vertices are appended to `refused` (when given).
MeshData mergeMeshVertices(const MeshData& input, const std::vector<int>& vertices, double distance,
                           std::vector<int>* refused = nullptr);

bool isMergeNodeType(const std::string& typeName);
const GraphAttr* mergeNodeAttribute(const std::string& name);
MeshDataPtr computeMerge(const SceneNode* node, const MeshData& input);

// What the vertex commands share (polyMergeVertex here, vertex deletion in delete_vertices.cpp):
struct SelectionItem;
// The vertex ids the items name on `shape` (those of edges, faces and whole objects too), ascending.
std::vector<int> vertexIdsOf(const std::vector<SelectionItem>& items, const SceneNode* shape);
// A node's "inputComponents" ids, and its input with the tweaks it took over from the shape (the input
// itself when it took none; else built in `scratch`).
std::vector<int> nodeVertexIds(const SceneNode* node);
const MeshData& tweakedInput(const SceneNode* node, const MeshData& input, MeshData& scratch);
// A node put in front of a shape takes the shape's "pnts" tweaks over as its "tweak" elements, so it
// works on the points as the user sees them and by the ids they were given for; the shape keeps none
// (they would land on the node's renumbered output). `moveTweaksToNode` answers what it moved, for
// `putTweaksBack` when the node leaves; `takeTweaks` only clears them (a redo, the node restored).
std::map<std::string, double> takeTweaks(SceneNode* shape);
std::map<std::string, double> moveTweaksToNode(SceneNode* shape, SceneNode* node);
void putTweaksBack(SceneNode* shape, const std::map<std::string, double>& tweaks);
// A node of `nodeType` with `attrs` and the ids as "inputComponents" goes in front of the shape (fed by
// what fed it, or holding the shape's own mesh as its input), taking the shape's tweaks over: the ids
// name the mesh as it stands. `takeBack` and `putAgain` are the undo and redo of it.
struct HistoryEdit {
    std::string nodeName;
    std::function<void()> takeBack, putAgain;
};
HistoryEdit insertEditNode(SceneNode* shape, const std::vector<int>& ids, const char* nodeType,
                           const std::map<std::string, double>& attrs);
// Something feeds the shape's "inMesh": an edit made on its mesh in place would be lost at the next
// evaluation of that history.
bool hasUpstreamHistory(const SceneNode* shape);
// With history (or on a shape that has some), a node of `nodeType` with `attrs` and the ids goes into
// the shape's history, taking the shape's tweaks over; otherwise `direct` changes the mesh. One undo
// step named `text`; answers the node's name, or "" without one.
std::string applyVertexEdit(SceneNode* shape, const std::vector<int>& ids, const char* nodeType, bool history,
                            const std::map<std::string, double>& attrs,
                            const std::function<MeshData(const MeshData&)>& direct, const std::string& text);
// " pPlane1.vtx[12] pPlane1.vtx[14:15]": the vertices (in any order, repeats allowed) as a selection
// prints them, for the warnings that name what an edit left alone.
std::string vertexNames(const SceneNode* shape, std::vector<int> vertices);


}  // namespace detail
}  // namespace mayasim
