// vL_doSelection and vL_zemCmd.
#include "selectionUndoCommands.h"

#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>

#include "context/clickSelection.h"
#include "context/zemManipContext.h"
#include "manipulators/zemManip.h"
#include "overlay/viewServices.h"

int gZemCmdMode = 0;
MDagPath gZemCmdMesh;
MPointArray gZemCmdPointsBefore;
MPointArray gZemCmdPointsAfter;

void runZemCmd() {
    // The command runs before this call returns and doIt copies the globals, so a producer may
    // refill them for its next edit straight afterwards.
    MGlobal::executeCommand("vL_zemCmd", true, true);
}

// Only captures the two selections; the active selection is changed by undo and redo alone.
MStatus vL_doSelection::doIt(const MArgList& args) {
    selectionBefore = gSelectionBefore;
    selectionAfter = gSelectionAfter;
    return MS::kSuccess;
}

void vL_doSelection::restoreSelection(const MSelectionList& selection) {
    zemManipContext* context = currentManipContext;
    // busy is held only while the active selection is replaced. It is cleared before the
    // manipulator refreshes, so that refresh runs as ordinary work on the new selection.
    if (context) context->busy = true;
    MGlobal::setActiveSelectionList(selection, MGlobal::kReplaceList);
    if (context) {
        context->busy = false;
        if (context->manipContainer && context->manipContainer->activeManip)
            context->manipContainer->activeManip->refreshFromSelection();
    }
    forceRefreshViews();
}

MStatus vL_doSelection::undoIt() {
    zemManipContext* context = currentManipContext;
    // The click record comes off the history before the selection is restored, so the
    // manipulator's refresh already finds the shorter history. With no tool or an empty history
    // nothing is popped, and redo then pushes nothing.
    if (context && context->snapshot && context->snapshot->hasSelHistory()) {
        historyPopped = true;
        savedRecord = context->snapshot->popSelHistory();
    }
    restoreSelection(selectionBefore);
    return MS::kSuccess;
}

MStatus vL_doSelection::redoIt() {
    if (historyPopped) {
        // Cleared even when the push below cannot happen, so one popped record is pushed back at
        // most once.
        historyPopped = false;
        // Without the tool the record has no history to go back to and is dropped.
        zemManipContext* context = currentManipContext;
        if (context && context->snapshot) context->snapshot->pushSelHistory(savedRecord);
    }
    restoreSelection(selectionAfter);
    return MS::kSuccess;
}

MStatus vL_zemCmd::doIt(const MArgList& args) {
    setCommandString("zemCmd");
    mode = gZemCmdMode;
    mesh = gZemCmdMesh;
    pointsBefore = gZemCmdPointsBefore;
    pointsAfter = gZemCmdPointsAfter;
    return MS::kSuccess;
}

void vL_zemCmd::setMeshPoints(MPointArray& points) {
    // Both undo and redo pass through this check, so a command that never received a mesh leaves
    // the scene alone.
    if (mode != 1 || mesh.fullPathName().length() == 0) return;
    MFnMesh(mesh).setPoints(points, MSpace::kObject);
}

MStatus vL_zemCmd::undoIt() {
    setMeshPoints(pointsBefore);
    return MS::kSuccess;
}

MStatus vL_zemCmd::redoIt() {
    setMeshPoints(pointsAfter);
    return MS::kSuccess;
}

// Maya calls the creator for each new command and owns the object it returns, keeping it on the
// undo queue while the step can be undone.
void* vL_doSelectionCreator() {
    return new vL_doSelection;
}

void* vL_zemCmdCreator() {
    return new vL_zemCmd;
}
