// The options' on-change callbacks: a changed option takes effect on the tool's manipulator mode, its
// frame and soft selection, the views, the menu and the MEL side. They run inside the writer's call on
// Maya's UI thread; MEL that must not run there goes on idle or through the deferred queue.
#include "optionCallbacks.h"

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MGlobal.h>
#include <maya/MObject.h>
#include <maya/MSelectionList.h>

#include "commands/enterZemTool.h"
#include "commands/tapOrHoldHandlers.h"
#include "context/transformSnapshot.h"
#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/manipModeMemory.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/customManipFrame.h"
#include "manipulators/zemManip.h"
#include "mesh/meshRecord.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/viewServices.h"

#include <initializer_list>

bool gCustomFrameSeeded = false;

namespace {

void runMel(const char* text) {
    MGlobal::executeCommand(text, false, false);
}

void runMelOnIdle(const char* text) {
    MGlobal::executeCommandOnIdle(text, false);
}

bool isOneOf(const MString& mode, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (mode == name) return true;
    return false;
}

// The modes that a second choice of the same mode leaves for the one before it.
bool returnsOnSecondChoice(const MString& mode) {
    return isOneOf(mode,
                   {"extrude", "bevel", "bridge", "cut", "connect", "weld", "pivot", "paint", "quadraw"});
}

// Modes that work on one operation: going back to one of them would start that operation again, so
// the way back leads to "select" instead.
bool isOperationMode(const MString& mode) {
    return isOneOf(mode, {"extrude", "bevel", "bridge", "cut", "connect", "weld", "quadraw"});
}

zemManip* toolManipNode() {
    return currentManipContext ? currentManipContext->manipContainer : nullptr;
}

// Quad Draw draws on whole objects: components selected before entering it are dropped.
void keepWholeObjectsOnly() {
    MSelectionList active, wholeObjects;
    MGlobal::getActiveSelectionList(active);
    for (unsigned int i = 0; i < active.length(); ++i) {
        MDagPath path;
        MObject component;
        if (!active.getDagPath(i, path, component)) continue;
        if (component.isNull()) wholeObjects.add(path);
    }
    MGlobal::setActiveSelectionList(wholeObjects);
}

// The pivot mode starts where the transform mode the user came from left its frame, and works in the
// custom space that the pivot defines.
void startPivotFromPreviousFrame(zemManip& node) {
    if (gManipModePrevious == "move")
        customManipFrame = node.moveManip.manipFrame;
    else if (gManipModePrevious == "rotate")
        customManipFrame = node.rotateManip.manipFrame;
    else if (gManipModePrevious == "scale")
        customManipFrame = node.scaleManip.manipFrame;
    node.pivotManip.manipFrame = customManipFrame;
    // Stored without the callback: the coordinate-space callback would reseat the frame just placed.
    zemOptionRow& space = gOptionTable[zemOptionSlot::manipCoordSpace];
    if (space.type == kOptionString) space.stringValue = "custom";
}

// What every mode choice ends with while the tool is up: cursor, hover and the mode's own entry.
void followModeInTool(const MString& mode) {
    currentManipContext->updateCursor();
    zemManip* node = toolManipNode();
    const vlRedrawManager& manager = redrawManager();
    if (manager.viewTracked && node && node->activeManip)
        node->activeManip->hover(manager.cursorX, manager.cursorY, false);
    if (mode == "quadraw") keepWholeObjectsOnly();
    if (mode == "weld") getHiliteRedraw()->pressed.valid = false;
    if (mode == "pivot" && node) startPivotFromPreviousFrame(*node);
    forceRefreshViews();
}

}  // namespace

