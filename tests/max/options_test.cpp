// The options file, the options sheet (apply, cancel, revert, the controls "Active" switches), the help
// popup and its start-up flag.
#include "maxSession.h"

#include "actions/actionTable.h"
#include "options/helpPopup.h"
#include "options/options.h"
#include "options/optionsSheet.h"
#include "resources/resource.h"

#include <commctrl.h>

#include <fstream>
#include <sstream>

namespace {

// Follows option values between the plug-in's globals, Vorlund.ini and the options sheet. A click
// in the sheet changes the global at once, while the file changes only when the sheet is confirmed
// or an action saves. Tests of the file alone call startHost for the configuration folder; those
// that use actions or windows call start(), which also starts the plug-in. The later tests cover
// the help popup with its start-up flag, and the about box.
struct Option {
    const char* key;
    // Points at the plug-in's own global, so writing through it changes the live option.
    int* value;
    bool defaultOn;
    int box;
};

// Holds defaults of both kinds, so setting each option to the opposite tests on and off together.
// The order here is not that of the file, which the saving test spells out.
const Option allOptions[] = {
    {"useMayaStyle", &useMayaStyle, true, IDC_USE_MAYA_STYLE},
    {"altRightZoom", &altRightZoom, true, IDC_ALT_RIGHT_ZOOM},
    {"slowZooming", &slowZooming, true, IDC_SLOW_ZOOMING},
    {"altLeftArcRotate", &altLeftArcRotate, true, IDC_ALT_LEFT_ARC_ROTATE},
    {"lockArcRotateOrtho", &lockArcRotateOrtho, true, IDC_LOCK_ORTHO},
    {"lockArcRotateUser", &lockArcRotateUser, false, IDC_LOCK_USER},
    {"focusViewports", &focusViewports, true, IDC_FOCUS_VIEWPORTS},
    {"mClickXForms", &mClickXForms, true, IDC_MCLICK_XFORMS},
    {"hideMClickXForms", &hideMClickXForms, false, IDC_HIDE_MCLICK_XFORMS},
    {"useShiftClone", &useShiftClone, true, IDC_SHIFT_CLONE},
    {"customSelectionCursors", &customSelectionCursors, true, IDC_SELECTION_CURSORS},
};

class max_Options : public MaxSession {
  protected:
    // Reads the file directly, since the profile functions would hide the order of the keys and
    // the difference between an empty value and a missing one.
    std::string fileText() {
        std::ifstream in(iniPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Null while no sheet is open. The page belongs to one opening of the sheet, so fetch it again
    // after reopening.
    HWND page() { return optionsSheet ? PropSheet_IndexToHwnd(optionsSheet, 0) : nullptr; }
    ActionItem* action(int id) {
        return GetCOREInterface()->GetActionManager()->FindTable(0x737D5FB8)->GetAction(id);
    }
    // Hides the version in MaxSession and drops the callback's result, but still runs queued work
    // before the test looks at the windows.
    void runAction(int id) {
        action(id)->ExecuteAction();
        win32sim::runQueued();
    }
    bool runActionChecked() { return action(5)->IsChecked(); }
};

TEST_F(max_Options, DefaultsWhenTheFileIsMissing) {
    // Not start(), which would write navoraPopup and so create the file this test needs to be
    // missing.
    maxsim::startHost(config);
    // Starts from the opposite of each default, so a loadOptions that left a value alone would
    // fail.
    for (const Option& o : allOptions) *o.value = !o.defaultOn;
    loadOptions();
    for (const Option& o : allOptions) EXPECT_EQ(*o.value, o.defaultOn) << o.key;
    EXPECT_TRUE(readNavoraPopupFlag());
    POINT position;
    loadOptionsWindowPos(position);
    EXPECT_EQ(position.x, 200);
    EXPECT_EQ(position.y, 200);
}

TEST_F(max_Options, SavedInTheFileOrderWithAnEmptyValueForOff) {
    maxsim::startHost(config);
    resetOptionsToDefaults();
    saveOptions();
    // Only startHost ran, so no navoraPopup line appears. The two options that are off by default,
    // hideMClickXForms and lockArcRotateUser, have empty values.
    EXPECT_EQ(fileText(),
              "[main]\r\naltRightZoom=1\r\nmClickXForms=1\r\nhideMClickXForms=\r\nuseShiftClone=1\r\n"
              "focusViewports=1\r\nlockArcRotateOrtho=1\r\nlockArcRotateUser=\r\nslowZooming=1\r\n"
              "altLeftArcRotate=1\r\ncustomSelectionCursors=1\r\nuseMayaStyle=1\r\n");
    for (const Option& o : allOptions) *o.value = !o.defaultOn;
    saveOptions();
    // Puts the globals back between saving and loading, so the inverted values can only have come
    // from the file.
    resetOptionsToDefaults();
    loadOptions();
    for (const Option& o : allOptions) EXPECT_EQ(*o.value, !o.defaultOn) << o.key;
}

// Only the empty text means off: "0" and "no" both read as 1, so a file edited by hand must have
// the value removed to switch an option off.
TEST_F(max_Options, AnyTextButTheEmptyOneReadsAsOn) {
    maxsim::startHost(config);
    struct ValueCase {
        const char* text;
        int on;
    } cases[] = {{"0", 1}, {"1", 1}, {"no", 1}, {"", 0}};
    for (const ValueCase& c : cases) {
        writeIni("useMayaStyle", c.text);
        loadOptions();
        EXPECT_EQ(useMayaStyle, c.on) << "\"" << c.text << "\"";
    }
    // top is y and left is x. Text that is no number reads as 0, and a negative number is kept.
    writeIni("top", "abc");
    writeIni("left", "-15");
    POINT position;
    loadOptionsWindowPos(position);
    EXPECT_EQ(position.y, 0);
    EXPECT_EQ(position.x, -15);
}

TEST_F(max_Options, TheIniPathAddsABackslashOnlyWhenNeeded) {
    struct PathCase {
        const char* folder;
        const char* path;
    } cases[] = {{"C:\\max\\plugcfg", "C:\\max\\plugcfg\\Vorlund.ini"},
                 {"C:\\max\\plugcfg\\", "C:\\max\\plugcfg\\Vorlund.ini"},
                 {"", "Vorlund.ini"}};
    for (const PathCase& c : cases) {
        // Replaces only the host's folder. TearDown deletes the fixture's own configDir, so the
        // folders named here are never touched.
        config.configDir = c.folder;
        maxsim::startHost(config);
        char path[iniPathSize];
        getIniPath(path);
        EXPECT_STREQ(path, c.path);
    }
}

TEST_F(max_Options, TheSheetOpensWhereItWasClosedAndSavesOnlyWithItsOkButton) {
    start();
    runAction(5);
    ASSERT_NE(optionsSheet, nullptr);
    EXPECT_TRUE(runActionChecked());
    RECT rect;
    GetWindowRect(optionsSheet, &rect);
    // No corner has been saved yet, so the sheet opens at the default of 200, 200.
    EXPECT_EQ(rect.left, 200);
    EXPECT_EQ(rect.top, 200);
    char title[64];
    GetWindowTextA(optionsSheet, title, sizeof title);
    EXPECT_STREQ(title, "Vorlund Options");
    GetDlgItemTextA(optionsSheet, IDOK, title, sizeof title);
    // The doubled ampersand is the escape for a visible one; a single one would mark a shortcut
    // letter.
    EXPECT_STREQ(title, "Save && Close");
    EXPECT_EQ(maxsim::registeredDialogs(), std::vector<HWND>{optionsSheet});
    EXPECT_NE(GetMenu(optionsSheet), nullptr);

    // Forgets what was written up to here, so the empty list after the click shows that the click
    // alone saves nothing.
    win32sim::clearProfileWrites();
    ASSERT_TRUE(win32sim::clickDialogControl(page(), IDC_ALT_RIGHT_ZOOM));  // off, at once
    EXPECT_EQ(altRightZoom, 0);
    EXPECT_TRUE(win32sim::profileWrites().empty());
    // Moves the sheet without resizing it; this is the corner expected when it opens again.
    MoveWindow(optionsSheet, 300, 250, rect.right - rect.left, rect.bottom - rect.top, FALSE);
    ASSERT_TRUE(win32sim::clickDialogControl(optionsSheet, IDOK));
    EXPECT_EQ(optionsSheet, nullptr);
    EXPECT_FALSE(runActionChecked());
    EXPECT_TRUE(maxsim::registeredDialogs().empty());
    // The click already made the global 0, so reading the file again is what shows that OK saved
    // it.
    loadOptions();
    EXPECT_EQ(altRightZoom, 0);

    runAction(5);
    GetWindowRect(optionsSheet, &rect);
    EXPECT_EQ(rect.left, 300);
    EXPECT_EQ(rect.top, 250);
}

// A saved corner is used only where the sheet would show on a monitor; any other opens the sheet where a
// first start does, and closing it saves that corner instead of the lost one.
TEST_F(max_Options, ASavedPositionOffEveryMonitorIsNotUsed) {
    start();
    // The right and bottom edges of a RECT lie outside it. The second monitor covers x from 1280
    // to 2559, so a corner at 2560 is off it and falls back to 200, 200, while 2000, -150 lies
    // inside.
    win32sim::setMonitors({{0, 0, 1280, 1024}, {1280, -200, 2560, 824}});
    struct {
        const char *left, *top;
        // Both where the sheet must open and what closing it must save.
        POINT opened;
    } cases[] = {
        {"300", "250", {300, 250}},
        {"2000", "-150", {2000, -150}},              // on the second monitor only
        {"-100", "-100", {-100, -100}},              // partly off the first monitor
        {"2560", "0", {200, 200}},                   // just right of the second monitor
        {"0", "1024", {200, 200}},                   // just below the first
        {"-99999999999", "10", {200, 200}},          // beyond int
        {"10", "99999999999999999999", {200, 200}},  // beyond every integer type
        {"2147483647", "2147483647", {200, 200}},
        {"-2147483648", "-2147483648", {200, 200}},
        {"abc", "12", {0, 12}},  // no number reads as 0, as before
    };
    for (const auto& c : cases) {
        writeIni("left", c.left);
        writeIni("top", c.top);
        runAction(5);
        ASSERT_NE(optionsSheet, nullptr);
        RECT rect;
        GetWindowRect(optionsSheet, &rect);
        EXPECT_EQ(rect.left, c.opened.x) << c.left << ", " << c.top;
        EXPECT_EQ(rect.top, c.opened.y) << c.left << ", " << c.top;
        // Cancel undoes option changes but still saves the corner, which the checks below rely on.
        ASSERT_TRUE(win32sim::clickDialogControl(optionsSheet, IDCANCEL));
        POINT saved;
        loadOptionsWindowPos(saved);
        EXPECT_EQ(saved.x, c.opened.x) << c.left << ", " << c.top;
        EXPECT_EQ(saved.y, c.opened.y) << c.left << ", " << c.top;
    }
    // The layout belongs to the simulated system, and the fixture's reset does not touch it, so it
    // is cleared here for later tests.
    win32sim::setMonitors({});
}

TEST_F(max_Options, CancelAndTheCloseBoxUndoUnsavedChanges) {
    start();
    // Both rounds share a session. The click toggles, so the second round gets 0 again only if the
    // first put useMayaStyle back to 1.
    for (bool closeBox : {false, true}) {
        runAction(5);
        ASSERT_TRUE(win32sim::clickDialogControl(page(), IDC_USE_MAYA_STYLE));
        EXPECT_EQ(useMayaStyle, 0);  // navigation falls back to 3ds Max's own at once
        if (closeBox)
            win32sim::closeWindow(optionsSheet);
        else
            win32sim::clickDialogControl(optionsSheet, IDCANCEL);
        EXPECT_EQ(optionsSheet, nullptr);
        EXPECT_EQ(useMayaStyle, 1);
    }
}

TEST_F(max_Options, ActionFiveOnAnOpenSheetSavesAndClosesIt) {
    start();
    runAction(5);
    win32sim::clickDialogControl(page(), IDC_SLOW_ZOOMING);
    // On an open sheet the action works like the OK button, not like Cancel.
    runAction(5);
    win32sim::runQueued();
    EXPECT_EQ(optionsSheet, nullptr);
    // Sets slowZooming to 1 first, so the 0 after loading must come from the file.
    resetOptionsToDefaults();
    loadOptions();
    EXPECT_EQ(slowZooming, 0);
}

TEST_F(max_Options, ActiveSwitchesEveryControlButItselfAndAutoFocus) {
    start();
    runAction(5);
    HWND p = page();
    win32sim::clickDialogControl(p, IDC_USE_MAYA_STYLE);
    for (int id :
         {IDC_ALT_RIGHT_ZOOM, IDC_MCLICK_XFORMS, IDC_HIDE_MCLICK_XFORMS, IDC_LOCK_ORTHO, IDC_LOCK_USER,
          IDC_SLOW_ZOOMING, IDC_ALT_LEFT_ARC_ROTATE, IDC_SELECTION_CURSORS, IDC_GROUP_ZOOM,
          IDC_GROUP_ARC_ROTATE, IDC_GROUP_MISC, IDC_GROUP_MAYA_STYLE, IDC_SHIFT_CLONE})
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(p, id))) << id;
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(p, IDC_USE_MAYA_STYLE)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(p, IDC_FOCUS_VIEWPORTS)));
    // The click must also mark the sheet as changed.
    EXPECT_TRUE(win32sim::sheetChanged(optionsSheet));
    // The second click switches "Active" on again. The gizmo box comes back with it because quick
    // transforms are on by default.
    win32sim::clickDialogControl(p, IDC_USE_MAYA_STYLE);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(p, IDC_HIDE_MCLICK_XFORMS)));
    // Without quick transforms their gizmo option has no meaning, even while "Active" is on.
    win32sim::clickDialogControl(p, IDC_MCLICK_XFORMS);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(p, IDC_HIDE_MCLICK_XFORMS)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(p, IDC_SHIFT_CLONE)));
}

