// The thread keyboard hook: it keeps Alt pressed for 3ds Max while an Alt gesture runs.
#pragma once

#include <windows.h>

LRESULT CALLBACK keyboardHookProc(int code, WPARAM wParam, LPARAM lParam);
