// Modeless dialogs, property sheets, menus and acting on them as the user does.
#include "test_resource.h"

#include <commctrl.h>
#include <win32sim/driver.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opens dialogs and one-page property sheets, acts on them through the driver as a user would, and
// compares the messages that arrive with an expected list. The dialog procedures append a short
// text to events for what they receive, and pageProc() also notes the page's parent in
// sheetOfPage. openSheet() builds the sheet that most tests share. Both variables outlive a test,
// so events must be cleared before the stretch a test wants to check.
std::vector<std::string> events;
HWND sheetOfPage = nullptr;

INT_PTR CALLBACK pageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // For a property page lParam points to its PROPSHEETPAGE, not to a value chosen by the
            // caller.
            events.push_back("init " + std::string(reinterpret_cast<PROPSHEETPAGEA*>(lParam)->pszTitle));
            sheetOfPage = GetParent(page);
            return TRUE;
        case WM_COMMAND:
            events.push_back("command " + std::to_string(LOWORD(wParam)));
            return TRUE;
        case WM_NOTIFY: {
            auto* n = reinterpret_cast<PSHNOTIFY*>(lParam);
            if (n->hdr.code == PSN_KILLACTIVE) events.push_back("killactive");
            // The lParam of PSN_APPLY is 1 when OK was pressed, which is why the OK case expects
            // "apply 1".
            if (n->hdr.code == PSN_APPLY) events.push_back("apply " + std::to_string(n->lParam));
            if (n->hdr.code == PSN_RESET) events.push_back("reset");
            // A dialog procedure's return value only says that the message was handled; the answer
            // to the notification goes through DWLP_MSGRESULT. PSNRET_NOERROR lets the sheet go
            // on, so OK gets past both PSN_KILLACTIVE and PSN_APPLY.
            SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
            return TRUE;
        }
        case WM_USER + 1:
            events.push_back("posted");
            return TRUE;
        default:
            return FALSE;
    }
}

HWND openSheet(HWND owner) {
    PROPSHEETPAGEA page{};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_USETITLE;
    page.pszTemplate = MAKEINTRESOURCEA(IDD_PAGE);
    page.pszTitle = "Tab";
    page.pfnDlgProc = pageProc;
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    // PSH_PROPSHEETPAGE says that ppsp points to page structures rather than handles, PSH_MODELESS
    // makes the call return the sheet's window instead of waiting for it to close, and
    // PSH_PROPTITLE puts "Properties for" before the caption.
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_PROPTITLE;
    header.hwndParent = owner;
    header.pszCaption = "Things";
    header.nPages = 1;
    header.ppsp = &page;
    return reinterpret_cast<HWND>(PropertySheetA(&header));
}

TEST(win32sim_PropertySheets, AModelessSheetRunsItsPageAndAnswersItsMessages) {
    events.clear();
    HWND owner = win32sim::createWindow({"Owner", "owner"});
    HWND sheet = openSheet(owner);
    ASSERT_TRUE(IsWindow(sheet));
    EXPECT_EQ(sheetOfPage, sheet);
    EXPECT_EQ(GetParent(sheet), owner);
    EXPECT_EQ(events, std::vector<std::string>{"init Tab"});
    char title[64];
    GetWindowTextA(sheet, title, sizeof title);
    EXPECT_STREQ(title, "Properties for Things");
    // Style 0 lacks PSH_PROPTITLE, so this title appears without the prefix.
    PropSheet_SetTitle(sheet, 0, "Plain");
    GetWindowTextA(sheet, title, sizeof title);
    EXPECT_STREQ(title, "Plain");
    HWND page = PropSheet_IndexToHwnd(sheet, 0);
    EXPECT_EQ(PropSheet_GetCurrentPageHwnd(sheet), page);
    // The sheet has one page, so index 1 is already past the end.
    EXPECT_EQ(PropSheet_IndexToHwnd(sheet, 1), nullptr);
    EXPECT_FALSE(win32sim::sheetChanged(sheet));
    // This is how a page reports unsaved edits; the sheet starts out unchanged.
    PropSheet_Changed(sheet, page);
    EXPECT_TRUE(win32sim::sheetChanged(sheet));
}

TEST(win32sim_PropertySheets, OkAppliesAndDismissesCancelAndCloseReset) {
    struct ButtonCase {
        int how;  // IDOK, IDCANCEL, or 0 for the close box
        std::vector<std::string> expected;
    } cases[] = {{IDOK, {"killactive", "apply 1"}}, {IDCANCEL, {"reset"}}, {0, {"reset"}}};
    for (const ButtonCase& c : cases) {
        HWND sheet = openSheet(nullptr);
        // Opening the sheet has already logged "init Tab", so the list is cleared after it and not
        // before.
        events.clear();
        if (c.how)
            EXPECT_TRUE(win32sim::clickDialogControl(sheet, c.how));
        else
            win32sim::closeWindow(sheet);
        EXPECT_EQ(events, c.expected);
        // A null current page is the sign that a modeless sheet is finished. Its window still
        // exists, and the program has to call DestroyWindow itself.
        EXPECT_EQ(PropSheet_GetCurrentPageHwnd(sheet), nullptr);  // dismissed: the owner destroys it
        EXPECT_TRUE(IsWindow(sheet));
        DestroyWindow(sheet);
        EXPECT_FALSE(IsWindow(sheet));
    }
}

