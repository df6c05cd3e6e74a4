// vL_doSelection and vL_zemCmd.
#include "selectionUndoCommands.h"

MStatus vL_doSelection::doIt(const MArgList& args) {
    return MS::kSuccess;
}

MStatus vL_zemCmd::doIt(const MArgList& args) {
    return MS::kSuccess;
}

void* vL_doSelectionCreator() {
    return new vL_doSelection;
}

void* vL_zemCmdCreator() {
    return new vL_zemCmd;
}
