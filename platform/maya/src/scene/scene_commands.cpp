// MEL commands that make, name, query and delete nodes: the polygon primitives, delete, lockNode,
// rename, objExists, nodeType/objectType, listRelatives and file -import. Making a primitive, delete and
// rename are undo steps.
#include "scene_commands.h"

#include <maya/MPxCommand.h>

#include <algorithm>
#include <functional>

#include "../core.h"
#include "../undo.h"
#include "graph.h"
#include "mel_args.h"
#include "obj_import.h"
#include "operation_nodes.h"
#include "primitives.h"
#include "scene.h"
#include "selection_data.h"

namespace mayasim {
namespace detail {

namespace {

// Makes, names, queries and deletes scene nodes for MEL scripts. A handler parses its flags into a
// CommandArgs, turns names into SceneNode pointers (targetNodes serves delete, lockNode and
// listRelatives), changes or reads those nodes and fills the result value. Where undo is on,
// makePrimitive, delete and rename do the work first and then record closures that reverse or
// repeat it. The closures hold raw node pointers, so a node that leaves the scene this way is
// detached and not destroyed. registerNodeCommands installs these handlers, and
// registerSceneCommands adds them together with the other command groups.
const std::vector<FlagSpec> kPrimitiveFlags = {
    {"w", "width", 1},          {"h", "height", 1},         {"d", "depth", 1},
    {"r", "radius", 1},         {"sx", "subdivisionsX", 1}, {"sy", "subdivisionsY", 1},
    {"sz", "subdivisionsZ", 1}, {"n", "name", 1},           {"ch", "constructionHistory", 1},
    {"ax", "axis", 3},          {"cuv", "createUVs", 1}};

// Builds the primitive under a new transform, selects it as Maya does, answers its name. One undo step:
// its undo takes the object (and its creator node) out and gives the selection back.
bool makePrimitive(mel::Interpreter& in, const mel::Call& call, const std::string& base, mel::Value& result,
                   PrimitiveMesh (*build)(const CommandArgs&)) {
    CommandArgs a;
    if (!parseCommandArgs(in, call, kPrimitiveFlags, a)) return false;
    // Taken before the new object replaces the selection, because the undo closure gives this list
    // back.
    const MSelectionList before = activeList();
    PrimitiveMesh m = build(a);
    // Without -name the request is the base plus "#", so polyCube asks for "pCube#". The command's
    // answer is read from t->name further down, so the script gets the name the node really
    // carries.
    SceneNode* t = createMeshTransform(a.has("name") ? a.text("name") : base + "#");
    SceneNode* shape = shapeOf(t);
    // An empty edge list is passed as null, so setMeshFaces can tell "no edges given" from a list
    // to use.
    setMeshFaces(writableShapeMesh(shape), m.points, m.counts, m.connects, m.edges.empty() ? nullptr : &m.edges);
    meshChanged(shape, true);
    // History only when asked for: the stand-in's primitives have none by default.
    const std::string ch = a.text("constructionHistory", "0");
    SceneNode* creator = nullptr;
    // Any value but these four words counts as on: -ch 1 and -ch true both add a creator node,
    // while -ch 0 leaves creator null. The undo and redo closures test for that null.
    if (a.has("constructionHistory") && ch != "0" && ch != "off" && ch != "false" && ch != "no")
        creator = addCreatorNode(shape, call.name);
    MSelectionList sel;
    sel.add(objectOf(t));
    setActiveList(sel);
    result = stringArray({t->name});
    if (undoEnabledHere()) {
        // Read back from the scene instead of reusing sel, so a redo restores the list as
        // setActiveList left it.
        const MSelectionList after = activeList();
        recordUndoableChange(
            call.text.empty() ? call.name : call.text,
            [t, creator, before] {
                // The object goes first and its creator second; the redo below brings them back in
                // the opposite order. The old selection is set last, once the new object is out of
                // the scene.
                detachNode(t);
                if (creator) detachNode(creator);
                setActiveList(before);
            },
            [t, creator, after] {
                // The creator returns before the object it feeds, and both are back before the
                // selection that names the object is set.
                if (creator) restoreNode(creator);
                restoreNode(t);
                setActiveList(after);
            });
    }
    return true;
}

// delete -ch as an undo step.
class HistoryStep : public MPxCommand {
  public:
    // There is no doIt here: the history is already gone when the step is built, so the step only
    // needs the removals in the order they were made.
    explicit HistoryStep(std::vector<HistoryRemoval> removals) : removals_(std::move(removals)) {}
    MStatus undoIt() override {
        // Unwinds last to first. If A and then B lost their history, B gets it back before A, so
        // each removal is undone against the state it left behind.
        for (auto it = removals_.rbegin(); it != removals_.rend(); ++it) undoHistoryRemoval(*it);
        return MS::kSuccess;
    }
    MStatus redoIt() override {
        for (const HistoryRemoval& r : removals_) redoHistoryRemoval(r);
        return MS::kSuccess;
    }
    bool isUndoable() const override { return true; }

