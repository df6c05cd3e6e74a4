// The keyboard hook in the Maya stand-in: Tab commands over a view with the tool active, Shift and Ctrl
// redoing the highlight, and the Caps Lock notice. Keys come from input scripts; Maya's own Tab hotkey
// shows whether the hook let a key through.
#include <gtest/gtest.h>

#include <windows.h>

#include <maya/M3dView.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../context/toolContextTestSupport.h"
#include "frame/deferredCommands.h"
#include "frame/keyboardIdleHooks.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/vLManipulator.h"
#include "manipulators/zemManip.h"
#include "mesh/trackedView.h"

namespace {

using Texts = std::vector<std::string>;

struct HoverRecorder : vLManipulator {
    std::vector<std::pair<short, short>> hovers;
    bool hover(short x, short y, bool) override {
        hovers.emplace_back(x, y);
        return false;
    }
};

class frame_KeyboardHook : public contexttest::ToolContextTest {
  protected:
    void SetUp() override {
        ToolContextTest::SetUp();
        forgetTabPress();
        gPluginGlobals.keyboardHook = SetWindowsHookExA(WH_KEYBOARD, zemKeyboardHookProc, nullptr,
                                                        GetCurrentThreadId());
        ASSERT_NE(gPluginGlobals.keyboardHook, nullptr);
        // Maya's own Tab, so that a key the hook passes on shows in the script editor.
        eval("global proc mayaTab() { print \"maya tab\\n\"; }");
        eval("nameCommand -c \"mayaTab\" mayaTabCmd; hotkey -k \"Tab\" -n mayaTabCmd");
        for (int slot : kTabSlots) saved.push_back(gOptionTable[slot]);
    }
    void TearDown() override {
        for (size_t i = 0; i < saved.size(); ++i) gOptionTable[kTabSlots[i]] = saved[i];
        UnhookWindowsHookEx(gPluginGlobals.keyboardHook);
        gPluginGlobals.keyboardHook = nullptr;
        forgetTabPress();
        redrawManager().modifierRefreshPending = false;
        ToolContextTest::TearDown();
    }

    // The tool active, the top view tracked and focused.
    void readyInView() {
        enterTool();
        trackCursor(120, 80);
        play("focus modelPanel1\n");
        flushDeferred();
        mayasim::clearLogs();
        lines.clear();
    }
    // The MEL queued for idle with display on since the logs were cleared.
    static Texts queuedDisplayed() {
        Texts texts;
        for (const mayasim::ExecRecord& record : mayasim::execLog())
            if (record.idle && record.display) texts.push_back(record.text);
        return texts;
    }
    int mayaTabs() const {
        int n = 0;
        for (const std::string& line : lines) n += line.find("maya tab") != std::string::npos;
        return n;
    }

    static constexpr int kTabSlots[] = {
        zemOptionSlot::useTabShiftPressCmd, zemOptionSlot::tabShiftPressCmd, zemOptionSlot::showCapsLock,
        zemOptionSlot::useTabCtrlReleaseCmd, zemOptionSlot::tabCtrlReleaseCmd};
    std::vector<zemOptionRow> saved;
};

struct TabCase {
    const char* keys;  // input-script lines
    Texts queued;
};

TEST_F(frame_KeyboardHook, TabRunsTheRowOfItsModifiersAndIsAlwaysEaten) {
    gOptionTable[zemOptionSlot::useTabShiftPressCmd].intValue = 1;
    gOptionTable[zemOptionSlot::tabShiftPressCmd].stringValue = "print \"shift tab\"";
    gOptionTable[zemOptionSlot::useTabCtrlReleaseCmd].intValue = 0;
    gOptionTable[zemOptionSlot::tabCtrlReleaseCmd].stringValue = "print \"ctrl tab up\"";
    const TabCase cases[] = {
        {"key Tab down\nkey Tab up\n",
         {"vL_paintPress; zemCtx -e -hm true", "vL_paintRelease; zemCtx -e -hm false"}},
        // A held key repeats; only its first press counts.
        {"key Tab down\nkey Tab down\nkey Tab down\nkey Tab up\n",
         {"vL_paintPress; zemCtx -e -hm true", "vL_paintRelease; zemCtx -e -hm false"}},
        {"key Tab down shift\nkey Tab up shift\n", {"print \"shift tab\""}},
        // Shift is asked first: with both held, the Shift row applies.
        {"key Tab down shift ctrl\nkey Tab up shift ctrl\n", {"print \"shift tab\""}},
        // The Ctrl release row is off: it runs nothing rather than the plain row.
        {"key Tab down ctrl\nkey Tab up ctrl\n", {"zemCtx -e -mcm 2"}},
        // A release runs the row of its press, whatever modifiers are down by then.
        {"key Tab down\nkey Tab up ctrl\n",
         {"vL_paintPress; zemCtx -e -hm true", "vL_paintRelease; zemCtx -e -hm false"}},
        {"key Tab down\nkey Tab up shift\n",
         {"vL_paintPress; zemCtx -e -hm true", "vL_paintRelease; zemCtx -e -hm false"}},
        {"key Tab down ctrl\nkey Tab up\n", {"zemCtx -e -mcm 2"}},
    };
    readyInView();
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.keys);
        mayasim::clearLogs();
        play(c.keys);
        EXPECT_EQ(queuedDisplayed(), c.queued);
    }
    EXPECT_EQ(mayaTabs(), 0);
}

