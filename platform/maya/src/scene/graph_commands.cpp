// MEL commands of the dependency graph: constructionHistory, connectAttr, disconnectAttr, dgeval,
// listConnections, listHistory and polyMoveVertex. The changes are undo steps named by their text.
//
// polyMoveVertex takes a mesh's tweaks ("pnts") off the shape. With history recorded (or a mesh that
// has history) it puts them into a new polyMoveVertex node in front of the shape; otherwise they stay
// in the mesh's points, where a shape without history keeps them anyway. Either way the shape shows
// the same points afterwards and has no tweaks.
#include <maya/MPxCommand.h>

#include <algorithm>
#include <functional>

#include "../call_args.h"
#include "../core.h"
#include "../undo.h"
#include "graph.h"
#include "mel_args.h"
#include "modifier_insertion.h"
#include "scene.h"
#include "scene_commands.h"
#include "selection_data.h"

namespace mayasim {
namespace detail {

namespace {

// Turns MEL calls into changes and queries on the graph. A command that changes something resolves
// its words to nodes and plug paths, makes the change, and then records one undo step from two
// closures that hold their nodes and values by copy. The listing commands only walk the
// connections, which are stored at their destination: going upstream follows a node's own sources,
// while going downstream has to search all nodes. This flag is the one piece of state kept here;
// constructionHistory sets it, and polyMoveVertex and recordsConstructionHistory read it. It
// starts switched on.
bool gRecordsHistory = true;

// "node.attr" of a graph attribute or a numeric one; false with the command's error.
bool plugOf(mel::Interpreter& in, const mel::Call& call, const std::string& text, SceneNode*& node,
            std::string& key) {
    // The split is at the first dot, because the attribute path may contain more:
    // "mesh.pnts[3].pntx" gives node "mesh" and path "pnts[3].pntx". Text without a dot names no
    // node here and ends in the first error.
    const size_t dot = text.find('.');
    node = dot == std::string::npos ? nullptr : findNode(text.substr(0, dot));
    if (!node) {
        in.error(call.name + ": No object matches name: " + text);
        return false;
    }
    key = attributeName(node, text.substr(dot + 1));
    if (key.empty()) {
        in.error(call.name + ": No attribute '" + text.substr(dot + 1) + "' on " + node->name);
        return false;
    }
    return true;
}

bool connectCommand(mel::Interpreter& in, const mel::Call& call, bool connect) {
    CommandArgs a;
    if (!parseCommandArgs(in, call, {}, a)) return false;
    if (a.positional.size() != 2) {
        in.error(call.name + ": two attributes must be named");
        return false;
    }
    SceneNode *src, *dst;
    std::string srcKey, dstKey;
    if (!plugOf(in, call, a.positional[0], src, srcKey) || !plugOf(in, call, a.positional[1], dst, dstKey))
        return false;
    // The same two closures serve the command itself and its undo step, so a redo does exactly
    // what the first run did.
    auto make = [=] { return connectPlugs(src, srcKey, dst, dstKey); };
    auto take = [=] { return disconnectPlugs(src, srcKey, dst, dstKey); };
    // The change is tried before anything is recorded, so a failed command leaves no undo step
    // behind.
    if (!(connect ? make() : take())) {
        in.error(call.name +
                 (connect ? ": The destination attribute '" + a.positional[1] +
                                "' already has an incoming connection, or cannot be connected."
                          : ": '" + a.positional[0] + "' is not connected to '" + a.positional[1] + "'."));
        return false;
    }
    // recordCommandStep takes the undo first and the redo second, so the pair is swapped for a
    // disconnect.
    if (connect)
        recordCommandStep(call, take, make);
    else
        recordCommandStep(call, make, take);
    return true;
}

// Every live node with a plug of `node` as its source, in creation order.
std::vector<SceneNode*> destinationsOf(const SceneNode* node, const std::string& key) {
    // A source entry does not tell its source node who uses it, so every node is searched. An
    // empty key matches any plug of `node`, and a destination fed by several of its plugs is
    // listed once.
    std::vector<SceneNode*> out;
    for (SceneNode* n : allNodes())
        for (const auto& source : n->sources)
            if (source.second.first == node && (key.empty() || source.second.second == key) &&
                std::find(out.begin(), out.end(), n) == out.end())
                out.push_back(n);
    return out;
}

std::vector<SceneNode*> upstreamOf(SceneNode* node) {
    // The vector is both the queue and the set of nodes seen: nodes found are appended and visited
    // later by index, which stays valid while the vector grows. The start node comes first, nearer
    // nodes before farther ones, and a node reached by two paths appears once.
    std::vector<SceneNode*> out = {node};
    for (size_t i = 0; i < out.size(); ++i)
        for (const auto& source : out[i]->sources) {
            SceneNode* s = source.second.first;
            if (s->alive && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
        }
    return out;
}

std::vector<std::string> names(const std::vector<SceneNode*>& nodes) {
    std::vector<std::string> out;
    for (const SceneNode* n : nodes) out.push_back(partialPathName(n));
    return out;
}

// The shape named by "<mesh>.vtx[i]" (or its transform); null with the command's error.
SceneNode* vertexTarget(mel::Interpreter& in, const mel::Call& call, const std::vector<std::string>& words) {
    SceneNode* shape = nullptr;
    for (const std::string& w : words) {
        std::vector<SelectionItem> items;
        std::string error;
        if (!parseSelectionString(w, items, &error)) {
            in.error(call.name + ": " + error);
            return nullptr;
        }
        for (const SelectionItem& item : items) {
            // Only vertex components of a mesh count; other items are passed over. When the words
            // name several meshes, the last one is used.
            SceneNode* s = shapeOf(item.node);
            if (s && s->mesh && item.componentType == MFn::kMeshVertComponent) shape = s;
        }
    }
    if (!shape) in.error(call.name + ": no mesh vertices given");
    return shape;
}

using Tweaks = std::map<std::string, double>;

Tweaks tweaksOf(const SceneNode* shape) {
    Tweaks out;
    // All tweak keys share the prefix "pnts[" and so lie together in the sorted map; the scan ends
    // at the first key without it.
    for (auto it = shape->attrs.lower_bound("pnts[");
         it != shape->attrs.end() && it->first.compare(0, 5, "pnts[") == 0; ++it)
        out.insert(*it);
    return out;
}

void setTweaks(SceneNode* shape, const Tweaks& tweaks) {
    auto& attrs = shape->attrs;
    // The old entries must go first, because insert does not overwrite a key that is present.
    // erase returns the next position, which keeps the loop valid. This changes the stored values
    // only: the mesh is not touched and nothing is marked dirty here.
    for (auto it = attrs.lower_bound("pnts["); it != attrs.end() && it->first.compare(0, 5, "pnts[") == 0;)
        it = attrs.erase(it);
    attrs.insert(tweaks.begin(), tweaks.end());
}

bool polyMoveVertex(mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
    CommandArgs a;
    if (!parseCommandArgs(in, call, {}, a)) return false;
    // The named vertices only select the mesh. The tweaks of the whole shape are moved, whichever
    // vertices were given.
    SceneNode* shape = vertexTarget(in, call, a.positional);
    if (!shape) return false;
    // Copied before anything is cleared: this copy fills the new node and is what undo puts back.
    const Tweaks tweaks = tweaksOf(shape);
    const bool history = shapeHasHistory(shape);
    if (!history && !gRecordsHistory) {
        // The points already hold the tweaks: only the record of them goes.
        setTweaks(shape, {});
        recordCommandStep(
            call, [=] { setTweaks(shape, tweaks); }, [=] { setTweaks(shape, {}); });
        result = stringArray({});
        return true;
    }
    SceneNode* node = createNode("polyMoveVertex", "polyMoveVertex#", nullptr);
    for (const auto& [key, value] : tweaks) {
        // Renames a tweak from the shape's attribute to the node's: "pnts[3].pntx" loses "pnts" to
        // give "[3].pntx", then becomes "[3].tweakx", "[3].tweakX" and finally "tweak[3].tweakX".
        // Each key must end in a float3 child, since replace throws when ".pnt" is not found.
        std::string k = key.substr(std::string("pnts").size());
        k.replace(k.find(".pnt"), 4, ".tweak");
        k.back() = static_cast<char>(std::toupper(static_cast<unsigned char>(k.back())));
        node->attrs["tweak" + k] = value;
    }
    // Without history nothing upstream can supply the node's input, so it gets the mesh without
    // its tweaks. The node adds them again, and an input that still held them would be moved
    // twice. This has to be taken while the shape still has its tweaks, before the insertion
    // below.
    if (!history) node->meshAttrs["inputPolymesh"] = untweakedNodeInput(shape);
    // The first closure clears the tweaks and the second puts them back, the reverse of the order
    // recordCommandStep takes.
    insertModifierNode(
        call, shape, node, false, [=] { setTweaks(shape, {}); }, [=] { setTweaks(shape, tweaks); });
    result = stringArray({node->name});
    return true;
}

}  // namespace

bool recordsConstructionHistory() {
    return gRecordsHistory;
}

void registerGraphCommands(mel::Interpreter& in) {
    in.registerCommand(
        "constructionHistory", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
            // The words are scanned directly because -toggle stands alone in a query but is
            // followed by a value in an edit.
            const std::vector<std::string> words = callWords(call);
            const bool query = std::find(words.begin(), words.end(), "-q") != words.end() ||
                               std::find(words.begin(), words.end(), "-query") != words.end();
            auto toggle = std::find_if(words.begin(), words.end(),
                                       [](const std::string& w) { return w == "-tgl" || w == "-toggle"; });
            if (toggle == words.end()) {
                in.error("constructionHistory: -toggle must be given");
                return false;
            }
            // The query is answered before the test for a value, which "-q -tgl" does not have.
            if (query) {
                result = mel::Value::ofInt(gRecordsHistory ? 1 : 0);
                return true;
            }
            if (toggle + 1 == words.end()) {
                in.error("constructionHistory: -toggle needs on or off");
                return false;
            }
            const std::string& w = *(toggle + 1);
            const bool before = gRecordsHistory;
            // Only these four words, in this spelling, switch recording off; any other word
            // switches it on.
            const bool after = !(w == "off" || w == "0" || w == "false" || w == "no");
            gRecordsHistory = after;
            // The earlier value is restored on undo rather than the opposite one, so switching on
            // what was already on is undone to on.
            recordCommandStep(
                call, [before] { gRecordsHistory = before; }, [after] { gRecordsHistory = after; });
            return true;
        });