TEST_F(max_Options, RevertChangesBoxesAndOptionsButNotTheFile) {
    start();
    // Written after start() has loaded the options, so the unchecked box shows that opening the
    // sheet reads the file again.
    writeIni("slowZooming", "");
    runAction(5);
    HWND p = page();
    EXPECT_EQ(IsDlgButtonChecked(p, IDC_SLOW_ZOOMING), UINT(BST_UNCHECKED));
    win32sim::clearProfileWrites();
    win32sim::chooseMenuCommand(optionsSheet, ID_REVERT_DEFAULTS);
    EXPECT_EQ(slowZooming, 1);
    EXPECT_EQ(IsDlgButtonChecked(p, IDC_SLOW_ZOOMING), UINT(BST_CHECKED));
    // Reverting to the defaults stays in memory, which is why the next command can still bring
    // back the 0 from the file.
    EXPECT_TRUE(win32sim::profileWrites().empty());
    win32sim::chooseMenuCommand(optionsSheet, ID_REVERT_SAVED);
    EXPECT_EQ(slowZooming, 0);
    EXPECT_EQ(IsDlgButtonChecked(p, IDC_SLOW_ZOOMING), UINT(BST_UNCHECKED));
    // Once confirmed with OK, the reverted values do reach the file.
    win32sim::chooseMenuCommand(optionsSheet, ID_REVERT_DEFAULTS);
    win32sim::clickDialogControl(optionsSheet, IDOK);
    loadOptions();
    EXPECT_EQ(slowZooming, 1);
}

