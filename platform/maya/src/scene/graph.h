// The stand-in's dependency graph: typed attributes of the graph's node types, connections with dirty
// propagation, and computation on demand.
//
// Rules:
// - Plugs are named by paths of long names: "pnts" (an array), "pnts[3]" (an element, addressed by
//   its logical index), "pnts[3].pntx" (a child of a float3 element), "sma". Numeric values are kept
//   in the node's `attrs` under that path (angles in radians); an element exists once a value of it
//   was written. Mesh values are kept in `meshAttrs`, except a shape's "outMesh", which is its mesh.
// - A connection runs from a source plug to a destination plug; a destination has one source, and no
//   connection may close a cycle.
//   Connecting, disconnecting, or writing a node's input makes it dirty, and everything downstream
//   of it; a shape that goes dirty fires its dirty callbacks.
// - Reading an output (a dirty node's mesh: MPlug, MFnMesh, the views, polyEvaluate) makes the node
//   compute it from its inputs, once: read again with nothing dirty, it does not compute again.
// - A mesh shape's "outMesh" is its input plus its "pnts" tweaks. Its input is what "inMesh" is
//   connected to, or, while "inMesh" is not connected, the mesh it last received (dgeval relies on
//   this). A shape that never received a mesh has none: its own mesh is its output and an edit of
//   "pnts" moves the point by the change of the tweak.
// - On a shape with history (a received input), point edits go into "pnts" so that a recompute keeps
//   them. A recompute that changes the face list fires the topology-changed callbacks.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "scene.h"

namespace mayasim {
namespace detail {

enum class GraphKind { Number, Int, Angle, Mesh, Float3 };

struct GraphAttr {
    const char* longName;
    const char* shortName;
    GraphKind kind;
    bool array;
    const char* children[3][2];  // a float3's children, long and short names
};

// The graph attribute of the node's type of that long or short name (no index, no child).
const GraphAttr* graphAttribute(const SceneNode* node, const std::string& name);

struct PlugPath {
    const GraphAttr* attr = nullptr;
    int index = -1;  // logical index of an element; -1 for the array itself or a plain attribute
    int child = -1;  // 0..2 for a float3 child
    std::string key() const;
    bool numericLeaf() const;  // a value of its own: not an array, a float3 or a mesh
};
// Parses "name", "name[i]", "name[i].child" (long or short names); false when it names nothing.
bool parsePlugPath(const SceneNode* node, const std::string& text, PlugPath& out);

// The node types of the graph (creator nodes of the poly primitives among them).
bool isGraphNodeType(const std::string& typeName);

// ---- connections
bool connectPlugs(SceneNode* src, const std::string& srcKey, SceneNode* dst, const std::string& dstKey);
bool disconnectPlugs(SceneNode* src, const std::string& srcKey, SceneNode* dst, const std::string& dstKey);
// The node and plug feeding `dstKey`; false when nothing does.
bool sourceOf(const SceneNode* dst, const std::string& dstKey, SceneNode*& src, std::string& srcKey);
// The node and its downstream nodes go dirty.
void markDirty(SceneNode* node);
// Only the nodes downstream of it (a shape whose mesh was edited in place).
void dirtyDownstream(SceneNode* node);
// The shapes fed straight from the node's "output" that hold `mesh` itself and wait to be re-evaluated
// (dirty, or reading their input now): whatever the node writes into `mesh` becomes their value at that
// re-evaluation.
int dirtyShapesHolding(const SceneNode* node, const MeshData* mesh);

// ---- values
// The current mesh of a mesh plug (computed when dirty); null when it holds none.
ConstMeshDataPtr readMeshPlug(SceneNode* node, const std::string& key);
// Writes a mesh value: a shape's "outMesh" takes it as its mesh (shared, copied on its next change),
// "inMesh" as the mesh received.
bool writeMeshPlug(SceneNode* node, const std::string& key, const ConstMeshDataPtr& mesh);
// Brings a shape's mesh up to date with its inputs. Every reader of a shape's mesh goes through it.
void evaluateShape(SceneNode* shape);
// Pulls the value at a shape's "inMesh" as dgeval does and keeps it as the shape's received mesh.
bool evaluateShapeInput(SceneNode* shape);
// A shape's received mesh; null for one that never received a mesh.
bool shapeHasHistory(const SceneNode* shape);
// The tweak of vertex v, zero when there is none.
Vec3 shapeTweak(const SceneNode* shape, int v);
// Replaces every element of a float3 array attribute with `values` (element i at logical index i).
bool setFloat3Elements(SceneNode* node, const GraphAttr& attr, const std::vector<Vec3>& values);
// Records point edits of a shape with history as tweaks (the output less the received mesh).
void keepPointEditsAsTweaks(SceneNode* shape);
// The shape's own mesh without its tweaks (what a duplicate starts from), shared with the shape when it
// has no tweaks.
ConstMeshDataPtr untweakedMeshShared(SceneNode* shape);
// The same as the own input of a node put into the shape's history. A mesh shared with the shape is
// marked shared: the shape copies before it changes, and a node never writes into its input.
MeshDataPtr untweakedNodeInput(SceneNode* shape);
// A creator node for a new primitive: its "output" feeds the shape's "inMesh".
SceneNode* addCreatorNode(SceneNode* shape, const std::string& typeName);
// Bakes the output into the shape and removes the nodes upstream of it and intermediate shapes
// that fed it (delete -ch). What it did, for undo and redo:
struct HistoryRemoval {
    SceneNode* shape = nullptr;
    std::pair<SceneNode*, std::string> input;  // what fed "inMesh"
    std::map<std::string, double> tweaks;      // the shape's "pnts" values
    std::vector<SceneNode*> removed;           // taken out (detached), upstream order
};
HistoryRemoval deleteHistory(SceneNode* shape);
// The driver's switch that makes `delete -ch` keep every history.
bool historyStaysOnDelete();
void setHistoryStaysOnDeleteFlag(bool stays);
void undoHistoryRemoval(const HistoryRemoval& removal);
void redoHistoryRemoval(const HistoryRemoval& removal);

// Whether new poly nodes record construction history (constructionHistory -toggle).
bool recordsConstructionHistory();

// ---- the split (MFnMesh::split and the polySplit node)
// Placements 0 (edge point: the next entry of edges and factors) and 1 (face point: the next
// internal point). False, with the mesh unchanged, for input it cannot follow.
bool splitMesh(MeshData& mesh, const std::vector<int>& placements, const std::vector<int>& edges,
               const std::vector<double>& factors, const std::vector<Vec3>& internalPoints);
// The same into `result` (not `mesh`), which is left as it was on failure.
bool splitMesh(const MeshData& mesh, MeshData& result, const std::vector<int>& placements,
               const std::vector<int>& edges, const std::vector<double>& factors,
               const std::vector<Vec3>& internalPoints);

// ---- the plane cut (poly_cut_command.cpp): the polyCut node's attributes and its output
const GraphAttr* polyCutAttribute(const std::string& name);
MeshDataPtr computeCut(const SceneNode* node, const MeshData& input);

}  // namespace detail
}  // namespace mayasim
