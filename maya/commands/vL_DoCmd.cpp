// vL_DoCmd: runs the action of a command-table row by its name.
#include "vL_DoCmd.h"

MStatus vL_DoCmd::doIt(const MArgList& args) {
    return MS::kSuccess;
}

void* vL_DoCmd::creator() {
    return new vL_DoCmd;
}
