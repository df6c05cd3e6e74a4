// Modeless property sheets: a sheet window with OK and Cancel buttons around its page, a dialog from the
// page's template. The buttons notify the page (PSN_KILLACTIVE, PSN_APPLY, PSN_RESET) as comctl32 does;
// a dismissed modeless sheet answers no current page, and its owner then destroys it.
#include "dialog_windows.h"
#include "resources.h"
#include "strings.h"

#include <prsht.h>
#include <win32sim/driver.h>

#include <map>

namespace {

using namespace win32sim::detail;

// State of one sheet window, from the end of PropertySheetA until WM_DESTROY erases it. Dismissal
// just sets a flag here: the window and its page live on until the owner destroys them.
struct Sheet {
    HWND page = nullptr;
    // A copy, because the page receives its address as the lParam of WM_INITDIALOG and the
    // caller's header may be gone after PropertySheetA returns.
    PROPSHEETPAGEA pageInfo{};
    bool dismissed = false;
    bool changed = false;
};

// Guards the table. It is not recursive, so it must be released before a message is sent to the
// page: the page may answer by sending the sheet a message that takes it again.
std::mutex sheetsMutex;
std::map<HWND, Sheet>& sheets() {
    // Allocated once and not freed, so the table stays usable while other statics are destroyed at
    // exit.
    static auto* table = new std::map<HWND, Sheet>;
    return *table;
}

// Returns null for an unknown sheet. With onlyCurrent it also returns null for a dismissed one,
// which is how the owner learns that the sheet is finished.
HWND pageOf(HWND sheet, bool onlyCurrent) {
    std::lock_guard<std::mutex> lock(sheetsMutex);
    auto it = sheets().find(sheet);
    if (it == sheets().end() || (onlyCurrent && it->second.dismissed)) return nullptr;
    return it->second.page;
}

// Runs `change` under the lock, so it must not send messages or call pageOf. A sheet already
// erased is skipped, which covers a page that destroys its sheet while handling a notification.
void setSheet(HWND sheet, void (*change)(Sheet&)) {
    std::lock_guard<std::mutex> lock(sheetsMutex);
    auto it = sheets().find(sheet);
    if (it != sheets().end()) change(it->second);
}

// Sends the page a notification and answers its DWLP_MSGRESULT.
LONG_PTR notifyPage(HWND sheet, UINT code, LPARAM lParam) {
    HWND page = pageOf(sheet, false);
    if (!page) return 0;
    // Cleared first so that a page which sets no result counts as agreeing: 0 lets PSN_KILLACTIVE
    // pass and equals PSNRET_NOERROR. Otherwise a refusal left from an earlier notification would
    // be read again.
    SetWindowLongPtrA(page, DWLP_MSGRESULT, 0);
    // Lives on the stack, which is enough because SendMessageA returns after the page has handled
    // it.
    PSHNOTIFY notify{{sheet, 0, code}, lParam};
    SendMessageA(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
    return GetWindowLongPtrA(page, DWLP_MSGRESULT);
}

LRESULT CALLBACK sheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                // A nonzero answer means the page refuses to lose activation, for instance over
                // invalid input. The sheet then stays open and PSN_APPLY is not sent.
                if (notifyPage(sheet, PSN_KILLACTIVE, 0)) return 0;
                // TRUE tells the page that OK was pressed. Any answer but PSNRET_NOERROR keeps the
                // sheet open.
                if (notifyPage(sheet, PSN_APPLY, TRUE) == PSNRET_NOERROR)
                    setSheet(sheet, [](Sheet& s) { s.dismissed = true; });
                return 0;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                // The answer is ignored: a page cannot refuse Cancel.
                notifyPage(sheet, PSN_RESET, 0);
                setSheet(sheet, [](Sheet& s) { s.dismissed = true; });
                return 0;
            }
            // Menu commands and the like go to the current page.
            if (HWND page = pageOf(sheet, true)) return SendMessageA(page, message, wParam, lParam);
            return 0;
        // Treated as Cancel and not passed to DefWindowProcA, whose usual response is to destroy
        // the window while the owner still needs the handle to ask for the current page.
        case WM_CLOSE:
            notifyPage(sheet, PSN_RESET, 0);
            setSheet(sheet, [](Sheet& s) { s.dismissed = true; });
            return 0;
        case WM_DESTROY: {
            std::lock_guard<std::mutex> lock(sheetsMutex);
            // Ends the life of pageInfo too, so the pointer given to the page at WM_INITDIALOG is
            // invalid from here on.
            sheets().erase(sheet);
            return 0;
        }
        case PSM_GETCURRENTPAGEHWND:
            return reinterpret_cast<LRESULT>(pageOf(sheet, true));
        case PSM_INDEXTOHWND:
            // A sheet holds one page, at index 0. Unlike PSM_GETCURRENTPAGEHWND, this still
            // answers after dismissal.
            return wParam == 0 ? reinterpret_cast<LRESULT>(pageOf(sheet, false)) : 0;
        case PSM_SETTITLEA: {
            std::string title = orEmpty(reinterpret_cast<LPCSTR>(lParam));
            if (wParam & PSH_PROPTITLE) title = "Properties for " + title;
            return DefWindowProcA(sheet, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
        }
        case PSM_CHANGED:
            setSheet(sheet, [](Sheet& s) { s.changed = true; });
            return 0;
        default:
            return DefWindowProcA(sheet, message, wParam, lParam);
    }
}

}  // namespace

