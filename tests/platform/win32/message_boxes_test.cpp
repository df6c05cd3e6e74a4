// Message boxes: what is recorded, and how each box is answered.
#include <win32sim/driver.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The boxes shown, the shell's record and its observers are the process's: each test leaves none.
class win32sim_MessageBoxes : public ::testing::Test {
  protected:
    // Removing the observers matters as much as clearing the records: a callback left behind could
    // refer to locals of a test that has ended.
    void TearDown() override {
        win32sim::clearMessageBoxes();
        win32sim::onMessageBox(nullptr);
        win32sim::clearShellExecutes();
        // Any value above 32 means success to ShellExecute callers, so 42 undoes a failure code
        // set by a test.
        win32sim::setShellExecuteResult(42);
        win32sim::onShellExecute(nullptr);
    }
};
// Inherits the clean-up unchanged and only gives the shell tests a suite name of their own.
class win32sim_Shell : public win32sim_MessageBoxes {};

TEST_F(win32sim_MessageBoxes, RecordedWithOwnerCaptionTextAndType) {
    HWND shell = win32sim::createWindow({"MayaShell", "Maya"});
    EXPECT_EQ(
        MessageBoxA(shell, "The vlInit.mel file could not be loaded.", "ZEM: Cannot load vlInit.mel", MB_OK),
        IDOK);
    // Neither an owner nor a caption is required; the record shows what stands in for the missing
    // caption.
    EXPECT_EQ(MessageBoxA(nullptr, "text only", nullptr, MB_OK | MB_ICONERROR), IDOK);
    auto boxes = win32sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, shell);
    EXPECT_EQ(boxes[0].caption, "ZEM: Cannot load vlInit.mel");
    EXPECT_EQ(boxes[0].text, "The vlInit.mel file could not be loaded.");
    EXPECT_EQ(boxes[0].type, UINT(MB_OK));
    EXPECT_EQ(boxes[1].caption, "Error");  // Windows' caption for a box without one
    EXPECT_EQ(boxes[1].type, UINT(MB_OK | MB_ICONERROR));
    win32sim::clearMessageBoxes();
    EXPECT_TRUE(win32sim::messageBoxes().empty());
}

// With no answer queued, the MB_DEFBUTTON flag picks the button by position. MB_YESNOCANCEL with
// MB_DEFBUTTON3 counts Yes, No, Cancel and so answers IDCANCEL; without a flag the first button
// counts.
TEST_F(win32sim_MessageBoxes, UnscriptedBoxesAnswerTheirDefaultButton) {
    const std::pair<UINT, int> cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_RETRYCANCEL | MB_ICONWARNING, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        {MB_YESNO | MB_DEFBUTTON4, IDYES},  // no fourth button: the first one
    };
    for (const auto& [type, answer] : cases) EXPECT_EQ(MessageBoxA(nullptr, "?", "Q", type), answer) << type;
}

TEST_F(win32sim_MessageBoxes, ScriptedAnswersAreUsedInOrder) {
    win32sim::pushMessageBoxAnswer(IDNO);
    win32sim::pushMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, "1", "Q", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "2", "Q", MB_YESNOCANCEL), IDCANCEL);
    // The two queued answers are used up by now, so this box falls back to its default button,
    // Yes.
    EXPECT_EQ(MessageBoxA(nullptr, "3", "Q", MB_YESNO), IDYES);
    auto boxes = win32sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    // The record keeps the answer given, whether it was scripted or the default.
    EXPECT_EQ(boxes[0].answer, IDNO);
    EXPECT_EQ(boxes[2].answer, IDYES);
}

TEST_F(win32sim_MessageBoxes, ObserverAndInvalidOwner) {
    std::vector<std::string> printed;
    win32sim::onMessageBox([&](const win32sim::MessageBoxRecord& r) {
        printed.push_back("MessageBox: " + r.caption + ": " + r.text);
    });
    MessageBoxA(nullptr, "hello", "Caption", MB_OK);
    EXPECT_EQ(printed, std::vector<std::string>{"MessageBox: Caption: hello"});

    // A destroyed window leaves a handle that is no longer valid, which makes the call return 0, a
    // value no button has.
    HWND gone = win32sim::createWindow({"Shell", ""});
    win32sim::destroyWindow(gone);
    EXPECT_EQ(MessageBoxA(gone, "lost", "Caption", MB_OK), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
    // The refused box did not reach the observer, so the count is still that of the first box.
    EXPECT_EQ(printed.size(), 1u);
    // The lambda holds printed by reference, and TearDown runs only after this body's locals are
    // gone, so it is removed here.
    win32sim::onMessageBox(nullptr);
}

TEST_F(win32sim_Shell, ExecuteIsRecordedAndAnswersTheConfiguredValue) {
    HINSTANCE result =
        ShellExecuteA(nullptr, "open", "http://www.vorlund.example/", nullptr, nullptr, SW_SHOW);
    // The returned HINSTANCE is really a number: above 32 is success, 32 and below are error
    // codes.
    EXPECT_GT(reinterpret_cast<INT_PTR>(result), 32);
    win32sim::setShellExecuteResult(2);  // SE_ERR_FNF: no browser
    EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, nullptr, "x", "-a", "C:\\", SW_HIDE)), 2);
    auto opened = win32sim::shellExecutes();
    ASSERT_EQ(opened.size(), 2u);
    // The null verb of the second call is recorded as an empty string.
    EXPECT_EQ(opened[1].verb, "");
    EXPECT_EQ(opened[1].parameters, "-a");
    EXPECT_EQ(opened[1].directory, "C:\\");
    EXPECT_EQ(opened[1].show, SW_HIDE);
}

}  // namespace
