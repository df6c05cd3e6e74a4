// The tap-or-hold mode keys: a tap switches the manipulator mode for good; holding the key, or
// clicking in a view while it is down, keeps the switch only until the key comes up.
#include "tapOrHoldHandlers.h"

#include <windows.h>

#include <maya/MFn.h>
#include <maya/MGlobal.h>
#include <maya/MItSelectionList.h>
#include <maya/MSelectionList.h>

#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "heldKeys.h"
#include "manipulators/zemManip.h"
#include "rowHandlers.h"
#include "topology_tools/bridgeSelection.h"
#include "topology_tools/extrudeModeState.h"

MString gHotkeySwitchedManipType;
MString gHotkeyPreviousManipType;

namespace {

// Steps 3 and 4 of a mode press: the switch, once the tool is entered. `modeKeyWasHeld`: a mode key
// was already down before this press (its own auto-repeat, or another mode key).
void switchForPress(const char* mode, bool modeKeyWasHeld) {
    if (!currentManipContext || !hiliteHoldsMesh()) return;
    // A switch still pending while no mode key is down lost its release: it does not carry over to
    // this key, whose hold would otherwise not go back.
    if (gHotkeySwitchedManipType == "" || !modeKeyWasHeld) {
        gHotkeySwitchedManipType = setManipType(mode);
        gPluginGlobals.hotkeyPressTick = GetTickCount();
        currentManipContext->pressedDuringHotkey = false;
    } else {
        // Another switch is pending (auto-repeat, or a second mode key): the first press's tick stays.
        setManipType(mode);
    }
}

void modePress(HeldKey key, const char* mode) {
    const bool modeKeyWasHeld = anyKeyHeld(kHeldModeKeys);
    holdKey(key);
    checkToolEntered();
    switchForPress(mode, modeKeyWasHeld);
}

// The release of a switch whose tool was left while the key was down: the hold ends in the mode
// before it all the same. The option is stored without its callback, which would enter the tool
// again, and the Maya tool the user went to stays.
void endSwitchOutsideTool(const char* mode) {
    if (gHotkeySwitchedManipType == mode) {
        zemOptionRow& row = gOptionTable[zemOptionSlot::manipType];
        if (row.type == kOptionString && isKnownManipMode(gHotkeyPreviousManipType)) {
            row.stringValue = gHotkeyPreviousManipType;
            requestDeferredCommand(kDeferredUpdateCommandPanel);
        }
        gHotkeySwitchedManipType = "";
    } else if (!anyKeyHeld(kHeldModeKeys)) {
        gHotkeySwitchedManipType = "";  // no key is left whose release could end it
    }
}

void modeRelease(HeldKey key, const char* mode) {
    letGoKey(key);
    if (!currentManipContext) {
        endSwitchOutsideTool(mode);
        return;
    }
    bool revert = false;
    const int stickyKeyTime = gOptionTable[zemOptionSlot::stickyKeyTime].intValue;
    if (gHotkeySwitchedManipType == mode)
        revert = currentManipContext->pressedDuringHotkey || stickyKeyTime <= 0 ||
                 heldPastStickyTime(gPluginGlobals.hotkeyPressTick, GetTickCount(), stickyKeyTime);
    // The previous mode comes from an option anyone may set: only a mode name is pasted into MEL.
    if (revert && isKnownManipMode(gHotkeyPreviousManipType)) {
        MGlobal::executeCommandOnIdle("zemOpt -e manipType " + gHotkeyPreviousManipType, false);
        requestDeferredCommand(kDeferredUpdateCommandPanel);
    }
    gHotkeySwitchedManipType = "";
    if (revert) restorePreviousTool();
}

// The bridge key's press was refused and said why; its release clears it.
bool gBridgeRefusalShown = false;

void flipClickDrag() {
    zemOptionRow& row = gOptionTable[zemOptionSlot::useClickDrag];
    if (row.type != kOptionInt) return;
    setOptionInt(zemOptionSlot::useClickDrag, row.intValue == 0 ? 1 : 0);
}

}  // namespace

bool hiliteHoldsMesh() {
    MSelectionList hilited;
    MGlobal::getHiliteList(hilited);
    MItSelectionList it(hilited, MFn::kMesh);
    return !it.isDone();
}

