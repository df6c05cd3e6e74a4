// The thread keyboard hook: it ends the sticky functions, keeps Alt pressed for 3ds Max while an Alt
// gesture runs and updates the selection cursor when a modifier key changes.
#pragma once

#include <windows.h>

LRESULT CALLBACK keyboardHookProc(int code, WPARAM wParam, LPARAM lParam);
