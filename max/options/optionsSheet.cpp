// The options sheet and its page. Changes on the page take effect at once; only the sheet's OK button
// ("Save & Close") writes them, and closing the sheet any other way reloads the file, undoing them.
#include "optionsSheet.h"

#include "frame/maxGlobals.h"
#include "options/helpPopup.h"
#include "options/options.h"
#include "resources/resource.h"

#include <commctrl.h>
#include <custcont.h>

namespace {

// Shows the option variables as check boxes in a modeless property sheet and writes clicks
// straight back to them. openOptionsSheet creates the sheet, and initPage records its handle,
// places it and loads the file. After that onCommand handles clicks and menu commands, and
// onNotify handles OK and Cancel. Both of these post closeSheetMessage, which destroys the sheet
// once it reports no current page; destroyPage then reloads the file and saves the position.
// optionsPageOpen and optionsSheet record that a sheet is there.
const UINT closeSheetMessage = WM_USER + 1;

struct OptionBox {
    int id;
    int* option;
};

// Each box id with its variable. Ids in navigationBoxes must appear here too, because onCommand
// dereferences what optionOfBox returns without a null test.
const OptionBox optionBoxes[] = {
    {IDC_USE_MAYA_STYLE, &useMayaStyle},
    {IDC_ALT_RIGHT_ZOOM, &altRightZoom},
    {IDC_SLOW_ZOOMING, &slowZooming},
    {IDC_ALT_LEFT_ARC_ROTATE, &altLeftArcRotate},
    {IDC_LOCK_ORTHO, &lockArcRotateOrtho},
    {IDC_LOCK_USER, &lockArcRotateUser},
    {IDC_FOCUS_VIEWPORTS, &focusViewports},
    {IDC_MCLICK_XFORMS, &mClickXForms},
    {IDC_HIDE_MCLICK_XFORMS, &hideMClickXForms},
    {IDC_SHIFT_CLONE, &useShiftClone},
    {IDC_SELECTION_CURSORS, &customSelectionCursors},
};

// The boxes whose clicks re-read all nine of them (the other two have their own handling).
const int navigationBoxes[] = {IDC_MCLICK_XFORMS,     IDC_SLOW_ZOOMING,    IDC_ALT_RIGHT_ZOOM,
                               IDC_LOCK_ORTHO,        IDC_FOCUS_VIEWPORTS, IDC_ALT_LEFT_ARC_ROTATE,
                               IDC_SELECTION_CURSORS, IDC_LOCK_USER,       IDC_USE_MAYA_STYLE};

// Everything that "Active" switches, group boxes included.
const int mayaStyleControls[] = {
    IDC_ALT_RIGHT_ZOOM, IDC_MCLICK_XFORMS,       IDC_HIDE_MCLICK_XFORMS, IDC_LOCK_ORTHO, IDC_LOCK_USER,
    IDC_SLOW_ZOOMING,   IDC_ALT_LEFT_ARC_ROTATE, IDC_SELECTION_CURSORS,  IDC_GROUP_ZOOM, IDC_GROUP_ARC_ROTATE,
    IDC_GROUP_MISC,     IDC_GROUP_MAYA_STYLE,    IDC_SHIFT_CLONE};

HWND sheetPage() {
    return optionsSheet ? PropSheet_IndexToHwnd(optionsSheet, 0) : nullptr;
}

int* optionOfBox(int id) {
    for (const OptionBox& box : optionBoxes)
        if (box.id == id) return box.option;
    return nullptr;
}

bool boxChecked(HWND page, int id) {
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

void refreshActionButtons() {
    GetCUIFrameMgr()->SetMacroButtonStates(FALSE);
}

// A window's rectangle wide enough for any int corner and size, and whether a monitor shows part of it.
struct MonitorSearch {
    long long left, top, right, bottom;
    bool found;
};

BOOL CALLBACK overlapsMonitor(HMONITOR, HDC, LPRECT monitor, LPARAM data) {
    auto* search = reinterpret_cast<MonitorSearch*>(data);
    // Edges that merely touch do not count: with a monitor spanning 0 to 1920, a window starting
    // at 1920 fails the test and one starting at 1919 passes.
    search->found = search->left < monitor->right && monitor->left < search->right &&
                    search->top < monitor->bottom && monitor->top < search->bottom;
    // FALSE ends the enumeration at the first hit; going on would let the next monitor overwrite
    // found.
    return search->found ? FALSE : TRUE;
}

// Whether a window of that size at that corner would show on some monitor.
bool visibleOnAMonitor(POINT corner, LONG width, LONG height) {
    // The widening comes before the addition: a stored corner can be as large as INT_MAX, and
    // adding a width to that would overflow a LONG.
    MonitorSearch search{corner.x, corner.y, static_cast<long long>(corner.x) + width,
                         static_cast<long long>(corner.y) + height, false};
    EnumDisplayMonitors(nullptr, nullptr, overlapsMonitor, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void initPage(HWND page) {
    if (optionsPageOpen) return;
    optionsPageOpen = 1;
    // Set here because the page is initialised inside PropertySheetA, before openOptionsSheet has
    // a handle to return; the steps below need it.
    optionsSheet = GetParent(page);
    SendMessageA(optionsSheet, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(LoadIconA(hInstance, MAKEINTRESOURCEA(IDI_VORLUND))));
    SetMenu(optionsSheet, LoadMenuA(hInstance, MAKEINTRESOURCEA(IDR_OPTIONS_MENU)));
    POINT position;
    loadOptionsWindowPos(position);
    RECT rect;
    GetWindowRect(optionsSheet, &rect);
    // The menu just attached takes its row from the client area, so the height grows by one menu
    // bar to keep room for the page and buttons.
    LONG width = rect.right - rect.left, height = rect.bottom - rect.top + GetSystemMetrics(SM_CYMENU);
    // A position off every monitor (a monitor removed, a hand-edited file) would lose the sheet for good,
    // since closing it saves where it is.
    if (!visibleOnAMonitor(position, width, height)) position = defaultOptionsWindowPos;
    SetWindowPos(optionsSheet, nullptr, position.x, position.y, width, height, SWP_NOZORDER);
    PropSheet_SetTitle(optionsSheet, 0, "Vorlund Options");
    SetDlgItemTextA(optionsSheet, IDOK, "Save && Close");
    // Registration lets 3ds Max's message loop handle dialog keys such as Tab for this modeless
    // window; destroyPage undoes it.
    coreInterface->RegisterDlgWnd(optionsSheet);
    loadOptions();
}

void destroyPage() {
    if (!optionsPageOpen) return;
    optionsPageOpen = 0;
    // After OK the file already holds the new values, so this reload keeps them; after Cancel it
    // brings back the last saved ones.
    loadOptions();
    RECT rect;
    // The page gets WM_DESTROY while its parent window still exists, so the rectangle can still be
    // read. This must come before optionsSheet is cleared.
    if (GetWindowRect(optionsSheet, &rect)) saveOptionsWindowPos(rect);
    coreInterface->UnRegisterDlgWnd(optionsSheet);
    optionsSheet = nullptr;
    refreshActionButtons();
}

void onCommand(HWND page, int id) {
    for (int box : navigationBoxes) {
        if (box != id) continue;
        for (int each : navigationBoxes) *optionOfBox(each) = boxChecked(page, each);
        enableOptionControls(true);
        refreshActionButtons();
        return;
    }
    switch (id) {
        case IDC_SHIFT_CLONE:
            useShiftClone = boxChecked(page, IDC_SHIFT_CLONE);
            break;
        case IDC_HIDE_MCLICK_XFORMS:
            hideMClickXForms = boxChecked(page, IDC_HIDE_MCLICK_XFORMS);
            enableOptionControls(true);
            break;
        case ID_REVERT_DEFAULTS:
            resetOptionsToDefaults();
            showOptionValues();
            break;
        case ID_REVERT_SAVED:
            loadOptions();
            showOptionValues();
            break;
        case ID_MENU_ABOUT:
            showAboutBox(page);
            break;
        case ID_USING_NAVORA:
            openHelpPopup(coreInterface->GetMAXHWnd());
            break;
        default:
            break;
    }
}

INT_PTR onNotify(HWND page, const NMHDR* header, LPARAM lParam) {
    switch (header->code) {
        case PSN_KILLACTIVE:
            // A dialog procedure's return value only says that the notification was handled; the
            // answer itself goes through DWLP_MSGRESULT. FALSE lets the page give up activation,
            // which OK needs.
            SetWindowLongPtrA(page, DWLP_MSGRESULT, FALSE);
            return TRUE;
        case PSN_APPLY:
            saveOptions();
            SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
            // Non-zero when the OK button closes the sheet.
            if (reinterpret_cast<const PSHNOTIFY*>(lParam)->lParam)
                PostMessageA(page, closeSheetMessage, 0, 0);
            return TRUE;
        case PSN_RESET:
            // Posted rather than sent, so that the sheet finishes its own handling before the
            // message is looked at. The edits are undone later, in destroyPage.
            PostMessageA(page, closeSheetMessage, 0, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

HWND openOptionsSheet() {
    PROPSHEETPAGEA page{};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_USETITLE | PSP_USEICONID;
    page.hInstance = hInstance;
    page.pszTemplate = MAKEINTRESOURCEA(IDD_OPTIONS_PAGE);
    page.pszIcon = MAKEINTRESOURCEA(IDI_NAVORA_TAB);
    page.pszTitle = "Navora";
    page.pfnDlgProc = optionsPageDlgProc;

    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPTITLE | PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_MODELESS | PSH_NOCONTEXTHELP;
    header.hwndParent = coreInterface->GetMAXHWnd();
    header.hInstance = hInstance;
    header.pszCaption = "Vorlund Options";
    header.nPages = 1;
    header.nStartPage = 0;
    header.ppsp = &page;
    INT_PTR sheet = PropertySheetA(&header);
    return sheet == -1 ? nullptr : reinterpret_cast<HWND>(sheet);
}

void showOptionValues() {
    HWND page = sheetPage();
    if (page) {
        for (const OptionBox& box : optionBoxes)
            CheckDlgButton(page, box.id, *box.option ? BST_CHECKED : BST_UNCHECKED);
    }
    enableOptionControls(false);
}

void enableOptionControls(bool notify) {
    HWND page = sheetPage();
    if (!page) return;
    // IDC_USE_MAYA_STYLE is not in the list, since it must stay usable to switch the others back
    // on; IDC_FOCUS_VIEWPORTS is left alone as well.
    for (int id : mayaStyleControls) EnableWindow(GetDlgItem(page, id), useMayaStyle ? TRUE : FALSE);
    // Has to follow the loop, which would otherwise enable the box again.
    if (!mClickXForms) EnableWindow(GetDlgItem(page, IDC_HIDE_MCLICK_XFORMS), FALSE);
    if (notify) PropSheet_Changed(optionsSheet, page);
}

INT_PTR CALLBACK optionsPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            initPage(page);
            return TRUE;
        case WM_COMMAND:
            onCommand(page, LOWORD(wParam));
            return TRUE;
        case WM_NOTIFY:
            return onNotify(page, reinterpret_cast<const NMHDR*>(lParam), lParam);
        case closeSheetMessage:
            // A modeless sheet does not destroy itself: it reports a null current page once OK or
            // Cancel has finished, and its owner must then call DestroyWindow.
            if (optionsPageOpen && optionsSheet && !PropSheet_GetCurrentPageHwnd(optionsSheet))
                DestroyWindow(optionsSheet);
            return TRUE;
        case WM_DESTROY:
            destroyPage();
            return TRUE;
        default:
            return FALSE;
    }
}
