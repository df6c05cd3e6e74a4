#include "enterZemTool.h"

#include <maya/MGlobal.h>

#include "context/zemManipContext.h"
#include "frame/pluginGlobals.h"

bool zemToolIsCurrent() {
    return gCurrentContextName == "zemCtx1" || currentManipContext != nullptr;
}

bool enterZemTool() {
    // A mode key's press enters the tool and then chooses the mode, whose callback comes here again
    // before any idle: a second entry would store the tool itself as the way back.
    if (zemToolIsCurrent()) return false;
    // One command, so that the way back and the switch make one undo step.
    MGlobal::executeCommand("storeLastAction( \"restoreLastContext \" + `currentCtx` ); setToolTo zemCtx1",
                            false, true);
    return true;
}
