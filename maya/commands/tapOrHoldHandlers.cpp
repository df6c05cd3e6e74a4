// The tap-or-hold mode keys: a tap switches the manipulator mode for good; holding the key, or
// clicking in a view while it is down, keeps the switch only until the key comes up.
#include "tapOrHoldHandlers.h"

#include <windows.h>

#include <maya/MFn.h>
#include <maya/MGlobal.h>
#include <maya/MItSelectionList.h>
#include <maya/MSelectionList.h>

#include <vector>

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

// The switches of the mode keys held now, in the order of their presses. While keys are held the mode
// is the one of the last pressed; the way back once all are up (gHotkeyPreviousManipType) is the mode
// chosen before the first. gHotkeySwitchedManipType names the first one's mode: set to "" (a choice of
// a mode, a host starting over), it ends them all.
struct pendingSwitch {
    HeldKey key;
    MString mode;
    unsigned tick;
};
std::vector<pendingSwitch> gPendingSwitches;

std::vector<pendingSwitch>& pendingSwitches() {
    if (gHotkeySwitchedManipType.length() == 0) gPendingSwitches.clear();
    return gPendingSwitches;
}

void publishPendingSwitches() {
    gHotkeySwitchedManipType = gPendingSwitches.empty() ? MString() : gPendingSwitches.front().mode;
}

// Set while a mode key switches the mode: any other change of the mode is a choice, which ends the
// pending switches.
bool gModeKeySwitching = false;
// Set while a mode's Enter sets its own mode again: whether that was a choice shows only after it.
bool gEnterRestartingMode = false;

// The way back of a hold's last release, owed until the idle work runs it: keys and commands handled
// before then (one busy moment can bring several) come after that release, so they must not be undone
// by it. A choice of a mode ends it; the next mode key's press takes it first.
struct owedWayBack {
    bool owed = false;
    MString mode;
};
owedWayBack gOwedWayBack;

MString switchByModeKey(const MString& mode) {
    gModeKeySwitching = true;
    const MString switched = setManipType(mode);
    gModeKeySwitching = false;
    return switched;
}

// A switch between the modes of held keys: the way back stays the mode chosen before them.
void switchKeepingWayBack(const MString& mode) {
    const MString wayBack = gHotkeyPreviousManipType;
    switchByModeKey(mode);
    gHotkeyPreviousManipType = wayBack;
}

// The owed way back, now: a press finds the mode the release went back to. The Maya tool the holds
// left is not restored; the press keeps it as the way back of its own hold.
void takeOwedWayBack() {
    const owedWayBack owed = gOwedWayBack;
    gOwedWayBack = owedWayBack();
    if (owed.mode.length() > 0 && getOptionString(zemOptionSlot::manipType) != owed.mode)
        switchByModeKey(owed.mode);
}

// Steps 3 and 4 of a mode press: the switch, once the tool is entered.
void switchForPress(HeldKey key, const char* mode) {
    if (!currentManipContext || !hiliteHoldsMesh()) return;
    takeOwedWayBack();
    std::vector<pendingSwitch>& pending = pendingSwitches();
    // A switch still pending while no other mode key is down lost its release (it went to another
    // program): this key's hold takes its place, with the same way back.
    const bool lost = !pending.empty() && !anyKeyHeld(kHeldModeKeys & ~static_cast<uint32_t>(key));
    if (lost) pending.clear();
    const bool first = pending.empty();
    MString switched;
    if (first && !lost)
        switched = switchByModeKey(mode);
    else
        switchKeepingWayBack(mode);
    // A first press in the mode already current switches nothing that its release could take back.
    if (first && !lost && switched.length() == 0) return;
    const unsigned now = GetTickCount();
    if (first) {
        gPluginGlobals.hotkeyPressTick = now;
        currentManipContext->pressedDuringHotkey = false;
    }
    pending.push_back({key, mode, now});
    publishPendingSwitches();
}

// `markExtrude`: the extrude/bevel key, whose extrude picks its operation from the selection.
void modePress(HeldKey key, const char* mode, HeldKeyRelease release, bool markExtrude = false) {
    // The key's auto-repeat: the hold goes on, and a mode chosen since its press stays chosen.
    const bool repeat = keyIsHeld(key);
    holdKey(key, release);
    // A key pressed during another's hold finds the tool current: the way back to a Maya tool that the
    // first press left stays.
    const bool entered = gEnteredFromOtherTool;
    checkToolEntered();
    if ((!pendingSwitches().empty() || gOwedWayBack.owed) && !gEnteredFromOtherTool)
        gEnteredFromOtherTool = entered;
    if (repeat) return;
    // The extrude mode's entry reads the mark inside this switch; it must not outlive it, or a later
    // entry from anywhere else would bevel interior edges.
    extrudeFromHotkey = markExtrude;
    switchForPress(key, mode);
    extrudeFromHotkey = false;
}

// A release with the tool left while the key was down: the last hold ends in the mode chosen before it
// all the same. The option is stored without its callback, which would enter the tool again, and the
// Maya tool the user went to stays.
void storeModeOutsideTool(const MString& mode) {
    zemOptionRow& row = gOptionTable[zemOptionSlot::manipType];
    if (row.type == kOptionString && isKnownManipMode(mode)) {
        row.stringValue = mode;
        requestDeferredCommand(kDeferredUpdateCommandPanel);
    }
}

void endSwitchOutsideTool() {
    if (!gPendingSwitches.empty()) return;
    storeModeOutsideTool(gHotkeyPreviousManipType);
}