extern "C" {

INT_PTR WINAPI PropertySheetA(LPCPROPSHEETHEADERA lppsph) {
    // The null test must come first, as the other tests read the header. The start page is a
    // zero-based index, so nPages 1 with nStartPage 1 is refused.
    if (!lppsph || !(lppsph->dwFlags & PSH_MODELESS) || !(lppsph->dwFlags & PSH_PROPSHEETPAGE) ||
        lppsph->nPages == 0 || lppsph->nStartPage >= lppsph->nPages) {
        SetLastError(lppsph && !(lppsph->dwFlags & PSH_MODELESS) ? ERROR_NOT_SUPPORTED
                                                                 : ERROR_INVALID_PARAMETER);
        return -1;
    }
    const PROPSHEETPAGEA& info = lppsph->ppsp[lppsph->nStartPage];
    DWORD error = ERROR_SUCCESS;
    const ResourceEntry* entry = findResourceEntry(info.hInstance, info.pszTemplate, RT_DIALOG, error);
    // A template that was found but could not be decoded gets its own error; otherwise the lookup
    // has already chosen one.
    if (!entry || !entry->readable) {
        SetLastError(entry ? ERROR_RESOURCE_DATA_NOT_FOUND : error);
        return -1;
    }
    const DialogTemplate& t = entry->dialog;
    std::string caption = orEmpty(lppsph->pszCaption);
    if (lppsph->dwFlags & PSH_PROPTITLE) caption = "Properties for " + caption;
    // Page area, then a row of buttons below it.
    const int margin = 7, buttonHeight = 14, buttonWidth = 50;
    // Three vertical margins: above the page, between page and buttons, and below the buttons. A
    // 200 by 100 template gives a sheet of 214 by 135.
    win32sim::WindowSpec spec{dialogClass, caption,
                              nullptr,     0,
                              sheetProc,   {0, 0, t.cx + 2 * margin, t.cy + 3 * margin + buttonHeight}};
    HWND sheet = win32sim::createWindow(spec);
    SetWindowLongPtrA(sheet, GWLP_USERDATA, 0);
    if (std::shared_ptr<Window> w = findWindow(sheet)) {
        std::lock_guard<std::mutex> lock(windowsMutex());
        w->parent = lppsph->hwndParent;  // the owner
    }
    int buttonsTop = t.cy + 2 * margin;
    // The page's right edge, with which the buttons line up. For a width of 200 it is 207, so
    // Cancel spans 157 to 207 and OK 103 to 153, with a gap of 4.
    int right = t.cx + margin;
    win32sim::createWindow(
        {"Button",
         "OK",
         sheet,
         IDOK,
         nullptr,
         {right - 2 * buttonWidth - 4, buttonsTop, right - buttonWidth - 4, buttonsTop + buttonHeight}});
    win32sim::createWindow({"Button",
                            "Cancel",
                            sheet,
                            IDCANCEL,
                            nullptr,
                            {right - buttonWidth, buttonsTop, right, buttonsTop + buttonHeight}});

    HWND firstTabStop;
    HWND page = createDialog(t, sheet, info.pfnDlgProc, firstTabStop, true);
    SetWindowPos(page, nullptr, margin, margin, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    {
        // The page is registered before WM_INITDIALOG is sent, so that a PSM_CHANGED or
        // PSM_GETCURRENTPAGEHWND sent from its handler finds the sheet.
        std::lock_guard<std::mutex> lock(sheetsMutex);
        Sheet& s = sheets()[sheet];
        s.page = page;
        s.pageInfo = info;
    }
    PROPSHEETPAGEA* pageInfo;
    {
        std::lock_guard<std::mutex> lock(sheetsMutex);
        // The pointer outlives the lock: map elements do not move when other sheets are added or
        // removed.
        pageInfo = &sheets()[sheet].pageInfo;
    }
    SendMessageA(page, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop),
                 reinterpret_cast<LPARAM>(pageInfo));
    return reinterpret_cast<INT_PTR>(sheet);
}

}  // extern "C"

namespace win32sim {

// Stays true once the page has sent PSM_CHANGED, even after OK, and turns false when the sheet is
// destroyed.
bool sheetChanged(HWND sheet) {
    std::lock_guard<std::mutex> lock(sheetsMutex);
    auto it = sheets().find(sheet);
    return it != sheets().end() && it->second.changed;
}

}  // namespace win32sim
