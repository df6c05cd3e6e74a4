// The keyboard hook (tool keys, Caps Lock) and the foreground-idle hook (deferred MEL, symmetry).
#include "keyboardIdleHooks.h"

#include "deferredCommands.h"
#include "pluginGlobals.h"

#include "mesh/symmetryRevalidate.h"
#include "mesh/topoSymmetry.h"

LRESULT CALLBACK zemKeyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(gPluginGlobals.keyboardHook, code, wParam, lParam);
}

// Runs on every idle point whatever the code. The highlight redraw comes with the overlays.
LRESULT CALLBACK zemIdleHookProc(int code, WPARAM wParam, LPARAM lParam) {
    // A topology change only marks the symmetry map; checking it waits for a quiet moment.
    if (topoSymmetry.topologyChanged) {
        topoSymmetry.topologyChanged = false;
        revalidateSymmetry();
    }
    // Hands the pending MEL to Maya's idle queue: none of it runs inside the hook.
    flushDeferredCommands();
    return CallNextHookEx(gPluginGlobals.idleHook, code, wParam, lParam);
}