TEST_F(frame_KeyboardHook, MayaGetsTabWhenTheToolIsOffNoViewIsTrackedOrTheFocusIsElsewhere) {
    play("focus modelPanel1\nkey Tab down\nkey Tab up\n");  // the tool is not active
    EXPECT_EQ(mayaTabs(), 1);

    readyInView();
    redrawManager().viewTracked = 0;
    play("key Tab down\nkey Tab up\n");
    EXPECT_EQ(mayaTabs(), 1);

    trackCursor(120, 80);
    // Maya's hotkeys do not run outside the views either; the hook must simply have passed Tab on.
    SetFocus(static_cast<HWND>(M3dView::applicationShell()));
    play("key Tab down\nkey Tab up\n");
    EXPECT_TRUE(queuedDisplayed().empty());
}

// A press the hook took is owed its release: off the views, with the focus elsewhere or the tool left,
// the key's release still runs the press's row (and Maya, which never saw the press, gets no release).
TEST_F(frame_KeyboardHook, TabReleaseEndsThePressWhereverTheKeyComesUp) {
    const Texts paint = {"vL_paintPress; zemCtx -e -hm true", "vL_paintRelease; zemCtx -e -hm false"};
    for (const char* between : {"off the views", "focus elsewhere", "tool left"}) {
        SCOPED_TRACE(between);
        readyInView();
        play("key Tab down\n");
        const std::string name = between;
        if (name == "off the views") redrawManager().viewTracked = 0;
        if (name == "focus elsewhere") play("focus polyTexturePlacementPanel1\n");
        if (name == "tool left") leaveTool();
        play("key Tab up\n");
        EXPECT_EQ(queuedDisplayed(), paint);
        EXPECT_EQ(mayaTabs(), 0);
    }
    // Once the release came, the next Tab outside a view is Maya's again.
    lines.clear();
    play("key Tab down\nkey Tab up\n");
    EXPECT_EQ(mayaTabs(), 1);
}

TEST_F(frame_KeyboardHook, ShiftOverATrackedViewRefreshesAndHoversAtOnceElsewhereItLeavesAFlag) {
    readyInView();
    HoverRecorder manip;
    tool->manipContainer->activeManip = &manip;

    mayasim::clearViewRecords();
    play("key Shift down\nkey Shift down\nkey Shift up\n");  // press, repeat, release
    EXPECT_EQ(manip.hovers, (std::vector<std::pair<short, short>>{{120, 80}, {120, 80}}));
    EXPECT_GE(mayasim::viewRecord("modelPanel1").forcedRefreshes, 2);
    EXPECT_FALSE(redrawManager().modifierRefreshPending);

    redrawManager().viewTracked = 0;
    play("key Ctrl down\n");
    EXPECT_EQ(manip.hovers.size(), 2u);
    EXPECT_TRUE(redrawManager().modifierRefreshPending);

    // With a mouse button down, a modifier changes nothing.
    redrawManager().modifierRefreshPending = false;
    trackCursor(120, 80);
    play("key Ctrl up\npress 120 80 left\n");
    const size_t hoversBefore = manip.hovers.size();
    play("key Shift down\nkey Shift up\n");
    EXPECT_EQ(manip.hovers.size(), hoversBefore);
    EXPECT_FALSE(redrawManager().modifierRefreshPending);
    play("release 120 80 left\n");
    tool->manipContainer->activeManip = nullptr;
}

TEST_F(frame_KeyboardHook, CapsLockAsksForARefreshOnReleaseOnlyWhileTheNoticeIsShown) {
    readyInView();
    auto refreshRequested = [this] {
        std::vector<int> rows = flushDeferred();
        return std::find(rows.begin(), rows.end(), int(kDeferredRefresh)) != rows.end();
    };
    play("key Caps_Lock down\n");
    EXPECT_FALSE(refreshRequested());
    play("key Caps_Lock up\n");
    EXPECT_TRUE(refreshRequested());

    gOptionTable[zemOptionSlot::showCapsLock].intValue = 0;
    play("key Caps_Lock down\nkey Caps_Lock up\n");
    EXPECT_FALSE(refreshRequested());
}

}  // namespace
