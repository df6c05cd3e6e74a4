// The mouse hook: cursor tracking, hover highlight, clone drags and right-click cancel.
#include "mouseHook.h"

#include "pluginGlobals.h"

LRESULT CALLBACK zemMouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(gPluginGlobals.mouseHook, code, wParam, lParam);
}
