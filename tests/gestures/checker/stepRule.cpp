#include "stepRule.h"

#include "holdModel.h"

namespace gesturecheck {

bool editStepName(const std::string& name) {
    static const char* const kNotEdits[] = {"select",     "hilite",         "setToolTo",        "selectType",
                                            "selectMode", "vL_doSelection", "changeSelectMode", "selectKey"};
    // Deleting construction history leaves every point and face: some edits take it first.
    if (name.rfind("delete -ch ", 0) == 0) return false;
    const std::string command = noteWord(name, 0);
    for (const char* word : kNotEdits)
        if (command == word) return false;
    return true;
}

bool oneGesture(const std::string& note) {
    static const char* const kNotOne[] = {"dblclick", "idle", "wait", "undo", "redo", "final"};
    const std::string kind = noteWord(note, 0);
    for (const char* word : kNotOne)
        if (kind == word) return false;
    // A relation block's mark settles its place with idle time, which runs the cuts earlier gestures
    // queued (each its own step).
    if (kind == "relation" && noteWord(note, 1) == "mark") return false;
    return true;
}

bool splitEdit(size_t newEdits, int mayEnd, bool meshesChanged) {
    return meshesChanged && newEdits > static_cast<size_t>(1 + (mayEnd > 0 ? mayEnd : 0));
}

bool symmetryTakenAway(const std::string& replay, bool landedDoneWithSymmetry, bool onSinceSwitchOn,
                       bool unseenWeld) {
    if (replay == "redo") return landedDoneWithSymmetry && !unseenWeld;
    // Symmetry an undo brought back for a step done without it is no licence: that switch-on was the fault.
    return landedDoneWithSymmetry || !onSinceSwitchOn;
}

}  // namespace gesturecheck