TEST_F(max_Options, ActionEightTogglesAndSavesMayaStyle) {
    start();
    runAction(8);
    EXPECT_EQ(useMayaStyle, 0);
    // Sets the global against the file, so the 0 after loading shows that the action saved its
    // change.
    useMayaStyle = 1;
    loadOptions();
    EXPECT_EQ(useMayaStyle, 0);
    EXPECT_FALSE(GetCOREInterface()->GetActionManager()->FindTable(0x737D5FB8)->GetAction(8)->IsChecked());
}

TEST_F(max_Options, ThePopupCheckBoxWritesTheInverseFlag) {
    // The flag is missing from the file and reads as true, so the popup opens and its box starts
    // unchecked.
    start(true);
    ASSERT_NE(helpPopup, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(helpPopup, IDC_NO_POPUP_AT_START), UINT(BST_UNCHECKED));
    win32sim::clickDialogControl(helpPopup, IDC_NO_POPUP_AT_START);
    EXPECT_FALSE(readNavoraPopupFlag());
    win32sim::clickDialogControl(helpPopup, IDC_NO_POPUP_AT_START);
    EXPECT_TRUE(readNavoraPopupFlag());
    // The third click leaves the flag off, so the popup opened at the end must show a checked box.
    win32sim::clickDialogControl(helpPopup, IDC_NO_POPUP_AT_START);
    // Keeps the handle, since helpPopup becomes null on closing and the window itself still has to
    // be checked.
    HWND popup = helpPopup;
    win32sim::closeWindow(popup);
    EXPECT_EQ(helpPopup, nullptr);
    EXPECT_FALSE(IsWindow(popup));
    HWND again = openHelpPopup(w().main);
    EXPECT_EQ(IsDlgButtonChecked(again, IDC_NO_POPUP_AT_START), UINT(BST_CHECKED));
}

