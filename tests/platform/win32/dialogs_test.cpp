// Modal dialogs from the program's resources, driven through real dialog procedures by scripted commands.
#include "made_windows.h"
#include "test_resource.h"

#include <win32sim/driver.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs modal dialogs from resource templates without a user. A test queues control ids with
// scriptDialog, DialogBoxParamA feeds them to a real dialog procedure, and the call returns the
// value given to EndDialog. Scripts have to be queued before the dialog opens, because the opening
// call does not come back until the dialog has ended. Tests then compare two accounts: what
// reportProc noted in the shared `seen`, and the DialogRecord the simulator kept. The fixture
// resets `seen` before a test and the simulator's records after it.
struct Seen {
    HWND dialog = nullptr;
    WPARAM focusControl = 0;
    HWND submitButton = nullptr;
    HWND ownerInside = nullptr;
    std::string leadInside;
    int submits = 0;
} seen;

// A report dialog like the plug-in's incident dialog: fills its texts on WM_INITDIALOG, opens an address
// for "Submit" and stays open, ends with 7 for "Close" and with 0 for the close box.
INT_PTR CALLBACK reportProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            // Kept beyond the dialog's life, so that tests can ask IsWindow about it later; it
            // stays null if the procedure never ran.
            seen.dialog = dialog;
            // For WM_INITDIALOG, wParam is the handle of the control that is to get the focus, not
            // a control id.
            seen.focusControl = wParam;
            seen.submitButton = GetDlgItem(dialog, IDC_SUBMIT);
            seen.ownerInside = GetParent(dialog);
            char lead[32];
            GetDlgItemTextA(dialog, IDC_LEAD, lead, sizeof lead);
            seen.leadInside = lead;
            SetWindowTextA(dialog, "Report: Bug");
            // lParam is the last argument of DialogBoxParamA passed through, so whoever opens a
            // dialog with this procedure and a valid template must pass a C string there.
            SetDlgItemTextA(dialog, IDC_REPORT, reinterpret_cast<LPCSTR>(lParam));
            // TRUE leaves the focus to the system, which gives it to the control named in wParam.
            return TRUE;
        }
        case WM_CLOSE:
            // EndDialog only marks the dialog as ended and stores the result; the window is
            // destroyed after the procedure has returned.
            EndDialog(dialog, 0);
            return TRUE;
        case WM_COMMAND:
            // The result 7 differs from 0 (close box) and from -1 (dialog not created), so a test
            // can tell from the return value alone how the dialog ended.
            if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 7);
            if (LOWORD(wParam) == IDC_SUBMIT) {
                // No EndDialog here: the dialog stays open, and a script may press the button
                // again.
                ++seen.submits;
                ShellExecuteA(nullptr, "open", "http://www.vorlund.example/report_incident/d=00", nullptr,
                              nullptr, SW_SHOW);
            }
            return FALSE;
        default:
            return FALSE;
    }
}

// Returns 7, 0 or -1 as the dialog ended or failed to open. The text passed as lParam ends up in
// the IDC_REPORT control by way of WM_INITDIALOG.
INT_PTR showReport(HWND owner = nullptr) {
    return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_REPORT), owner, reportProc,
                           reinterpret_cast<LPARAM>("Err: Access is denied."));
}

class win32sim_Dialogs : public ::testing::Test {
  protected:
    void SetUp() override { seen = Seen(); }
    // What the dialogs, the shell and message boxes recorded is the process's: the next test starts with
    // no record, script or observer left.
    void TearDown() override {
        win32sim::clearDialogScripts();
        win32sim::clearDialogs();
        // An observer may hold references to a test's local variables, so it must not outlive the
        // test, even one that stopped early at a failed ASSERT.
        win32sim::onDialogClosed(nullptr);
        win32sim::clearShellExecutes();
        win32sim::clearMessageBoxes();
    }
    MadeWindows windows;
};

