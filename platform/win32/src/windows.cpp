// Window records and the messages the plug-ins exchange with them: texts, dialog items, focus, and
// SendMessageA, which calls the window procedure synchronously on the calling thread.
#include "windows_table.h"

#include "coordinates.h"

#include "strings.h"

#include <win32sim/driver.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace win32sim::detail {

namespace {

// The table is never freed, so calls made while static objects are being destroyed at exit still
// find it.
HandleTable<Window>& windows() {
    static auto* table = new HandleTable<Window>;
    return *table;
}

// Atomic, so it is read and changed without the window lock; removeWindow clears it when the
// focused window goes.
std::atomic<HWND> focusWindow{nullptr};

std::shared_ptr<Window> windowOrFail(HWND handle) {
    std::shared_ptr<Window> w = findWindow(handle);
    if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

// Searches direct children only, in creation order, so the first one made wins when ids repeat.
// The last error tells a bad dialog handle from a missing control.
HWND childWithId(HWND dialog, int id) {
    std::shared_ptr<Window> d = windowOrFail(dialog);
    if (!d) return nullptr;
    for (HWND child : windowChildren(dialog)) {
        std::shared_ptr<Window> c = findWindow(child);
        std::lock_guard<std::mutex> lock(windowsMutex());
        if (c && c->controlId == id) return child;
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

// Screen position of the window's client origin: child windows sit in their parent's client area.
bool clientOrigin(HWND handle, POINT& origin) {
    origin = {0, 0};
    // Adds up the positions from the window to its top-level ancestor: a child at 5, 5 in a
    // top-level window at 100, 50 has its origin at 105, 55. A null handle skips the loop and
    // succeeds with 0, 0, so the screen itself works as a window for the coordinate conversions.
    for (HWND h = handle; h;) {
        std::shared_ptr<Window> w = findWindow(h);
        if (!w) return false;
        std::lock_guard<std::mutex> lock(windowsMutex());
        origin.x = clampedSum(origin.x, w->rect.left);
        origin.y = clampedSum(origin.y, w->rect.top);
        // The walk ends at a top-level window, because its `parent` is an owner and does not
        // offset its position.
        h = w->isChild ? w->parent : nullptr;
    }
    return true;
}

}  // namespace

// The mutex is not recursive. Code that holds it must not call the copying helpers below, which
// lock it themselves, nor a window procedure, which may do so.
std::mutex& windowsMutex() {
    static std::mutex mutex;
    return mutex;
}

HWND addWindow(Window record) {
    // Both fields are copied out first, because the record is moved into the table on the way to
    // getting its handle.
    HWND parent = record.parent;
    bool isChild = record.isChild;
    HWND handle = toHandle<HWND>(windows().add(std::make_shared<Window>(std::move(record))));
    if (isChild) {
        if (std::shared_ptr<Window> p = findWindow(parent)) {
            std::lock_guard<std::mutex> lock(windowsMutex());
            p->children.push_back(handle);
        }
    }
    return handle;
}

std::shared_ptr<Window> findWindow(HWND handle) {
    return windows().find(handle);
}

void removeWindow(HWND handle) {
    // Children go first, through a copy of the list, because each inner call erases its own entry
    // from this window's `children`.
    for (HWND child : windowChildren(handle)) removeWindow(child);
    std::shared_ptr<Window> w = windows().remove(handle);
    // A handle already removed ends here, so removing a window twice does no harm.
    if (!w) return;
    HWND parent;
    {
        std::lock_guard<std::mutex> lock(windowsMutex());
        // A top-level window is not listed among its owner's children, so there is no entry to
        // erase for it.
        parent = w->isChild ? w->parent : nullptr;
    }
    if (std::shared_ptr<Window> p = findWindow(parent)) {
        std::lock_guard<std::mutex> lock(windowsMutex());
        auto& siblings = p->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
    }
    HWND expected = handle;
    // Only drops the focus if this window still has it; a focus set elsewhere in the meantime is
    // kept.
    focusWindow.compare_exchange_strong(expected, nullptr);
}

std::string windowClass(HWND handle) {
    std::shared_ptr<Window> w = findWindow(handle);
    std::lock_guard<std::mutex> lock(windowsMutex());
    return w ? w->className : std::string();
}

// Reads the stored title directly, without sending WM_GETTEXT, so a procedure that answers with
// its own text is bypassed. An unknown window gives an empty string, the same as an untitled one.
std::string windowText(HWND handle) {
    std::shared_ptr<Window> w = findWindow(handle);
    std::lock_guard<std::mutex> lock(windowsMutex());
    return w ? w->title : std::string();
}

// WindowFromPoint and GetWindow take the position in this list as the stacking and sibling order,
// so that order must be kept.
std::vector<HWND> topLevelWindows() {
    std::vector<HWND> list;
    for (auto& [value, w] : windows().all()) {
        std::lock_guard<std::mutex> lock(windowsMutex());
        if (!w->isChild) list.push_back(toHandle<HWND>(value));
    }
    return list;
}

bool screenRect(HWND handle, RECT& rect) {
    std::shared_ptr<Window> w = findWindow(handle);
    if (!w) return false;
    POINT origin{0, 0};
    HWND parent;
    {
        std::lock_guard<std::mutex> lock(windowsMutex());
        rect = w->rect;
        parent = w->isChild ? w->parent : nullptr;
    }
    // Called after the lock is released, since clientOrigin takes it for each ancestor. When an
    // ancestor is missing, `rect` already holds parent-relative values and must not be used.
    if (parent && !clientOrigin(parent, origin)) return false;
    // A child at {5, 5, 25, 15} whose parent's origin is 100, 50 ends up at {105, 55, 125, 65}.
    rect.left = clampedSum(rect.left, origin.x);
    rect.right = clampedSum(rect.right, origin.x);
    rect.top = clampedSum(rect.top, origin.y);
    rect.bottom = clampedSum(rect.bottom, origin.y);
    return true;
}

std::vector<HWND> windowChildren(HWND handle) {
    std::shared_ptr<Window> w = findWindow(handle);
    std::lock_guard<std::mutex> lock(windowsMutex());
    return w ? w->children : std::vector<HWND>();
}

}  // namespace win32sim::detail

using namespace win32sim::detail;

extern "C" {

LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<Window> w = windowOrFail(hWnd);
    if (!w) return 0;
    WNDPROC proc;
    {
        std::lock_guard<std::mutex> lock(windowsMutex());
        // Copied under the lock but called after its release, so the procedure may itself use the
        // window functions. If it replaces itself meanwhile, the current message still runs in the
        // old one.
        proc = w->proc;
    }
    return proc ? proc(hWnd, Msg, wParam, lParam) : DefWindowProcA(hWnd, Msg, wParam, lParam);
}

LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<Window> w = windowOrFail(hWnd);
    if (!w) return 0;
    // Held for the whole switch, so the cases work on the record's fields directly and must not
    // send messages or call the locking helpers.
    std::lock_guard<std::mutex> lock(windowsMutex());
    switch (Msg) {
        case WM_SETTEXT:
            w->title = orEmpty(reinterpret_cast<LPCSTR>(lParam));
            return TRUE;
        case WM_GETTEXT:
            // `wParam` is the buffer size including the terminating zero: "Hello" with 3 stores
            // "He" and answers 2. A null buffer or a size of zero answers 0.
            return static_cast<LRESULT>(copyTruncated(w->title, reinterpret_cast<LPSTR>(lParam), wParam));
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->title.size());
        case BM_GETCHECK:
            return static_cast<LRESULT>(w->checkState);
        case BM_SETCHECK:
            w->checkState = static_cast<UINT>(wParam);
            return 0;
        default:
            return 0;
    }
}

