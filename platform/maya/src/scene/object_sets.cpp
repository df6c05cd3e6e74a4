// Object sets: MFnSet and the MEL command that makes them (sets -n NAME items).
#include <maya/MFnSet.h>

#include "mel_args.h"
#include "node_status.h"
#include "scene.h"
#include "scene_commands.h"
#include "selection_data.h"

using namespace mayasim::detail;

MFnSet::MFnSet() = default;
MFnSet::MFnSet(const MObject& object, MStatus* ReturnStatus) {
    MStatus s = setObject(object);
    if (ReturnStatus) *ReturnStatus = s;
}
MFnSet::~MFnSet() = default;
MFn::Type MFnSet::type() const {
    return MFn::kSet;
}
// A refused object also clears the one held before, so later calls cannot go on working with the
// previous set.
MStatus MFnSet::setObject(const MObject& object) {
    if (!object.hasFn(MFn::kSet)) {
        object_ = MObject::kNullObj;
        return MS::kInvalidParameter;
    }
    object_ = object;
    return MS::kSuccess;
}

// The restriction and the flag are ignored. The function set is left attached to the new set, so
// getMembers can follow directly.
MObject MFnSet::create(const MSelectionList& members, Restriction, bool, MStatus* s) {
    SceneNode* n = createNode("objectSet", "set#", nullptr);
    n->setMembers = members;
    object_ = objectOf(n);
    return ok(s, object_);
}

// The caller's list is cleared only once the set is known to be valid, so a failure leaves it
// alone. The flag is ignored: a member that is itself a set is listed as that set.
MStatus MFnSet::getMembers(MSelectionList& members, bool) const {
    SceneNode* n = nodeOf(object_);
    if (!n || n->apiType != MFn::kSet) return MS::kFailure;
    members.clear();
    // Deleted members stay in the stored list and are filtered out on each read.
    for (const SelectionItem& item : SelectionData::of(n->setMembers).items)
        if (item.node && item.node->alive)
            SelectionData::of(members).apply(item, MSelectionList::kMergeNormal);
    return MS::kSuccess;
}

namespace mayasim {
namespace detail {

void registerSetCommands(mel::Interpreter& in) {
    // Without items a new set takes the active selection, as Maya's does. -add puts the items into
    // an existing set, as does -e -fe; -q answers a set's members as selection strings.
    in.registerCommand("sets", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        CommandArgs a;
        if (!parseCommandArgs(in, call,
                              {{"n", "name", 1},
                               {"add", "addElement", 1},
                               {"q", "query", 0},
                               {"e", "edit", 0},
                               {"fe", "forceElement", 1}},
                              a))
            return false;
        // The type is checked after the lookup, so an existing node of another type named
        // initialShadingGroup is refused, not replaced.
        auto setNamed = [&](const std::string& name) -> SceneNode* {
            SceneNode* set = findNode(name);
            // Maya's default shading set: made the first time it is named.
            if (!set && name == "initialShadingGroup") set = createNode("objectSet", name, nullptr);
            if (!set || set->apiType != MFn::kSet) {
                in.error("sets: No object set named: " + name);
                return nullptr;
            }
            return set;
        };
        // Query is answered first and returns, so nothing below runs for it. One stored item may
        // yield several strings.
        if (a.has("query")) {
            if (a.positional.size() != 1) {
                in.error("sets: Query needs one set.");
                return false;
            }
            SceneNode* set = setNamed(a.positional[0]);
            if (!set) return false;
            std::vector<std::string> strings;
            for (const SelectionItem& item : SelectionData::of(set->setMembers).items)
                if (item.node && item.node->alive)
                    for (const std::string& text : selectionStrings(item)) strings.push_back(text);
            result = stringArray(strings);
            return true;
        }
        MSelectionList members;
        // With -add or -forceElement the selection is not used: naming a set without items adds
        // nothing and still answers the set's name.
        if (a.positional.empty() && !a.has("addElement") && !a.has("forceElement")) members = activeList();
        // All items are parsed before a set is looked up or made, so one bad name fails the
        // command with no set changed.
        for (const std::string& text : a.positional) {
            std::vector<SelectionItem> items;
            std::string error;
            if (!parseSelectionString(text, items, &error)) {
                in.error(call.name + ": " + error);
                return false;
            }
            for (const SelectionItem& item : items)
                SelectionData::of(members).apply(item, MSelectionList::kMergeNormal);
        }
        // -forceElement adds as -addElement does (the stand-in's sets may share members).
        if (a.has("addElement") || a.has("forceElement")) {
            // When both flags are given, -forceElement names the set.
            SceneNode* set = setNamed(a.has("forceElement") ? a.text("forceElement") : a.text("addElement"));
            if (!set) return false;
            // Items are merged one by one into the members already there, whereas a new set below
            // takes the whole list at once.
            for (const SelectionItem& item : SelectionData::of(members).items)
                SelectionData::of(set->setMembers).apply(item, MSelectionList::kMergeNormal);
            result = mel::Value::ofString(set->name);
            return true;
        }
        // Without -name the pattern "set#" is used, and the result carries the name the node
        // really got.
        SceneNode* n = createNode("objectSet", a.text("name", "set#"), nullptr);
        n->setMembers = members;
        result = mel::Value::ofString(n->name);
        return true;
    });
}

}  // namespace detail
}  // namespace mayasim
