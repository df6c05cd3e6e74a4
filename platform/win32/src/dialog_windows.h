// Dialog windows built from templates, shared by modal and modeless dialogs and property-sheet pages.
#pragma once

#include "resources.h"
#include "windows_table.h"

namespace win32sim::detail {

extern const char* const dialogClass;

// A dialog's window procedure: the dialog procedure first, the default handling when it answers FALSE.
LRESULT CALLBACK dialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
bool hasEnded(HWND dialog, INT_PTR& result);
HWND controlWithId(HWND dialog, int id);
// The dialog and its controls as window records (a child of `owner` when `child`), without WM_INITDIALOG.
HWND createDialog(const DialogTemplate& t, HWND owner, DLGPROC proc, HWND& firstTabStop, bool child);

}  // namespace win32sim::detail
