// A modifier node wired in front of a mesh shape by a MEL command, as one undo step named by the
// command's text: the poly commands that leave a node in the shape's history share it.
#pragma once

#include <functional>
#include <string>

#include <mel/interpreter.h>

#include "scene.h"

namespace mayasim {
namespace detail {

// Records an undo step for `call` (its text, or its name when it has none), unless undo is off here.
void recordCommandStep(const mel::Call& call, std::function<void()> undo, std::function<void()> redo);

// Wires `node` between the shape and what fed the shape's "inMesh" (its "inputPolymesh" and "output"
// plugs), evaluates the shape and records the step. The take-back unwires and detaches the node;
// redo restores the node and wires it again. A shape without history keeps the last mesh it
// received once disconnected: with `restoreOwnMesh` the take-back gives it back the mesh it had
// before (a node that changes the points would otherwise leave them changed).
// `onWire` runs before each wiring, `onTakeBack` after each detach, ahead of the shape's evaluation
// (both may be empty): the command's own changes to the shape.
void insertModifierNode(const mel::Call& call, SceneNode* shape, SceneNode* node, bool restoreOwnMesh,
                        std::function<void()> onWire = {}, std::function<void()> onTakeBack = {});

}  // namespace detail
}  // namespace mayasim