  private:
    std::vector<HistoryRemoval> removals_;
};

// The cast drops any fraction, so -sx 3.9 asks for 3 subdivisions.
int count(const CommandArgs& a, const char* flag, int fallback) {
    return static_cast<int>(a.number(flag, fallback));
}

std::string pathFor(const SceneNode* n, bool full) {
    return full ? fullPathName(n) : partialPathName(n);
}

}  // namespace

// Appends to out and keeps duplicates, so a node named twice is there twice. On false, out may
// already hold the nodes of earlier names; callers have to give up without using it.
bool targetNodes(mel::Interpreter& in, const mel::Call& call, const std::vector<std::string>& names,
                 std::vector<SceneNode*>& out) {
    if (names.empty()) {
        // With no names, selected components are passed over in silence: pCube1 together with
        // pCube2.f[0] yields pCube1 alone. A component that is named outright is an error below.
        for (const SelectionItem& item : SelectionData::of(activeList()).items)
            if (item.componentType == MFn::kInvalid) out.push_back(item.node);
        return true;
    }
    for (const std::string& n : names) {
        std::vector<SelectionItem> items;
        std::string error;
        if (!parseSelectionString(n, items, &error)) {
            in.error(call.name + ": " + error);
            return false;
        }
        for (const SelectionItem& item : items) {
            if (item.componentType != MFn::kInvalid) {
                in.error(call.name + ": components cannot be used here: " + n);
                return false;
            }
            out.push_back(item.node);
        }
    }
    return true;
}

// The builder lambdas given to makePrimitive must capture nothing, since it takes a plain function
// pointer. They read their sizes from the CommandArgs instead, each with its own default for a
// flag that was left out.
void registerNodeCommands(mel::Interpreter& in) {
    in.registerCommand("polyCube", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        return makePrimitive(in, call, "pCube", result, [](const CommandArgs& a) {
            return makeCube(a.number("width", 1), a.number("height", 1), a.number("depth", 1),
                            count(a, "subdivisionsX", 1), count(a, "subdivisionsY", 1),
                            count(a, "subdivisionsZ", 1));
        });
    });
    in.registerCommand("polyPlane", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        return makePrimitive(in, call, "pPlane", result, [](const CommandArgs& a) {
            return makePlane(a.number("width", 1), a.number("height", 1), count(a, "subdivisionsX", 10),
                             count(a, "subdivisionsY", 10));
        });
    });
    in.registerCommand("polyCylinder", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        return makePrimitive(in, call, "pCylinder", result, [](const CommandArgs& a) {
            return makeCylinder(a.number("radius", 1), a.number("height", 2), count(a, "subdivisionsX", 20),
                                count(a, "subdivisionsY", 1));
        });
    });
    in.registerCommand("polySphere", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        return makePrimitive(in, call, "pSphere", result, [](const CommandArgs& a) {
            return makeSphere(a.number("radius", 1), count(a, "subdivisionsX", 20),
                              count(a, "subdivisionsY", 20));
        });
    });

    in.registerCommand("delete", [](mel::Interpreter& in, const mel::Call& call, mel::Value&) {
        CommandArgs a;
        if (!parseCommandArgs(in, call, {{"ch", "constructionHistory", 0}}, a)) return false;
        std::vector<SceneNode*> nodes;
        if (!targetNodes(in, call, a.positional, nodes)) return false;
        // This branch returns before the checks for an empty list and for locked nodes, so delete
        // -ch with nothing selected succeeds, and a lock does not stop it. The nodes themselves
        // stay in the scene.
        if (a.has("constructionHistory")) {
            std::vector<HistoryRemoval> removals;
            // While history is set to stay, removals remains empty and the recorded step has
            // nothing to put back.
            if (!historyStaysOnDelete())
                for (SceneNode* n : nodes) removals.push_back(deleteHistory(shapeOf(n)));
            if (undoEnabledHere())
                recordUndoStep(call.text.empty() ? call.name : call.text,
                               new HistoryStep(removals));
            return true;
        }
        if (nodes.empty()) {
            in.error("delete: Not enough objects or values.");
            return false;
        }
        // Every node is checked before any is touched, so one locked node among several leaves the
        // whole scene as it was.
        for (SceneNode* n : nodes)
            if (n->locked) {
                in.error("delete: Cannot delete locked node '" + n->name + "'.");
                return false;
            }
        // With no undo to serve, nodes are destroyed outright instead of being detached for a
        // later restore.
        if (!undoEnabledHere()) {
            for (SceneNode* n : nodes) deleteNode(n);
            return true;
        }
        // Taken out whole, so that the undo can put them back.
        std::vector<SceneNode*> taken;
        // The alive test passes over a node that is already gone by the time its turn comes, and
        // the search passes over one that was named twice. Either would otherwise be detached, and
        // later restored, a second time.
        for (SceneNode* n : nodes)
            if (n->alive && std::find(taken.begin(), taken.end(), n) == taken.end()) {
                detachNode(n);
                taken.push_back(n);
            }
        // The closures copy this list, so it is narrowed to the nodes that were really detached,
        // in that order.
        nodes = taken;
        recordUndoableChange(
            call.text.empty() ? call.name : call.text,
            [nodes] {
                // Last out, first back: after detaching A and then B, undo restores B and then A,
                // so each returns to the scene as it stood when it left.
                for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) restoreNode(*it);
            },
            [nodes] {
                for (SceneNode* n : nodes) detachNode(n);
            });
        return true;
    });

    in.registerCommand("lockNode", [](mel::Interpreter& in, const mel::Call& call, mel::Value&) {
        CommandArgs a;
        if (!parseCommandArgs(in, call, {{"l", "lock", 1}}, a)) return false;
        std::vector<SceneNode*> nodes;
        if (!targetNodes(in, call, a.positional, nodes)) return false;
        // lockNode without -lock locks. Only the four words tested below unlock, so any other
        // value locks as well.
        const std::string lock = a.text("lock", "on");
        for (SceneNode* n : nodes) n->locked = !(lock == "off" || lock == "0" || lock == "false" || lock == "no");
        return true;
    });

    in.registerCommand("rename", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        CommandArgs a;
        if (!parseCommandArgs(in, call, {}, a)) return false;
        SceneNode* n = nullptr;
        std::string newName;
        // Two words are the node and its new name. A single word is the new name alone, and the
        // node is then the first item of the active list.
        if (a.positional.size() == 2) {
            n = findNode(a.positional[0]);
            newName = a.positional[1];
        } else if (a.positional.size() == 1) {
            const auto& items = SelectionData::of(activeList()).items;
            if (!items.empty()) n = items.front().node;
            newName = a.positional[0];
        }
        // Catches an unknown node, an empty selection and an empty new name. No words at all, or
        // more than two, also end here because n was never set.
        if (!n || newName.empty()) {
            in.error("rename: No object matches name: " + (a.positional.empty() ? "" : a.positional[0]));
            return false;
        }
        const std::string oldName = n->name;
        renameNode(n, newName);
        result = mel::Value::ofString(n->name);
        if (undoEnabledHere()) {
            // Redo asks for the name that renameNode arrived at, not the text the script gave, so
            // it does not depend on the name being worked out again.
            const std::string madeName = n->name;
            recordUndoableChange(
                call.text.empty() ? call.name : call.text, [n, oldName] { renameNode(n, oldName); },
                [n, madeName] { renameNode(n, madeName); });
        }
        return true;
    });

    // Passes no error string to the parser, as a name that matches nothing is an ordinary answer
    // of 0 here. No argument also gives 0, and the command itself never fails.
    in.registerCommand("objExists", [](mel::Interpreter&, const mel::Call& call, mel::Value& result) {
        std::vector<SelectionItem> items;
        bool exists = !call.args.empty() && parseSelectionString(call.args[0].asString(), items);
        result = mel::Value::ofInt(exists ? 1 : 0);
        return true;
    });

    // Looks only at the last argument, so words before the node's name are passed over. One lambda
    // serves both commands, which is why its error text takes the name from the call.
    auto typeOf = [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        SceneNode* n = call.args.empty() ? nullptr : findNode(call.args.back().asString());
        if (!n) {
            in.error(call.name +
                     ": No object matches name: " + (call.args.empty() ? "" : call.args.back().asString()));
            return false;
        }
        result = mel::Value::ofString(n->typeName);
        return true;
    };
    in.registerCommand("nodeType", typeOf);
    in.registerCommand("objectType", typeOf);

    in.registerCommand("listRelatives", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        CommandArgs a;
        if (!parseCommandArgs(in, call,
                              {{"s", "shapes", 0},
                               {"p", "parent", 0},
                               {"c", "children", 0},
                               {"f", "fullPath", 0},
                               {"ad", "allDescendents", 0},
                               {"typ", "type", 1},
                               {"pa", "path", 0}},
                              a))
            return false;
        std::vector<SceneNode*> nodes;
        if (!targetNodes(in, call, a.positional, nodes)) return false;
        std::vector<std::string> out;
        // A std::function, because the lambda has to call itself. Each child comes before its own
        // descendants.
        std::function<void(SceneNode*)> descend = [&](SceneNode* n) {
            for (SceneNode* c : n->children) {
                if (!c->alive) continue;
                // The filters decide what is listed, not where the walk goes. With -ad -type mesh,
                // a transform between the node and a mesh is left out, yet the mesh below it is
                // still found.
                bool wanted = (!a.has("shapes") || c->apiType != MFn::kTransform) &&
                              (!a.has("type") || c->typeName == a.text("type"));
                if (wanted) out.push_back(pathFor(c, a.has("fullPath")));
                if (a.has("allDescendents")) descend(c);
            }
        };
        for (SceneNode* n : nodes) {
            // -parent takes precedence: the type and shape filters do not apply to it, and a node
            // without a parent adds nothing.
            if (a.has("parent")) {
                if (n->parent) out.push_back(pathFor(n->parent, a.has("fullPath")));
            } else {
                descend(n);
            }
        }
        // No match gives an empty value and not an array of length zero.
        result = out.empty() ? mel::Value::none() : stringArray(out);
        return true;
    });

    in.registerCommand("file", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        CommandArgs a;
        if (!parseCommandArgs(in, call,
                              {{"i", "import", 0},
                               {"typ", "type", 1},
                               {"f", "force", 0},
                               {"new", "newFile", 0},
                               {"op", "options", 1},
                               {"pr", "preserveReferences", 0}},
                              a))
            return false;
        // -new is handled first, so it wins over -import and any path given with it.
        if (a.has("newFile")) {
            resetScene();
            return true;
        }
        if (!a.has("import") || a.positional.size() != 1) {
            in.error("file: only -import of a file and -new are supported");
            return false;
        }
        std::string error;
        SceneNode* t = importObj(a.positional[0], error);
        if (!t) {
            in.error("file: " + error);
            return false;
        }
        result = stringArray({t->name});
        return true;
    });
}

// Each group adds its commands to the same interpreter, so a new group has to be called here to
// come with the rest.
void registerSceneCommands(mel::Interpreter& in) {
    registerNodeCommands(in);
    registerSelectionCommands(in);
    registerAttributeCommands(in);
    registerDynamicAttributeCommands(in);
    registerTopologyCommands(in);
    registerAverageVertexCommand(in);
    registerSelectConstraintCommand(in);
    registerFrameSelectedCommand(in);
    registerNodeCreationCommands(in);
    registerDuplicateCommands(in);
    registerGraphCommands(in);
    registerPolySplitCommand(in);
    registerPolyCutCommand(in);
    registerOperationNodeCommands(in);
    registerMergeVertexCommand(in);
    registerMeshQueryCommands(in);
    registerSetCommands(in);
    registerDeleteCommands(in);
    registerDisplayLayerCommands(in);
    registerSelectModeCommands(in);
    registerToolCommands(in);
    registerSnapCommands(in);
    registerViewManipCommand(in);
    registerPopupMenuCommands(in);
    registerHotkeyRuntimeCommands(in);
}

}  // namespace detail
}  // namespace mayasim
