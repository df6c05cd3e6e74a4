// Finding the installation folder that holds the MEL bootstrap and the icons.
#pragma once

#include <windows.h>

// Characters of a folder text the lookup accepts; the buffer holds one more for the terminator.
constexpr DWORD kInstallDirMax = MAX_PATH;

// Fills `folder` (kInstallDirMax + 1 characters) from VORLUND_BASE_PATH, else from the registry
// value "Installdir" of "Software\\Vorlund" (current user, then machine in its 32-bit view).
// A text that does not fit is never cut to a wrong folder: a registry value that long counts as
// absent, and a variable that long fails the lookup. On failure the buffer is empty, an automatic
// incident may have been shown, and the answer is false.
bool findInstallDir(char* folder, HWND parent);
