// The snap, marking-menu, soft-selection and paint keys, the pivot row and the tool entry, with keys
// bound through Maya's hotkey table.
#include <mayasim/host.h>
#include <mayasim/input.h>

#include <ostream>
#include <string>
#include <vector>

#include "commands/enterZemTool.h"
#include "commands/rowHandlers.h"
#include "commands/toolKeyHandlers.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "hotkeyTestSupport.h"
#include "mesh/trackedView.h"

namespace {

using hotkeytest::HotkeyTest;
using Texts = std::vector<std::string>;

Texts holding(const Texts& texts, const std::string& part) {
    Texts out;
    for (const std::string& text : texts)
        if (text.find(part) != std::string::npos) out.push_back(text);
    return out;
}

class commands_ToolKeys : public HotkeyTest {};

TEST_F(commands_ToolKeys, SnapKeysLeaveOnFirstPressAndComeBackOnLastRelease) {
    bindKey("x", "gridSnapPress", "gridSnapRelease");
    bindKey("v", "pointSnapPress", "pointSnapRelease");
    enterToolAndIdle();
    mayasim::clearLogs();
    play("key x down\n");
    EXPECT_EQ(currentTool(), "moveSuperContext");  // Maya's tool snaps while the keys are down
    play("key v down\nkey x up\nkey v up\n");
    EXPECT_EQ(holding(ranTexts(), "Snap"), (Texts{"exec: SnapToGrid; vL_exitForSnap", "exec: SnapToPoint",
                                                  "exec: SnapToGrid", "idle shown: SnapToPoint; vL_enterForSnap"}));
    EXPECT_EQ(gPluginGlobals.snapKeysHeld, 0);
    EXPECT_EQ(currentTool(), "zemCtx1");
    EXPECT_EQ(eval("snapMode -q -grid") + eval("snapMode -q -point"), "00");

    // A release without its press toggles only its snap and leaves the other keys' bits.
    gPluginGlobals.snapKeysHeld = 4;
    mayasim::clearLogs();
    play("key x up\n");
    EXPECT_EQ(holding(ranTexts(), "Snap"), Texts{"exec: SnapToGrid"});
    EXPECT_EQ(gPluginGlobals.snapKeysHeld, 4);
}

TEST_F(commands_ToolKeys, CurveSnapPressKeepsItsSemicolon) {
    bindKey("c", "curveSnapPress", "curveSnapRelease");
    play("key c down\nkey c up\n");
    EXPECT_EQ(holding(ranTexts(), "Snap"),
              (Texts{"exec: SnapToCurve; vL_exitForSnap;", "idle shown: SnapToCurve; vL_enterForSnap"}));
}

struct MarkingCase {
    const char* name;
    const char* focus;
    bool hilite;
    bool toolsMenu;
};

class commands_MarkingMenuKeys : public HotkeyTest, public ::testing::WithParamInterface<MarkingCase> {};

TEST_P(commands_MarkingMenuKeys, MoveKey) {
    const MarkingCase& c = GetParam();
    bindKey("w", "movePress", "moveRelease");
    eval("zemOpt -e useSelTransformKeys 1; zemOpt -e manipType select");
    enterToolAndIdle();
    if (c.hilite) hilitePlane();
    play(std::string("focus ") + c.focus + "\n");
    mayasim::clearLogs();

    play("key w down\n");
    EXPECT_EQ(gPluginGlobals.hotkeyHeld, 1);
    const std::string shown = c.toolsMenu ? "vL_buildTransformMM(\"move\")" : "TranslateToolWithSnapMarkingMenu";
    bool ranShown = false;
    for (const mayasim::ExecRecord& record : mayasim::execLog())
        ranShown = ranShown || (record.text == shown && record.display && !record.idle);
    EXPECT_TRUE(ranShown) << shown;
    EXPECT_EQ(manipType(), c.toolsMenu ? "move" : "select");
    EXPECT_EQ(eval("popupMenu -exists tempMM"), "1");

    play("key w up\n");
    EXPECT_EQ(gPluginGlobals.hotkeyHeld, 0);
    EXPECT_EQ(mayasim::execLog().back().text, "TranslateToolWithSnapMarkingMenuPopDown");
    EXPECT_TRUE(mayasim::execLog().back().display);
    EXPECT_EQ(eval("popupMenu -exists tempMM"), "0");
}

void PrintTo(const MarkingCase& c, std::ostream* os) { *os << c.name; }

const MarkingCase kMarkingCases[] = {
    {"HilitedMeshInViewGivesToolsMenu", "modelPanel1", true, true},
    {"UvEditorGivesMayasMenu", "polyTexturePlacementPanel1", true, false},
    {"NoHilitedMeshGivesMayasMenu", "modelPanel1", false, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, commands_MarkingMenuKeys, ::testing::ValuesIn(kMarkingCases),
                         [](const ::testing::TestParamInfo<MarkingCase>& info) { return info.param.name; });

TEST_F(commands_ToolKeys, SoftSelectionStickyKeyTapsToggleAndRadiusDragKeeps) {
    bindKey("b", "softSelStickyPress", "softSelStickyRelease");
    enterToolAndIdle();
    eval("optionVar -iv viewCubeShowCube 1");
    eval("zemOpt -e useSoftSel 0");

    play("key b down\n");
    EXPECT_EQ(gPluginGlobals.radiusDragKeyHeld, 1);
    ASSERT_NE(currentManipContext, nullptr);
    EXPECT_EQ(currentManipContext->cursorId, 181);
    EXPECT_EQ(eval("viewManip -q -visible"), "0");
    EXPECT_EQ(eval("zemOpt -q useSoftSel"), "1");
    play("key b up\n");
    EXPECT_EQ(gPluginGlobals.radiusDragKeyHeld, 0);
    EXPECT_EQ(eval("viewManip -q -visible"), "1");
    EXPECT_EQ(eval("zemOpt -q useSoftSel"), "1");  // a tap from off turns it on

    playIdle("key b down\nkey b up\n");
    EXPECT_EQ(eval("zemOpt -q useSoftSel"), "0");  // tapped again: off

    eval("zemOpt -e useSoftSel 1");
    playIdle("key b down\npress 150 150 left\ndrag 180 150\nrelease 180 150\nkey b up\n");
    EXPECT_EQ(eval("zemOpt -q useSoftSel"), "1");  // the radius drag keeps it
}

TEST_F(commands_ToolKeys, SoftSelectionStickyKeyOutsideToolIsMayasRadiusKey) {
    bindKey("b", "softSelStickyPress", "softSelStickyRelease");
    eval("optionVar -iv viewCubeShowCube 1");
    eval("zemOpt -e useSoftSel 0");
    mayasim::clearLogs();
    playIdle("key b down\nkey b up\n");
    EXPECT_EQ(holding(ranTexts(), "exec: "), (Texts{"exec: ModifyUpperRadiusPress", "exec: ModifyUpperRadiusRelease"}));
    EXPECT_EQ(eval("zemOpt -q useSoftSel"), "0");
    EXPECT_EQ(gPluginGlobals.radiusDragKeyHeld, 0);
    EXPECT_EQ(eval("viewManip -q -visible"), "1");
}

// The sticky key acts on the tool current when it goes down, however that tool came to be current
// and whether or not an idle moment let the plug-in's stored tool name catch up: inside the tool it
// holds a radius drag and a tap turns soft selection on; elsewhere it is Maya's radius key and leaves
// the tool alone (it must not enter it by turning soft selection on).
TEST_F(commands_ToolKeys, SoftSelectionStickyKeyActsOnTheToolCurrentAtItsPress) {
    const struct {
        const char* name;
        bool startInTool;
        const char* door;  // input-script lines that change the tool
        bool inTool;       // the ZEM tool is current after them
    } doors[] = {
        {"setToolTo out of the tool", true, "mel setToolTo moveSuperContext\n", false},
        {"setToolTo into the tool", false, "mel setToolTo zemCtx1\n", true},
        {"left and entered in one line", true, "mel setToolTo moveSuperContext; setToolTo zemCtx1\n", true},
        {"entered and left in one line", false, "mel setToolTo zemCtx1; setToolTo selectSuperContext\n",
         false},
        {"the tool's menu row", false, "mel vL_DoCmd zemTool\n", true},
        {"a mode key tapped", false, "key j down\nkey j up\n", true},
        {"the move marking-menu key", false, "key w down\nkey w up\n", true},
        {"a mode typed", false, "mel zemOpt -e manipType scale\n", true},
    };
    bindKey("b", "softSelStickyPress", "softSelStickyRelease");
    bindKey("j", "targetWeldPress", "targetWeldRelease");
    bindKey("w", "movePress", "moveRelease");
    eval("optionVar -iv viewCubeShowCube 1");
    for (const auto& d : doors) {
        for (const char* between : {"", "idle\n"}) {
            SCOPED_TRACE(std::string(d.name) + (*between ? ", idle before the key" : ""));
            eval(
                "zemOpt -e useSoftSel 0; zemOpt -e useSelTransformKeys 1; zemOpt -e useZemOnSelModeChange 1");
            playIdle(d.startInTool ? "mel setToolTo zemCtx1\n" : "mel setToolTo selectSuperContext\n");
            hilitePlane();
            eval("zemOpt -e useSoftSel 0");
            mayasim::clearLogs();

            play(std::string(d.door) + between + "key b down\n");
            const std::string tool = currentTool();
            EXPECT_EQ(tool == "zemCtx1", d.inTool) << tool;
            EXPECT_EQ(gPluginGlobals.radiusDragKeyHeld, d.inTool ? 1 : 0);
            EXPECT_EQ(anyTextHolds("ModifyUpperRadiusPress"), !d.inTool);
            EXPECT_EQ(eval("viewManip -q -visible"), d.inTool ? "0" : "1");
            play("key b up\n");
            EXPECT_EQ(currentTool(), tool);
            EXPECT_EQ(gPluginGlobals.radiusDragKeyHeld, 0);
            EXPECT_EQ(anyTextHolds("ModifyUpperRadiusRelease"), !d.inTool);
            EXPECT_EQ(eval("viewManip -q -visible"), "1");
            EXPECT_EQ(eval("zemOpt -q useSoftSel"), d.inTool ? "1" : "0");  // a tap in the tool turns it on
        }
    }
}

// The release ends what its press began when the tool changes while the key is down, and the keyboard's
// auto-repeat of the press changes nothing: a tap from off in the tool leaves soft selection on.
TEST_F(commands_ToolKeys, SoftSelectionStickyReleaseEndsWhatItsPressBegan) {
    const struct {
        const char* name;
        bool startInTool;
        const char* hold;  // input-script lines from the key's press to its release
        bool pressInTool;
        const char* softSel;  // useSoftSel at the end
    } cases[] = {
        {"the tool left during the hold", true,
         "key b down\nmel setToolTo moveSuperContext\nidle\nkey b up\n", true, "1"},
        {"the tool entered during the hold", false, "key b down\nmel setToolTo zemCtx1\nidle\nkey b up\n",
         false, "0"},
        {"auto-repeated in the tool", true, "key b down\nkey b down\nkey b down\nkey b up\n", true, "1"},
        {"auto-repeated in the tool after leaving it", true,
         "key b down\nmel setToolTo moveSuperContext\nkey b down\nkey b up\n", true, "1"},
    };
    bindKey("b", "softSelStickyPress", "softSelStickyRelease");
    eval("optionVar -iv viewCubeShowCube 1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        playIdle(c.startInTool ? "mel setToolTo zemCtx1\n" : "mel setToolTo selectSuperContext\n");
        eval("zemOpt -e useSoftSel 0");
        mayasim::clearLogs();
        play(c.hold);
        EXPECT_EQ(gPluginGlobals.radiusDragKeyHeld, 0);
        EXPECT_EQ(eval("viewManip -q -visible"), "1");
        EXPECT_EQ(anyTextHolds("ModifyUpperRadiusRelease"), !c.pressInTool);
        EXPECT_EQ(eval("zemOpt -q useSoftSel"), c.softSel);
    }
}

TEST_F(commands_ToolKeys, SoftSelectionToggleRowFlips) {
    eval("zemOpt -e useSoftSel 0");
    eval("vL_softSelToolTGL");
    EXPECT_EQ(eval("zemOpt -q useSoftSel"), "1");
    eval("vL_softSelToolTGL");
    EXPECT_EQ(eval("zemOpt -q useSoftSel"), "0");
}

TEST_F(commands_ToolKeys, TabHeldPaintsWithRaycastAndGivesTheOptionBack) {
    enterToolAndIdle();
    trackCursor(150, 150);
    // "" is marquee selection, the default.
    for (const std::string option : {"", "hybrid"}) {
        SCOPED_TRACE("selectOption \"" + option + "\"");
        eval("zemOpt -e selectOption \"" + option + "\"");
        // The second press (auto-repeat) must not take "raycast" for the value to go back to.
        playIdle("focus modelPanel1\nkey Tab down\nkey Tab down\n");
        EXPECT_EQ(eval("zemOpt -q selectOption"), "raycast");
        playIdle("key Tab up\n");
        EXPECT_EQ(eval("zemOpt -q selectOption"), option);

        // A release whose press never came (Tab went down elsewhere) keeps the option.
        eval("vL_paintRelease");
        EXPECT_EQ(eval("zemOpt -q selectOption"), option);
    }
}

// Tab goes down over the view and comes up some other way. Its release always ends the paint: the
// option goes back (unless chosen while Tab was down), the handles show, no tool key counts as held,
// and a marquee over the nine vertices around the centre selects all nine.
TEST_F(commands_ToolKeys, TabLetGoAnyWayEndsThePaint) {
    const struct {
        const char* name;
        const char* afterPress;  // input-script lines played after "key Tab down" and an idle
        const char* option;      // selectOption at the end; "" is marquee selection
    } cases[] = {
        {"plain", "key Tab up\n", ""},
        {"with Ctrl", "key Tab up ctrl\n", ""},
        {"with Shift", "key Tab up shift\n", ""},
        {"off the views", "move 150 -100\nkey Tab up\n", ""},
        {"focus moved", "focus polyTexturePlacementPanel1\nkey Tab up\nfocus modelPanel1\n", ""},
        {"tool left", "mel setToolTo selectSuperContext\nidle\nkey Tab up\nmel setToolTo zemCtx1\n", ""},
        {"value chosen while down", "mel zemOpt -e selectOption hybrid\nkey Tab up\n", "hybrid"},
        {"the paint value chosen while down", "mel zemOpt -e selectOption raycast\nkey Tab up\n", "raycast"},
        // The release runs on idle: a choice typed after the key came up but before that is the user's.
        {"chosen before the release ran", "key Tab up\nmel zemOpt -e selectOption hybrid\n", "hybrid"},
        {"the paint value chosen before the release ran", "key Tab up\nmel zemOpt -e selectOption raycast\n",
         "raycast"},
        // The release with Ctrl used to leave the press's saved value for the next tap to put back.
        {"tapped after a Ctrl release",
         "key Tab up ctrl\nidle\nmel zemOpt -e selectOption hybrid\nkey Tab down\nidle\nkey Tab up\n",
         "hybrid"},
    };
    installMouseHook();
    enterToolAndIdle();
    eval("zemOpt -e manipType select");
    eval("selectMode -component; selectType -vertex true; hilite pPlane1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eval("zemOpt -e selectOption \"\"");
        playIdle("mel select -cl\n");  // the handles shown again after the change
        playIdle(std::string("focus modelPanel1\nmove 150 150\nmove 151 150\nkey Tab down\nidle\n") +
                 c.afterPress);
        if (std::string(c.name) == "off the views") {
            EXPECT_EQ(redrawManager().viewTracked, 0);
        }
        EXPECT_EQ(eval("zemOpt -q selectOption"), c.option);
        EXPECT_EQ(eval("zemCtx -q -stickyIsDown zemCtx1"), "0");
        ASSERT_NE(currentManipContext, nullptr);
        EXPECT_FALSE(currentManipContext->manipHidden);
        if (std::string(c.option).empty()) {
            // Well after the last case's marquee, which pressed on the same pixel: no double click.
            playIdle("wait 1000\npress 90 90 left\ndrag 150 150\ndrag 210 210\nrelease 210 210\n");
            EXPECT_EQ(eval("size(`ls -sl -fl`)"), "9");
        }
    }
}

TEST_F(commands_ToolKeys, EnterZemToolOnlyWhenAnotherToolIsCurrent) {
    mayasim::clearLogs();
    EXPECT_TRUE(enterZemTool());
    EXPECT_EQ(currentTool(), "zemCtx1");
    EXPECT_EQ(holding(ranTexts(), "setToolTo zemCtx1"),
              Texts{"exec: storeLastAction( \"restoreLastContext \" + `currentCtx` ); setToolTo zemCtx1"});
    playIdle("");  // Maya's tool change reaches the plug-in
    mayasim::clearLogs();
    EXPECT_FALSE(enterZemTool());
    EXPECT_TRUE(mayasim::execLog().empty());
    eval("invokeLastAction");
    EXPECT_EQ(currentTool(), "selectSuperContext");  // the way back that the entry stored
}

// Leaving the tool and entering it again in one MEL line, before the idle that tells the plug-in of
// the first change: the tool comes back as it does with an idle between, with the way back stored.
TEST_F(commands_ToolKeys, ToolEntryInTheLineThatLeftTheToolEntersIt) {
    const struct {
        const char* leave;
        const char* enter;
        const char* mode;
    } cases[] = {
        {"setToolTo selectSuperContext", "zemOpt -e manipType move", "move"},
        {"setToolTo moveSuperContext", "vL_zemTool", "move"},  // the mode the Maya tool gives
        // A mode key's press in the line (its release comes later: a tap).
        {"setToolTo selectSuperContext", "vL_multiCutPress", "cut"},
    };
    for (const auto& c : cases) {
        for (const char* between : {"; ", "\nidle\nmel "}) {
            const std::string line = std::string(c.leave) + between + c.enter;
            SCOPED_TRACE(line);
            if (manipType() != "select") eval("zemOpt -e manipType select");
            hilitePlane();
            playIdle("mel setToolTo zemCtx1\n");
            playIdle("mel " + line + "\nmel vL_multiCutRelease\n");
            EXPECT_EQ(currentTool(), "zemCtx1");
            EXPECT_EQ(manipType(), c.mode);
            eval("invokeLastAction");
            EXPECT_EQ(currentTool(), std::string(c.leave).substr(std::string("setToolTo ").size()));
        }
    }
}

TEST_F(commands_ToolKeys, CustomPivotRowSwitchesModeOrFallsBackToMaya) {
    mayasim::clearLogs();
    eval("vL_customPivotTool");
    EXPECT_EQ(holding(ranTexts(), ""), Texts{"exec: EnterEditMode"});
    enterToolAndIdle();
    playIdle("mel vL_customPivotTool\n");
    EXPECT_EQ(manipType(), "pivot");
}

}  // namespace
