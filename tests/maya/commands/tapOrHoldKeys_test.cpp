// The tap-or-hold mode keys and the tweak key, bound through Maya's hotkey table and played on the
// script-driven clock: a tap keeps the switch, a hold or a click during it goes back.
#include <mayasim/host.h>
#include <mayasim/input.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "commands/tapOrHoldHandlers.h"
#include "context/zemManipContext.h"
#include "manipulators/zemManip.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "hotkeyTestSupport.h"
#include "topology_tools/extrudeModeState.h"

namespace {

using hotkeytest::HotkeyTest;

// The script of a key held for `holdMs` (press line to release line), with a click in the view first
// when asked. Every line but `wait` advances the clock by 16 ms before it plays.
std::string holdScript(const std::string& key, int holdMs, bool click) {
    std::string script = "key " + key + " down\n";
    int elapsed = 0;
    if (click) {
        script += "press 250 250 left\nrelease 250 250\n";
        elapsed += 32;
    }
    const int wait = holdMs - elapsed - 16;
    if (wait > 0) script += "wait " + std::to_string(wait) + "\n";
    return script + "key " + key + " up\n";
}

struct TapCase {
    const char* name;
    const char* startTool;
    bool justLoaded;  // no tool change seen yet by the plug-in: the remembered tool name is empty
    bool hilite;
    int stickyKeyTime;  // < 0: the default (100)
    int holdMs;
    bool click;
    const char* startMode;
    const char* endMode;
    const char* endTool;
};

// Entering the tool from Maya's select tool brings it up in the select mode: the mode a hold goes
// back to when the press had to enter the tool.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

const char kSelectTool[] = "selectSuperContext";
const char kMoveTool[] = "moveSuperContext";
const TapCase kTapCases[] = {
    {"TapKeepsModeAndEnteredTool", kSelectTool, false, true, -1, 100, false, "move", "cut", "zemCtx1"},
    {"HoldRestoresModeAndMayaTool", kSelectTool, false, true, -1, 101, false, "move", "select", kSelectTool},
    {"HoldInsideToolRestoresMode", "zemCtx1", false, true, -1, 101, false, "move", "move", "zemCtx1"},
    {"ClickDuringShortHoldReverts", "zemCtx1", false, true, -1, 60, true, "move", "move", "zemCtx1"},
    {"StickyTimeZeroAlwaysReverts", "zemCtx1", false, true, 0, 16, false, "move", "move", "zemCtx1"},
    {"KeyOfCurrentModeDoesNothing", "zemCtx1", false, true, -1, 300, false, "cut", "cut", "zemCtx1"},
    {"NoHilitedMeshEntersToolOnly", kSelectTool, false, false, -1, 300, false, "move", "select", "zemCtx1"},
    {"TapFromMoveToolKeepsItAsTheWayBack", kMoveTool, false, true, -1, 100, false, "move", "cut", "zemCtx1"},
    // The tool entry derives its mode from the Maya tools before it, select first (the select tool was
    // current before the move tool).
    {"HoldFromMoveToolRestoresIt", kMoveTool, false, true, -1, 101, false, "move", "select", kMoveTool},
    {"HoldRightAfterLoadRestoresMayaTool", kSelectTool, true, true, -1, 101, false, "move", "move",
     kSelectTool},
};

class commands_TapOrHold : public HotkeyTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(commands_TapOrHold, CutKey) {
    const TapCase& c = GetParam();
    bindKey("k", "multiCutPress", "multiCutRelease");
    eval(std::string("zemOpt -e manipType ") + c.startMode);
    // Choosing the mode enters the tool; the other cases go back to Maya's tool.
    playIdle(std::string("mel setToolTo ") + c.startTool + "\n");
    if (c.justLoaded) gCurrentContextName = gPreviousContextName = MString();
    if (c.hilite) hilitePlane();
    if (c.stickyKeyTime >= 0) eval("zemOpt -e stickyKeyTime " + std::to_string(c.stickyKeyTime));
    mayasim::clearLogs();

    playIdle(holdScript("k", c.holdMs, c.click));

