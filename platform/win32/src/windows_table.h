// Window records behind HWND values: class, text, parent, control id, procedure, position and children.
#pragma once

#include "handles.h"

#include <windows.h>

#include <string>
#include <vector>

namespace win32sim::detail {

struct Window {
    std::string className;
    std::string title;
    HWND parent = nullptr;  // the parent of a child window, the owner of a top-level one
    bool isChild = false;
    int controlId = 0;
    DWORD style = 0;
    bool enabled = true;
    UINT checkState = 0;     // buttons: BM_GETCHECK and BM_SETCHECK
    WNDPROC proc = nullptr;  // null: DefWindowProcA
    LONG_PTR userData = 0;
    LONG_PTR messageResult = 0;  // DWLP_MSGRESULT of dialogs
    HMENU menu = nullptr;
    RECT rect = {0, 0, 0, 0};
    bool transparent = false;      // skipped by WindowFromPoint
    std::vector<HWND> children;    // in creation order
    DLGPROC dialogProc = nullptr;  // dialogs only
    bool dialogEnded = false;
    INT_PTR dialogResult = 0;
};

// Fields of records are read and written under this lock; procedures are always called without it.
std::mutex& windowsMutex();
HWND addWindow(Window record);
std::shared_ptr<Window> findWindow(HWND handle);
void removeWindow(HWND handle);  // with its children

// Copies of record fields, taken under the lock.
std::string windowClass(HWND handle);
std::string windowText(HWND handle);
std::vector<HWND> windowChildren(HWND handle);
std::vector<HWND> topLevelWindows();  // in creation order
// Screen rectangle of the window: child rectangles sit in their parent's client area.
bool screenRect(HWND handle, RECT& rect);

}  // namespace win32sim::detail
