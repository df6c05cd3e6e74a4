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
#include "manipulators/zemManip.h"
#include "rowHandlers.h"
#include "topology_tools/bridgeSelection.h"
#include "topology_tools/extrudeModeState.h"

MString gHotkeySwitchedManipType;
MString gHotkeyPreviousManipType;

namespace {

// Steps 3 and 4 of a mode press: the switch, once the tool is entered.
void switchForPress(const char* mode) {
    if (!currentManipContext || !hiliteHoldsMesh()) return;
    if (gHotkeySwitchedManipType == "") {
        gHotkeySwitchedManipType = setManipType(mode);
        gPluginGlobals.hotkeyPressTick = GetTickCount();
        currentManipContext->pressedDuringHotkey = false;
    } else {
        // Another switch is pending (auto-repeat, or a second mode key): the first press's tick stays.
        setManipType(mode);
    }
}

void modePress(const char* mode) {
    gPluginGlobals.hotkeyHeld = 1;
    checkToolEntered();
    switchForPress(mode);
}

void modeRelease(const char* mode) {
    gPluginGlobals.hotkeyHeld = 0;
    bool revert = false;
    if (currentManipContext) {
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
    }
    if (revert) restorePreviousTool();
}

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

void onTargetWeldPress() { modePress("weld"); }
void onTargetWeldRelease() { modeRelease("weld"); }
void onMultiCutPress() { modePress("cut"); }
void onMultiCutRelease() { modeRelease("cut"); }
void onQuadDrawPress() { modePress("quadraw"); }
void onQuadDrawRelease() { modeRelease("quadraw"); }
void onConnectPress() { modePress("connect"); }
void onConnectRelease() { modeRelease("connect"); }
void onExtrudePress() { modePress("extrude"); }
void onExtrudeRelease() { modeRelease("extrude"); }
void onBevelPress() { modePress("bevel"); }
void onBevelRelease() { modeRelease("bevel"); }

void onBridgePress() {
    MSelectionList active;
    MGlobal::getActiveSelectionList(active);
    if (!checkBridgeSelection(active)) return;
    modePress("bridge");
}

void onBridgeRelease() {
    if (gPluginGlobals.hotkeyHeld == 0) return;
    modeRelease("bridge");
}

void onExtrudeBevelPress() {
    gPluginGlobals.hotkeyHeld = 1;
    checkToolEntered();
    // The extrude mode's entry reads the mark inside this switch; it must not outlive it, or a later
    // entry from anywhere else would bevel interior edges.
    extrudeFromHotkey = true;
    switchForPress("extrude");
    extrudeFromHotkey = false;
}

void onExtrudeBevelRelease() { modeRelease("extrude"); }

void onTweakPress() {
    if (!currentManipContext) return;
    currentManipContext->pressedDuringHotkey = false;
    gPluginGlobals.hotkeyHeld = 1;
    gPluginGlobals.hotkeyPressTick = GetTickCount();
    flipClickDrag();
    requestDeferredCommand(kDeferredUpdateCommandPanel);
}

void onTweakRelease() {
    gPluginGlobals.hotkeyHeld = 0;
    if (!currentManipContext) return;
    if (!currentManipContext->pressedDuringHotkey &&
        !heldPastStickyTime(gPluginGlobals.hotkeyPressTick, GetTickCount(),
                            gOptionTable[zemOptionSlot::stickyKeyTime].intValue))
        return;  // a tap: the flip stays
    flipClickDrag();
    requestDeferredCommand(kDeferredUpdateCommandPanel);
}
