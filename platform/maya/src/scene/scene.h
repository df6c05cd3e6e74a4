// The stand-in's scene: dependency and DAG nodes with names, attributes and flags, the node life
// cycle with its callbacks, and the active and hilite lists.
//
// Orders the scene fixes:
// - Node names: a new node named like an existing one gets the lowest free number appended to its
//   base (trailing digits dropped): pCube1, pCube2 ... A node's partial path name is its own name
//   when that is unique in the scene, else its full path. Full paths are "|parent|child".
// - Children keep their creation order; a transform made by a poly command has its shape as child 0.
// - Nodes are never freed while the process runs: a deleted node stays a dead record, so handles to
//   it stay safe to test (MDagPath::isValid, MObject of a dead node reads as an empty node), and no
//   later node ever takes its address. A node taken out for undo keeps its meshes while a step of the
//   undo queue can bring it back; once none can (the steps holding it left the queue, or the queue was
//   flushed), its meshes and attributes are released (releaseDeadSubtree, releaseDeadNodes).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <maya/MDagPath.h>
#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MSelectionList.h>

#include "mesh_data.h"

namespace mayasim {
namespace detail {

// What a point edit on a shape with history left: its points exactly, and the input and tweaks they
// were kept against (graph.cpp).
struct KeptPointEdit {
    ConstMeshDataPtr input;
    std::map<int, Vec3> tweaks;
    std::vector<Vec3> points;
};

struct SceneNode {
    std::string name, typeName;
    MFn::Type apiType = MFn::kDependencyNode;
    bool dag = false, alive = true;
    bool released = false;  // dead for good (releaseDeadNodes): its meshes and attributes are gone
    SceneNode* parent = nullptr;
    std::vector<SceneNode*> children;
    // Attributes by long name; short names map to them through the type's alias table. Angles are
    // kept in radians, distances in centimetres (Maya's internal units).
    std::map<std::string, double> attrs;
    unsigned long long flags = 0;
    bool locked = false;  // lockNode: MEL delete refuses the node
    // Mesh shapes. May be shared with a node's output, mesh data or an undo step: changes go through
    // writable(mesh), which copies a shared mesh first.
    ConstMeshDataPtr mesh;
    // Shapes with history: the points as the last point edit left them (null once the shape was
    // evaluated since), and the earlier such points that evaluations replaced, latest last. Input plus
    // tweaks rounds in the last bits: evaluating an input and tweaks kept here gives their points back
    // exactly, as an undo that changes the history or an upstream value must.
    std::shared_ptr<const KeptPointEdit> keptPointEdit;
    std::vector<std::shared_ptr<const KeptPointEdit>> replacedPointEdits;
    // The tweaks the last evaluation added to its input. A point edit that puts a point back where that
    // evaluation left it keeps the tweak, where working it out anew could differ in the last bits.
    std::map<int, Vec3> evaluatedTweaks;
    bool meshInstanced = false;  // an instance's shape and its source hold their mesh as one
    MSelectionList setMembers;  // object sets: the members as they were given
    // Attributes added with addAttr (booleans), long name to short name; values live in `attrs`.
    std::map<std::string, std::string> dynamicAttrs;
    // Incoming connections: this node's attribute (long name) -> the source node and its attribute.
    std::map<std::string, std::pair<SceneNode*, std::string>> sources;
    // Graph nodes (graph.h): mesh values by plug, whether an output waits to be computed, and how
    // often the node computed.
    std::map<std::string, MeshDataPtr> meshAttrs;
    bool dirty = false;
    unsigned long long computes = 0;
};

// ---- nodes
// A name ending in '#' takes the lowest free number in its place; another name is used when free,
// else its base (trailing digits dropped) with the lowest free number.
SceneNode* createNode(const std::string& typeName, const std::string& name, SceneNode* parent);
// Removes the node and everything below it (children first), firing the removal callbacks, taking
// it off the active and hilite lists. A transform left without children by a removed shape stays.
void deleteNode(SceneNode* node);
// Takes the node and everything below it out of the scene as deleteNode does, with the same callbacks,
// but keeps the subtree whole (children, mesh data) for restoreNode: the undo of a node's creation.
void detachNode(SceneNode* node);
// Puts a detached node back, with its subtree, as the last child of its parent, firing the node-added
// callbacks parent first. A node whose name was taken meanwhile is numbered as createNode numbers it.
void restoreNode(SceneNode* node);
void renameNode(SceneNode* node, const std::string& name);
// A transform named as createNode names it ("pCube#" -> pCube1 ...) with a mesh shape below it
// named like Maya names it (pCube3 -> pCubeShape3, ball -> ballShape); `parent` null puts the
// transform under the world. Answers the transform.
SceneNode* createMeshTransform(const std::string& name, SceneNode* parent = nullptr);
// A mesh shape under an existing transform.
SceneNode* createMeshShape(SceneNode* transform);
SceneNode* findNode(const std::string& nameOrPath);
// Every live node in creation order.
std::vector<SceneNode*> allNodes();
// The live nodes that read a plug of `node`, in creation order: one pass, no copy of the scene's list.
std::vector<SceneNode*> consumersOf(const SceneNode* node);
// Makes persp, top, front and side (cameras.cpp); runs once, when the scene is first used.
void createStartupScene();
// A perspective camera made by the user (createNode camera): a transform "camera1" ... at the origin
// with the shape below it, named `shapeName` or, when that is empty, after the transform
// (cameraShape1 ...). Answers the shape.
SceneNode* createUserCamera(const std::string& shapeName);
// Removes every node made after the start-up scene, puts the start-up nodes back as they were made
// (attributes, connections, names) and clears the active and hilite lists.
void resetScene();
// Dead nodes can no longer come back (the undo queue was flushed): their meshes and attributes are
// dropped and the scene's walks skip them. Their records stay, so that handles to them stay safe.
void releaseDeadNodes();
// The same for one dead node and the dead nodes below it, but for those `stillWanted` keeps.
void releaseDeadSubtree(SceneNode* root, const std::function<bool(const SceneNode*)>& stillWanted);
// The nodes detachNode took out since the last call: the undo queue gives them to the step that ran.
std::vector<SceneNode*> takeDetachedNodes();
// How many nodes were released so far (the driver's count).
unsigned long long releasedNodeTotal();

MObject objectOf(SceneNode* node);
SceneNode* nodeOf(const MObject& object);  // null for anything but a live scene node

std::string fullPathName(const SceneNode* node);
std::string partialPathName(const SceneNode* node);
// The node's world matrix (its own transform included for a transform; a shape takes its parent's).
MMatrix worldMatrix(const SceneNode* node);
// Changes with every attribute change of a transform: a world matrix kept by a reader is current while
// this answers what it answered when the matrix was taken.
unsigned long long transformVersion();
// A node moved to another parent: world matrices kept by readers are stale.
void noteTransformChanged();
MMatrix localMatrix(const SceneNode* node);
// The first child shape of a transform that is not an intermediate object (the first shape when all
// are), or the node itself for a shape; a mesh shape comes back evaluated (graph.h).
SceneNode* shapeOf(SceneNode* node);
SceneNode* transformOf(SceneNode* node);

// ---- attributes
// Resolves a short or long attribute name of the node to its long name; empty when unknown.
std::string attributeName(const SceneNode* node, const std::string& name);
// The short name of a known long attribute name (the long name when it has none).
std::string attributeShortName(const SceneNode* node, const std::string& longName);
// True for attributes kept in radians (shown in degrees by MEL).
bool isAngleAttribute(const std::string& longName);
// True for an attribute the node got from addAttr.
bool isDynamicAttribute(const SceneNode* node, const std::string& longName);
// Adds a boolean attribute; false when the node has an attribute of either name already.
bool addDynamicAttribute(SceneNode* node, const std::string& longName, const std::string& shortName,
                         double defaultValue);
// The attribute object of MFnDependencyNode::attribute, and back (null node for anything else).
MObject attributeObject(SceneNode* node, const std::string& longName);
bool attributeOfObject(const MObject& attribute, SceneNode*& node, std::string& longName);
bool getAttr(const SceneNode* node, const std::string& name, double& value);
// True when the node or a DAG parent of it is a member of a display layer whose visibility is off.
bool hiddenByDisplayLayer(const SceneNode* node);
bool setAttr(SceneNode* node, const std::string& name, double value);

struct DagAccess {
    static SceneNode* node(const MDagPath& p) { return p.node_; }
    static void set(MDagPath& p, SceneNode* n) { p.node_ = n; }
    static MDagPath make(SceneNode* n) {
        MDagPath p;
        p.node_ = n;
        return p;
    }
};

// ---- a shape's mesh: what it holds becomes `mesh` (for its instances too); the mesh to change in place
// (a copy first when the mesh is shared).
void setShapeMesh(SceneNode* shape, ConstMeshDataPtr mesh);
MeshData& writableShapeMesh(SceneNode* shape);

// ---- mesh changes: fire the dirty callbacks (and the topology ones when the faces changed)
void meshChanged(SceneNode* shape, bool topology);

// ---- the driver's count of point writes (scene_driver.cpp)
void countPointWrite(const SceneNode* shape, bool bulk);

// ---- views (views.cpp): back to four 640 x 480 wireframe views, modelPanel4 active, nothing recorded
void resetViews();

// ---- selection state
MSelectionList& activeList();
MSelectionList& hiliteList();
// Replaces the active list and fires kActiveListModified when it changed.
void setActiveList(const MSelectionList& list);
void setHiliteList(const MSelectionList& list);

}  // namespace detail
}  // namespace mayasim
