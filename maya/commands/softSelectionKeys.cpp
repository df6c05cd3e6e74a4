// The soft-selection toggle and sticky key, and the paint-selection key that Tab reaches.
#include <maya/MGlobal.h>

#include "context/zemManipContext.h"
#include "enterZemTool.h"
#include "frame/deferredCommands.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "overlay/viewServices.h"
#include "heldKeys.h"
#include "rowHandlers.h"
#include "toolKeyHandlers.h"

MString gSavedSelectOption;
bool gSelectOptionSaved = false;

namespace {

constexpr int kRadiusKeyCursor = 181;
// While the paint key is down selectOption is this; a value someone chose during the hold stands.
const char kPaintSelectOption[] = "raycast";
// The option's write count right after the paint key put its value in.
unsigned gPaintSelectOptionWrites = 0;
// Whether the sticky key's press went to the tool (else to Maya's radius key). Its release ends what
// the press began, whichever tool is current by then: the user may leave or enter the tool while
// the key is down.
bool gStickyPressInTool = false;

bool selectOptionChosenSincePaint() {
    return gOptionTable[zemOptionSlot::selectOption].writes != gPaintSelectOptionWrites;
}

void setUseSoftSel(int32_t value) {
    if (gOptionTable[zemOptionSlot::useSoftSel].type == kOptionInt) setOptionInt(zemOptionSlot::useSoftSel, value);
}

}  // namespace

void onSoftSelToolToggle() {
    setUseSoftSel(gOptionTable[zemOptionSlot::useSoftSel].intValue == 0 ? 1 : 0);
}

// Held inside the tool, the key turns a drag into a falloff-radius drag; soft selection is on while it
// is down and stays on after a tap that found it off, or after a radius drag.
void onSoftSelStickyPress() {
    const bool repeated = keyIsHeld(kHeldSoftStickyKey);
    holdKey(kHeldSoftStickyKey, onSoftSelStickyRelease);
    // The tool current at this moment, not the name kept for it, which follows Maya's tool changes
    // only on idle: right after "setToolTo moveSuperContext" it still names the tool, and the key
    // would hold a radius drag (and turn soft selection on, entering the tool again) for a tool the
    // user has left.
    if (!repeated) gStickyPressInTool = zemToolIsCurrent();
    if (!gStickyPressInTool) {
        MGlobal::executeCommand("ModifyUpperRadiusPress", false, true);
        return;
    }
    // The keyboard's auto-repeat: the hold began with the first press, which noted whether soft
    // selection was off; a repeat would find it on and have the release turn it off.
    if (repeated) return;
    MGlobal::executeCommand("if(`optionVar -q viewCubeShowCube`) viewManip -visible off;", false, false);
    gPluginGlobals.radiusDragKeyHeld = 1;
    const bool wasOn = gOptionTable[zemOptionSlot::useSoftSel].intValue != 0;
    setUseSoftSel(1);
    if (currentManipContext) {
        currentManipContext->setCursorId(kRadiusKeyCursor);
        currentManipContext->keepSoftSelection = !wasOn;
    }
}

void onSoftSelStickyRelease() {
    // A release whose press never came goes by the tool current now.
    const bool pressInTool = letGoKey(kHeldSoftStickyKey) ? gStickyPressInTool : zemToolIsCurrent();
    if (!pressInTool) {
        MGlobal::executeCommand("ModifyUpperRadiusRelease", false, true);
        return;
    }
    MGlobal::executeCommand("if(`optionVar -q viewCubeShowCube`) viewManip -visible on;", false, false);
    gPluginGlobals.radiusDragKeyHeld = 0;
    forceRefreshViews();
    if (!currentManipContext) return;
    currentManipContext->updateCursor();
    if (!currentManipContext->keepSoftSelection) setUseSoftSel(0);
}

void onPaintPress() {
    holdKey(kHeldPaintKey, onPaintRelease);
    // A repeated press must not take the paint value for the one to go back to; a value chosen since
    // an earlier press (whose release never came) is the one to keep.
    if (!gSelectOptionSaved || selectOptionChosenSincePaint()) {
        gSavedSelectOption = getOptionString(zemOptionSlot::selectOption);
        gSelectOptionSaved = true;
    }
    setOptionString(zemOptionSlot::selectOption, kPaintSelectOption);
    gPaintSelectOptionWrites = gOptionTable[zemOptionSlot::selectOption].writes;
    requestDeferredCommand(kDeferredUpdateCommandPanel);
}

void onPaintRelease() {
    letGoKey(kHeldPaintKey);
    // A release whose press never reached here (Tab went down outside a view) has nothing to restore.
    if (gSelectOptionSaved) {
        // A value chosen while the key was down, or after it came up but before its release ran on
        // idle, is the user's, even when it is the paint value itself.
        if (!selectOptionChosenSincePaint())
            setOptionString(zemOptionSlot::selectOption, gSavedSelectOption);
        gSavedSelectOption = MString();
        gSelectOptionSaved = false;
    }
    requestDeferredCommand(kDeferredUpdateCommandPanel);
}
