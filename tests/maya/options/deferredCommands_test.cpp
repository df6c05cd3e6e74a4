// The deferred MEL queue: its twelve texts, and a flush that hands each requested command to the
// idle queue once, in table order.
#include "optionsTestSupport.h"

#include "../support/idleTexts.h"
#include "frame/deferredCommands.h"
#include "frame/keyboardIdleHooks.h"

#include <windows.h>
#include <win32sim/driver.h>

namespace {

using options_Deferred = OptionsHostTest;

using testsupport::idleTexts;

}  // namespace

TEST_F(options_Deferred, HoldsTheTwelveCommandsInOrder) {
    const char* const expected[] = {
        "vL_updateCommandPanel",
        "vL_contextChanged",
        "refresh -f",
        "vL_refreshHUD",
        "vL_updateCounters",
        "selectPref -clickDrag 1",
        "selectPref -clickDrag 0",
        "vL_selTypeChanged",
        "if(`currentCtx` == \"zemCtx1\") { string $manipType = `zemOpt -q manipType`;\tsetToolTo "
        "selectSuperContext; "
        "vL_contextChanged; zemOpt -e manipType $manipType; }",
        "zemCtx -upm; refresh -f",
        "vL_manipEntered",
        "zemCtx -rsy",
    };
    ASSERT_EQ(buildDeferredCommands(), gDeferredCommands);
    for (int i = 0; i < kDeferredCommandCount; ++i) {
        EXPECT_EQ(gDeferredCommands->rows[i].melCommand, expected[i]) << i;
        EXPECT_FALSE(gDeferredCommands->rows[i].pending) << i;
    }
}

TEST_F(options_Deferred, ManyRequestsBeforeAFlushRunTheCommandOnce) {
    for (int i = 0; i < 10; ++i) requestDeferredCommand(kDeferredUpdateCommandPanel);
    EXPECT_TRUE(mayasim::execLog().empty()) << "a request runs nothing";
    flushDeferredCommands();
    EXPECT_EQ(idleTexts(), std::vector<std::string>{"vL_updateCommandPanel"});
    EXPECT_EQ(mayasim::idleQueueLength(), 1U);
    EXPECT_FALSE(mayasim::execLog()[0].display);

    flushDeferredCommands();  // nothing requested since
    EXPECT_EQ(idleTexts().size(), 1U);
}

TEST_F(options_Deferred, AFlushQueuesInTableOrderNotInRequestOrder) {
    requestDeferredCommand(kDeferredUpdateManips);
    requestDeferredCommand(kDeferredUpdateCommandPanel);
    requestDeferredCommand(kDeferredRebuildSymmetry);
    requestDeferredCommand(kDeferredUpdateManips);
    requestDeferredCommand(-1);  // out of range: ignored
    requestDeferredCommand(kDeferredCommandCount);
    flushDeferredCommands();
    EXPECT_EQ(idleTexts(),
              (std::vector<std::string>{"vL_updateCommandPanel", "zemCtx -upm; refresh -f", "zemCtx -rsy"}));
    for (const auto& row : gDeferredCommands->rows) EXPECT_FALSE(row.pending);

    // A command requested again after a flush runs again at the next one.
    requestDeferredCommand(kDeferredRebuildSymmetry);
    flushDeferredCommands();
    EXPECT_EQ(idleTexts().back(), "zemCtx -rsy");
    EXPECT_EQ(idleTexts().size(), 4U);
}

// Maya's idle points are where the plug-in hands its pending MEL over: the foreground-idle hook flushes.
TEST_F(options_Deferred, AnIdlePointFlushesThroughTheIdleHook) {
    HHOOK hook = SetWindowsHookExA(WH_FOREGROUNDIDLE, zemIdleHookProc, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    requestDeferredCommand(kDeferredRefresh);
    EXPECT_TRUE(idleTexts().empty());
    win32sim::injectIdle();
    EXPECT_EQ(idleTexts(), std::vector<std::string>{"refresh -f"});
    win32sim::injectIdle();  // nothing new requested
    EXPECT_EQ(idleTexts().size(), 1U);
    UnhookWindowsHookEx(hook);
}
