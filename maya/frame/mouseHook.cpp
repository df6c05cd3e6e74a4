// The mouse hook: cursor tracking, hover highlight, clone drags and right-click cancel.
#include "mouseHook.h"

#include "context/zemManipContext.h"
#include "overlay/redrawManager.h"
#include "overlay/viewServices.h"
#include "pluginGlobals.h"

LRESULT CALLBACK zemMouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
    // Panels come and go without a message the plug-in could hear: every mouse event looks.
    watchModelPanels();
    if (code == HC_ACTION && wParam == WM_MOUSEMOVE && currentManipContext &&
        currentManipContext->manipContainer && !gPluginGlobals.radiusDragKeyHeld) {
        const MOUSEHOOKSTRUCT* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        POINT client = info->pt;
        ScreenToClient(info->hwnd, &client);
        trackViewUnderCursor(info->hwnd, client.x, client.y);
    }
    return CallNextHookEx(gPluginGlobals.mouseHook, code, wParam, lParam);
}
