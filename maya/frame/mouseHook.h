// The mouse hook on Maya's user-interface thread.
#pragma once

#include <windows.h>

// Counts the moves that may hover: the hover runs when the value before the count is odd, so from the
// load (value 1) on the first move hovers and every second one after it.
extern int hoverMoveCounter;

LRESULT CALLBACK zemMouseHookProc(int code, WPARAM wParam, LPARAM lParam);
