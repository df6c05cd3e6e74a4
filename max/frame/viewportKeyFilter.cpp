// The arrow-key filter of the viewports below release 7, whose viewports would otherwise also act on
// arrow keys that Maya-style navigation uses for its own purposes.
#include "vorlundMax.h"

#include "frame/maxGlobals.h"
#include "options/options.h"

namespace {

// Puts a filter in front of the window procedure of each viewport found beside the active one, and
// keeps the replaced procedures in a linked list. The filter swallows arrow keys or looks up the
// window's old procedure in that list and calls it. The list also shows which windows are already
// done. maxRelease must be set before subclassViewportWindows runs.
struct SubclassedViewport {
    HWND window;
    WNDPROC previous;
    SubclassedViewport* next;
};

SubclassedViewport* subclassedViewports = nullptr;  // newest first

void subclassViewportWindow(HWND window) {
    auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(viewportKeyFilterProc)));
    subclassedViewports = new SubclassedViewport{window, previous, subclassedViewports};
}

BOOL CALLBACK subclassViewportEnumProc(HWND window, LPARAM) {
    if (ViewExp* view = coreInterface->GetViewport(window)) {
        HWND viewWindow = view->GetHWnd();
        // Subclassing a window twice would record the filter as its own previous procedure, and
        // the filter would then call itself without end.
        if (!findOriginalViewportProc(viewWindow)) subclassViewportWindow(viewWindow);
        // Balances the GetViewport above; windows that are not viewports gave null and need no
        // release.
        coreInterface->ReleaseViewport(view);
    }
    return TRUE;
}

}  // namespace

void subclassViewportWindows() {
    if (maxRelease >= 7000) return;
    ViewExp* active = coreInterface->GetActiveViewport();
    if (!active) return;
    HWND parent = GetParent(active->GetHWnd());
    EnumChildWindows(parent, subclassViewportEnumProc, 0);
    coreInterface->ReleaseViewport(active);
}

WNDPROC findOriginalViewportProc(HWND window) {
    for (SubclassedViewport* node = subclassedViewports; node; node = node->next)
        if (node->window == window) return node->previous;
    return nullptr;
}

LRESULT CALLBACK viewportKeyFilterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The codes from VK_LEFT to VK_DOWN are contiguous, 0x25 to 0x28, and cover left, up, right
    // and down. The release is swallowed like the press.
    if (useMayaStyle && (message == WM_KEYDOWN || message == WM_KEYUP) && wParam >= VK_LEFT &&
        wParam <= VK_DOWN)
        return 0;
    return CallWindowProcA(findOriginalViewportProc(window), window, message, wParam, lParam);
}
