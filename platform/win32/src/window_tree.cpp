// The window tree as plug-ins walk and change it: window data and subclassing, enumeration and search,
// hit-testing points, geometry, enabling, destruction, focus and the foreground window.
#include "windows_table.h"

#include "coordinates.h"

#include "strings.h"

#include <win32sim/driver.h>

#include <algorithm>
#include <atomic>

namespace {

using namespace win32sim::detail;

// Kept outside the window records and their lock. It can outlive its window, so
// GetForegroundWindow checks the handle before handing it out.
std::atomic<HWND> foreground{nullptr};

// Sets the last error for the API functions, whereas findWindow fails silently. The returned
// pointer keeps the record usable even if another thread removes the window meanwhile.
std::shared_ptr<Window> windowOrFail(HWND handle) {
    std::shared_ptr<Window> w = findWindow(handle);
    if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

// Right and bottom edges are outside, so windows that touch never both claim a point: a rectangle
// from 0 to 10 contains 9 but not 10.
bool contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool isTransparent(HWND window) {
    std::shared_ptr<Window> w = findWindow(window);
    std::lock_guard<std::mutex> lock(windowsMutex());
    return w && w->transparent;
}

// The deepest descendant under the point; later siblings lie above earlier ones.
HWND deepestAt(HWND window, POINT p) {
    std::vector<HWND> children = windowChildren(window);
    // Walks from the newest child to the oldest and follows the first hit, so siblings beneath it
    // are not tried.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        RECT r;
        // A transparent child is passed over together with its descendants; the point then falls
        // to a sibling beneath it or to `window` itself.
        if (screenRect(*it, r) && contains(r, p) && !isTransparent(*it)) return deepestAt(*it, p);
    }
    return window;
}

// EnumChildWindows visits every descendant, each parent before its own children; false stops it.
bool enumerate(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    // The list is a copy, so the callback may create or destroy windows during the walk. Handles
    // destroyed by an earlier callback are skipped by the check below.
    for (HWND child : windowChildren(parent)) {
        if (!IsWindow(child)) continue;
        if (!proc(child, lParam)) return false;
        // If the callback destroyed this child, its list of children is empty and the walk simply
        // goes on.
        if (!enumerate(child, proc, lParam)) return false;
    }
    return true;
}

// Only sends the messages and leaves the records in place, so handlers can still query the
// windows. A handler may itself destroy windows, hence the check before each child.
void sendDestroy(HWND window) {
    SendMessageA(window, WM_DESTROY, 0, 0);
    for (HWND child : windowChildren(window))
        if (IsWindow(child)) sendDestroy(child);
}

}  // namespace

extern "C" {

LONG_PTR WINAPI GetWindowLongPtrA(HWND hWnd, int nIndex) {
    std::shared_ptr<Window> w = windowOrFail(hWnd);
    if (!w) return 0;
    std::lock_guard<std::mutex> lock(windowsMutex());
    switch (nIndex) {
        case GWLP_WNDPROC:
            // A window without its own procedure reports the default one, so the caller always
            // gets a pointer it can pass to CallWindowProcA.
            return reinterpret_cast<LONG_PTR>(w->proc ? w->proc : DefWindowProcA);
        case GWLP_ID:
            return w->controlId;
        case GWL_STYLE:
            // The disabled bit is worked out from `enabled`, because EnableWindow changes that
            // field and leaves `style` alone.
            return static_cast<LONG_PTR>(w->style | (w->enabled ? 0 : WS_DISABLED));
        case GWLP_USERDATA:
            return w->userData;
        case DWLP_MSGRESULT:
            return w->messageResult;
        default:
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
    }
}

// Answers the previous value: subclassing keeps it to pass messages on with CallWindowProcA.
LONG_PTR WINAPI SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    std::shared_ptr<Window> w = windowOrFail(hWnd);
    if (!w) return 0;
    std::lock_guard<std::mutex> lock(windowsMutex());
    LONG_PTR previous = 0;
    switch (nIndex) {
        case GWLP_WNDPROC:
            previous = reinterpret_cast<LONG_PTR>(w->proc ? w->proc : DefWindowProcA);
            // Takes effect with the next message, since SendMessageA reads the procedure afresh
            // for each one. A null value brings back the default handling.
            w->proc = reinterpret_cast<WNDPROC>(dwNewLong);
            break;
        case GWLP_ID:
            previous = w->controlId;
            w->controlId = static_cast<int>(dwNewLong);
            break;
        case GWLP_USERDATA:
            previous = w->userData;
            w->userData = dwNewLong;
            break;
        case DWLP_MSGRESULT:
            previous = w->messageResult;
            w->messageResult = dwNewLong;
            break;
        default:
            // GWL_STYLE ends up here too: it can be read but not set.
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
    }
    return previous;
}

