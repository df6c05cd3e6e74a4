// The user's selection changes: list adjustment, the echoed select MEL and the undo step.
#include "user_selection.h"

#include <maya/MPxCommand.h>

#include "../core.h"
#include "../scene/scene.h"
#include "../scene/selection_data.h"
#include "../undo.h"

namespace mayasim {
namespace detail {

namespace {

// Keeps both lists by value: later changes to the active list do not reach them.
class SelectionStep : public MPxCommand {
  public:
    SelectionStep(const MSelectionList& before, const MSelectionList& after)
        : before_(before), after_(after) {}
    // Puts the whole earlier list back instead of reversing the adjustment, so undo works alike
    // for every mode.
    MStatus undoIt() override {
        setActiveList(before_);
        return MS::kSuccess;
    }
    MStatus redoIt() override {
        setActiveList(after_);
        return MS::kSuccess;
    }
    // MPxCommand answers false by default, which would mark this step as one that cannot be
    // undone.
    bool isUndoable() const override { return true; }

  private:
    MSelectionList before_, after_;
};

// kReplaceList leaves the switch for the shared return at the end, so a value outside the enum
// gives "-r" too.
const char* selectFlag(MGlobal::ListAdjustment mode) {
    switch (mode) {
        case MGlobal::kXORWithList:
            return "-tgl";
        case MGlobal::kAddToList:
            return "-add";
        case MGlobal::kRemoveFromList:
            return "-d";
        case MGlobal::kAddToHeadOfList:
            return "-af";
        case MGlobal::kReplaceList:
            break;
    }
    return "-r";
}

}  // namespace

// Works on a copy, so neither argument changes. With current {a, b} and given {b, c}: replace
// gives {b, c}, XOR {a, c}, add {a, b, c}, remove {a}, and add to head {b, c, a}.
MSelectionList adjustedList(const MSelectionList& current, const MSelectionList& given,
                            MGlobal::ListAdjustment mode) {
    MSelectionList result = current;
    switch (mode) {
        case MGlobal::kReplaceList:
            return given;
        case MGlobal::kXORWithList:
            result.merge(given, MSelectionList::kXORWithList);
            break;
        case MGlobal::kAddToList:
            result.merge(given, MSelectionList::kMergeNormal);
            break;
        case MGlobal::kRemoveFromList:
            result.merge(given, MSelectionList::kRemoveFromList);
            break;
        case MGlobal::kAddToHeadOfList:
            // Starting from the given items puts them first; the merge then appends only those
            // current items that are not among them.
            result = given;
            result.merge(current, MSelectionList::kMergeNormal);
            break;
    }
    return result;
}

std::string selectText(const MSelectionList& given, MGlobal::ListAdjustment mode) {
    std::string names;
    // Items without a node, or whose node is no longer alive, add no name to the command.
    for (const SelectionItem& item : SelectionData::of(given).items)
        if (item.node && item.node->alive)
            for (const std::string& s : selectionStrings(item)) names += " " + s;
    // Tested on the collected names, not on the list, so replacing with nothing but dead items
    // also reads as a clear.
    if (names.empty() && mode == MGlobal::kReplaceList) return "select -cl";
    return std::string("select ") + selectFlag(mode) + names;
}

void recordSelectionStep(const std::string& name, const MSelectionList& before, const MSelectionList& after) {
    recordUndoStep(name, new SelectionStep(before, after));
}

void selectAsUser(const MSelectionList& given, MGlobal::ListAdjustment mode) {
    // The copy must be taken before setActiveList, or undo would have nothing earlier to go back
    // to.
    MSelectionList before = activeList();
    setActiveList(adjustedList(before, given, mode));
    std::string text = selectText(given, mode);
    show(LineKind::History, text + " ;");
    // Redo gets the list as read back after the change, and the step's name is the echoed text
    // without its " ;".
    recordSelectionStep(text, before, activeList());
}

}  // namespace detail
}  // namespace mayasim
