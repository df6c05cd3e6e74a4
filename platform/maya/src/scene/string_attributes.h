// String-valued attributes of scene nodes (a file texture's path, the curve a face extrusion names), kept apart
// from the numeric ones. Their values may be read from any thread while the UI thread writes them.
#pragma once

#include <string>

namespace mayasim {
namespace detail {

struct SceneNode;

// True when the node's attribute (long or short name) holds a string.
bool isStringAttribute(const SceneNode* node, const std::string& name);
// False for a dead node or an attribute that is not a string; an attribute never set reads "".
bool getStringAttr(const SceneNode* node, const std::string& name, std::string& value);
// Fires the node's dirty callbacks when the value changes.
bool setStringAttr(SceneNode* node, const std::string& name, const std::string& value);
// Forgets the node's values: a node released for good (scene.h) that something outside the undo queue
// brings back comes back with empty strings, as its other attributes come back at their defaults.
void dropStringAttrs(const SceneNode* node);

}  // namespace detail
}  // namespace mayasim