    in.registerCommand("connectAttr", [](mel::Interpreter& in, const mel::Call& call, mel::Value&) {
        return connectCommand(in, call, true);
    });
    in.registerCommand("disconnectAttr", [](mel::Interpreter& in, const mel::Call& call, mel::Value&) {
        return connectCommand(in, call, false);
    });

    in.registerCommand("dgeval", [](mel::Interpreter& in, const mel::Call& call, mel::Value&) {
        CommandArgs a;
        if (!parseCommandArgs(in, call, {{"src", "src", 0}}, a)) return false;
        for (const std::string& word : a.positional) {
            SceneNode* node;
            std::string key;
            if (!plugOf(in, call, word, node, key)) return false;
            // Both mesh plugs of a shape lead to the same pull of its input, which changes the
            // shape's received mesh and therefore needs an undo step.
            if (node->apiType == MFn::kMesh && (key == "inMesh" || key == "outMesh")) {
                // A full copy, not a shared pointer, so that the evaluation below cannot alter
                // what undo will restore.
                const MeshData before = *node->mesh;
                evaluateShapeInput(node);
                const MeshData after = *node->mesh;
                MeshDataPtr was = std::make_shared<MeshData>(before), now = std::make_shared<MeshData>(after);
                // Undo and redo write the saved meshes back instead of evaluating again, so the
                // result does not depend on what the upstream nodes hold by then.
                recordCommandStep(
                    call, [=] { writeMeshPlug(node, "outMesh", was); },
                    [=] { writeMeshPlug(node, "outMesh", now); });
            } else {
                // For other plugs the read is enough to make a dirty node compute. The value is
                // dropped and no undo step is recorded.
                readMeshPlug(node, key);
            }
        }
        return true;
    });

