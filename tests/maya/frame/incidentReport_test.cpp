// Showing incident reports: the "File" and "Err" entries, the once-only rule and dialog 503.
#include <gtest/gtest.h>

#include "frame/incidentReporter.h"
#include "frame/pluginGlobals.h"

#include <win32sim/driver.h>

namespace {

const int kDialog = 503, kSubmit = 4, kClose = 2, kLead = 1012, kText = 1004;

// A missing control records a failure and yields an empty text, so the case goes on and its
// remaining checks still run.
std::string controlText(const win32sim::DialogRecord& dialog, int id) {
    for (const auto& control : dialog.controls)
        if (control.id == id) return control.text;
    ADD_FAILURE() << "no control " << id;
    return std::string();
}

class frame_IncidentReport : public ::testing::Test {
  protected:
    void SetUp() override {
        // The dialog template lives in the resources of the module that holds the reporter.
        gIncidentInstance = gPluginGlobals.moduleHandle;
        // A fatal failure in SetUp keeps the body of the case from running.
        ASSERT_NE(gIncidentInstance, nullptr);
        // Each case is a fresh load of the plug-in: no automatic report shown yet.
        gIncidentReported = 0;
        shell = win32sim::createWindow({"MayaShell", "Maya", nullptr, 0, nullptr, {0, 0, 800, 600}});
        win32sim::setD3dAdapters({});
        win32sim::clearDialogs();
        win32sim::clearShellExecutes();
    }
    void TearDown() override { win32sim::destroyWindow(shell); }

    HWND shell = nullptr;
};

}  // namespace

TEST_F(frame_IncidentReport, FileEntryTakesTheNameFromItsLastBackslash) {
    struct Case {
        const char* source;
        int line;
        const char* file;
    };
    // The backslash itself stays in the entry. A source without one is kept whole, and a null
    // source leaves just the colon and the line, as in ":12".
    const Case cases[] = {
        {".\\VorlundMayaCmd.cpp", 410, "\\VorlundMayaCmd.cpp:410"},
        {"c:\\build\\src\\installDir.cpp", 175, "\\installDir.cpp:175"},
        {"VorlundMayaCmd", 7, "VorlundMayaCmd:7"},
        {nullptr, 12, ":12"},
    };
    for (const Case& c : cases) {
        showIncidentReport(shell, 0, c.source, c.line);
        EXPECT_EQ(gIncidentInfo["File"], c.file);
        EXPECT_EQ(gIncidentUnexpected, 1);
    }
}

TEST_F(frame_IncidentReport, ErrEntryIsTheSystemTextWithoutItsLineEnd) {
    showIncidentReport(shell, ERROR_FILE_NOT_FOUND, "x", 1);
    EXPECT_EQ(gIncidentInfo["Err"], "The system cannot find the file specified.");
    showIncidentReport(shell, 0x2BADF00D, "x", 1);  // no system text for it
    // Indexing also yields an empty string for an absent key, so this accepts an empty entry or
    // none. What it rules out is the text left by the call before.
    EXPECT_EQ(gIncidentInfo["Err"], "");
}

