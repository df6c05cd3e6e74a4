#include "enterZemTool.h"

#include <maya/MGlobal.h>

#include "frame/pluginGlobals.h"

bool enterZemTool() {
    if (gCurrentContextName == "zemCtx1") return false;
    // One command, so that the way back and the switch make one undo step.
    MGlobal::executeCommand("storeLastAction (\"restoreLastContext \" + `currentCtx`); setToolTo zemCtx1;",
                            false, true);
    return true;
}