TEST_F(max_Options, HelpActionTogglesThePopupAndGetStartedLeavesItUnchecked) {
    start();
    ActionItem* help = GetCOREInterface()->GetActionManager()->FindTable(0x737D5FB8)->GetAction(22);
    help->ExecuteAction();
    EXPECT_TRUE(help->IsChecked());
    // Closing by the popup's own button must clear the action's check too, so that the next run
    // opens a popup instead of closing one.
    win32sim::clickDialogControl(helpPopup, IDOK);
    EXPECT_FALSE(help->IsChecked());
    help->ExecuteAction();
    EXPECT_TRUE(help->IsChecked());
    help->ExecuteAction();
    EXPECT_FALSE(help->IsChecked());
}

// "Using Navora" always opens another popup; action 22 knows the newest, and closing an older one leaves
// it known.
TEST_F(max_Options, TheHelpMenuOpensAnotherPopupAndClosingAnOlderOneKeepsTheNewest) {
    start();
    runAction(5);
    win32sim::chooseMenuCommand(optionsSheet, ID_USING_NAVORA);
    HWND first = helpPopup;
    ASSERT_NE(first, nullptr);
    // The popup belongs to the main window although the command came from the sheet's menu.
    EXPECT_EQ(GetParent(first), w().main);
    win32sim::chooseMenuCommand(optionsSheet, ID_USING_NAVORA);
    HWND second = helpPopup;
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(IsWindow(first));
    // Closing a popup may clear helpPopup only when it is the newest; clearing it here would
    // uncheck action 22 while the second is still open.
    win32sim::clickDialogControl(first, IDOK);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(helpPopup, second);
    EXPECT_TRUE(action(22)->IsChecked());
    win32sim::closeWindow(second);
    EXPECT_EQ(helpPopup, nullptr);
    EXPECT_FALSE(action(22)->IsChecked());
}

