// Tracking as the mouse hook drives it while the ZEM tool is active: the panel scan on every hook call,
// the tracking on the moves that qualify, every message passed on, the tool's cursor kept over a
// tracked view when the window is asked for its cursor, and the view matrices kept after each render
// while the tool tweaks.
#include <gtest/gtest.h>

#include <win32sim/driver.h>

#include <string>
#include <vector>

#include "../context/toolContextTestSupport.h"
#include "frame/mouseHook.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "mesh/trackedView.h"
#include "../support/redrawManagerReset.h"

namespace {

using contexttest::ToolContextTest;

int gOlderHookCalls = 0;

LRESULT CALLBACK olderHook(int code, WPARAM wParam, LPARAM lParam) {
    ++gOlderHookCalls;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class ToolTracking : public ToolContextTest {
  protected:
    void SetUp() override {
        ToolContextTest::SetUp();
        gOlderHookCalls = 0;
        older = SetWindowsHookExA(WH_MOUSE, olderHook, nullptr, GetCurrentThreadId());
        gPluginGlobals.mouseHook =
            SetWindowsHookExA(WH_MOUSE, zemMouseHookProc, nullptr, GetCurrentThreadId());
    }
    void TearDown() override {
        UnhookWindowsHookEx(gPluginGlobals.mouseHook);
        UnhookWindowsHookEx(older);
        gPluginGlobals.mouseHook = nullptr;
        testsupport::resetRedrawManager();
        ToolContextTest::TearDown();
    }
    HHOOK older = nullptr;
};

struct HookCase {
    const char* name;
    bool toolActive;
    bool radiusKeyHeld;
    bool tracked;
};
void PrintTo(const HookCase& c, std::ostream* os) {
    *os << c.name;
}

class overlay_MouseHook : public ToolTracking, public ::testing::WithParamInterface<HookCase> {};

TEST_P(overlay_MouseHook, TracksTheViewOnQualifyingMovesAndPassesEverythingOn) {
    const HookCase& c = GetParam();
    if (c.toolActive) enterTool();
    gPluginGlobals.radiusDragKeyHeld = c.radiusKeyHeld ? 1 : 0;
    play("move 150 120");
    EXPECT_EQ(redrawManager().viewCount, 4);  // every hook call scans the panels when their count changed
    EXPECT_EQ(redrawManager().viewRecords.size(), 4u);
    EXPECT_EQ(redrawManager().viewTracked != 0, c.tracked);
    if (c.tracked) {
        EXPECT_EQ(redrawManager().cursorX, 150);
        EXPECT_EQ(redrawManager().cursorY, 120);  // the row a press there lands on
    }
    play("press 150 120 left");
    if (c.tracked) {
        EXPECT_EQ(redrawManager().cursorX, 150);
        EXPECT_EQ(redrawManager().cursorY, 120);
    }
    play("release 150 120");
    EXPECT_EQ(gOlderHookCalls, 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, overlay_MouseHook,
                         ::testing::Values(HookCase{"ToolActive", true, false, true},
                                           HookCase{"ToolInactive", false, false, false},
                                           HookCase{"RadiusKeyHeld", true, true, false}),
                         [](const ::testing::TestParamInfo<HookCase>& info) { return info.param.name; });

TEST_F(ToolTracking, ATrackedViewKeepsTheToolsCursor) {
    enterTool();
    // The views have drawn since the plug-in watches them, as before any user's move; the post-render
    // callbacks of an earlier case stay on the panels, so without this draw the first hover frame
    // would draw (and choose the cursor) or not depending on the order of the cases.
    play("move 125 125");
    eval("refresh -f");
    // Inside face 0, away from its edges: both moves hover the same component.
    play("move 126 124");
    ASSERT_TRUE(redrawManager().viewTracked);
    const HCURSOR toolCursor = GetCursor();
    ASSERT_NE(toolCursor, nullptr);
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));  // as a window class cursor would
    win32sim::clearCursorsSet();
    play("move 128 122");
    EXPECT_EQ(GetCursor(), toolCursor);
    ASSERT_FALSE(win32sim::cursorsSet().empty());
    EXPECT_NE(win32sim::cursorsSet().back(), "IDC_ARROW");
}

struct MatricesCase {
    const char* name;
    bool toolActive;
    const char* manipType;
    bool saved;
};
void PrintTo(const MatricesCase& c, std::ostream* os) {
    *os << c.name;
}

class overlay_TweakMatrices : public ToolTracking, public ::testing::WithParamInterface<MatricesCase> {};

TEST_P(overlay_TweakMatrices, ARenderKeepsTheViewMatricesOnlyWhileTheToolTweaksOutsideQuadDraw) {
    const MatricesCase& c = GetParam();
    if (c.toolActive) enterTool();  // nothing selected: a press would tweak
    gOptionTable[zemOptionSlot::manipType].stringValue = c.manipType;
    play("move 150 120");
    ASSERT_EQ(redrawManager().viewRecords.size(), 4u);
    const zemViewRecord& top = redrawManager().viewRecords[0];
    ASSERT_EQ(top.panelName, MString("modelPanel1"));
    eval("refresh -f");
    EXPECT_NE(top.glContext, nullptr);
    EXPECT_EQ(top.viewport[2], c.saved ? 300 : 0);
    EXPECT_EQ(top.viewport[3], c.saved ? 300 : 0);
    EXPECT_EQ(top.projection[15] != 0.0 || top.projection[0] != 0.0, c.saved);
}

INSTANTIATE_TEST_SUITE_P(Cases, overlay_TweakMatrices,
                         ::testing::Values(MatricesCase{"Tweaking", true, "move", true},
                                           MatricesCase{"QuadDraw", true, "quadraw", false},
                                           MatricesCase{"ToolInactive", false, "move", false}),
                         [](const ::testing::TestParamInfo<MatricesCase>& info) { return info.param.name; });

}  // namespace
