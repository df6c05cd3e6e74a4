// The frame's Maya message callbacks. Almost all of them only request deferred MEL: they run inside
// Maya's own processing, where MEL must wait for the next idle moment.
#include "eventCallbacks.h"

#include "deferredCommands.h"
#include "pluginGlobals.h"
#include "tumblePivot.h"
#include "zemOptionRows.h"
#include "zemOptionTable.h"

#include "context/zemManipContext.h"
#include "mesh/symmetryRevalidate.h"
#include "mesh/topoSymmetry.h"
#include "overlay/selectionMemory.h"

#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>

bool skipSelTypeCallback = false;

namespace {

// The tool by the name vL_contextChanged stored, or by its context being up. What these callbacks run
// on it is harmless when the tool was just left (the re-entry checks Maya's tool itself).
bool toolMayBeCurrent() {
    return gCurrentContextName == "zemCtx1" || currentManipContext != nullptr;
}

}  // namespace

int undoEventTag = 0;

void onUndoRedo(void* clientData) {
    if (!currentManipContext) return;
    // The undo has run: the tool's next step (a Delete, a click, a typed edit before any idle moment)
    // finds the symmetry map of the mesh it gave back. The map is not built again when the faces are
    // as they were: a build takes the seam's plane from the points as they are, and the points given
    // back were mirrored across the plane kept since the last build.
    settleSymmetryAfterUndoRedo(clientData == &undoEventTag);
    requestDeferredCommand(kDeferredUpdateManips);
    requestDeferredCommand(kDeferredUpdateCommandPanel);
    // The mesh given back may be one whose symmetry a topology change had switched off: symmetry comes
    // back now, so that an edit run before the next idle moment (a shelf button's "undo; zemCtx ...")
    // is mirrored. Under a running gesture it waits for the gesture's end.
    if (hasSuspendedSymmetry()) {
        if (currentManipContext->dragRunning()) {
            oweSymmetryResume();
            requestDeferredCommand(kDeferredRebuildSymmetry);
        } else if (resumeSymmetry())
            currentManipContext->reloadSelection();
    }
}

void onToolChanged(void* clientData) {
    requestDeferredCommand(kDeferredContextChanged);
}

void onSceneUpdate(void* clientData) {
    requestDeferredCommand(kDeferredSelTypeChanged);
}

void onQuitApplication(void* clientData) {
    MGlobal::executeCommand("if(`exists vLSaveShelves`) vLSaveShelves", false, false);
    // Maya saves its preferences with the tool that is current: leave them with the select tool.
    if (toolMayBeCurrent())
        MGlobal::executeCommand("setToolTo selectSuperContext;SavePreferences;", true, true);
}

void onActiveListModified(void* clientData) {
    static MSelectionList previous;
    MSelectionList current;
    MGlobal::getActiveSelectionList(current);
    rememberSelection(current, previous);
    // While the tool is active its context follows the selection itself.
    if (!currentManipContext) requestDeferredCommand(kDeferredUpdateCommandPanel);
    if (gOptionTable[zemOptionSlot::tumblePivotOnSelChange].intValue != 0) setTumblePivotToSelection(current);
    previous = current;
}

void onSelectTypeChanged(void* clientData) {
    if (!skipSelTypeCallback) requestDeferredCommand(kDeferredSelTypeChanged);
}

void onSelectModeChanged(void* clientData) {
    if (!skipSelTypeCallback) requestDeferredCommand(kDeferredSelTypeChanged);
}

// A camera change by viewSet leaves the tool's manipulators stale: take the tool out and back in.
void onCommandOutput(const MString& message, MCommandMessage::MessageType type, void* clientData) {
    if (gOptionTable[zemOptionSlot::resetZemOnViewSet].intValue == 0 || !toolMayBeCurrent()) return;
    static const MString kViewSet("viewSet");
    if (message.length() >= kViewSet.length() && message.substring(0, kViewSet.length() - 1) == kViewSet)
        requestDeferredCommand(kDeferredReenterTool);
}

int isUndoEnabled() {
    int state = 0;
    MGlobal::executeCommand("undoInfo -q -state", state, false, true);
    return state;
}