    EXPECT_EQ(manipType(), c.endMode);
    EXPECT_EQ(currentTool(), c.endTool);
    EXPECT_EQ(gPluginGlobals.hotkeyHeld, 0);
    EXPECT_EQ(gHotkeySwitchedManipType, MString());
    if (!c.hilite || std::string(c.startMode) == "cut") {
        EXPECT_FALSE(anyTextHolds("zemOpt -e manipType"));  // nothing was switched, so nothing goes back
    }
    // The press enters the tool once, storing the Maya tool as the way back.
    const bool entered = std::string(c.startTool) != "zemCtx1";
    size_t entries = 0;
    for (const std::string& text : ranTexts()) entries += text.find("setToolTo zemCtx1") != std::string::npos;
    EXPECT_EQ(entries, entered ? 1u : 0u);
    if (currentManipContext && currentManipContext->manipContainer &&
        currentManipContext->manipContainer->activeManip) {
        EXPECT_EQ(currentManipContext->manipContainer->activeManip->modeName(), MString(c.endMode));
    }
    if (entered && std::string(c.endTool) == "zemCtx1") {
        eval("invokeLastAction");
        EXPECT_EQ(currentTool(), c.startTool);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, commands_TapOrHold, ::testing::ValuesIn(kTapCases),
                         [](const ::testing::TestParamInfo<TapCase>& info) { return info.param.name; });

class commands_ModeKeys : public HotkeyTest {
  protected:
    void SetUp() override {
        HotkeyTest::SetUp();
        bindKey("k", "multiCutPress", "multiCutRelease");
        bindKey("j", "targetWeldPress", "targetWeldRelease");
        bindKey("t", "tweakPress", "tweakRelease");
        bindKey("e", "extrudePress", "extrudeRelease");
        bindKey("r", "extrudeBevelPress", "extrudeBevelRelease");
        bindKey("g", "bridgePress", "bridgeRelease");
        bindKey("n", "connectPress", "connectRelease");
        bindKey("b", "softSelStickyPress", "softSelStickyRelease");
        eval("zemOpt -e manipType move");
        playIdle("mel setToolTo zemCtx1\n");
        hilitePlane();
    }
};

TEST_F(commands_ModeKeys, BridgeKeyIgnoresSelectionThatCannotBeBridged) {
    // One face: neither the press nor the release may touch the state. The press says why, once for
    // the key going down (not at its auto-repeats), and again at the next press.
    lines.clear();
    playIdle("key g down\nkey g down\n");
    EXPECT_EQ(gPluginGlobals.hotkeyHeld, 0);
    EXPECT_EQ(gHotkeySwitchedManipType, MString());
    playIdle("wait 300\nkey g up\nkey g down\nkey g up\n");
    EXPECT_EQ(manipType(), "move");
    EXPECT_FALSE(anyTextHolds("zemOpt -e manipType"));
    const std::string warning = "// Warning: ZEM: Bridge joins two face regions: the selection makes 1.";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), warning), 2);
}

