// The keyboard and foreground-idle hooks on Maya's user-interface thread.
#pragma once

#include <windows.h>

LRESULT CALLBACK zemKeyboardHookProc(int code, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK zemIdleHookProc(int code, WPARAM wParam, LPARAM lParam);

// Forgets a Tab press whose release the keyboard hook still owes (for hosts that start over).
void forgetTabPress();
