// MEL selection commands on the active and hilite lists: select (undoable), ls and hilite.
#include <algorithm>

#include "../core.h"
#include "../selection/user_selection.h"
#include "mel_args.h"
#include "scene.h"
#include "scene_commands.h"
#include "selection_data.h"

namespace mayasim {
namespace detail {

namespace {

// Turns MEL arguments into changes of the active and hilite lists, and turns items back into text
// for ls. For select and hilite, itemsOf parses the names into SelectionItems, listOf packs them
// into an MSelectionList, and the flags choose how that merges with the current list. itemsOf
// stops at the first bad name, before either list is touched, so a failed command leaves the
// selection alone. ls runs the other way: it gathers items, filters them by node and writes their
// names.
bool itemsOf(mel::Interpreter& in, const mel::Call& call, const std::vector<std::string>& names,
             std::vector<SelectionItem>& out) {
    for (const std::string& n : names) {
        std::string error;
        if (!parseSelectionString(n, out, &error)) {
            in.error(call.name + ": " + error);
            return false;
        }
    }
    return true;
}

// Applies the items one at a time as a merge and not a plain append, so repeated items are joined
// as Maya's own list does it.
MSelectionList listOf(const std::vector<SelectionItem>& items) {
    MSelectionList list;
    for (const SelectionItem& item : items) SelectionData::of(list).apply(item, MSelectionList::kMergeNormal);
    return list;
}

// v starts at 1 and a failed read counts as visible, so nodes without the attribute are kept. Only
// the node's own value is read; a hidden parent does not count.
bool visible(const SceneNode* n) {
    double v = 1;
    return !getAttr(n, "visibility", v) || v != 0;
}

std::string nodeText(const SceneNode* n, bool longNames) {
    return longNames ? fullPathName(n) : partialPathName(n);
}

}  // namespace

void registerSelectionCommands(mel::Interpreter& in) {
    in.registerCommand("select", [](mel::Interpreter& in, const mel::Call& call, mel::Value&) {
        CommandArgs a;
        if (!parseCommandArgs(in, call,
                              {{"r", "replace", 0},
                               {"add", "add", 0},
                               {"af", "addFirst", 0},
                               {"d", "deselect", 0},
                               {"tgl", "toggle", 0},
                               {"cl", "clear", 0},
                               {"ne", "noExpand", 0},
                               {"all", "all", 0},
                               {"ado", "allDagObjects", 0},
                               {"vis", "visible", 0}},
                              a))
            return false;
        // Each select is an undo step of its own that puts the previous list back.
        MSelectionList before = activeList();
        // Every way out that changes the list goes through here. The step records the active list
        // as read back after the change, so redo gives what was really set. The lambda refers to
        // locals of the handler and must not outlive it.
        auto done = [&](const MSelectionList& after) {
            setActiveList(after);
            if (undoEnabledHere()) recordSelectionStep(call.text, before, activeList());
            return true;
        };
        // -clear wins over all other flags and names, and is still recorded as an undo step.
        if (a.has("clear")) return done(MSelectionList());
        std::vector<SelectionItem> items;
        if (a.has("all") || a.has("allDagObjects")) {
            for (SceneNode* n : allNodes()) {
                // Only top-level DAG nodes are taken, since selecting a root stands for what lies
                // under it. With -visible, hidden roots are dropped as well.
                if (!n->dag || n->parent || (a.has("visible") && !visible(n))) continue;
                SelectionItem item;
                item.node = n;
                items.push_back(item);
            }
        }
        // Names are added to whatever -all has gathered, so both can be given in one call.
        if (!itemsOf(in, call, a.positional, items)) return false;
        MSelectionList given = listOf(items);
        MSelectionList result = before;
        // The first flag that matches decides: deselect, toggle, add, then replace. With A and B
        // selected, -tgl B C leaves A and C, and -d B leaves A. Without any of these flags the
        // given items become the whole list, so no names means an empty selection.
        if (a.has("deselect"))
            result.merge(given, MSelectionList::kRemoveFromList);
        else if (a.has("toggle"))
            result.merge(given, MSelectionList::kXORWithList);
        else if (a.has("add") || a.has("addFirst"))
            result.merge(given, MSelectionList::kMergeNormal);
        else
            result = given;
        return done(result);
    });

    in.registerCommand("ls", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        CommandArgs a;
        if (!parseCommandArgs(in, call,
                              {{"sl", "selection", 0},
                               {"fl", "flatten", 0},
                               {"o", "objectsOnly", 0},
                               {"hl", "hilite", 0},
                               {"typ", "type", 1},
                               {"tr", "transforms", 0},
                               {"l", "long", 0},
                               {"s", "shapes", 0},
                               {"dag", "dag", 0},
                               {"v", "visible", 0}},
                              a))
            return false;
        std::vector<SelectionItem> items;
        // Only one source is used, in this order: the selection, the hilite list, the given names,
        // or else every node. Names given with -sl are therefore not looked at.
        if (a.has("selection")) {
            items = SelectionData::of(activeList()).items;
        } else if (a.has("hilite")) {
            items = SelectionData::of(hiliteList()).items;
        } else if (!a.positional.empty()) {
            // Names that match nothing are simply not listed.
            for (const std::string& n : a.positional) parseSelectionString(n, items);
        } else {
            for (SceneNode* n : allNodes()) {
                SelectionItem item;
                item.node = n;
                items.push_back(item);
            }
        }
        std::vector<std::string> types;
        // -type can be repeated. Each use adds a type, and a node passes if it matches any one of
        // them.
        if (a.has("type"))
            for (const auto& use : a.uses.at("type")) types.push_back(use[0]);
        bool longNames = a.has("long");
        std::vector<std::string> out;
        // Keeps the order of first appearance. With -objectsOnly, several component items can lead
        // to the same node, which should be listed once.
        auto addOnce = [&](const std::string& s) {
            if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
        };
        for (const SelectionItem& item : items) {
            SceneNode* n = item.node;
            if (!n || !n->alive) continue;
            // From here on the filters add up: a node has to pass each one that was given.
            if (!types.empty() && std::find(types.begin(), types.end(), n->typeName) == types.end()) continue;
            if (a.has("transforms") && n->apiType != MFn::kTransform) continue;
            if (a.has("shapes") && (!n->dag || n->apiType == MFn::kTransform)) continue;
            if (a.has("dag") && !n->dag) continue;
            if (a.has("visible") && !visible(n)) continue;
            if (item.componentType == MFn::kInvalid || a.has("objectsOnly")) {
                addOnce(nodeText(n, longNames));
                continue;
            }
            // Without -flatten, the components keep the text form that selectionStrings gives
            // them, which may be more than one string for an item.
            if (!a.has("flatten")) {
                for (const std::string& s : selectionStrings(item)) out.push_back(s);
                continue;
            }
            // Sorts a copy, so the selection keeps its own element order. Elements 5 and 2 are
            // listed as [2] and then [5].
            std::vector<int> e = item.component.elements;
            std::sort(e.begin(), e.end());
            // Components belong to the shape but are named through its transform, as in
            // pCube1.f[2]. The node's own name serves only when it has no parent.
            std::string prefix =
                partialPathName(n->parent ? n->parent : n) + "." + componentTag(item.componentType);
            for (int i : e) out.push_back(prefix + "[" + std::to_string(i) + "]");
        }
        // Unlike listRelatives, an empty outcome is still a string array here, so a script can
        // take its size.
        result = stringArray(out);
        return true;
    });

