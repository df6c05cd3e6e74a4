// Window kinds, viewport tests, the control search, the main-window subclass and the cursor choice.
#include "windowHelpers.h"

#include "frame/maxGlobals.h"
#include "navigation/navigationState.h"
#include "options/options.h"
#include "resources/resource.h"

#include <cstring>

// Tells 3ds Max's windows apart for the navigation code and points hotkeys at the viewport under
// the cursor. Viewports are recognised by asking the core interface, and each one obtained is
// released before the function goes on to its answer. The control search passes its target through
// two globals, so one search must end before another begins. subclassMaxMainWindow has to run
// first for mainWindowSubclassProc to work, since it stores the view panel and the procedure that
// messages are passed on to.
int searchControlId = 0;
char searchControlText[128] = "";
HWND viewPanel = nullptr;
WNDPROC previousMainWndProc = nullptr;
HWND lastFocusedViewport = nullptr;

namespace {

// The comparison is exact and case-sensitive. The buffer starts empty, so a window whose class
// cannot be read matches none of the names.
bool classIs(HWND window, const char* name) {
    char className[128] = "";
    GetClassNameA(window, className, sizeof className);
    return strcmp(className, name) == 0;
}

bool keyDown(int key) {
    return GetAsyncKeyState(key) < 0;
}

}  // namespace

int classifyWindow(HWND window) {
    if (!window) {
        POINT cursor;
        GetCursorPos(&cursor);
        window = WindowFromPoint(cursor);
    }
    if (classIs(window, "TrackBar")) return kindTrackBar;
    if (ViewExp* view = coreInterface->GetViewport(window)) {
        HWND parent = GetParent(window);
        bool camera = view->GetViewCamera() != nullptr;
        coreInterface->ReleaseViewport(view);
        if (parent && classIs(parent, "ViewPanel")) return camera ? kindCameraViewport : kindViewport;
    }
    if (classIs(window, "UnwrapView")) return kindUvEditor;
    if (classIs(window, "SVGraphWindow")) return kindSchematic;
    if (classIs(window, "TVTrackWindow")) return kindTrackView;
    return kindOther;
}

bool isPerspectiveViewport(HWND window) {
    ViewExp* view = coreInterface->GetViewport(window);
    // A window without a viewport counts as perspective here, while isUserViewport answers false
    // for it.
    if (!view) return true;
    bool perspective = view->getGW()->isPerspectiveView() != 0;
    coreInterface->ReleaseViewport(view);
    return perspective;
}

bool isUserViewport(HWND window) {
    ViewExp* view = coreInterface->GetViewport(window);
    if (!view) return false;
    bool user = view->GetViewType() == VIEW_ISO_USER;
    coreInterface->ReleaseViewport(view);
    return user;
}

// GetDlgItem sees only direct children, so each window visited is asked for the id among its own.
// An item with the id but another text does not end the search.
BOOL CALLBACK findControlByIdAndText(HWND child, LPARAM result) {
    HWND* found = reinterpret_cast<HWND*>(result);
    if (HWND item = GetDlgItem(child, searchControlId)) {
        char text[128] = "";
        if (searchControlText[0]) GetWindowTextA(item, text, sizeof text);
        if (!searchControlText[0] || strcmp(text, searchControlText) == 0) {
            *found = item;
            return FALSE;
        }
        return TRUE;
    }
    EnumChildWindows(child, findControlByIdAndText, result);
    // A hit in the nested enumeration must stop this one too, or later siblings would still be
    // searched and could overwrite the result.
    return *found ? FALSE : TRUE;
}

HWND findControl(HWND parent, int id, const char* text) {
    searchControlId = id;
    strncpy(searchControlText, text ? text : "", sizeof searchControlText - 1);
    searchControlText[sizeof searchControlText - 1] = '\0';
    HWND result = nullptr;
    if (parent) EnumChildWindows(parent, findControlByIdAndText, reinterpret_cast<LPARAM>(&result));
    searchControlText[0] = '\0';
    return result;
}

void subclassMaxMainWindow() {
    if (ViewExp* view = coreInterface->GetActiveViewport()) {
        viewPanel = GetParent(view->GetHWnd());
        coreInterface->ReleaseViewport(view);
    }
    // Call this once: a second call would store mainWindowSubclassProc as its own predecessor, and
    // CallWindowProcA would then recurse without end.
    previousMainWndProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        coreInterface->GetMAXHWnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mainWindowSubclassProc)));
}

// A hotkey acts on the viewport under the cursor: accelerator commands activate it first.
LRESULT CALLBACK mainWindowSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A high word of 1 marks a WM_COMMAND that came from an accelerator; menu picks carry 0.
    if (focusViewports && message == WM_COMMAND && HIWORD(wParam) == 1 && LOWORD(wParam) != 7) {
        POINT cursor;
        GetCursorPos(&cursor);
        HWND under = WindowFromPoint(cursor);
        if (under == lastFocusedViewport) {
            lastFocusedViewport = nullptr;
        } else if (under && GetParent(under) == viewPanel) {
            coreInterface->SetActiveViewport(under);
            lastFocusedViewport = under;
        }
    }
    return CallWindowProcA(previousMainWndProc, window, message, wParam, lParam);
}

HCURSOR loadPluginCursor(int id) {
    return LoadCursorA(hInstance, MAKEINTRESOURCEA(id));
}

HCURSOR chooseNavigationCursor() {
    bool shift = keyDown(VK_SHIFT), ctrl = keyDown(VK_CONTROL), alt = keyDown(VK_MENU);
    // Shift+Ctrl would also pass the Shift test below, so the pair is tried first. Holding Alt
    // turns off the key tests but not the click flags: Alt+Shift while orbiting, with no click
    // flag set, gives the orbit cursor.
    if (ctrlShiftClickActive || (shift && ctrl && !alt)) return loadPluginCursor(IDC_CURSOR_SELECT_PLUS);
    if (shiftClickActive || (shift && !alt)) return loadPluginCursor(IDC_CURSOR_SELECT_TOGGLE);
    if (ctrlClickActive || (ctrl && !alt)) return loadPluginCursor(IDC_CURSOR_SELECT_MINUS);
    if (orbiting) return loadPluginCursor(IDC_CURSOR_ORBIT);
    if (zooming) return loadPluginCursor(IDC_CURSOR_ZOOM);
    if (panning) return loadPluginCursor(IDC_CURSOR_PAN);
    if (navBlocked) return loadPluginCursor(IDC_CURSOR_NO_ENTRY);
    return nullptr;
}