TEST_F(win32sim_Dialogs, ScriptedCommandsRunThroughTheDialogProcedure) {
    HWND shell = windows.make({"MayaShell", "Maya"});
    // The first command opens the address and leaves the dialog up, the second ends it with 7. The
    // script thus ends the dialog itself and no WM_CLOSE is needed, which is why closeSent is
    // false below.
    win32sim::scriptDialog(IDD_REPORT, {IDC_SUBMIT, IDCANCEL});
    EXPECT_EQ(showReport(shell), 7);

    EXPECT_EQ(seen.ownerInside, shell);
    EXPECT_EQ(seen.leadInside, "lead text");  // controls carry their template texts
    EXPECT_EQ(seen.submits, 1);
    EXPECT_FALSE(IsWindow(seen.dialog));  // gone once ended

    auto shown = win32sim::dialogs();
    ASSERT_EQ(shown.size(), 1u);
    const win32sim::DialogRecord& r = shown[0];
    EXPECT_EQ(r.dialogId, IDD_REPORT);
    EXPECT_EQ(r.module, "win32sim_dialogs_test");
    EXPECT_EQ(r.owner, shell);
    // This is the title the procedure set in WM_INITDIALOG, so the record reflects the running
    // dialog and not just its template.
    EXPECT_EQ(r.title, "Report: Bug");
    EXPECT_EQ(r.commands, (std::vector<int>{IDC_SUBMIT, IDCANCEL}));
    EXPECT_FALSE(r.closeSent);
    EXPECT_EQ(r.result, 7);
    // Controls are listed in template order: lead, submit, report, cancel.
    ASSERT_EQ(r.controls.size(), 4u);
    EXPECT_EQ(r.controls[0].id, IDC_LEAD);
    EXPECT_EQ(r.controls[0].className, "Static");
    EXPECT_EQ(r.controls[2].id, IDC_REPORT);
    EXPECT_EQ(r.controls[2].className, "Edit");
    EXPECT_EQ(r.controls[2].text, "Err: Access is denied.");

    auto opened = win32sim::shellExecutes();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].verb, "open");
    EXPECT_EQ(opened[0].file, "http://www.vorlund.example/report_incident/d=00");
    EXPECT_EQ(opened[0].show, SW_SHOW);
}

TEST_F(win32sim_Dialogs, InitDialogNamesTheFirstTabStopControl) {
    showReport();
    // The static text has no tab stop; the "Submit" button is the first that has.
    ASSERT_NE(seen.submitButton, nullptr);
    // Two null handles would compare equal as well, hence the null check on the button first.
    EXPECT_EQ(seen.focusControl, reinterpret_cast<WPARAM>(seen.submitButton));
}

TEST_F(win32sim_Dialogs, DialogLeftOpenIsClosedWithWmClose) {
    win32sim::scriptDialog(IDD_REPORT, {IDC_SUBMIT, IDC_SUBMIT});
    // The script runs out with the dialog still open, so WM_CLOSE follows and reportProc answers
    // it with EndDialog(dialog, 0). The procedure ended the dialog itself, so forcedEnd stays
    // false.
    EXPECT_EQ(showReport(), 0);
    auto r = win32sim::dialogs().at(0);
    EXPECT_EQ(r.commands, (std::vector<int>{IDC_SUBMIT, IDC_SUBMIT}));
    EXPECT_TRUE(r.closeSent);
    EXPECT_FALSE(r.forcedEnd);
    EXPECT_EQ(win32sim::shellExecutes().size(), 2u);  // each press opens the address anew
}

TEST_F(win32sim_Dialogs, CommandsAfterTheEndAreNotSent) {
    win32sim::scriptDialog(IDD_REPORT, {IDCANCEL, IDC_SUBMIT});
    EXPECT_EQ(showReport(), 7);
    // The record lists the commands sent, not those queued: IDCANCEL ended the dialog and
    // IDC_SUBMIT was dropped.
    EXPECT_EQ(win32sim::dialogs().at(0).commands, std::vector<int>{IDCANCEL});
    EXPECT_EQ(seen.submits, 0);
}

TEST_F(win32sim_Dialogs, EachOpeningTakesItsOwnScript) {
    // Scripts for one dialog id form a queue, and the openings take them in the order they were
    // added.
    win32sim::scriptDialog(IDD_REPORT, {IDCANCEL});
    win32sim::scriptDialog(IDD_REPORT, {IDC_SUBMIT, IDCANCEL});
    EXPECT_EQ(showReport(), 7);
    EXPECT_EQ(showReport(), 7);
    EXPECT_EQ(showReport(), 0);  // no script left: closed by the close box
    auto shown = win32sim::dialogs();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].commands, (std::vector<int>{IDC_SUBMIT, IDCANCEL}));
    EXPECT_TRUE(shown[2].commands.empty());
    EXPECT_TRUE(shown[2].closeSent);
}

// Accepts WM_INITDIALOG and ignores everything else. It never calls EndDialog, so neither commands
// nor WM_CLOSE can end its dialog.
INT_PTR CALLBACK stubbornProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

TEST_F(win32sim_Dialogs, DialogThatIgnoresWmCloseIsEndedSoNothingHangs) {
    // Without the forced end this call would wait forever; the forced result is 0, the same as for
    // a close box, and only forcedEnd tells them apart.
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_STUBBORN), nullptr, stubbornProc, 0), 0);
    auto r = win32sim::dialogs().at(0);
    EXPECT_TRUE(r.closeSent);
    EXPECT_TRUE(r.forcedEnd);
    EXPECT_EQ(r.title, "Stubborn");
}

