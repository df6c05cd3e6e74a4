// The help popup and the About box.
#include "helpPopup.h"

#include "frame/maxGlobals.h"
#include "options/options.h"
#include "resources/resource.h"

#include <shellapi.h>

#ifndef VORLUND_MAX_VIDEOS_URL
#error "VORLUND_MAX_VIDEOS_URL is a setting of the build"
#endif

namespace {

// Runs a modeless help dialog and a plain About message box. The dialog stores its own handle in
// helpPopup while it initialises, so the handle is set before openHelpPopup returns, and closing
// clears it only if it still names the window being closed. The check box writes its flag on each
// click, so the choice holds however the popup is closed later.
void closePopup(HWND popup) {
    DestroyWindow(popup);
    // Another popup opened from the Help menu may be the one that action 22 knows.
    if (helpPopup == popup) helpPopup = nullptr;
}

}  // namespace

HWND openHelpPopup(HWND owner) {
    return CreateDialogParamA(hInstance, MAKEINTRESOURCEA(IDD_HELP_POPUP), owner, helpPopupDlgProc, 0);
}

INT_PTR CALLBACK helpPopupDlgProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            helpPopup = popup;
            // The box means the opposite of the stored flag: flag on gives an unchecked box.
            CheckDlgButton(popup, IDC_NO_POPUP_AT_START, readNavoraPopupFlag() ? BST_UNCHECKED : BST_CHECKED);
            return TRUE;
        // Without this case the default dialog handling would turn the close box into an IDCANCEL
        // command, which here opens the videos page.
        case WM_CLOSE:
            closePopup(popup);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    closePopup(popup);
                    return TRUE;
                case IDCANCEL:
                    ShellExecuteA(popup, "open", VORLUND_MAX_VIDEOS_URL, nullptr, nullptr, SW_SHOW);
                    return TRUE;
                case IDC_NO_POPUP_AT_START:
                    writeNavoraPopupFlag(IsDlgButtonChecked(popup, IDC_NO_POPUP_AT_START) != BST_CHECKED);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

void showAboutBox(HWND owner) {
    MessageBoxA(owner,
                "Vorlund Tools for 3ds Max\r\nVersion 1.3.5\r\nCopyright (C) Vorlund. All rights reserved.",
                "Vorlund Tools for 3ds Max", MB_OK);
}
