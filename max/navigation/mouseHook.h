// The thread mouse hook that turns Maya-style Alt + mouse input into 3ds Max navigation.
#pragma once

#include <windows.h>

LRESULT CALLBACK mouseHookProc(int code, WPARAM wParam, LPARAM lParam);
