// The keyboard hook (tool keys, Caps Lock) and the foreground-idle hook (deferred MEL, symmetry).
#include "keyboardIdleHooks.h"

#include "pluginGlobals.h"

LRESULT CALLBACK zemKeyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(gPluginGlobals.keyboardHook, code, wParam, lParam);
}

LRESULT CALLBACK zemIdleHookProc(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(gPluginGlobals.idleHook, code, wParam, lParam);
}
