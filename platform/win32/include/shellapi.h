/* Win32 shell: opening documents and addresses with their associated programs. */
#pragma once

#include <windef.h>

#pragma GCC visibility push(default)
#ifdef __cplusplus
extern "C" {
#endif

/* Answers a value above 32 on success, an error code of 32 or less otherwise. */
HINSTANCE WINAPI ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters,
                               LPCSTR lpDirectory, INT nShowCmd);

#ifdef __cplusplus
}
#endif
#pragma GCC visibility pop