// A hold that something else interrupts still ends in the mode before it, and leaves nothing pending
// that would keep the next key's hold from going back.
TEST_F(commands_ModeKeys, EveryHoldEndsInTheModeBeforeIt) {
    const struct {
        const char* name;
        const char* hold;      // input-script lines of the interrupted hold, from the move mode
        const char* toolThen;  // the Maya tool after it
    } cases[] = {
        // Tab's release used to end the bridge key's hold for it: the bridge release then did nothing.
        {"bridge held while Tab is tapped",
         "key g down\nidle\nwait 200\nkey Tab down\nidle\nkey Tab up\nidle\nkey g up\n", "zemCtx1"},
        {"tool left during the hold",
         "key k down\nwait 200\nmel setToolTo selectSuperContext\nidle\nkey k up\n", "selectSuperContext"},
        {"tool left during a hold that entered it",
         "mel setToolTo moveSuperContext\nidle\nkey k down\nwait 200\n"
         "mel setToolTo selectSuperContext\nidle\nkey k up\n",
         "selectSuperContext"},
        // Enter in the connect or bridge mode sets the mode again. With a mode before it remembered the
        // callback goes back to that mode (a choice, which the release leaves); with none (the move
        // mode chosen again forgets it, and with no way back to a Maya tool stored stays in the tool) the
        // mode starts again, or the bridge stays, and the hold must still go back.
        {"connect held over Enter, a mode before it remembered",
         "key n down\nwait 200\nkey Return down\nkey Return up\nkey n up\n", "zemCtx1"},
        {"connect held over Enter with nothing to connect",
         "mel storeLastAction \"\"\nmel zemOpt -e manipType move\nidle\n"
         "key n down\nwait 200\nkey Return down\nkey Return up\n"
         "key n up\n",
         "zemCtx1"},
        {"connect held over Enter with the soft-selection key down",
         "mel storeLastAction \"\"\nmel zemOpt -e manipType move\nidle\n"
         "key n down\nkey b down\nwait 200\nkey Return down\n"
         "key Return up\nkey n up\nkey b up\n",
         "zemCtx1"},
        {"connect held over Enter, the sticky time not yet past",
         "mel storeLastAction \"\"\nmel zemOpt -e manipType move\nidle\n"
         "key n down\nkey Return down\nkey Return up\nwait 200\n"
         "key n up\n",
         "zemCtx1"},
        {"bridge held over Enter, a mode before it remembered",
         "key g down\nwait 200\nkey Return down\nkey Return up\nkey g up\n", "zemCtx1"},
        {"bridge held over Enter",
         "mel storeLastAction \"\"\nmel zemOpt -e manipType move\nidle\n"
         "key g down\nwait 200\n"
         "key Return down\nkey Return up\nkey g up\n",
         "zemCtx1"},
        {"connect held over Enter that connects an edge ring",
         "mel storeLastAction \"\"\nmel zemOpt -e manipType move\nidle\n"
         "key n down\nmel select -r pPlane1.e[0]\nwait 200\n"
         "key Return down\nkey Return up\nkey n up\n",
         "zemCtx1"},
    };
    installMouseHook();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (manipType() != "move") eval("zemOpt -e manipType move");
        // Two border edges far apart: a selection the bridge key takes.
        eval("select -r" + edgeBetween("pPlane1", 0, 1) + edgeBetween("pPlane1", 7, 8) + "; hilite pPlane1");
        playIdle("mel setToolTo zemCtx1\nfocus modelPanel1\nmove 150 150\nmove 151 150\n");
        playIdle(c.hold);
        EXPECT_EQ(manipType(), "move");
        EXPECT_EQ(currentTool(), c.toolThen);
        EXPECT_EQ(gHotkeySwitchedManipType, MString());
        EXPECT_EQ(gPluginGlobals.hotkeyHeld, 0);

        // The next hold goes back too.
        hilitePlane();
        playIdle("mel setToolTo zemCtx1\n");
        const std::string before = manipType();
        playIdle("key j down\nwait 200\nkey j up\n");
        EXPECT_EQ(manipType(), before);
    }
}

// The tool entered right after loading comes up in its default move mode, which nothing chose. The
// bridge from the menu row or a tap of its key, then Enter: back to move, in the tool.
class commands_BridgeEnter : public HotkeyTest {};

TEST_F(commands_BridgeEnter, LeavesForTheModeTheToolCameUpIn) {
    bindKey("g", "bridgePress", "bridgeRelease");
    const struct {
        const char* bridge;
        int edges[4];  // two border edges apart, by their vertices (the first bridge takes its pair)
    } cases[] = {{"mel vL_DoCmd bridgeTool\n", {0, 1, 7, 8}}, {"key g down\nkey g up\n", {1, 2, 6, 7}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bridge);
        if (currentTool() == "zemCtx1") playIdle("mel setToolTo selectSuperContext\n");
        resetOptionToDefault(zemOptionSlot::manipType);
        gCurrentContextName = gPreviousContextName = MString();  // as after loading
        playIdle("mel setToolTo zemCtx1\n");
        ASSERT_EQ(manipType(), "move");
        eval("select -r" + edgeBetween("pPlane1", c.edges[0], c.edges[1]) +
             edgeBetween("pPlane1", c.edges[2], c.edges[3]) + "; hilite pPlane1");
        playIdle(c.bridge);
        ASSERT_EQ(manipType(), "bridge");
        playIdle("key Return down\nkey Return up\n");
        EXPECT_EQ(manipType(), "move");
        EXPECT_EQ(currentTool(), "zemCtx1");
    }
}

