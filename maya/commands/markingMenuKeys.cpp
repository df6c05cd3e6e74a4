// The Maya-style select, move, rotate and scale keys: the tool's marking menu over a highlighted mesh,
// Maya's own otherwise. A release always runs Maya's PopDown, which also removes the tool's menu.
#include <maya/MGlobal.h>

#include "context/zemManipContext.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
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

void markingMenuPress(const char* mode, const char* mayaMenu) {
    gPluginGlobals.hotkeyHeld = 1;
    showTransformMarkingMenu(mode, mayaMenu);
}

void markingMenuRelease(const char* popDown) {
    gPluginGlobals.hotkeyHeld = 0;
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

void onSelectPress() { markingMenuPress("select", "SelectMaskToolMarkingMenu"); }
void onSelectRelease() { markingMenuRelease("SelectMaskToolMarkingMenuPopDown"); }
void onMovePress() { markingMenuPress("move", "TranslateToolWithSnapMarkingMenu"); }
void onMoveRelease() { markingMenuRelease("TranslateToolWithSnapMarkingMenuPopDown"); }
void onRotatePress() { markingMenuPress("rotate", "RotateToolWithSnapMarkingMenu"); }
void onRotateRelease() { markingMenuRelease("RotateToolWithSnapMarkingMenuPopDown"); }
void onScalePress() { markingMenuPress("scale", "ScaleToolWithSnapMarkingMenu"); }
void onScaleRelease() { markingMenuRelease("ScaleToolWithSnapMarkingMenuPopDown"); }