TEST_F(max_Options, WatchVideosOpensTheConfiguredPageAndKeepsThePopup) {
    start(true);
    // IDCANCEL is the videos button here, so unlike in an ordinary dialog it must not close the
    // popup.
    win32sim::clickDialogControl(helpPopup, IDCANCEL);
    ASSERT_EQ(win32sim::shellExecutes().size(), 1u);
    EXPECT_EQ(win32sim::shellExecutes()[0].verb, "open");
    EXPECT_EQ(win32sim::shellExecutes()[0].file, VORLUND_MAX_VIDEOS_URL);
    EXPECT_EQ(win32sim::shellExecutes()[0].show, SW_SHOW);
    EXPECT_NE(helpPopup, nullptr);
}

TEST_F(max_Options, TheAboutBoxFromTheActionAndTheMenu) {
    start();
    runAction(21);
    runAction(5);
    win32sim::chooseMenuCommand(optionsSheet, ID_MENU_ABOUT);
    std::vector<win32sim::MessageBoxRecord> boxes = win32sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, w().main);
    // Opened from the menu, the box is owned by the sheet's page; opened by the action, by the
    // main window.
    EXPECT_EQ(boxes[1].owner, page());
    EXPECT_EQ(boxes[0].caption, "Vorlund Tools for 3ds Max");
    // Compares the beginning only: 25 characters of title, 2 for the line break and 13 for the
    // version make 40.
    EXPECT_EQ(boxes[0].text.substr(0, 40), "Vorlund Tools for 3ds Max\r\nVersion 1.3.5");
    EXPECT_EQ(boxes[0].type, UINT(MB_OK));
}

}  // namespace
