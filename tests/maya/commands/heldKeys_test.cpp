// Every key the tool holds (the mode keys, the tweak, marking-menu, soft-selection, snap and paint keys,
// and Tab) ends at its own release, whatever modifiers are down then, also when two keys are held
// together; once every key is up nothing is held and the tool is in the mode the user chose last.
// Maya's hotkey table runs a release only when the modifiers match the binding, so a key let go with
// Ctrl or Shift down used to stay held.
#include <maya/MString.h>
#include <mayasim/host.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/heldKeys.h"
#include "commands/tapOrHoldHandlers.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "hotkeyTestSupport.h"

namespace {

using hotkeytest::HotkeyTest;

class commands_HeldKeys : public HotkeyTest {
  protected:
    void SetUp() override {
        HotkeyTest::SetUp();
        if (HasFatalFailure()) return;
        const char* const bindings[][3] = {{"j", "targetWeldPress", "targetWeldRelease"},
                                           {"k", "multiCutPress", "multiCutRelease"},
                                           {"d", "quadDrawPress", "quadDrawRelease"},
                                           {"n", "connectPress", "connectRelease"},
                                           {"g", "bridgePress", "bridgeRelease"},
                                           {"e", "extrudePress", "extrudeRelease"},
                                           {"b", "bevelPress", "bevelRelease"},
                                           {"r", "extrudeBevelPress", "extrudeBevelRelease"},
                                           {"t", "tweakPress", "tweakRelease"},
                                           {"w", "movePress", "moveRelease"},
                                           {"m", "softSelStickyPress", "softSelStickyRelease"},
                                           {"x", "gridSnapPress", "gridSnapRelease"},
                                           {"c", "curveSnapPress", "curveSnapRelease"},
                                           {"p", "paintPress", "paintRelease"}};
        for (const auto& binding : bindings) bindKey(binding[0], binding[1], binding[2]);
        installMouseHook();
    }

    // The tool current in its move mode with the cursor over the top view (Tab's paint needs it), the
    // options the keys change at their defaults, and `selection` selected on a fresh plane (the modes'
    // entries extrude, bevel or bridge what is selected).
    void startInMoveMode(const std::string& selection) {
        eval("delete pPlane1; polyPlane -w 10 -h 10 -sx 2 -sy 2");
        if (currentTool() != "zemCtx1") playIdle("mel setToolTo zemCtx1\n");
        if (manipType() != "move") playIdle("mel zemOpt -e manipType move\n");
        eval("zemOpt -e useClickDrag 0; zemOpt -e useSoftSel 0; zemOpt -e selectOption \"\"");
        playIdle("mel " + selection + "\nfocus modelPanel1\nmove 150 150\nmove 151 150\n");
        ASSERT_EQ(manipType(), "move");
    }

    // Nothing held, no switch pending, and the user's own settings back.
    void expectEverythingLetGo(const char* mode) {
        EXPECT_FALSE(anyKeyHeld(~0u));
        EXPECT_EQ(gPluginGlobals.hotkeyHeld, 0);
        EXPECT_EQ(eval("zemCtx -q -stickyIsDown"), "0");
        EXPECT_EQ(gPluginGlobals.radiusDragKeyHeld, 0);
        EXPECT_EQ(gPluginGlobals.snapKeysHeld, 0);
        EXPECT_EQ(gHotkeySwitchedManipType, MString());
        EXPECT_EQ(manipType(), mode);
        EXPECT_EQ(currentTool(), "zemCtx1");
        EXPECT_EQ(eval("zemOpt -q selectOption"), "");
        EXPECT_EQ(eval("zemOpt -q useClickDrag"), "0");
    }