// Only the release of a press that went through ends anything: a refused press (a bridge the selection
// does not allow) changed nothing to undo, and other keys' switches are not its to end. A tap chooses
// its mode for good; a hold goes back to the mode of the key still held that was pressed last, or, once
// none is, to the mode chosen before the holds (and the Maya tool the first press left).
void modeRelease(HeldKey key) {
    if (!letGoKey(key)) return;
    std::vector<pendingSwitch>& pending = pendingSwitches();
    auto own = pending.begin();
    while (own != pending.end() && own->key != key) ++own;
    if (own == pending.end()) return;  // nothing switched, or a choice since ended it
    const pendingSwitch ended = *own;
    pending.erase(own);
    if (!currentManipContext) {
        endSwitchOutsideTool();
        publishPendingSwitches();
        return;
    }
    const int stickyKeyTime = gOptionTable[zemOptionSlot::stickyKeyTime].intValue;
    const bool hold = currentManipContext->pressedDuringHotkey || stickyKeyTime <= 0 ||
                      heldPastStickyTime(ended.tick, GetTickCount(), stickyKeyTime);
    if (!hold) {
        pending.clear();
        publishPendingSwitches();
        if (getOptionString(zemOptionSlot::manipType) != ended.mode) switchKeepingWayBack(ended.mode);
        return;
    }
    if (!pending.empty()) {
        switchKeepingWayBack(pending.back().mode);
        publishPendingSwitches();
        return;
    }
    publishPendingSwitches();
    // The previous mode comes from an option anyone may set: only a mode name is ever pasted into MEL.
    gOwedWayBack = {true, isKnownManipMode(gHotkeyPreviousManipType) ? gHotkeyPreviousManipType : MString()};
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

void manipTypeChosen() {
    if (gModeKeySwitching || gEnterRestartingMode) return;
    gHotkeySwitchedManipType = "";
    gOwedWayBack = owedWayBack();
}

void chooseModeAgainFromEnter(const MString& mode) {
    const MString before = getOptionString(zemOptionSlot::manipType);
    gEnterRestartingMode = true;
    setOptionString(zemOptionSlot::manipType, mode);
    gEnterRestartingMode = false;
    if (getOptionString(zemOptionSlot::manipType) != before) manipTypeChosen();
}

void runOwedWayBack() {
    if (!gOwedWayBack.owed) return;
    const MString mode = gOwedWayBack.mode;
    gOwedWayBack = owedWayBack();
    // The tool left since the release: the Maya tool the user went to stays, as after a release
    // without the tool.
    if (!currentManipContext) {
        storeModeOutsideTool(mode);
        return;
    }
    // Skipped when the mode is that one already by then: choosing it again would leave the tool.
    if (mode.length() > 0) {
        MGlobal::executeCommandOnIdle(
            "if (`zemOpt -q manipType` != \"" + mode + "\") zemOpt -e manipType " + mode, false);
        requestDeferredCommand(kDeferredUpdateCommandPanel);
    }
    restorePreviousTool();
}

void forgetOwedWayBack() { gOwedWayBack = owedWayBack(); }

void onTargetWeldPress() { modePress(kHeldWeldKey, "weld", onTargetWeldRelease); }
void onTargetWeldRelease() { modeRelease(kHeldWeldKey); }
void onMultiCutPress() { modePress(kHeldCutKey, "cut", onMultiCutRelease); }
void onMultiCutRelease() { modeRelease(kHeldCutKey); }
void onQuadDrawPress() { modePress(kHeldQuadDrawKey, "quadraw", onQuadDrawRelease); }
void onQuadDrawRelease() { modeRelease(kHeldQuadDrawKey); }
void onConnectPress() { modePress(kHeldConnectKey, "connect", onConnectRelease); }
void onConnectRelease() { modeRelease(kHeldConnectKey); }
void onExtrudePress() { modePress(kHeldExtrudeKey, "extrude", onExtrudeRelease); }
void onExtrudeRelease() { modeRelease(kHeldExtrudeKey); }
void onBevelPress() { modePress(kHeldBevelKey, "bevel", onBevelRelease); }
void onBevelRelease() { modeRelease(kHeldBevelKey); }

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
    modePress(kHeldBridgeKey, "bridge", onBridgeRelease);
}

void onBridgeRelease() {
    gBridgeRefusalShown = false;
    modeRelease(kHeldBridgeKey);
}

void onExtrudeBevelPress() { modePress(kHeldExtrudeBevelKey, "extrude", onExtrudeBevelRelease, true); }

void onExtrudeBevelRelease() { modeRelease(kHeldExtrudeBevelKey); }

void onTweakPress() {
    if (!currentManipContext) return;
    currentManipContext->pressedDuringHotkey = false;
    holdKey(kHeldTweakKey, onTweakRelease);
    gPluginGlobals.hotkeyPressTick = GetTickCount();
    flipClickDrag();
    requestDeferredCommand(kDeferredUpdateCommandPanel);
}

void onTweakRelease() {
    if (!letGoKey(kHeldTweakKey) || !currentManipContext) return;
    if (!currentManipContext->pressedDuringHotkey &&
        !heldPastStickyTime(gPluginGlobals.hotkeyPressTick, GetTickCount(),
                            gOptionTable[zemOptionSlot::stickyKeyTime].intValue))
        return;  // a tap: the flip stays
    flipClickDrag();
    requestDeferredCommand(kDeferredUpdateCommandPanel);
}
