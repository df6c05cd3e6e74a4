// vL_contextChanged and vL_testCmd.
#include "smallCommands.h"

#include "pluginGlobals.h"

#include <maya/MGlobal.h>

MStatus vL_contextChanged::doIt(const MArgList& args) {
    // This copy must come before the currentCtx query below, which overwrites gCurrentContextName
    // with the new tool's name. Until then the variable still names the tool being left, which the
    // next test relies on.
    gPreviousContextName = gCurrentContextName;
    if (gCurrentContextName == "zemCtx1")  // the ZEM tool is being left
        MGlobal::executeCommand("if(`exists vL_updateCommandPanel`) vL_updateCommandPanel", false, false);
    MGlobal::executeCommand("currentCtx", gCurrentContextName, false, false);
    return MS::kSuccess;
}

void* vL_contextChanged::creator() {
    return new vL_contextChanged;
}

MStatus vL_testCmd::doIt(const MArgList& args) {
    return MS::kSuccess;
}

void* vL_testCmd::creator() {
    return new vL_testCmd;
}
