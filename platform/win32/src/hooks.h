// Running the hook chains of the calling thread (used by the input injection of the driver).
#pragma once

#include <windows.h>

namespace win32sim::detail {

// Calls the first hook of the chain; each passes on with CallNextHookEx. 0 when no hook is installed.
LRESULT callHooks(int idHook, int code, WPARAM wParam, LPARAM lParam);

}  // namespace win32sim::detail