    std::string faceSelection() { return "select -r pPlane1.f[0]; hilite pPlane1"; }
    // Two border edges far apart: a selection the bridge key takes.
    std::string bridgeSelection() {
        return "select -r" + edgeBetween("pPlane1", 0, 1) + edgeBetween("pPlane1", 7, 8) + "; hilite pPlane1";
    }
};

struct HeldKeyCase {
    const char* name;
    const char* key;
    bool bridgeable;  // the selection is two border edges, else a face
    // What shows that the key is held; read while it is down, then after its release.
    std::function<std::string(HotkeyTest&)> reading;
    const char* whileHeld;
    const char* afterRelease;
    const char* modeAfter;  // the mode once it is up: a marking-menu key's mode is a choice
};

std::string modeOf(HotkeyTest&) {
    return getOptionString(zemOptionSlot::manipType).asChar();
}

TEST_F(commands_HeldKeys, EachKeyEndsAtItsOwnReleaseWhateverModifiersAreDown) {
    const auto option = [](const char* name) {
        return [name](HotkeyTest&) {
            int slot = 0;
            findOptionIndex(name, slot);
            const zemOptionRow& row = gOptionTable[slot];
            return row.type == kOptionString ? std::string(row.stringValue.asChar())
                                             : std::to_string(row.intValue);
        };
    };
    const auto currentTool = [](HotkeyTest&) { return mayasim::currentTool(); };
    const auto radiusKey = [](HotkeyTest&) { return std::to_string(gPluginGlobals.radiusDragKeyHeld); };
    const HeldKeyCase keys[] = {
        {"weld", "j", false, modeOf, "weld", "move", "move"},
        {"cut", "k", false, modeOf, "cut", "move", "move"},
        {"quad draw", "d", false, modeOf, "quadraw", "move", "move"},
        {"connect", "n", false, modeOf, "connect", "move", "move"},
        {"bridge", "g", true, modeOf, "bridge", "move", "move"},
        {"extrude", "e", false, modeOf, "extrude", "move", "move"},
        {"bevel", "b", false, modeOf, "bevel", "move", "move"},
        {"extrude/bevel", "r", false, modeOf, "extrude", "move", "move"},
        {"tweak", "t", false, option("useClickDrag"), "1", "0", "move"},
        {"move menu", "w", false, option("manipType"), "move", "move", "move"},
        {"soft-selection sticky", "m", false, radiusKey, "1", "0", "move"},
        {"grid snap", "x", false, currentTool, "moveSuperContext", "zemCtx1", "move"},
        {"curve snap", "c", false, currentTool, "moveSuperContext", "zemCtx1", "move"},
        {"paint", "p", false, option("selectOption"), "raycast", "", "move"},
        {"Tab", "Tab", false, option("selectOption"), "raycast", "", "move"},
    };
    for (const HeldKeyCase& c : keys) {
        for (const char* modifier : {"", " ctrl", " shift", " alt"}) {
            SCOPED_TRACE(std::string(c.name) + " let go with" + (*modifier ? modifier : " nothing"));
            startInMoveMode(c.bridgeable ? bridgeSelection() : faceSelection());
            playIdle(std::string("key ") + c.key + " down\n");
            EXPECT_EQ(c.reading(*this), c.whileHeld);
            playIdle(std::string("wait 300\nkey ") + c.key + " up" + modifier + "\n");
            EXPECT_EQ(c.reading(*this), c.afterRelease);
            expectEverythingLetGo(c.modeAfter);
            eval("zemOpt -e useSoftSel 0");
        }
    }
}

// Two keys held together, or a key held while something else happens: once every key is up nothing
// is held and the mode is the one chosen last (a hold's mode is never chosen; a tap's, a menu's, a
// marking-menu key's and Enter's are), in the tool.
TEST_F(commands_HeldKeys, KeysHeldTogetherEndInTheModeChosenLast) {
    const struct {
        const char* name;
        bool bridgeable;
        const char* gesture;  // from the move mode
        const char* mode;
    } cases[] = {
        // A bridge release that did not check its own press wiped the weld's pending switch.
        {"weld held, a refused bridge tap", false,
         "key j down\nwait 200\nkey g down\nkey g up\nwait 200\nkey j up\n", "move"},
        {"weld held, a bridge tap", true, "key j down\nwait 200\nkey g down\nkey g up\nwait 200\nkey j up\n",
         "bridge"},
        // The second key's press used to become the first one's way back.
        {"weld then cut held, let go in order", false,
         "key j down\nwait 200\nkey k down\nwait 200\nkey j up\nkey k up\n", "move"},
        {"weld then cut held, let go the other way", false,
         "key j down\nwait 200\nkey k down\nwait 200\nkey k up\nkey j up\n", "move"},
        {"weld held, the move marking-menu key tapped, then a cut tap", false,
         "key j down\nwait 200\nkey w down\nkey w up\nkey k down\nkey k up\nwait 200\nkey j up\n", "cut"},
        {"cut held, Ctrl down, cut let go, then a plain weld hold", false,
         "key k down\nwait 200\nkey Ctrl down\nkey k up\nkey Ctrl up\nidle\nkey j down\nwait 200\nkey j up\n",
         "move"},
        {"weld tapped while cut is held", false,
         "key k down\nwait 200\nkey j down\nkey j up\nwait 200\nkey k up\n", "weld"},
        // The release chose the move mode again, which leaves the tool.
        {"cut held, move chosen from the menu", false,
         "key k down\nwait 200\nmel zemOpt -e manipType move\nidle\nkey k up\n", "move"},
        {"cut held, select chosen from the menu", false,
         "key k down\nwait 200\nmel zemOpt -e manipType select\nidle\nkey k up\n", "select"},
        {"bridge held, Enter", true, "key g down\nwait 200\nkey Return down\nkey Return up\nidle\nkey g up\n",
         "move"},
        {"cut held, the move marking-menu key tapped", false,
         "key k down\nwait 200\nkey w down\nkey w up\nwait 200\nkey k up\n", "move"},
        {"cut held with Shift, Tab tapped", false,
         "key k down\nwait 200\nkey Tab down shift\nidle\nkey Tab up\nidle\nkey k up shift\n", "move"},
        {"cut held while the soft-selection key is held", false,
         "key m down\nkey k down\nwait 200\nkey m up ctrl\nkey k up ctrl\n", "move"},
        {"grid snap held while cut is held", false,
         "key k down\nwait 200\nkey x down\nidle\nkey x up shift\nidle\nkey k up\n", "move"},
        {"paint held, weld tapped, paint let go with Ctrl", false,
         "key p down\nkey j down\nkey j up\nwait 200\nkey p up ctrl\n", "weld"},
        // An auto-repeat of the held key does not take back a mode chosen during the hold.
        {"cut held, select chosen, cut repeats", false,
         "key k down\nwait 200\nmel zemOpt -e manipType select\nidle\nkey k down\nkey k down\nkey k up\n",
         "select"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startInMoveMode(c.bridgeable ? bridgeSelection() : faceSelection());
        playIdle(c.gesture);
        expectEverythingLetGo(c.mode);
        eval("zemOpt -e useSoftSel 0");
    }
}

// In the middle of a hold of several mode keys the tool is in the mode of the last pressed key still
// down: a release of that key goes back to the key pressed before it, a release of an earlier key
// changes nothing, and the last key up goes back to the mode before the first press.
TEST_F(commands_HeldKeys, KeysHeldTogetherShowTheModeOfTheLastPressedKeyStillDown) {
    const struct Step {
        const char* input;
        const char* mode;  // once the input is played
    } down[] = {{"key j down\nwait 200\n", "weld"}, {"key k down\nwait 200\n", "cut"},
                {"key n down\nwait 200\n", "connect"}};
    const struct {
        const char* name;
        std::vector<Step> releases;
    } cases[] = {
        {"let go last pressed first",
         {{"key n up\n", "cut"}, {"key k up\n", "weld"}, {"key j up\n", "move"}}},
        {"let go first pressed first",
         {{"key j up\n", "connect"}, {"key k up\n", "connect"}, {"key n up\n", "move"}}},
        {"the middle one first",
         {{"key k up\n", "connect"}, {"key n up\n", "weld"}, {"key j up\n", "move"}}},
        {"the last one first, with Ctrl down",
         {{"key n up ctrl\n", "cut"}, {"key j up\n", "cut"}, {"key k up shift\n", "move"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startInMoveMode(faceSelection());
        for (const Step& step : down) {
            playIdle(step.input);
            EXPECT_EQ(manipType(), step.mode) << "after " << step.input;
        }
        for (const Step& step : c.releases) {
            playIdle(step.input);
            EXPECT_EQ(manipType(), step.mode) << "after " << step.input;
        }
        expectEverythingLetGo("move");
    }
}

// The tool entered from Maya's select tool by choosing the move mode. A hold that ends in the mode
// already current must not leave the tool (choosing the current mode again would).
TEST_F(commands_HeldKeys, AHoldEndingInTheCurrentModeStaysInTheTool) {
    for (const char* during : {"mel zemOpt -e manipType move\nidle\n", "key w down\nkey w up\n"}) {
        SCOPED_TRACE(during);
        playIdle("mel setToolTo selectSuperContext\n");
        playIdle("mel zemOpt -e manipType move\n");
        ASSERT_EQ(currentTool(), "zemCtx1");
        playIdle("mel " + faceSelection() + "\n");
        playIdle(std::string("key k down\nwait 200\n") + during + "key k up\n");
        EXPECT_EQ(currentTool(), "zemCtx1");
        EXPECT_EQ(manipType(), "move");
    }
}

// A hold's release goes back on idle; keys and commands that Maya handles before that idle work (a busy
// moment can queue several) come after the release all the same: a mode key's press starts from the
// mode the release went back to, and a choice of a mode stays chosen. Each gesture ends as it does with
// the idle time between the release and what follows it.
TEST_F(commands_HeldKeys, WhatFollowsAHoldsReleaseBeforeTheIdleTimeComesAfterItsWayBack) {
    const struct {
        const char* name;
        const char* from;   // the Maya tool or the tool's mode the gesture starts in
        const char* after;  // after the cut key's hold, before the idle time
        const char* mode;
        const char* tool;
    } cases[] = {
        {"connect tapped", "move", "key n down\nkey n up\n", "connect", "zemCtx1"},
        {"cut tapped again", "move", "key k down\nkey k up\n", "cut", "zemCtx1"},
        {"extrude/bevel tapped", "move", "key r down\nkey r up\n", "extrude", "zemCtx1"},
        {"weld held", "move", "key j down\nwait 200\nkey j up\n", "move", "zemCtx1"},
        {"weld held with a click", "move",
         "key j down\nmove 20 20\npress 20 20 left\nrelease 20 20 left\nkey j up\n", "move", "zemCtx1"},
        {"the move marking-menu key tapped", "select", "key w down\nkey w up\n", "move", "zemCtx1"},
        {"a mode typed", "move", "mel zemOpt -e manipType weld\n", "weld", "zemCtx1"},
        {"a mode's row run", "move", "mel vL_DoCmd(\"targetWeldTool\")\n", "weld", "zemCtx1"},
        {"Maya's move tool chosen", "move", "mel setToolTo moveSuperContext\n", "move", "moveSuperContext"},
        // The Maya tool the cut key's press left: a tap stays in the tool, a hold goes back to it.
        {"connect tapped, from Maya's select tool", "selectSuperContext", "key n down\nkey n up\n", "connect",
         "zemCtx1"},
        {"connect held, from Maya's select tool", "selectSuperContext", "key n down\nwait 200\nkey n up\n",
         "select", "selectSuperContext"},
    };
    for (const auto& c : cases) {
        for (const char* between : {"", "idle\n"}) {
            SCOPED_TRACE(std::string(c.name) + (*between ? ", after the idle time" : ""));
            startInMoveMode(faceSelection());
            if (std::string(c.from) == "selectSuperContext")
                playIdle("mel setToolTo selectSuperContext\n");
            else if (manipType() != c.from)
                playIdle(std::string("mel zemOpt -e manipType ") + c.from + "\n");
            playIdle(std::string("key k down\nwait 200\nkey k up\n") + between + c.after);
            EXPECT_EQ(manipType(), c.mode);
            EXPECT_EQ(currentTool(), c.tool);
            EXPECT_FALSE(anyKeyHeld(~0u));
            EXPECT_EQ(gHotkeySwitchedManipType, MString());
        }
    }
}

}  // namespace
