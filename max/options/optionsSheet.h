// The modeless options sheet (one page, dialog 107, with menu 122) through which the user edits the options.
#pragma once

#include <windows.h>

// Opens the sheet over 3ds Max's main window; the page's set-up runs inside. Null when it cannot open.
HWND openOptionsSheet();
void showOptionValues();  // safe while the sheet is closed
void enableOptionControls(bool notify);
INT_PTR CALLBACK optionsPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
