// MEL commands on attributes added to nodes: addAttr (booleans) and attributeQuery -exists.
#include "../core.h"
#include "../view_access.h"
#include "mel_args.h"
#include "scene.h"
#include "scene_commands.h"
#include "selection_data.h"

namespace mayasim {
namespace detail {

namespace {

// The node named last on the line, else the first object of the active list.
SceneNode* targetNode(const CommandArgs& a) {
    // A name that matches nothing gives null and does not fall back to the selection, so a
    // mistyped name cannot put the attribute on whatever happens to be selected.
    if (!a.positional.empty()) return findNode(a.positional.back());
    const auto& items = SelectionData::of(activeList()).items;
    return items.empty() ? nullptr : items.front().node;
}

// All checks come before addDynamicAttribute, so a refused call leaves the node untouched. A
// missing -attributeType counts as "bool".
bool addAttrCommand(mel::Interpreter& in, const mel::Call& call, mel::Value&) {
    CommandArgs a;
    if (!parseCommandArgs(in, call,
                          {{"ln", "longName", 1},
                           {"sn", "shortName", 1},
                           {"at", "attributeType", 1},
                           {"dv", "defaultValue", 1}},
                          a))
        return false;
    const std::string longName = a.text("longName");
    if (longName.empty()) {
        in.error("addAttr: A long name is needed (-longName).");
        return false;
    }
    const std::string type = a.text("attributeType", "bool");
    if (type != "bool") {
        in.error("addAttr: The attribute type '" + type + "' is not supported.");
        return false;
    }
    SceneNode* node = targetNode(a);
    if (!node) {
        // Without a name on the line this branch means that the selection gave no node, and the
        // message then ends with no name.
        in.error("addAttr: No object matches name: " + (a.positional.empty() ? "" : a.positional.back()));
        return false;
    }
    // Any default other than zero is stored as 1, so -defaultValue 0.5 gives 1 and leaving the
    // flag out gives 0. A false return is reported as a name already in use.
    if (!addDynamicAttribute(node, longName, a.text("shortName"), a.number("defaultValue", 0) != 0 ? 1 : 0)) {
        in.error("addAttr: Found attribute name '" + longName + "' already on " + node->name + ".");
        return false;
    }
    noteSceneChanged();
    return true;
}

bool attributeQueryCommand(mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
    CommandArgs a;
    if (!parseCommandArgs(in, call, {{"n", "node", 1}, {"ex", "exists", 0}}, a)) return false;
    // The node comes from -node, so the single word left on the line must be the attribute's name.
    if (!a.has("exists") || a.positional.size() != 1) {
        in.error("attributeQuery: -exists and one attribute name are needed.");
        return false;
    }
    SceneNode* node = findNode(a.text("node"));
    if (!node) {
        in.error("attributeQuery: No object matches name: " + a.text("node"));
        return false;
    }
    // An attribute that is not there is a normal answer of 0, while an unknown node is an error.
    // attributeName signals no match with an empty string.
    result = mel::Value::ofInt(attributeName(node, a.positional[0]).empty() ? 0 : 1);
    return true;
}

}  // namespace

void registerDynamicAttributeCommands(mel::Interpreter& in) {
    in.registerCommand("addAttr", addAttrCommand);
    in.registerCommand("attributeQuery", attributeQueryCommand);
}

}  // namespace detail
}  // namespace mayasim