    in.registerCommand("hilite", [](mel::Interpreter& in, const mel::Call& call, mel::Value&) {
        CommandArgs a;
        if (!parseCommandArgs(in, call, {{"r", "replace", 0}, {"u", "unHilite", 0}, {"tgl", "toggle", 0}}, a))
            return false;
        std::vector<SelectionItem> items;
        // With no names, hilite works from the active list. Selected components stand for their
        // whole object, so their shape is exchanged for its transform.
        if (a.positional.empty()) {
            for (const SelectionItem& item : SelectionData::of(activeList()).items) {
                SelectionItem whole;
                whole.node = item.componentType == MFn::kInvalid ? item.node : transformOf(item.node);
                items.push_back(whole);
            }
        } else if (!itemsOf(in, call, a.positional, items)) {
            return false;
        }
        MSelectionList given = listOf(items);
        // Starts from the current hilite list, so a plain hilite adds to it, where a plain select
        // replaces. Only -replace drops what was there.
        MSelectionList result = hiliteList();
        if (a.has("unHilite"))
            result.merge(given, MSelectionList::kRemoveFromList);
        else if (a.has("toggle"))
            result.merge(given, MSelectionList::kXORWithList);
        else if (a.has("replace"))
            result = given;
        else
            result.merge(given, MSelectionList::kMergeNormal);
        setHiliteList(result);
        return true;
    });
}

}  // namespace detail
}  // namespace mayasim
