/* GDI device contexts, monitors and the WGL calls that bind GL contexts to them. */
#pragma once

#include <windef.h>

DECLARE_HANDLE(HGLRC);
DECLARE_HANDLE(HMONITOR);
DECLARE_HANDLE(HRGN);

typedef BOOL(CALLBACK* MONITORENUMPROC)(HMONITOR, HDC, LPRECT, LPARAM);

/* GetDCEx */
#define DCX_WINDOW 0x00000001L
#define DCX_CACHE 0x00000002L
#define DCX_CLIPCHILDREN 0x00000008L
#define DCX_CLIPSIBLINGS 0x00000010L

#pragma GCC visibility push(default)
#ifdef __cplusplus
extern "C" {
#endif

/* A window that GL draws into owns its device context: every call answers the same one and
   ReleaseDC leaves it alone. Other windows get a common context that must be released. */
HDC WINAPI GetDC(HWND hWnd);
HDC WINAPI GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags);
int WINAPI ReleaseDC(HWND hWnd, HDC hDC);
HWND WINAPI WindowFromDC(HDC hDC);
BOOL WINAPI SwapBuffers(HDC hdc);

HGLRC WINAPI wglGetCurrentContext(void);
HDC WINAPI wglGetCurrentDC(void);
BOOL WINAPI wglMakeCurrent(HDC hdc, HGLRC hglrc);

BOOL WINAPI EnumDisplayMonitors(HDC hdc, LPCRECT lprcClip, MONITORENUMPROC lpfnEnum, LPARAM dwData);

#ifdef __cplusplus
}
#endif
#pragma GCC visibility pop
