// MEL commands that make dependency nodes by type: createNode and shadingNode (file textures and
// other nodes outside the DAG).
#include <maya/MPxCommand.h>

#include <functional>

#include "../core.h"
#include "../undo.h"
#include "mel_args.h"
#include "scene.h"
#include "scene_commands.h"

namespace mayasim {
namespace detail {

namespace {

// The stand-in's meshes come with their parents through the poly commands and cameras through
// createNode camera; of the other DAG nodes createNode makes only joints, under the world or under
// `parentName`.
bool makeDependencyNode(mel::Interpreter& in, const mel::Call& call, const std::string& type,
                        const std::string& name, mel::Value& result, const std::string& parentName = "") {
    if (type.empty()) {
        in.error(call.name + ": a node type must be given");
        return false;
    }
    if (type == "camera" && call.name == "createNode") {
        result = mel::Value::ofString(createUserCamera(name)->name);
        return true;
    }
    // The command's name is tested along with the type, so shadingNode asked for a joint or a
    // camera falls through to the refusal below.
    if (type == "joint" && call.name == "createNode") {
        SceneNode* parent = nullptr;
        // An empty name leaves the parent null, which puts the joint under the world. A named
        // parent is looked up before the joint is made, so a wrong name fails with nothing
        // created.
        if (!parentName.empty()) {
            parent = findNode(parentName);
            if (!parent || !parent->dag) {
                in.error(call.name + ": no DAG node named '" + parentName + "'");
                return false;
            }
        }
        result = mel::Value::ofString(createNode(type, name.empty() ? type + "#" : name, parent)->name);
        return true;
    }
    // Transforms and meshes are refused for both commands; cameras and joints get this far only
    // from shadingNode, since createNode's were answered above.
    if (type == "transform" || type == "mesh" || type == "camera" || type == "joint") {
        in.error(call.name + ": nodes of type '" + type + "' cannot be made here");
        return false;
    }
    // Without a name the type becomes the pattern, so type "file" asks for "file#". The result is
    // read back from the node, because its final name can differ from the one requested.
    SceneNode* n = createNode(type, name.empty() ? type + "#" : name, nullptr);
    result = mel::Value::ofString(n->name);
    // Undo detaches the node instead of destroying it, so the pointer both closures hold stays
    // usable and redo brings back the same node.
    if (undoEnabledHere())
        recordUndoableChange(call.text.empty() ? call.name : call.text, [n] { detachNode(n); },
                             [n] { restoreNode(n); });
    return true;
}

}  // namespace

void registerNodeCreationCommands(mel::Interpreter& in) {
    in.registerCommand("createNode", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        CommandArgs a;
        if (!parseCommandArgs(in, call, {{"n", "name", 1}, {"p", "parent", 1}, {"ss", "skipSelect", 0}}, a))
            return false;
        if (a.positional.size() != 1) {
            in.error("createNode: one node type must be given");
            return false;
        }
        // An absent -name or -parent arrives as an empty string, which the helper takes as "not
        // given".
        return makeDependencyNode(in, call, a.positional[0], a.text("name"), result, a.text("parent"));
    });

    in.registerCommand("shadingNode", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        CommandArgs a;
        const std::vector<FlagSpec> flags = {{"n", "name", 1},
                                             {"at", "asTexture", 0},
                                             {"as", "asShader", 0},
                                             {"au", "asUtility", 0},
                                             {"al", "asLight", 0},
                                             {"ar", "asRendering", 0},
                                             {"app", "asPostProcess", 0},
                                             {"ss", "skipSelect", 0}};
        if (!parseCommandArgs(in, call, flags, a)) return false;
        // Counts the kind flags present: none gives 0, and -asTexture with -asShader gives 2, both
        // refused. The kind is only checked here and is not passed on, so the node made depends on
        // the type argument alone.
        int kinds = 0;
        for (const char* k :
             {"asTexture", "asShader", "asUtility", "asLight", "asRendering", "asPostProcess"})
            kinds += a.has(k) ? 1 : 0;
        if (kinds != 1) {
            in.error(
                "shadingNode: exactly one of -asTexture, -asShader, -asUtility, -asLight, -asRendering "
                "and -asPostProcess must be given");
            return false;
        }
        if (a.positional.size() != 1) {
            in.error("shadingNode: one node type must be given");
            return false;
        }
        return makeDependencyNode(in, call, a.positional[0], a.text("name"), result);
    });
}

}  // namespace detail
}  // namespace mayasim