int WINAPI GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
    if (!lpString || nMaxCount <= 0) return 0;
    // Emptied before the handle is checked, so the caller finds a terminated string even after a
    // failure. The text is then requested by message, which lets a subclassing procedure supply
    // it.
    lpString[0] = '\0';
    if (!windowOrFail(hWnd)) return 0;
    return static_cast<int>(
        SendMessageA(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

BOOL WINAPI SetWindowTextA(HWND hWnd, LPCSTR lpString) {
    if (!windowOrFail(hWnd)) return FALSE;
    // The procedure's answer is ignored: TRUE means that the window existed, not that the text was
    // accepted.
    SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString));
    return TRUE;
}

HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem) {
    return childWithId(hDlg, nIDDlgItem);
}

BOOL WINAPI SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString) {
    HWND item = childWithId(hDlg, nIDDlgItem);
    return item ? SetWindowTextA(item, lpString) : FALSE;
}

UINT WINAPI GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax) {
    // Done before the lookup, so a missing item also leaves an empty string in the buffer.
    if (lpString && cchMax > 0) lpString[0] = '\0';
    HWND item = childWithId(hDlg, nIDDlgItem);
    return item ? static_cast<UINT>(GetWindowTextA(item, lpString, cchMax)) : 0;
}

BOOL WINAPI IsWindow(HWND hWnd) {
    return findWindow(hWnd) ? TRUE : FALSE;
}

HWND WINAPI GetParent(HWND hWnd) {
    std::shared_ptr<Window> w = windowOrFail(hWnd);
    if (!w) return nullptr;
    std::lock_guard<std::mutex> lock(windowsMutex());
    // Gives the parent of a child window and the owner of a top-level one, as both are kept in the
    // same field.
    return w->parent;
}

HWND WINAPI GetFocus(void) {
    return focusWindow.load();
}

BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    POINT origin;
    if (!lpPoint || !clientOrigin(hWnd, origin)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The reverse of ClientToScreen: with the client origin at 100, 50, the screen point 105, 55
    // becomes 5, 5.
    lpPoint->x = clampedDifference(lpPoint->x, origin.x);
    lpPoint->y = clampedDifference(lpPoint->y, origin.y);
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    POINT origin;
    if (!lpPoint || !clientOrigin(hWnd, origin)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    lpPoint->x = clampedSum(lpPoint->x, origin.x);
    lpPoint->y = clampedSum(lpPoint->y, origin.y);
    return TRUE;
}

}  // extern "C"

namespace win32sim {

HWND createWindow(const WindowSpec& spec) {
    Window record;
    record.className = spec.className;
    record.title = spec.title;
    record.parent = spec.parent;
    record.isChild = spec.parent != nullptr;
    record.controlId = spec.controlId;
    record.proc = spec.proc;
    record.rect = spec.rect;
    record.transparent = spec.transparent;
    // Checked before adding, because addWindow would otherwise store a child that no parent lists.
    // Nothing is sent to the new window's procedure.
    if (spec.parent && !findWindow(spec.parent)) return nullptr;
    return addWindow(std::move(record));
}

// Removes the window and its descendants without sending WM_DESTROY, unlike DestroyWindow.
bool destroyWindow(HWND window) {
    if (!findWindow(window)) return false;
    removeWindow(window);
    return true;
}

// Neither checks the handle nor sends focus messages; SetFocus does the check before calling this.
// Null takes the focus away.
void setFocus(HWND window) {
    focusWindow = window;
}

}  // namespace win32sim
