#include "enterZemTool.h"

#include <maya/MGlobal.h>

#include "context/zemManipContext.h"
#include "frame/pluginGlobals.h"

bool zemToolIsCurrent() {
    // The tool's context is up exactly while Maya has the tool current: Maya sets it up and cleans it up
    // inside its tool change. The name vL_contextChanged keeps follows only on idle, so after
    // "setToolTo selectSuperContext" in the same MEL line it still names the tool that was just left.
    return currentManipContext != nullptr;
}

bool enterZemTool() {
    // A mode key's press enters the tool and then chooses the mode, whose callback comes here again
    // before any idle: a second entry would store the tool itself as the way back.
    if (zemToolIsCurrent()) return false;
    // The tool was left earlier in the same MEL line: the stored names (they follow on idle) still say
    // it is current, and the entry derives its mode from them. They catch up first, as
    // vL_contextChanged would on idle.
    if (gCurrentContextName == "zemCtx1") {
        gPreviousContextName = gCurrentContextName;
        MGlobal::executeCommand("currentCtx", gCurrentContextName, false, false);
    }
    // One command, so that the way back and the switch make one undo step.
    MGlobal::executeCommand("storeLastAction( \"restoreLastContext \" + `currentCtx` ); setToolTo zemCtx1",
                            false, true);
    return true;
}
