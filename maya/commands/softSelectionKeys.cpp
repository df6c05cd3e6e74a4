// The soft-selection toggle and sticky key, and the paint-selection key that Tab reaches.
#include <maya/MGlobal.h>

#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "overlay/viewServices.h"
#include "rowHandlers.h"
#include "toolKeyHandlers.h"

MString gSavedSelectOption;
bool gSelectOptionSaved = false;

namespace {

constexpr int kRadiusKeyCursor = 181;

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
    if (gCurrentContextName != "zemCtx1") {
        MGlobal::executeCommand("ModifyUpperRadiusPress", false, true);
        return;
    }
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
    if (gCurrentContextName != "zemCtx1") {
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
    gPluginGlobals.hotkeyHeld = 1;
    // A second press before the release must not take "raycast" for the value to go back to.
    if (!gSelectOptionSaved) {
        gSavedSelectOption = getOptionString(zemOptionSlot::selectOption);
        gSelectOptionSaved = true;
    }
    setOptionString(zemOptionSlot::selectOption, "raycast");
    requestDeferredCommand(kDeferredUpdateCommandPanel);
}

void onPaintRelease() {
    gPluginGlobals.hotkeyHeld = 0;
    // A release whose press never reached here (Tab went down outside a view) has nothing to restore.
    if (gSelectOptionSaved) {
        setOptionString(zemOptionSlot::selectOption, gSavedSelectOption);
        gSavedSelectOption = MString();
        gSelectOptionSaved = false;
    }
    requestDeferredCommand(kDeferredUpdateCommandPanel);
}
