// Modeless dialogs (CreateDialogParamA), dialog buttons, and the driver's way of acting as the user on an
// open window: clicking a control (an automatic check box toggles first), choosing a menu command, closing.
#include "dialog_windows.h"
#include "queue.h"
#include "resources.h"

#include <win32sim/driver.h>

namespace {

using namespace win32sim::detail;

// Creates dialogs that stay open while the caller goes on, and drives their controls by sending
// messages. The button functions find a control by its id and forward to SendMessageA, so the
// control's own window procedure holds the check state. The driver's functions send the same
// messages inside an InputScope and return once the handlers have run. The windows mutex is held
// just while window fields are read here, not while messages are sent.
bool isAutoCheckBox(HWND control) {
    std::shared_ptr<Window> w = findWindow(control);
    if (!w) return false;
    std::lock_guard<std::mutex> lock(windowsMutex());
    DWORD type = w->style & BS_TYPEMASK;
    return w->className == "Button" && (type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE);
}

}  // namespace

extern "C" {

HWND WINAPI CreateDialogParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    if (hWndParent && !IsWindow(hWndParent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    DWORD error = ERROR_SUCCESS;
    const ResourceEntry* entry = findResourceEntry(hInstance, lpTemplateName, RT_DIALOG, error);
    if (!entry || !entry->readable) {
        SetLastError(entry ? ERROR_RESOURCE_DATA_NOT_FOUND : error);
        return nullptr;
    }
    HWND firstTabStop;
    HWND dialog = createDialog(entry->dialog, hWndParent, lpDialogFunc, firstTabStop, false);
    SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), dwInitParam);
    // The dialog procedure may destroy the window while handling WM_INITDIALOG, so the handle is
    // checked again before it is returned.
    return IsWindow(dialog) ? dialog : nullptr;
}

BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck) {
    HWND item = GetDlgItem(hDlg, nIDButton);
    if (!item) return FALSE;
    SendMessageA(item, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton) {
    HWND item = GetDlgItem(hDlg, nIDButton);
    // A missing control gives 0, the same value as BST_UNCHECKED.
    return item ? static_cast<UINT>(SendMessageA(item, BM_GETCHECK, 0, 0)) : 0;
}

LRESULT WINAPI SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(hDlg, nIDDlgItem);
    return item ? SendMessageA(item, Msg, wParam, lParam) : 0;
}

}  // extern "C"

namespace win32sim {

// Returns false, with nothing sent, when the control is missing or disabled.
bool clickDialogControl(HWND dialog, int controlId) {
    HWND control = controlWithId(dialog, controlId);
    if (!control || !IsWindowEnabled(control)) return false;
    {
        InputScope scope;
        if (isAutoCheckBox(control)) {
            // The toggle comes before WM_COMMAND so that a handler asking IsDlgButtonChecked sees
            // the new state: a box at 0 already reads 1 there.
            UINT state = IsDlgButtonChecked(dialog, controlId);
            SendMessageA(control, BM_SETCHECK, state == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        }
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(controlId, BN_CLICKED),
                     reinterpret_cast<LPARAM>(control));
    }
    return true;
}

void chooseMenuCommand(HWND window, int commandId) {
    InputScope scope;
    // BN_CLICKED is also 0, so the null lParam is what tells a menu command from a button click.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
}

void closeWindow(HWND window) {
    InputScope scope;
    SendMessageA(window, WM_CLOSE, 0, 0);
}

}  // namespace win32sim
