/* Property sheets: a sheet window with OK and Cancel around dialog pages (modeless sheets only). */
#pragma once

#include <windef.h>
#include <winuser.h>

#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_USEICONID 0x00000004
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_MODELESS 0x00000400
#define PSH_NOCONTEXTHELP 0x02000000

#define PSP_DEFAULT 0x00000000
#define PSP_DLGINDIRECT 0x00000001
#define PSP_USEHICON 0x00000002
#define PSP_USEICONID 0x00000004
#define PSP_USETITLE 0x00000008

/* Unsigned on purpose, to match the UINT code in NMHDR: the values wrap round and count down, so
   PSN_APPLY is 4294967094, the bit pattern of -202. */
#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1

#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)
#define PSM_SETTITLEA (WM_USER + 111)
#define PSM_INDEXTOHWND (WM_USER + 129)
#define PSM_SETTITLE PSM_SETTITLEA
/* In these macros hDlg is the sheet's window, not a page's; the page is the hwnd argument or the
   result. */
#define PropSheet_Changed(hDlg, hwnd) SendMessageA(hDlg, PSM_CHANGED, (WPARAM)(hwnd), 0)
#define PropSheet_GetCurrentPageHwnd(hDlg) ((HWND)SendMessageA(hDlg, PSM_GETCURRENTPAGEHWND, 0, 0))
#define PropSheet_IndexToHwnd(hDlg, i) ((HWND)SendMessageA(hDlg, PSM_INDEXTOHWND, (WPARAM)(i), 0))
#define PropSheet_SetTitle(hDlg, wStyle, lpszText) \
    SendMessageA(hDlg, PSM_SETTITLE, wStyle, (LPARAM)(lpszText))

typedef struct _PSP* HPROPSHEETPAGE;
/* Declared ahead because the callback type below takes a pointer to the page structure, which in
   turn holds that callback. */
struct _PROPSHEETPAGEA;
typedef UINT(CALLBACK* LPFNPSPCALLBACKA)(HWND hwnd, UINT uMsg, struct _PROPSHEETPAGEA* ppsp);

typedef struct _PROPSHEETPAGEA {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    LPCSTR pszTemplate;
    /* dwFlags tells which member is meant: PSP_USEHICON for the handle, PSP_USEICONID for the
       resource name. */
    union {
        HICON hIcon;
        LPCSTR pszIcon;
    };
    LPCSTR pszTitle;
    DLGPROC pfnDlgProc;
    LPARAM lParam;
    LPFNPSPCALLBACKA pfnCallback;
    UINT* pcRefParent;
} PROPSHEETPAGEA, *LPPROPSHEETPAGEA;
typedef const PROPSHEETPAGEA* LPCPROPSHEETPAGEA;

typedef int(CALLBACK* PFNPROPSHEETCALLBACK)(HWND, UINT, LPARAM);

typedef struct _PROPSHEETHEADERA {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    union {
        HICON hIcon;
        LPCSTR pszIcon;
    };
    LPCSTR pszCaption;
    UINT nPages;
    /* None of the PSH flags defined above selects pStartPage, so with them the start page is given
       by its index. */
    union {
        UINT nStartPage;
        LPCSTR pStartPage;
    };
    /* With PSH_PROPSHEETPAGE set, ppsp points to an array of nPages structures; without it, phpage
       points to as many page handles. */
    union {
        LPCPROPSHEETPAGEA ppsp;
        HPROPSHEETPAGE* phpage;
    };
    PFNPROPSHEETCALLBACK pfnCallback;
} PROPSHEETHEADERA, *LPPROPSHEETHEADERA;
typedef const PROPSHEETHEADERA* LPCPROPSHEETHEADERA;

typedef struct _PSHNOTIFY {
    /* Must stay first, so that the NMHDR pointer a WM_NOTIFY carries can be cast to PSHNOTIFY. */
    NMHDR hdr;
    LPARAM lParam;
} PSHNOTIFY, *LPPSHNOTIFY;

#pragma GCC visibility push(default)
#ifdef __cplusplus
extern "C" {
#endif

/* A modeless sheet answers its window at once; its pages run their WM_INITDIALOG inside this call. */
INT_PTR WINAPI PropertySheetA(LPCPROPSHEETHEADERA lppsph);

#ifdef __cplusplus
}
#endif
#pragma GCC visibility pop