LRESULT WINAPI CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (!lpPrevWndFunc) return 0;
    return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}

BOOL WINAPI EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
    if (!lpEnumFunc || !windowOrFail(hWndParent)) return FALSE;
    // The walk's result is dropped on purpose of the return value: a callback that stops early
    // still yields TRUE, and FALSE means a bad argument.
    enumerate(hWndParent, lpEnumFunc, lParam);
    return TRUE;
}

// Direct children of the parent (top-level windows for a null parent), after `hWndChildAfter`; a null
// class or title matches any.
HWND WINAPI FindWindowExA(HWND hWndParent, HWND hWndChildAfter, LPCSTR lpszClass, LPCSTR lpszWindow) {
    if (hWndParent && !windowOrFail(hWndParent)) return nullptr;
    std::vector<HWND> list = hWndParent ? windowChildren(hWndParent) : topLevelWindows();
    bool started = hWndChildAfter == nullptr;
    for (HWND h : list) {
        if (!started) {
            // The `after` window itself is not a candidate. With A, B, C in the list and A given,
            // testing starts at B; if the given window is not in the list, testing never starts
            // and the search fails.
            started = h == hWndChildAfter;
            continue;
        }
        // Class names are compared without regard to ASCII letter case, window titles exactly.
        if (lpszClass && toLower(windowClass(h)) != toLower(lpszClass)) continue;
        if (lpszWindow && windowText(h) != lpszWindow) continue;
        return h;
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
}

// Windows created later lie above earlier ones.
// Siblings are listed in creation order: GW_CHILD is the first child made (a view's drawing window),
// GW_HWNDNEXT the one made after it.
HWND WINAPI GetWindow(HWND hWnd, UINT uCmd) {
    std::shared_ptr<Window> w = windowOrFail(hWnd);
    if (!w) return nullptr;
    HWND parent;
    bool isChild;
    {
        // The fields are copied and the lock released before the lists are fetched: windowChildren
        // takes the same non-recursive mutex and would deadlock if it were still held.
        std::lock_guard<std::mutex> lock(windowsMutex());
        parent = w->parent;
        isChild = w->isChild;
    }
    if (uCmd == GW_CHILD) {
        std::vector<HWND> children = windowChildren(hWnd);
        return children.empty() ? nullptr : children.front();
    }
    // For a top-level window the `parent` field holds its owner, while a child has no owner to
    // report.
    if (uCmd == GW_OWNER) return isChild ? nullptr : parent;
    std::vector<HWND> siblings = isChild ? windowChildren(parent) : topLevelWindows();
    auto it = std::find(siblings.begin(), siblings.end(), hWnd);
    // The window may have been removed since its record was looked up, and the iterator steps
    // below need a valid position.
    if (it == siblings.end()) return nullptr;
    switch (uCmd) {
        case GW_HWNDFIRST:
            return siblings.front();
        case GW_HWNDLAST:
            return siblings.back();
        case GW_HWNDNEXT:
            // With siblings A, B, C, the next of B is C and the next of C is null; the ends are
            // tested first because stepping past them is undefined.
            return it + 1 == siblings.end() ? nullptr : *(it + 1);
        case GW_HWNDPREV:
            return it == siblings.begin() ? nullptr : *(it - 1);
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
    }
}

HWND WINAPI WindowFromPoint(POINT Point) {
    std::vector<HWND> tops = topLevelWindows();
    // Starts with the newest top-level window, which lies on top. The first one containing the
    // point decides the answer, and older windows under it are not searched.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        RECT r;
        if (screenRect(*it, r) && contains(r, Point)) return deepestAt(*it, Point);
    }
    return nullptr;
}

