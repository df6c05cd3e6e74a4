// vL_DoCmd: runs the action of a command-table row by its name.
#include "vL_DoCmd.h"

#include "zemCommandTable.h"

#include "context/zemManipContext.h"

#include <windows.h>

#include <maya/MArgList.h>
#include <maya/MGlobal.h>

namespace {

// The row's MEL runs with command echo off, so a hotkey does not fill the script editor; the
// echo state is put back afterwards whether or not the MEL succeeded. When even the query fails
// (MEL nested too deeply, a row that runs itself), its error is the row's and nothing else runs.
MStatus runRowMel(const MString& melCommand) {
    int echoOn = 0;
    MStatus queried = MGlobal::executeCommand("commandEcho -q -st", echoOn, false, false);
    if (!queried) return queried;
    if (echoOn != 0) MGlobal::executeCommand("commandEcho -st off", false, false);
    MStatus status = MGlobal::executeCommand(melCommand, false, true);
    if (echoOn != 0) MGlobal::executeCommand("commandEcho -st on", false, false);
    return status;
}

}  // namespace

MStatus vL_DoCmd::doIt(const MArgList& args) {
    MStatus status;
    MString name = args.asString(0, &status);
    if (!status) {
        MGlobal::displayError("You must specify an argument!");
        return MS::kFailure;
    }
    const zemCommandRow* row = findCommandRow(name);
    if (!row) {
        MGlobal::displayError("Invalid argument!");
        return MS::kFailure;
    }
    // A row of the menu is an action of its own, chosen from the menu or by a key bound to it: a gesture
    // running then ends first, as its release would, so that the gesture's step is its own and not a
    // part of the row's (the row's MEL runs as one step).
    if (row->inMenu && currentManipContext) currentManipContext->endDragForOutsideChange();
    if (row->handler) {
        OutputDebugStringA("attempting to execute function call");
        row->handler();
        return MS::kSuccess;
    }
    // A failing row MEL has been reported by the interpreter; the caller learns of it too.
    return runRowMel(row->melCommand) ? MS::kSuccess : MS::kFailure;
}

void* vL_DoCmd::creator() {
    return new vL_DoCmd;
}
