// The history nodes of Maya's interactive modelling operations (polyExtrudeFacet, polyExtrudeEdge,
// polyExtrudeVertex, polyBevel, polyBridgeEdge): their attributes and the MEL that makes them.
//
// Rules:
// - A command puts one node per mesh into that mesh's history: the node's "output" feeds the shape's
//   "inMesh", and what fed the shape before (if anything) feeds the node's "inputPolymesh".
// - A node records the components it works on as "inputComponents[i]" (the ids of the node's
//   component type on that mesh; every one of a whole object) and computes its output from its input
//   as operation_geometry.h gives; its attributes are kept for the plug-in to edit.
// - polyBridgeEdge and nPerformPolyBridgeEdge also take faces: the node records them as
//   "inputFaces[i]" and bridges the holes they leave (operation_geometry.h).
// - polyExtrudeFacet's "inputCurve" keeps the name it was given as a string attribute.
// - Once the nodes computed, an edge extrusion selects the moved copies of its edges and a vertex
//   extrusion its tips; the other commands keep the selection.
// - Making the nodes and their connections (and the selection) is one undo step of the command.
#pragma once

#include <mel/interpreter.h>

#include <string>

namespace mayasim {
namespace detail {

struct GraphAttr;
struct SceneNode;

// One node put in front of a mesh shape, with what it takes for undo: what fed the shape (null when
// nothing did; the node then holds the shape's own mesh as its input).
struct HistoryInsertion {
    SceneNode* shape;
    SceneNode* node;
    SceneNode* upstream;
    std::string upstreamKey;
};
void insertIntoHistory(const HistoryInsertion& s);
// The node leaves the history (detached) and the shape is fed as before.
void takeOutOfHistory(const HistoryInsertion& s);

bool isOperationNodeType(const std::string& typeName);
// The attribute of that long or short name of an operation node type; null for none.
const GraphAttr* operationNodeAttribute(const std::string& typeName, const std::string& name);

// The five node commands, ConvertSelectionToEdges, nPerformPolyBridgeEdge and filterExpand.
void registerOperationNodeCommands(mel::Interpreter& in);

}  // namespace detail
}  // namespace mayasim