    in.registerCommand("listConnections",
                       [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
                           CommandArgs a;
                           if (!parseCommandArgs(in, call, {{"s", "source", 1}, {"d", "destination", 1}}, a))
                               return false;
                           // Both directions are on unless a flag turns one off: "-s 0" leaves
                           // only destinations and "-d 0" only sources.
                           auto on = [&](const char* flag) {
                               const std::string v = a.text(flag, "1");
                               return !(v == "0" || v == "off" || v == "false" || v == "no");
                           };
                           std::vector<SceneNode*> found;
                           auto add = [&](SceneNode* n) {
                               // A connection can still refer to a node that was taken out of the
                               // scene, so dead nodes are left out here. A node connected through
                               // several plugs is listed once.
                               if (n->alive && std::find(found.begin(), found.end(), n) == found.end())
                                   found.push_back(n);
                           };
                           for (const std::string& word : a.positional) {
                               SceneNode* node;
                               std::string key;
                               // A word without a dot means the whole node: `key` stays empty,
                               // which destinationsOf takes as any plug, and the source loop skips
                               // its comparison.
                               const bool plug = word.find('.') != std::string::npos;
                               if (plug) {
                                   if (!plugOf(in, call, word, node, key)) return false;
                               } else if (!(node = findNode(word))) {
                                   in.error("listConnections: No object matches name: " + word);
                                   return false;
                               }
                               // source.first is the plug on this node and source.second names
                               // what feeds it. The match is exact, so asking for "pnts" does not
                               // list what feeds "pnts[3].pntx".
                               if (on("source"))
                                   for (const auto& source : node->sources)
                                       if (!plug || source.first == key) add(source.second.first);
                               if (on("destination"))
                                   for (SceneNode* n : destinationsOf(node, key)) add(n);
                           }
                           result = stringArray(names(found));
                           return true;
                       });

    in.registerCommand("listHistory", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        CommandArgs a;
        if (!parseCommandArgs(in, call, {}, a)) return false;
        std::vector<SceneNode*> nodes;
        if (!targetNodes(in, call, a.positional, nodes)) return false;
        std::vector<SceneNode*> found;
        for (SceneNode* n : nodes) {
            // A transform stands for its shape and is skipped when it has none; any other node is
            // its own starting point. The starting node heads its own history in the result.
            SceneNode* shape = n->apiType == MFn::kTransform ? shapeOf(n) : n;
            if (!shape) continue;
            // Shapes may share upstream nodes, so each is kept only at its first appearance across
            // all the targets.
            for (SceneNode* u : upstreamOf(shape))
                if (std::find(found.begin(), found.end(), u) == found.end()) found.push_back(u);
        }
        result = stringArray(names(found));
        return true;
    });

    in.registerCommand("polyMoveVertex", polyMoveVertex);
}

}  // namespace detail
}  // namespace mayasim
