// The selection as far as plug-ins see it: the number of selected nodes and the node under the cursor,
// which viewport clicks select, toggle or deselect; and the undo hold that brackets such changes.
#include "host_state.h"

namespace maxsim::detail {

namespace {

void traceSelection(const char* why) {
    State& s = state();
    traceLine(std::string("  ") + why + ": " + std::to_string(s.selNodeCount) + " selected" +
              (s.nodeUnderCursor ? (s.nodeUnderCursorSelected ? ", the node under the cursor among them" : "")
                                 : ""));
}

void setPickedSelected(bool selected) {
    State& s = state();
    // The early return keeps the count in step with the flag: selecting a node twice must not
    // count it twice.
    if (s.nodeUnderCursorSelected == selected) return;
    s.nodeUnderCursorSelected = selected;
    // The flag and the count change together. With 3 selected, the node under the cursor among
    // them, deselecting it leaves 2.
    s.selNodeCount += selected ? 1 : -1;
}

}  // namespace

void viewportPress(HWND, WPARAM flags) {
    State& s = state();
    // A press selects only at object level and with a command mode on the stack, whose last entry
    // is the current one.
    if (s.commandModes.empty() || s.subObjectLevel != 0) return;
    int mode = s.commandModes.back();
    if (mode < 1 || mode > 12 || maxsim::actionChecked(0, 59231)) return;  // 59231: the selection lock
    // A negative GetKeyState means the key is down. Alt is tested before Ctrl, so with both held
    // the press deselects and does not toggle.
    if (GetKeyState(VK_MENU) < 0) {
        if (s.nodeUnderCursor) setPickedSelected(false);
    } else if (flags & MK_CONTROL) {
        if (s.nodeUnderCursor) setPickedSelected(!s.nodeUnderCursorSelected);
    } else if (!(s.nodeUnderCursor && s.nodeUnderCursorSelected)) {  // a press on the selection keeps it
        // A plain press replaces the selection: with 5 nodes selected, pressing on an unselected
        // node leaves 1, and pressing on empty space leaves 0.
        s.selNodeCount = s.nodeUnderCursor ? 1 : 0;
        s.nodeUnderCursorSelected = s.nodeUnderCursor;
    }
    traceSelection("click selection");
}

}  // namespace maxsim::detail

using namespace maxsim::detail;

Hold theHold;

// Saves the count and the flag for Cancel. There is a single snapshot, so a Begin during an open
// hold overwrites it.
void Hold::Begin() {
    State& s = state();
    s.holding = true;
    s.heldSelNodeCount = s.selNodeCount;
    s.heldNodeSelected = s.nodeUnderCursorSelected;
    traceLine("  hold begin");
}

// Keeps the selection as it now is and adds an undo record; a null name is stored as an empty one.
void Hold::Accept(const MCHAR* name) {
    State& s = state();
    s.holding = false;
    s.undoRecords.push_back(name ? name : "");
    traceLine(std::string("  hold accept \"") + (name ? name : "") + "\"");
}

void Hold::Cancel() {
    State& s = state();
    // Restores only while a hold is open; otherwise a snapshot from an earlier hold would
    // overwrite the current selection.
    if (s.holding) {
        s.selNodeCount = s.heldSelNodeCount;
        s.nodeUnderCursorSelected = s.heldNodeSelected;
    }
    s.holding = false;
    traceLine("  hold cancel");
    traceSelection("restored");
}

int Hold::Holding() {
    return state().holding ? 1 : 0;
}

namespace maxsim {

int selNodeCount() {
    return state().selNodeCount;
}

void setNodeUnderCursor(bool present, bool selected) {
    State& s = state();
    s.nodeUnderCursor = present;
    // No node under the cursor means none selected there, whatever the caller passes. The selected
    // count stays as it was.
    s.nodeUnderCursorSelected = present && selected;
}

bool nodeUnderCursorSelected() {
    return state().nodeUnderCursorSelected;
}

std::vector<std::string> undoRecords() {
    return state().undoRecords;
}

bool holding() {
    return state().holding;
}

}  // namespace maxsim
