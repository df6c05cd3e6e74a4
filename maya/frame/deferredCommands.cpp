// The deferred MEL queue's table, its requests and its flush.
#include "deferredCommands.h"

#include <maya/MGlobal.h>

zemDeferredCommands* buildDeferredCommands() {
    static zemDeferredCommands* const table = [] {
        static const char* const kMel[kDeferredCommandCount] = {
            "vL_updateCommandPanel",
            "vL_contextChanged",
            "refresh -f",
            "vL_refreshHUD",
            "vL_updateCounters",
            "selectPref -clickDrag 1",
            "selectPref -clickDrag 0",
            "vL_selTypeChanged",
            // Leaving for Maya's select tool and setting manipType again re-enters the tool in the same
            // manipulator mode.
            "if(`currentCtx` == \"zemCtx1\") { string $manipType = `zemOpt -q manipType`;\tsetToolTo "
            "selectSuperContext; vL_contextChanged; zemOpt -e manipType $manipType; }",
            "zemCtx -upm; refresh -f",
            "vL_manipEntered",
            "zemCtx -rsy",
        };
        auto* built = new zemDeferredCommands;
        for (int i = 0; i < kDeferredCommandCount; ++i) built->rows[i].melCommand = kMel[i];
        return built;
    }();
    return table;
}

zemDeferredCommands* gDeferredCommands = buildDeferredCommands();

void requestDeferredCommand(int index) {
    // Requests come from hooks and callbacks; an index outside the table must not write past it.
    if (index < 0 || index >= kDeferredCommandCount) return;
    buildDeferredCommands()->rows[index].pending = true;
}

bool takeDeferredCommand(int index) {
    if (index < 0 || index >= kDeferredCommandCount) return false;
    zemDeferredCommand& row = buildDeferredCommands()->rows[index];
    const bool pending = row.pending;
    row.pending = false;
    return pending;
}

void flushDeferredCommands() {
    for (zemDeferredCommand& row : buildDeferredCommands()->rows) {
        if (!row.pending) continue;
        row.pending = false;
        MGlobal::executeCommandOnIdle(row.melCommand, false);
    }
}
