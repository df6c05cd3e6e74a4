// The mouse hook on Maya's user-interface thread.
#pragma once

#include <windows.h>

LRESULT CALLBACK zemMouseHookProc(int code, WPARAM wParam, LPARAM lParam);
