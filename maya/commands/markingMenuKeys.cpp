// The Maya-style select, move, rotate and scale keys: the tool's marking menu over a highlighted mesh,
// Maya's own otherwise. A release always runs Maya's PopDown, which also removes the tool's menu.
#include <maya/MGlobal.h>

#include "context/zemManipContext.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "heldKeys.h"
#include "rowHandlers.h"
#include "tapOrHoldHandlers.h"
#include "toolKeyHandlers.h"

namespace {

bool toolTakesTransformKey() {
    if (gOptionTable[zemOptionSlot::useSelTransformKeys].intValue == 0) return false;
    MString panel;
    MGlobal::executeCommand("getPanel -wf", panel, false, false);
    if (panel == "polyTexturePlacementPanel1") return false;  // the UV editor keeps Maya's menus
    if (!currentManipContext && gOptionTable[zemOptionSlot::useZemOnSelModeChange].intValue == 0) return false;
    return hiliteHoldsMesh();
}

void markingMenuPress(HeldKey key, HeldKeyRelease release, const char* mode, const char* mayaMenu) {
    holdKey(key, release);
    showTransformMarkingMenu(mode, mayaMenu);
}

void markingMenuRelease(HeldKey key, const char* popDown) {
    letGoKey(key);
    MGlobal::executeCommand(popDown, true, true);
}

}  // namespace

void showTransformMarkingMenu(const MString& mode, const MString& mayaMarkingMenu) {
    if (!toolTakesTransformKey()) {
        MGlobal::executeCommand(mayaMarkingMenu, true, true);
        return;
    }
    setManipType(mode);  // without a context the manipType callback enters the tool
    MGlobal::executeCommand("vL_buildTransformMM(\"" + mode + "\")", true, true);
}

void onSelectPress() { markingMenuPress(kHeldSelectMenuKey, onSelectRelease, "select", "SelectMaskToolMarkingMenu"); }
void onSelectRelease() { markingMenuRelease(kHeldSelectMenuKey, "SelectMaskToolMarkingMenuPopDown"); }
void onMovePress() { markingMenuPress(kHeldMoveMenuKey, onMoveRelease, "move", "TranslateToolWithSnapMarkingMenu"); }
void onMoveRelease() { markingMenuRelease(kHeldMoveMenuKey, "TranslateToolWithSnapMarkingMenuPopDown"); }
void onRotatePress() { markingMenuPress(kHeldRotateMenuKey, onRotateRelease, "rotate", "RotateToolWithSnapMarkingMenu"); }
void onRotateRelease() { markingMenuRelease(kHeldRotateMenuKey, "RotateToolWithSnapMarkingMenuPopDown"); }
void onScalePress() { markingMenuPress(kHeldScaleMenuKey, onScaleRelease, "scale", "ScaleToolWithSnapMarkingMenu"); }
void onScaleRelease() { markingMenuRelease(kHeldScaleMenuKey, "ScaleToolWithSnapMarkingMenuPopDown"); }