void onUseSoftSelChanged() {
    if (gOptionTable[zemOptionSlot::useSoftSel].intValue != 0) {
        if (!zemToolIsCurrent())
            enterZemTool();
        else if (currentManipContext)
            currentManipContext->reloadSelection();
        runMelOnIdle("menuItem -e -cb 1 ZEMMenu_softSelToolTGL");
    } else {
        // Turning soft selection off never takes the user out of the tool.
        runMelOnIdle("menuItem -e -cb 0 ZEMMenu_softSelToolTGL");
    }
    requestDeferredCommand(kDeferredUpdateCommandPanel);
    runMel("vL_updateHUD");
    M3dView::active3dView().refresh(true, true, true);
}

void onManipTypeChanged() {
    const MString mode = getOptionString(zemOptionSlot::manipType);
    manipTypeChosen();
    if (zemToolIsCurrent() && gManipModeCurrent == mode) {
        // The same mode chosen again: back to the mode before it, or out of the tool.
        if (returnsOnSecondChoice(mode) && gManipModePrevious.length() > 0) {
            MString back = gManipModePrevious;
            gManipModePrevious = "";
            gManipModeCurrent = "";
            if (isOperationMode(back)) back = "select";
            setOptionString(zemOptionSlot::manipType, back);  // runs this callback again
            return;
        }
        // enterZemTool stored the way back to the Maya tool the user came from.
        runMelOnIdle("invokeLastAction");
        gManipModeCurrent = "";
        gManipModePrevious = "";
    } else {
        if (!zemToolIsCurrent()) {
            // The tool comes up in the mode just chosen, not in one derived from the Maya tool.
            gDeriveModeOnToolEntry = false;
            enterZemTool();
            gDeriveModeOnToolEntry = true;
            gManipModePrevious = "";
        } else {
            gManipModePrevious = gManipModeCurrent;
            if (zemManip* node = toolManipNode()) {
                if (gOptionTable[zemOptionSlot::resetManipOnToolSwitch].intValue != 0) resetActiveHandles();
                setOptionInt(zemOptionSlot::activePivotHandle, 7);
                activateManipForMode(*node);
            }
        }
        gManipModeCurrent = mode;
        requestDeferredCommand(kDeferredManipEntered);
    }
    if (currentManipContext) followModeInTool(mode);
}

void onSoftSelFalloffChanged() {
    if (currentManipContext) currentManipContext->refreshContextSoftSelection();
}

void onManipCoordSpaceChanged() {
    runMel("vL_updateHUD");
    if (!currentManipContext) return;
    zemManip* node = toolManipNode();
    vLManipulator* active = node ? node->activeManip : nullptr;
    // The custom space starts out as the frame the user sees the first time the space changes.
    if (!gCustomFrameSeeded && active) {
        gCustomFrameSeeded = true;
        customManipFrame = active->manipFrame;
        node->pivotManip.manipFrame = customManipFrame;
    }
    if (currentManipContext->snapshot && active) currentManipContext->snapshot->computeManipFrame(active);
    forceRefreshViews();
}

void onSoftSelDistanceTypeChanged() {
    if (currentManipContext) {
        currentManipContext->reloadSelection();
        forceRefreshViews();
    }
    runMel("vL_updateHUD");
}

void onActiveHandleChanged() {
    forceRefreshViews();
}

// The bootstrap scripts may define these procedures to rebind their keys; without them nothing happens.
void onUseToolEditKeysChanged() {
    runMelOnIdle("if(`exists vL_toolEditKeysCB`) { vL_toolEditKeysCB; }");
}

void onUseBrushResizeKeysChanged() {
    runMelOnIdle("if(`exists vL_brushResizeKeysCB`) { vL_brushResizeKeysCB; }");
}

void onUseSnapKeysChanged() {
    runMelOnIdle("if(`exists vL_snapOptionCB`) { vL_snapOptionCB; }");
}

void onUseManipSizeKeysChanged() {
    runMelOnIdle("if(`exists vL_manipSizeOptionCB`) { vL_manipSizeOptionCB; }");
}

void onSlideTypeChanged() {
    // A surface chosen for one slide type means nothing to another.
    slideTargetMeshPath = MDagPath();
}