int WINAPI GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount) {
    if (!windowOrFail(hWnd) || !lpClassName || nMaxCount <= 0) return 0;
    // `nMaxCount` includes the terminating zero: "Button" with a count of 4 is stored as "But" and
    // answers 3.
    return static_cast<int>(copyTruncated(windowClass(hWnd), lpClassName, static_cast<size_t>(nMaxCount)));
}

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect) {
    if (!lpRect || !screenRect(hWnd, *lpRect)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect) {
    std::shared_ptr<Window> w = windowOrFail(hWnd);
    if (!w || !lpRect) return FALSE;
    // Windows have no borders or captions here, so the client area is the whole rectangle moved to
    // the origin: {10, 20, 110, 70} gives {0, 0, 100, 50}.
    std::lock_guard<std::mutex> lock(windowsMutex());
    *lpRect = {0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    return TRUE;
}

BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
    (void)hWndInsertAfter;
    std::shared_ptr<Window> w = windowOrFail(hWnd);
    if (!w) return FALSE;
    std::lock_guard<std::mutex> lock(windowsMutex());
    RECT& r = w->rect;
    // The size must be read before `left` and `top` change below. Moving {10, 20, 110, 70} to 0, 0
    // with SWP_NOSIZE keeps 100 by 50 and gives {0, 0, 100, 50}. Child rectangles are relative to
    // the parent, so they follow a move without being updated.
    LONG width = (uFlags & SWP_NOSIZE) ? r.right - r.left : cx;
    LONG height = (uFlags & SWP_NOSIZE) ? r.bottom - r.top : cy;
    if (!(uFlags & SWP_NOMOVE)) {
        r.left = X;
        r.top = Y;
    }
    r.right = clampedSum(r.left, width);
    r.bottom = clampedSum(r.top, height);
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
    (void)bRepaint;
    return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight, SWP_NOZORDER);
}

// Answers whether the window was disabled before.
BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable) {
    std::shared_ptr<Window> w = windowOrFail(hWnd);
    if (!w) return FALSE;
    bool wasDisabled;
    {
        std::lock_guard<std::mutex> lock(windowsMutex());
        wasDisabled = !w->enabled;
        w->enabled = bEnable != FALSE;
    }
    // Sent only when the state really changes: enabling a disabled window compares true with true
    // and sends, enabling an enabled one compares false with true and does not. The lock is
    // already released, because the default procedure takes it again.
    if (wasDisabled == (bEnable != FALSE)) SendMessageA(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND hWnd) {
    std::shared_ptr<Window> w = findWindow(hWnd);
    if (!w) return FALSE;
    std::lock_guard<std::mutex> lock(windowsMutex());
    return w->enabled ? TRUE : FALSE;
}

// WM_DESTROY reaches the window before its children, as on Windows; then the records go.
BOOL WINAPI DestroyWindow(HWND hWnd) {
    if (!windowOrFail(hWnd)) return FALSE;
    // Messages go out before the records are removed; afterwards SendMessageA would no longer find
    // the windows.
    sendDestroy(hWnd);
    removeWindow(hWnd);
    HWND expected = hWnd;
    // Clears the foreground only if it is still this window, so another one chosen by a handler or
    // a different thread stays.
    foreground.compare_exchange_strong(expected, nullptr);
    return TRUE;
}

HWND WINAPI SetFocus(HWND hWnd) {
    // Read before the change. A null answer can mean either that nothing had the focus or that the
    // handle was bad; only the latter sets an error here.
    HWND previous = GetFocus();
    if (hWnd && !windowOrFail(hWnd)) return nullptr;
    win32sim::setFocus(hWnd);
    return previous;
}

HWND WINAPI GetForegroundWindow(void) {
    HWND h = foreground.load();
    return IsWindow(h) ? h : nullptr;
}

BOOL WINAPI SetForegroundWindow(HWND hWnd) {
    if (!windowOrFail(hWnd)) return FALSE;
    foreground = hWnd;
    return TRUE;
}

}  // extern "C"

namespace win32sim {

// Stores the handle unchecked, unlike the API function above; null leaves no foreground window.
void setForegroundWindow(HWND window) {
    foreground = window;
}

}  // namespace win32sim