TEST_F(frame_IncidentReport, DialogShowsTheReportAndItsKind) {
    showIncidentReport(shell, ERROR_ACCESS_DENIED, "VorlundMayaCmd", 99);
    showIncidentReport(shell, 0, nullptr, 0);  // the user's own report

    auto dialogs = win32sim::dialogs();
    // Two dialogs are expected because showIncidentReport shows one on each call here; the
    // once-only rule belongs to reportIncidentOnce.
    ASSERT_EQ(dialogs.size(), 2u);
    const auto& automatic = dialogs[0];
    EXPECT_EQ(automatic.dialogId, kDialog);
    EXPECT_EQ(automatic.owner, shell);
    EXPECT_EQ(automatic.title, "Vorlund: Unexpected Event");
    EXPECT_EQ(controlText(automatic, kLead).rfind("An unexpected event was encountered", 0), 0u);
    EXPECT_NE(controlText(automatic, kText).find("File: VorlundMayaCmd:99\r\n"), std::string::npos);
    // The notices name the maker's web site and support address, settings of the build.
    std::string notices;
    for (const auto& control : automatic.controls) notices += control.text + "\n";
    EXPECT_NE(notices.find(std::string(" ") + VORLUND_WEB_SITE + " "), std::string::npos) << notices;
    EXPECT_NE(notices.find(std::string("<") + VORLUND_SUPPORT_EMAIL + ">."), std::string::npos) << notices;

    // The user's report keeps what the automatic one recorded.
    const auto& own = dialogs[1];
    EXPECT_EQ(own.title, "Vorlund: Bug Reporting");
    EXPECT_EQ(controlText(own, kLead).rfind("We take bugs very seriously", 0), 0u);
    EXPECT_NE(controlText(own, kText).find("File: VorlundMayaCmd:99\r\n"), std::string::npos);
    EXPECT_NE(controlText(own, kText).find("Err: Access is denied.\r\n"), std::string::npos);
    EXPECT_EQ(gIncidentUnexpected, 0);
}

TEST_F(frame_IncidentReport, OnlyTheFirstAutomaticReportIsShown) {
    // reportIncidentOnce takes no error code, so the last error must be set right before each
    // call. The second code must not reach the "Err" entry, which keeps the text of the first.
    SetLastError(ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(reportIncidentOnce(shell, "first", 1));
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_FALSE(reportIncidentOnce(shell, "second", 2));
    EXPECT_EQ(win32sim::dialogs().size(), 1u);
    EXPECT_EQ(gIncidentInfo["File"], "first:1");
    EXPECT_EQ(gIncidentInfo["Err"], "The system cannot find the path specified.");
}

TEST_F(frame_IncidentReport, WithoutShellWindowNothingIsShownAndTheFlagStaysClear) {
    EXPECT_FALSE(reportIncidentOnce(nullptr, "batch", 1));
    EXPECT_EQ(gIncidentReported, 0);
    EXPECT_TRUE(win32sim::dialogs().empty());
    // The refused call must not use up the one automatic report, so this later call still shows
    // its dialog.
    EXPECT_TRUE(reportIncidentOnce(shell, "later", 2));
}

TEST_F(frame_IncidentReport, SubmitOpensTheIncidentPageEachTimeAndCloseEndsTheDialog) {
    // The commands are scripted before the call because the dialog receives them while
    // showIncidentReport is running.
    win32sim::scriptDialog(kDialog, {kSubmit, kSubmit, kClose});
    showIncidentReport(shell, 0, nullptr, 0);

    auto opened = win32sim::shellExecutes();
    ASSERT_EQ(opened.size(), 2u);
    const std::string prefix = std::string("http://") + VORLUND_WEB_HOST + "/report_incident/d=";
    for (const auto& record : opened) {
        EXPECT_EQ(record.owner, nullptr);
        EXPECT_EQ(record.verb, "open");
        EXPECT_EQ(record.parameters, "");
        EXPECT_EQ(record.show, SW_SHOW);
        // Fatal, because the payload is cut off at the length of this prefix and would mean
        // nothing after a different one.
        ASSERT_EQ(record.file.rfind(prefix, 0), 0u) << record.file;
        std::string payload = record.file.substr(prefix.size());
        // An empty payload would pass the digit check below, so it is ruled out separately.
        EXPECT_FALSE(payload.empty());
        EXPECT_EQ(payload.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    }
    auto dialog = win32sim::dialogs().at(0);
    EXPECT_EQ(dialog.commands, (std::vector<int>{kSubmit, kSubmit, kClose}));
    EXPECT_FALSE(dialog.closeSent);
    EXPECT_EQ(dialog.result, 0);
}

TEST_F(frame_IncidentReport, TheCloseBoxEndsTheDialog) {
    showIncidentReport(shell, 0, nullptr, 0);  // no script: the stand-in closes it with WM_CLOSE
    auto dialog = win32sim::dialogs().at(0);
    EXPECT_TRUE(dialog.closeSent);
    EXPECT_FALSE(dialog.forcedEnd);
    EXPECT_EQ(dialog.result, 0);
}