TEST_F(win32sim_Dialogs, StringNamedTemplate) {
    EXPECT_EQ(DialogBoxParamA(nullptr, "Settings", nullptr, stubbornProc, 0), 0);
    auto r = win32sim::dialogs().at(0);
    EXPECT_EQ(r.dialogId, 0);
    // Resource names are stored in capitals and matched without regard to case, so "Settings"
    // finds the template and is recorded as "SETTINGS". The numeric id is then 0.
    EXPECT_EQ(r.templateName, "SETTINGS");
    EXPECT_EQ(r.title, "Named \"Settings\"");
    ASSERT_EQ(r.controls.size(), 1u);
    EXPECT_EQ(r.controls[0].text, "Snap");
}

// Changes nothing, so what the next test reads comes from the template alone.
INT_PTR CALLBACK quietProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// The compiled template as the windows show it: classes of the short control statements, their default
// styles with the script's additions and NOT removals, and positions and sizes in dialog units.
TEST_F(win32sim_Dialogs, TemplatesKeepClassesStylesAndPlaces) {
    // A modeless dialog: the call returns at once with the window still alive, so its controls can
    // be examined, and the test must destroy it itself.
    HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(IDD_REPORT), nullptr, quietProc, 0);
    ASSERT_NE(dialog, nullptr);
    const DWORD child = WS_CHILD | WS_VISIBLE;
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE)),
              DWORD(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU));
    // Rectangles are left, top, right, bottom, not sizes: {70, 30, 130, 44} is a button 60 wide
    // and 14 high.
    struct {
        int id;
        const char* className;
        DWORD style;
        RECT rect;
    } controls[] = {
        {IDC_LEAD, "Static", child | SS_LEFT | WS_GROUP, {7, 7, 193, 27}},
        {IDC_SUBMIT, "Button", child | BS_PUSHBUTTON | WS_TABSTOP, {70, 30, 130, 44}},
        {IDC_REPORT, "Edit", child | WS_TABSTOP | ES_MULTILINE | ES_READONLY, {7, 50, 193, 80}},
        {IDCANCEL, "Button", child | BS_PUSHBUTTON | WS_TABSTOP, {7, 85, 47, 97}},
    };
    for (const auto& c : controls) {
        HWND control = GetDlgItem(dialog, c.id);
        ASSERT_NE(control, nullptr) << c.id;
        char className[32];
        GetClassNameA(control, className, sizeof className);
        EXPECT_STREQ(className, c.className) << c.id;
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(control, GWL_STYLE)), c.style) << c.id;
        RECT r;
        // GetWindowRect gives screen coordinates. They equal the template's numbers only if a
        // dialog unit counts as one pixel and the dialog adds no offset of its own.
        ASSERT_TRUE(GetWindowRect(control, &r));
        EXPECT_EQ(r.left, c.rect.left) << c.id;
        EXPECT_EQ(r.top, c.rect.top) << c.id;
        EXPECT_EQ(r.right, c.rect.right) << c.id;
        EXPECT_EQ(r.bottom, c.rect.bottom) << c.id;
    }
    DestroyWindow(dialog);
}

TEST_F(win32sim_Dialogs, MissingTemplateAndBadOwnerFail) {
    // No template has the id 999. Both failures here come before a dialog exists, so they return
    // -1 and leave no record.
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(999), nullptr, reportProc, 0), -1);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
    HWND gone = win32sim::createWindow({"Shell", ""});
    win32sim::destroyWindow(gone);
    EXPECT_EQ(showReport(gone), -1);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_TRUE(win32sim::dialogs().empty());
    EXPECT_EQ(seen.dialog, nullptr);  // the procedure never ran
}

TEST_F(win32sim_Dialogs, ObserverSeesEachDialogAsItCloses) {
    std::vector<std::string> printed;
    win32sim::onDialogClosed([&](const win32sim::DialogRecord& r) {
        printed.push_back("Dialog " + std::to_string(r.dialogId) + ": " + r.title);
    });
    win32sim::scriptDialog(IDD_REPORT, {IDCANCEL});
    showReport();
    // 503 is the value of IDD_REPORT. The title is already the one set by the procedure, since the
    // observer runs at closing.
    EXPECT_EQ(printed, std::vector<std::string>{"Dialog 503: Report: Bug"});
    win32sim::onDialogClosed(nullptr);
    win32sim::clearDialogs();
    EXPECT_TRUE(win32sim::dialogs().empty());
}

// Ends the dialog from within WM_INITDIALOG, with the message box's answer as the result.
INT_PTR CALLBACK askingProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    int answer = MessageBoxA(dialog, "Send the report?", "Vorlund", MB_YESNO);
    EndDialog(dialog, answer);
    return TRUE;
}

TEST_F(win32sim_Dialogs, MessageBoxInsideADialogIsOwnedByIt) {
    // Must be queued first, because the box opens and is answered inside the DialogBoxParamA call.
    win32sim::pushMessageBoxAnswer(IDNO);
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(IDD_STUBBORN), nullptr, askingProc, 0), IDNO);
    auto boxes = win32sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].owner, nullptr);
    EXPECT_FALSE(IsWindow(boxes[0].owner));  // the dialog, gone by now
}

}  // namespace
