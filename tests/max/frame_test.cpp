// The plug-in frame: exports, the class descriptor and action table, Start's menu, and the arrow-key filter
// of the viewports below release 7.
#include "maxSession.h"

#include "frame/vorlundMax.h"
#include "options/options.h"

#include <fresh_process.h>
#include <iMenuMan.h>

extern "C" {
const MCHAR* LibDescription();
int LibNumberClasses();
ULONG LibVersion();
}

namespace {

using max_Frame = MaxSession;

TEST_F(max_Frame, ExportsDescribeOneGlobalUtilityClass) {
    EXPECT_EQ(LibNumberClasses(), 1);
    EXPECT_EQ(LibVersion(), 0x2AF81900u);
    EXPECT_STREQ(LibDescription(), "VorlundMax (http://" VORLUND_TEST_WEB_HOST ")");
    EXPECT_EQ(LibClassDesc(1), nullptr);
    EXPECT_EQ(LibClassDesc(-1), nullptr);
    ClassDesc* d = LibClassDesc(0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->SuperClassID(), SClass_ID(GUP_CLASS_ID));
    EXPECT_TRUE(d->ClassID() == Class_ID(0x6D43E91D, 0x2B7F634C));
    EXPECT_STREQ(d->ClassName(), "Vorlund");
    EXPECT_STREQ(d->Category(), "Options...");
    EXPECT_STREQ(d->InternalName(), "VorlundMax");
    EXPECT_EQ(d->HInstance(), hInstance);
    EXPECT_NE(hInstance, nullptr);
}

TEST_F(max_Frame, TheLoadInstallsTheTwoThreadHooks) {
    int keyboard = 0, mouse = 0;
    for (const win32sim::HookRecord& h : win32sim::installedHooks()) {
        EXPECT_EQ(h.threadId, GetCurrentThreadId());
        keyboard += h.idHook == WH_KEYBOARD;
        mouse += h.idHook == WH_MOUSE;
    }
    EXPECT_EQ(keyboard, 1);
    EXPECT_EQ(mouse, 1);
}

// The table is built once per process, as 3ds Max runs one release: each release runs in its own case,
// in a fresh process when an earlier case of this one already had the table built (the program run whole).
class max_FrameActionRows : public MaxSession, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    void SetUp() override {
        MaxSession::SetUp();
        if (maxRelease != 0 && testsupport::runCaseInFreshProcess())
            GTEST_SKIP() << "ran in a process of its own";
    }
};

TEST_P(max_FrameActionRows, SixteenRowsBelowRelease7AndTwentyFrom7BuiltOnce) {
    auto [release, rows] = GetParam();
    config.release = release;
    maxsim::startHost(config);
    ActionTable* table = LibClassDesc(0)->GetActionTable(0);
    EXPECT_EQ(table->Count(), rows) << release;
    EXPECT_EQ(maxRelease, release);
    EXPECT_EQ(table->GetAction(2) != nullptr, rows == 20);
    EXPECT_EQ(table->GetAction(9), nullptr);
    TSTR text;
    table->GetDescriptionText(8, text);
    EXPECT_STREQ(text.data(), "Maya Style Navigation (Toggle)");
    table->GetButtonText(22, text);
    EXPECT_STREQ(text.data(), "Help Using Navora...");
    EXPECT_EQ(LibClassDesc(0)->GetActionTable(0), table);  // asked again: the same table, nothing leaked
}

INSTANTIATE_TEST_SUITE_P(Releases, max_FrameActionRows,
                         ::testing::Values(std::pair<int, int>{6999, 16}, std::pair<int, int>{7000, 20},
                                           std::pair<int, int>{11000, 20}));

// 3ds Max keeps the menu contexts it knows for the rest of the process: the first start is the first only
// in a process where no earlier case started the plug-in, so after another case it runs in a fresh one.
class max_FrameFirstStart : public MaxSession {
  protected:
    void SetUp() override {
        MaxSession::SetUp();
        if (sessionsSetUp() > 1 && testsupport::runCaseInFreshProcess())
            GTEST_SKIP() << "ran in a process of its own";
    }
};

