// Display layers: createDisplayLayer and editDisplayLayerMembers. A member's "drawOverride" takes its
// layer's "drawInfo" as source (one layer per node, the last assignment wins); a layer whose
// "visibility" is 0 hides its members and everything below them in the views.
#include "../view_access.h"
#include "mel_args.h"
#include "scene.h"
#include "scene_commands.h"
#include "selection_data.h"

namespace mayasim {
namespace detail {

namespace {

// The whole nodes the words name, or the selected ones when there are none; false with the error
// reported for a word that names nothing.
bool layerMembers(mel::Interpreter& in, const mel::Call& call, const std::vector<std::string>& words,
                  std::vector<SceneNode*>& out) {
    // With no words the active list stands in, and an empty selection still succeeds with no
    // members. Items without a node, or whose node is not a DAG node, are passed over without an
    // error.
    if (words.empty()) {
        for (const SelectionItem& item : SelectionData::of(activeList()).items)
            if (item.node && item.node->dag) out.push_back(item.node);
        return true;
    }
    for (const std::string& word : words) {
        std::vector<SelectionItem> items;
        std::string error;
        // The first word that fails to parse ends the command. Nodes from earlier words are
        // already in `out` by then, but both callers return before addToLayer, so a bad name
        // leaves every layer assignment as it was.
        if (!parseSelectionString(word, items, &error)) {
            in.error(call.name + ": " + error);
            return false;
        }
        // One word may give several items, and a node reached twice is pushed twice. That does no
        // harm to the assignment, which writes the same source again.
        for (const SelectionItem& item : items)
            if (item.node && item.node->dag) out.push_back(item.node);
    }
    return true;
}

// The source is stored on the member under the one key "drawOverride", so writing it replaces the
// link to an earlier layer and that layer needs no update. The scene change is noted once, after
// all members are linked.
void addToLayer(SceneNode* layer, const std::vector<SceneNode*>& members) {
    for (SceneNode* member : members) member->sources["drawOverride"] = {layer, "drawInfo"};
    noteSceneChanged();
}

}  // namespace

void registerDisplayLayerCommands(mel::Interpreter& in) {
    in.registerCommand("createDisplayLayer",
                       [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
                           CommandArgs a;
                           if (!parseCommandArgs(in, call,
                                                 {{"n", "name", 1},
                                                  {"e", "empty", 0},
                                                  {"nr", "noRecurse", 0},
                                                  {"num", "number", 1},
                                                  {"mc", "makeCurrent", 0}},
                                                 a))
                               return false;
                           std::vector<SceneNode*> members;
                           // The members are resolved before the layer is created, so that a wrong
                           // name does not leave an empty layer behind. With -empty neither the
                           // words nor the selection are looked at.
                           if (!a.has("empty") && !layerMembers(in, call, a.positional, members))
                               return false;
                           SceneNode* layer = createNode("displayLayer", a.text("name", "layer#"), nullptr);
                           addToLayer(layer, members);
                           // The name is read back from the node, since it may differ from the
                           // text that was asked for.
                           result = mel::Value::ofString(layer->name);
                           return true;
                       });

    in.registerCommand(
        "editDisplayLayerMembers", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
            CommandArgs a;
            if (!parseCommandArgs(in, call, {{"nr", "noRecurse", 0}}, a)) return false;
            if (a.positional.empty()) {
                in.error("editDisplayLayerMembers: a layer must be given");
                return false;
            }
            SceneNode* layer = findNode(a.positional[0]);
            // An unknown name and a node of another type end in the same error, so nothing but a
            // display layer can become a "drawOverride" source here.
            if (!layer || layer->apiType != MFn::kDisplayLayer) {
                in.error("editDisplayLayerMembers: Layer '" + a.positional[0] + "' does not exist.");
                return false;
            }
            std::vector<SceneNode*> members;
            // The first word is the layer and the rest are members: "layer1 pCube1 pCube2" leaves
            // {pCube1, pCube2}. With the layer alone the list is empty, and layerMembers then
            // takes the selection.
            const std::vector<std::string> words(a.positional.begin() + 1, a.positional.end());
            if (!layerMembers(in, call, words, members)) return false;
            addToLayer(layer, members);
            // The result counts the entries assigned by this call, not everything the layer holds;
            // with no member words and nothing selected it is 0.
            result = mel::Value::ofInt(static_cast<int>(members.size()));
            return true;
        });
}

}  // namespace detail
}  // namespace mayasim
