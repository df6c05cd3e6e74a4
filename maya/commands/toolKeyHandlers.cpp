// Tool entry, the snap keys, manipulator size and the custom pivot key.
#include <maya/MGlobal.h>

#include "context/zemManipContext.h"
#include "enterZemTool.h"
#include "frame/deferredCommands.h"
#include "frame/pluginGlobals.h"
#include "heldKeys.h"
#include "rowHandlers.h"

namespace {

// Maya's own move tool snaps while snap keys are held: the first key down leaves the tool, the last
// one up comes back; a key between them only toggles its snap.
struct SnapKey {
    HeldKey key;
    HeldKeyRelease release;
    uint8_t bit;
    const char* firstPress;
    const char* lastRelease;
    const char* toggle;
};

// The bits 1, 2 and 4 must stay distinct, because snapKeysHeld is a mask of the snap keys that are
// down.
const SnapKey kCurveSnap = {
    kHeldCurveSnapKey, onCurveSnapRelease, 1, "SnapToCurve; vL_exitForSnap;", "SnapToCurve; vL_enterForSnap",
    "SnapToCurve"};
const SnapKey kGridSnap = {
    kHeldGridSnapKey, onGridSnapRelease, 2, "SnapToGrid; vL_exitForSnap", "SnapToGrid; vL_enterForSnap",
    "SnapToGrid"};
const SnapKey kPointSnap = {
    kHeldPointSnapKey, onPointSnapRelease, 4, "SnapToPoint; vL_exitForSnap", "SnapToPoint; vL_enterForSnap",
    "SnapToPoint"};

// Chooses the MEL from the mask before adding its own bit: curve pressed with 0 held runs
// firstPress and leaves 1, then grid runs its toggle and leaves 3.
void snapPress(const SnapKey& key) {
    holdKey(key.key, key.release);
    MGlobal::executeCommand(gPluginGlobals.snapKeysHeld == 0 ? key.firstPress : key.toggle, false, true);
    gPluginGlobals.snapKeysHeld |= key.bit;
}

void snapRelease(const SnapKey& key) {
    letGoKey(key.key);
    // Tested before the bit is cleared, so equality means no other snap key is down. With 3 held,
    // curve's release (1) runs the toggle and leaves 2; grid's release (2) then queues the return
    // to the tool for Maya's idle time.
    if (gPluginGlobals.snapKeysHeld == key.bit)
        MGlobal::executeCommandOnIdle(key.lastRelease, true);
    else
        MGlobal::executeCommand(key.toggle, false, true);
    // The ~ promotes the bit to int, and the cast brings it back to eight bits: for 2 the mask is
    // 0xFD, which keeps the other keys' bits.
    gPluginGlobals.snapKeysHeld &= static_cast<uint8_t>(~key.bit);
}

}  // namespace

void onZemToolRow() { enterZemTool(); }

// With a tool context present the mode change waits on the idle queue, so manipType has not
// changed yet when this returns. Without one, Maya's EnterEditMode runs at once.
void onCustomPivotTool() {
    if (currentManipContext) {
        MGlobal::executeCommandOnIdle("zemOpt -e manipType pivot;", false);
        requestDeferredCommand(kDeferredUpdateCommandPanel);
    } else {
        MGlobal::executeCommand("EnterEditMode", false, true);
    }
}

// The table's handlers are plain functions without arguments, so these wrappers bind the SnapKey
// that the shared step needs.
void onCurveSnapPress() { snapPress(kCurveSnap); }
void onCurveSnapRelease() { snapRelease(kCurveSnap); }
void onGridSnapPress() { snapPress(kGridSnap); }
void onGridSnapRelease() { snapRelease(kGridSnap); }
void onPointSnapPress() { snapPress(kPointSnap); }
void onPointSnapRelease() { snapRelease(kPointSnap); }

// One string runs both commands in order, so vL_matchManipSize starts after Maya's own size has
// changed.
void onIncreaseManipSize() { MGlobal::executeCommand("IncreaseManipulatorSize; vL_matchManipSize;", false, true); }
void onDecreaseManipSize() { MGlobal::executeCommand("DecreaseManipulatorSize; vL_matchManipSize;", false, true); }