// Each successful click flips the box and sends one command to the page. A disabled control and an
// unknown id both make the click return false and send nothing.
TEST(win32sim_PropertySheets, ClicksToggleAutomaticCheckBoxesAndSkipDisabledControls) {
    HWND sheet = openSheet(nullptr);
    HWND page = PropSheet_IndexToHwnd(sheet, 0);
    events.clear();
    EXPECT_TRUE(win32sim::clickDialogControl(page, IDC_PAGE_OPTION));
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_PAGE_OPTION), UINT(BST_CHECKED));
    EXPECT_TRUE(win32sim::clickDialogControl(page, IDC_PAGE_OPTION));
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_PAGE_OPTION), UINT(BST_UNCHECKED));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_SUBMIT)));
    EXPECT_FALSE(win32sim::clickDialogControl(page, IDC_SUBMIT));
    EXPECT_FALSE(win32sim::clickDialogControl(page, 9999));
    // Setting the state from code sends no command, so the list below still holds just the two
    // clicks.
    CheckDlgButton(page, IDC_PAGE_OPTION, BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessageA(page, IDC_PAGE_OPTION, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(events, (std::vector<std::string>{"command " + std::to_string(IDC_PAGE_OPTION),
                                                "command " + std::to_string(IDC_PAGE_OPTION)}));
}

TEST(win32sim_PropertySheets, MenusLoadFromResourcesAndTheirCommandsReachThePage) {
    HWND sheet = openSheet(nullptr);
    HMENU menu = LoadMenuA(nullptr, MAKEINTRESOURCEA(IDR_SHEET_MENU));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(SetMenu(sheet, menu));
    EXPECT_EQ(GetMenu(sheet), menu);
    // Only the top level is counted here, Edit and Help, while menuItems() also lists what lies
    // inside a popup: Edit, its reset item and separator, then Help, four in all.
    EXPECT_EQ(GetMenuItemCount(menu), 2);
    std::vector<win32sim::MenuItemRecord> items = win32sim::menuItems(menu);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].text, "&Edit");
    EXPECT_TRUE(items[0].popup);
    EXPECT_EQ(items[1].depth, 1);
    EXPECT_EQ(items[1].id, ID_MENU_RESET);
    EXPECT_TRUE(items[2].separator);
    EXPECT_EQ(items[3].text, "&Help");
    events.clear();
    // The command is chosen on the sheet, which owns the menu, yet it is the page's procedure that
    // logs it.
    win32sim::chooseMenuCommand(sheet, ID_MENU_HELP);
    EXPECT_EQ(events, std::vector<std::string>{"command " + std::to_string(ID_MENU_HELP)});
    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(999)), nullptr);
    EXPECT_TRUE(DestroyMenu(menu));
    // A destroyed menu's handle is invalid, and the count reports that as -1, not as an empty
    // menu.
    EXPECT_EQ(GetMenuItemCount(menu), -1);
}

TEST(win32sim_PropertySheets, ModelessDialogsLiveUntilDestroyed) {
    events.clear();
    HWND owner = win32sim::createWindow({"Owner", "owner"});
    HWND dialog = CreateDialogParamA(
        nullptr, MAKEINTRESOURCEA(IDD_PAGE), owner,
        [](HWND, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
            // Logs the bare control id, without the "command " prefix that pageProc() adds.
            if (message == WM_COMMAND) events.push_back(std::to_string(LOWORD(wParam)));
            return message == WM_INITDIALOG || message == WM_COMMAND;
        },
        0);
    ASSERT_TRUE(IsWindow(dialog));
    EXPECT_EQ(GetParent(dialog), owner);
    char title[64];
    GetWindowTextA(dialog, title, sizeof title);
    EXPECT_STREQ(title, "Page");
    EXPECT_TRUE(win32sim::clickDialogControl(dialog, IDC_PAGE_OPTION));
    EXPECT_EQ(events, std::vector<std::string>{std::to_string(IDC_PAGE_OPTION)});
    // A click on the check box does not end the dialog.
    EXPECT_TRUE(IsWindow(dialog));
    // With no template of that id no window is made, so the null procedure is never needed.
    EXPECT_EQ(CreateDialogParamA(nullptr, MAKEINTRESOURCEA(999), owner, nullptr, 0), nullptr);
}

}  // namespace
