// The tool context's services: reloading the selection, the selection type, the reaction to outside
// selection changes, the double-click selection, the forwarded keys and numerical input.
#include <windows.h>

#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "context/transformSnapshot.h"
#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"

namespace {

// Sets `busy` for the life of the object and puts the old value back.
class BusyScope {
  public:
    explicit BusyScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = old_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    bool& flag_;
    bool old_;
};

vLManipulator* activeManipOf(zemManip* node) {
    return node ? node->activeManip : nullptr;
}

// The merge mode of the keys held: none replace, Shift toggle, Ctrl remove, Ctrl+Shift add.
int mergeModeOfKeys() {
    const bool shift = GetAsyncKeyState(VK_SHIFT) & 0x8000, ctrl = GetAsyncKeyState(VK_CONTROL) & 0x8000;
    if (shift && ctrl) return 2;
    if (ctrl) return 3;
    return shift ? 1 : 0;
}

bool doubleClickMode() {
    const MString mode = getOptionString(zemOptionSlot::manipType);
    for (const char* name : {"select", "move", "rotate", "scale", "connect"})
        if (mode == name) return true;
    return false;
}

}  // namespace

bool zemManipContext::hasValidManipSelection() {
    vLManipulator* manip = activeManipOf(manipContainer);
    return currentManipContext == this && manip && manip->hasManipFrame && hasSelection;
}

void zemManipContext::reloadSelection() {
    // A running gesture works from what its press loaded; a load now would make its next step apply
    // its motion again. Its end loads.
    if (gesture.running()) {
        gesture.reloadAtEnd = true;
        return;
    }
    gesture.reloadAtEnd = false;
    if (snapshot) {
        MSelectionList list;
        MGlobal::getActiveSelectionList(list);
        hasSelection = snapshot->loadSnapshotFromSelection(list, true, false);
        vLManipulator* manip = activeManipOf(manipContainer);
        if (hasSelection && manip) snapshot->computeManipFrame(manip);
    }
    requestDeferredCommand(kDeferredUpdateCommandPanel);
}

void zemManipContext::reloadStaleSelection() {
    // A running gesture works from what its press loaded (the load waits for its end): a query reads
    // it as it is now.
    if (!snapshot) return;
    MSelectionList list;
    MGlobal::getActiveSelectionList(list);
    if (snapshot->selectionChangedSinceSnapshot(list)) reloadSelection();
}

void zemManipContext::updateManips() {
    manipHidden = false;
    reloadSelection();  // at the running gesture's end
}

void zemManipContext::runOwedManipUpdate() {
    if (!takeDeferredCommand(kDeferredUpdateManips)) return;
    updateManips();
    requestDeferredCommand(kDeferredRefresh);  // the rest of the row's work
}

void zemManipContext::refreshContextSoftSelection() {
    if (snapshot) snapshot->refreshSoftSelection();
}

void zemManipContext::setSelectionMode(const char* mode) {
    if (getOptionString(zemOptionSlot::selType) == mode) return;
    MGlobal::executeCommandOnIdle(MString("vL_toggleSelectionMode(\"") + mode + "\", 0, 0)");
    // Written directly: selType has no on-change callback.
    MString& selType = gOptionTable[zemOptionSlot::selType].stringValue;
    if (MString(mode) == "multi") {
        reloadSelection();
        selType = "edge";
    } else {
        selType = mode;
    }
}

void zemManipContext::activeListChanged(void* clientData) {
    auto* context = static_cast<zemManipContext*>(clientData);
    // A callback whose removal failed outlives the tool; it must not touch the inactive tool.
    if (!context || context != currentManipContext) return;
    if (gOptionTable[zemOptionSlot::resetManipOnSelChange].intValue) resetActiveHandles();
    if (context->busy) return;
    context->multiComponentMode = false;
    if (context->snapshot) context->snapshot->clickHistory.clear();
    context->manipHidden = true;
    requestDeferredCommand(kDeferredUpdateManips);
}

void zemManipContext::armDoubleClickSelect() {
    BusyScope scope(busy);
    vLManipulator* manip = activeManipOf(manipContainer);
    vlRedrawManager& manager = redrawManager();
    if (!manip || manip->ownsMouse || !manager.viewTracked || !doubleClickMode()) return;
    hiliteRedraw* hilite = getHiliteRedraw();
    pickHiliteComponent(hilite, manager.cursorX, manager.cursorY);
    if (!rememberHilite(hilite, mergeModeOfKeys())) return;
    doubleClickPending = true;
    doubleClickX = manager.cursorX;
    doubleClickY = manager.cursorY;
}

bool zemManipContext::doubleClickStillValid() {
    BusyScope scope(busy);
    if (!doubleClickPending) return false;
    const vlRedrawManager& manager = redrawManager();
    const int slop = gOptionTable[zemOptionSlot::selClickSlop].intValue;
    if (!manager.viewTracked || std::abs(manager.cursorX - doubleClickX) > slop ||
        std::abs(manager.cursorY - doubleClickY) > slop)
        doubleClickPending = false;
    return doubleClickPending;
}

void zemManipContext::finishDoubleClickSelect() {
    BusyScope scope(busy);
    vLManipulator* manip = activeManipOf(manipContainer);
    if (doubleClickPending && manip && redrawManager().viewTracked) {
        selectPressedHilite(getHiliteRedraw());
        manip->selectionChanged();
    }
    doubleClickPending = false;
}

void zemManipContext::deleteAction() {
    if (vLManipulator* manip = activeManipOf(manipContainer)) manip->deleteAction();
}

void zemManipContext::completeAction() {
    if (vLManipulator* manip = activeManipOf(manipContainer)) manip->completeAction();
}

void zemManipContext::abortAction() {
    if (vLManipulator* manip = activeManipOf(manipContainer)) manip->abortAction();
}

// MEL has no way to read the numeric field, so the values go with the call: each in full, since a
// shortened number would move the selection elsewhere than typed; an ignored field is marked 1.
bool zemManipContext::processNumericalInput(const MDoubleArray& values, const MIntArray& flags,
                                            bool isAbsolute) {
    MString numbers, ignored;
    for (unsigned int i = 0; i < values.length(); ++i) {
        const bool skip = ignoreEntry(flags, i);
        if (!skip && !std::isfinite(values[i])) {
            MGlobal::displayError("Numeric input must be finite numbers");
            return true;
        }
        char number[32];
        std::snprintf(number, sizeof number, "%.17g", skip ? 0.0 : values[i]);
        numbers += MString(i ? ", " : "") + number;
        ignored += MString(i ? ", " : "") + (skip ? "1" : "0");
    }
    MGlobal::executeCommandOnIdle(MString("vL_numericalInputChangeCommand(\"") + (isAbsolute ? "abs" : "rel") +
                                  "\", {" + numbers + "}, {" + ignored + "})");
    return true;
}
