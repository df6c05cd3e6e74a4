// The help popup (dialog 139) shown at start and from the Help menu, and the About box.
#pragma once

#include <windows.h>

HWND openHelpPopup(HWND owner);  // modeless; becomes `helpPopup`
INT_PTR CALLBACK helpPopupDlgProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam);
void showAboutBox(HWND owner);
