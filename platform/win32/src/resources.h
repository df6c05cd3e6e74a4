// Looking up a module's resources by type and name, as FindResourceA, LoadStringA and the dialogs need.
#pragma once

#include "modules.h"

namespace win32sim::detail {

// The entry of `type` named `name` in the module (null: the program), or null with the Win32 error code.
const Win32simResource* findResourceEntry(HMODULE module, LPCSTR name, LPCSTR type, DWORD& error);

}  // namespace win32sim::detail
