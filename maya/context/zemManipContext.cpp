// zemManipContext's construction and life cycle (entering and leaving the tool), and its context command.
#include "zemManipContext.h"

#include <maya/MCursor.h>
#include <maya/MGlobal.h>
#include <maya/MModelMessage.h>
#include <maya/MPxManipContainer.h>

#include "context/transformSnapshot.h"
#include "frame/deferredCommands.h"
#include "frame/manipModeMemory.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "mesh/trackedView.h"
#include "overlay/redrawManager.h"
#include "topology_tools/zemPolyOpParams.h"
#include "zemCtxCmd.h"

zemManipContext* currentManipContext = nullptr;
bool doubleClickPending = false;
MMatrix savedManipMatrix;
bool gDeriveModeOnToolEntry = true;

namespace {

// The Maya tools whose entry decides the manipulator mode.
struct ToolModeRow {
    const char* tool;
    const char* mode;
};
const ToolModeRow kToolModes[] = {
    {"selectSuperContext", "select"},
    {"moveSuperContext", "move"},
    {"RotateSuperContext", "rotate"},
    {"scaleSuperContext", "scale"},
};

// The mode the tool starts in after the Maya tool it was entered from; empty keeps manipType.
MString derivedManipType() {
    for (const ToolModeRow& row : kToolModes)
        if (gPreviousContextName == row.tool || gCurrentContextName == row.tool) return row.mode;
    const MString current = getOptionString(zemOptionSlot::manipType);
    for (const char* kept : {"move", "rotate", "scale", "select", "paint"})
        if (current == kept) return MString();
    return "select";
}

void deriveManipType() {
    const MString mode = derivedManipType();
    if (mode.length() == 0) return;
    // Directly: the mode callback would enter the tool that is being entered.
    gOptionTable[zemOptionSlot::manipType].stringValue = mode;
}

}  // namespace

zemManipContext::zemManipContext() {
    cursorId = gOptionTable[zemOptionSlot::invertedCursors].intValue ? 192 : 236;
    doubleClickPending = false;
    setTitleString("ZEM");
}

zemManipContext::~zemManipContext() {
    if (currentManipContext == this) currentManipContext = nullptr;
    stopWatchingDragForUndo();
    stopWatchingCommands();
    delete snapshot;
}

void zemManipContext::toolOnSetup(MEvent& event) {
    MPxSelectionContext::toolOnSetup(event);
    setHelpString("Congratulations");
    setCursor(MCursor(LoadCursorA(nullptr, IDC_ARROW)));

    currentManipContext = this;
    delete snapshot;
    snapshot = new zemTransformSnapshot;

    MObject manipObject;
    manipContainer = static_cast<zemManip*>(MPxManipContainer::newManipulator("zemManip", manipObject));
    if (manipContainer) addManipulator(manipObject);

    if (gDeriveModeOnToolEntry) deriveManipType();
    // Every entry starts the mode memory from the mode the tool comes up in, derived or kept: a memory
    // left from an earlier visit (or none, after loading) would make Enter in the next mode leave the
    // tool or go back to a mode the user was not in.
    resetManipModeMemory();

    if (manipContainer) {
        activateManipForMode(*manipContainer);
        if (manipContainer->activeManip) manipContainer->activeManip->setFrame(savedManipMatrix, false);
    }

    manipHidden = true;
    requestDeferredCommand(kDeferredUpdateManips);
    setImage("zem/ZEMCtx.xpm", kImage1);

    MStatus status;
    modelCallbackId =
        MModelMessage::addCallback(MModelMessage::kActiveListModified, activeListChanged, this, &status);
    if (!status) MGlobal::displayError("Model addCallback failed");
    watchCommandsForMeshEdits();

    requestDeferredCommand(kDeferredUpdateCommandPanel);
    requestDeferredCommand(kDeferredRefreshHUD);
    // The views' overlay callbacks are in place before the entry's refresh draws them, so the first
    // hover already knows the view it draws its highlight into.
    watchModelPanels();
}

void zemManipContext::toolOffCleanup() {
    // A gesture still running ends as its release would, whoever holds it.
    endDrag();
    stopWatchingDragForUndo();
    if (manipContainer && manipContainer->activeManip) {
        savedManipMatrix = manipContainer->activeManip->manipFrame;
        manipContainer->activeManip->exitMode();
        manipContainer->activeManip = nullptr;
    }

    if (!MMessage::removeCallback(modelCallbackId)) MGlobal::displayError("Model remove callback failed");
    modelCallbackId = 0;
    stopWatchingCommands();

    delete snapshot;
    snapshot = nullptr;
    MPxSelectionContext::toolOffCleanup();  // deletes the manipulator node
    manipContainer = nullptr;

    requestDeferredCommand(kDeferredUpdateCommandPanel);
    currentManipContext = nullptr;
    gPluginGlobals.radiusDragKeyHeld = 0;
    redrawManager().viewTracked = 0;
    requestDeferredCommand(kDeferredRefreshHUD);
}

zemCtxCmd* zemManipContext::newToolCommandOfKind(int editKind) {
    auto* cmd = static_cast<zemCtxCmd*>(newToolCommand());
    if (cmd) cmd->editKind = editKind;
    return cmd;
}

MPxContext* zemContextCmd::makeObj() {
    return new zemManipContext;
}

void* zemContextCmd::creator() {
    return new zemContextCmd;
}

bool clickDragTweaking() {
    return currentManipContext && currentManipContext->gesture.clickDragTweak;
}
