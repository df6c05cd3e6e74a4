// Windows version tests of the frame.
#pragma once

#include <windows.h>

// True when Windows is at least major.minor (major compared first).
BOOL windowsVersionAtLeast(DWORD major, DWORD minor);