// The extrude mode's entry runs inside the manipType callback: what it would read of the mark.
bool markSeenBySwitch = false;
zemOptionCallback manipTypeCallback = nullptr;
void recordMarkThenSwitch() {
    markSeenBySwitch = markSeenBySwitch || extrudeFromHotkey;
    manipTypeCallback();
}

TEST_F(commands_ModeKeys, OnlyExtrudeBevelKeyMarksTheExtrudeForItsOwnSwitch) {
    zemOptionRow& row = gOptionTable[zemOptionSlot::manipType];
    manipTypeCallback = row.onChange;
    row.onChange = recordMarkThenSwitch;
    const struct {
        const char* key;
        const char* startMode;
        bool marks;
    } cases[] = {{"r", "move", true}, {"e", "move", false}, {"r", "extrude", false}};
    for (const auto& c : cases) {
        // Choosing the current mode again would leave it.
        if (manipType() != c.startMode) eval(std::string("zemOpt -e manipType ") + c.startMode);
        markSeenBySwitch = false;
        playIdle(std::string("key ") + c.key + " down\n");
        EXPECT_EQ(manipType(), "extrude") << c.key << " from " << c.startMode;
        EXPECT_EQ(markSeenBySwitch, c.marks) << c.key << " from " << c.startMode;
        EXPECT_FALSE(extrudeFromHotkey) << c.key << " from " << c.startMode;  // never outlives the press
        playIdle(std::string("key ") + c.key + " up\n");
    }
    row.onChange = manipTypeCallback;
}

TEST_F(commands_ModeKeys, TweakTapKeepsTheFlipHoldOrClickTakesItBack) {
    const struct {
        int holdMs;
        bool click;
        int kept;
    } cases[] = {{100, false, 1}, {101, false, 0}, {60, true, 0}};
    for (const auto& c : cases) {
        eval("zemOpt -e useClickDrag 0");
        play("key t down\n");
        EXPECT_EQ(eval("zemOpt -q useClickDrag"), "1");
        playIdle(holdScript("t", c.holdMs, c.click).substr(std::string("key t down\n").size()));
        EXPECT_EQ(eval("zemOpt -q useClickDrag"), std::to_string(c.kept)) << c.holdMs << (c.click ? " click" : "");
    }
}

TEST_F(commands_ModeKeys, TimingHoldsAcrossTheTickCounterWrap) {
    const struct {
        int releaseAfterMs;
        bool keeps;
    } cases[] = {{50, true}, {150, false}};
    for (const auto& c : cases) {
        // Choosing the current mode again would leave the tool.
        if (manipType() != "move") playIdle("mel zemOpt -e manipType move\n");
        eval("zemOpt -e useClickDrag 0");
        mayasim::setInputClock(0xFFFFFFFFu - 64 + 1 - 16);  // the press line plays at 2^32 - 64
        playIdle(holdScript("k", c.releaseAfterMs, false));
        EXPECT_EQ(manipType(), c.keeps ? "cut" : "move") << c.releaseAfterMs;

        mayasim::setInputClock(0xFFFFFFFFu - 64 + 1 - 16);
        playIdle(holdScript("t", c.releaseAfterMs, false));
        EXPECT_EQ(eval("zemOpt -q useClickDrag"), c.keeps ? "1" : "0") << c.releaseAfterMs;
    }
}

TEST_F(commands_ModeKeys, PreviousModeThatIsNoModeNameNeverReachesMel) {
    eval("zemOpt -e manipType \"move; print 1\"");
    lines.clear();
    mayasim::clearLogs();
    playIdle(holdScript("k", 200, false));
    EXPECT_EQ(gHotkeyPreviousManipType, MString("move; print 1"));
    EXPECT_FALSE(anyTextHolds("zemOpt -e manipType"));
    for (const std::string& line : mayasim::melLog()) EXPECT_EQ(line.find("print 1"), std::string::npos) << line;
    for (const std::string& line : lines) EXPECT_NE(line, "1");
    EXPECT_EQ(gHotkeySwitchedManipType, MString());
}

}  // namespace
