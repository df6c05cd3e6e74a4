// vL_checkUpdate.
#include "updateCheck.h"

MStatus vL_checkUpdateCmd::doIt(const MArgList& args) {
    return MS::kSuccess;
}

void* vL_checkUpdateCmd::creator() {
    return new vL_checkUpdateCmd;
}