TEST_F(max_FrameFirstStart, TheFirstStartBuildsTheNavoraMenuBeforeTheLastItemAndLaterStartsBuildNothing) {
    start();
    std::vector<std::string> titles = maxsim::menuBarTitles();
    ASSERT_EQ(titles.size(), 7u);
    EXPECT_EQ(titles[5], "Navora");
    EXPECT_EQ(titles[6], "&Help");
    IMenu* navora = maxsim::menuBar()->GetItem(5)->GetSubMenu();
    std::vector<std::string> items;
    for (int i = 0; i < navora->NumItems(); ++i) items.push_back(navora->GetItem(i)->GetTitle());
    EXPECT_EQ(items, (std::vector<std::string>{"Maya Style Navigation (Toggle)", "-", "Show Options (Toggle)",
                                               "Help Using Navora", "About"}));
    EXPECT_TRUE(navora->GetItem(0)->GetActionItem()->IsChecked());

    // 3ds Max restarted: the menu context is known, the menu bar keeps what it had.
    start();
    EXPECT_EQ(maxsim::menuBarTitles().size(), 6u);
    EXPECT_EQ(plugin.startResult, DWORD(GUPRESULT_KEEP));
}

TEST_F(max_Frame, StartFindsTheToolbarControls) {
    start();
    EXPECT_EQ(selectionLockButton, w().selectionLockButton);
    EXPECT_EQ(angleSnapButton, w().angleSnapButton);
    EXPECT_EQ(zoomExtentsButton, w().zoomExtentsButton);
    EXPECT_EQ(viewNavPanel, w().viewNavPanel);
    EXPECT_EQ(gupInstance, plugin.gup);
}

TEST_F(max_Frame, StartReadsTheReleaseItselfForTheViewportFilter) {
    config.release = 6000;
    maxsim::startHost(config);
    writeIni("navoraPopup", "");
    maxRelease = 11000;  // a descriptor asked for its table under another release
    GUP* gup = static_cast<GUP*>(LibClassDesc(0)->Create(FALSE));
    gup->Start();
    EXPECT_EQ(maxRelease, 6000);
    for (HWND viewport : w().viewports) EXPECT_NE(findOriginalViewportProc(viewport), nullptr);
    gup->Stop();  // not the session's: made here, so freed here
    gup->DeleteThis();
}

TEST_F(max_Frame, BelowRelease7EveryViewportIsSubclassedOnce) {
    config.release = 6999;
    start();
    subclassViewportWindows();  // the enumeration meets every viewport again
    for (HWND viewport : w().viewports) {
        EXPECT_EQ(GetWindowLongPtrA(viewport, GWLP_WNDPROC),
                  reinterpret_cast<LONG_PTR>(viewportKeyFilterProc));
        EXPECT_NE(findOriginalViewportProc(viewport), reinterpret_cast<WNDPROC>(viewportKeyFilterProc));
    }
}

TEST_F(max_Frame, FromRelease7NoViewportIsSubclassed) {
    start();
    for (HWND viewport : w().viewports) EXPECT_EQ(findOriginalViewportProc(viewport), nullptr);
}

TEST_F(max_Frame, SubclassedViewportsSwallowArrowKeysWhileMayaStyleIsOn) {
    config.release = 6000;
    start();
    HWND top = w().viewports[1];
    struct KeyCase {
        UINT message;
        WPARAM key;
        bool mayaStyle;
        bool reaches;
    } cases[] = {{WM_KEYDOWN, VK_LEFT, true, false}, {WM_KEYUP, VK_DOWN, true, false},
                 {WM_KEYDOWN, VK_UP, false, true},   {WM_KEYDOWN, 'A', true, true},
                 {WM_KEYUP, VK_RIGHT, false, true},  {WM_KEYDOWN, VK_HOME, true, true}};
    for (const KeyCase& c : cases) {
        useMayaStyle = c.mayaStyle;
        maxsim::clearMessages();
        SendMessageA(top, c.message, c.key, 0);
        EXPECT_EQ(maxsim::messages().size(), c.reaches ? 1u : 0u) << c.key;
    }
}

TEST_F(max_Frame, ThePopupOpensAtStartUnlessTheFileSaysNot) {
    start(true);
    EXPECT_NE(helpPopup, nullptr);
    EXPECT_EQ(GetParent(helpPopup), w().main);
}

}  // namespace