MString setManipType(const MString& mode) {
    const MString current = currentManipContext ? getOptionString(zemOptionSlot::manipType) : MString();
    if (current == mode) return MString();
    gHotkeyPreviousManipType = getOptionString(zemOptionSlot::manipType);
    setOptionString(zemOptionSlot::manipType, mode);
    requestDeferredCommand(kDeferredUpdateCommandPanel);
    return mode;
}

bool heldPastStickyTime(unsigned pressTick, unsigned nowTick, int stickyKeyTime) {
    const unsigned elapsed = nowTick - pressTick;  // unsigned: right across the counter's wrap
    return elapsed > static_cast<unsigned>(stickyKeyTime < 0 ? 0 : stickyKeyTime);
}

bool isKnownManipMode(const MString& mode) {
    static const char* const kModes[] = {"select", "move",    "rotate", "scale", "pivot", "weld",  "quadraw",
                                         "connect", "cut",    "extrude", "bevel", "bridge", "paint"};
    for (const char* known : kModes)
        if (mode == known) return true;
    return false;
}

void onTargetWeldPress() { modePress(kHeldWeldKey, "weld"); }
void onTargetWeldRelease() { modeRelease(kHeldWeldKey, "weld"); }
void onMultiCutPress() { modePress(kHeldCutKey, "cut"); }
void onMultiCutRelease() { modeRelease(kHeldCutKey, "cut"); }
void onQuadDrawPress() { modePress(kHeldQuadDrawKey, "quadraw"); }
void onQuadDrawRelease() { modeRelease(kHeldQuadDrawKey, "quadraw"); }
void onConnectPress() { modePress(kHeldConnectKey, "connect"); }
void onConnectRelease() { modeRelease(kHeldConnectKey, "connect"); }
void onExtrudePress() { modePress(kHeldExtrudeKey, "extrude"); }
void onExtrudeRelease() { modeRelease(kHeldExtrudeKey, "extrude"); }
void onBevelPress() { modePress(kHeldBevelKey, "bevel"); }
void onBevelRelease() { modeRelease(kHeldBevelKey, "bevel"); }

void onBridgePress() {
    MSelectionList active;
    MGlobal::getActiveSelectionList(active);
    if (!checkBridgeSelection(active)) {
        // Why, once for the key going down: its auto-repeats and a bridge already made stay quiet.
        if (!gBridgeRefusalShown && !keyIsHeld(kHeldBridgeKey))
            MGlobal::displayWarning(bridgeSelectionProblem(active));
        gBridgeRefusalShown = true;
        return;
    }
    modePress(kHeldBridgeKey, "bridge");
}

void onBridgeRelease() {
    gBridgeRefusalShown = false;
    // Only the release of a press that went through: a refused press changed nothing to undo, and
    // another key's state is not this release's to end.
    if (!keyIsHeld(kHeldBridgeKey)) return;
    modeRelease(kHeldBridgeKey, "bridge");
}

void onExtrudeBevelPress() {
    const bool modeKeyWasHeld = anyKeyHeld(kHeldModeKeys);
    holdKey(kHeldExtrudeBevelKey);
    checkToolEntered();
    // The extrude mode's entry reads the mark inside this switch; it must not outlive it, or a later
    // entry from anywhere else would bevel interior edges.
    extrudeFromHotkey = true;
    switchForPress("extrude", modeKeyWasHeld);
    extrudeFromHotkey = false;
}

void onExtrudeBevelRelease() { modeRelease(kHeldExtrudeBevelKey, "extrude"); }

void onTweakPress() {
    if (!currentManipContext) return;
    currentManipContext->pressedDuringHotkey = false;
    holdKey(kHeldTweakKey);
    gPluginGlobals.hotkeyPressTick = GetTickCount();
    flipClickDrag();
    requestDeferredCommand(kDeferredUpdateCommandPanel);
}

void onTweakRelease() {
    letGoKey(kHeldTweakKey);
    if (!currentManipContext) return;
    if (!currentManipContext->pressedDuringHotkey &&
        !heldPastStickyTime(gPluginGlobals.hotkeyPressTick, GetTickCount(),
                            gOptionTable[zemOptionSlot::stickyKeyTime].intValue))
        return;  // a tap: the flip stays
    flipClickDrag();
    requestDeferredCommand(kDeferredUpdateCommandPanel);
}
