// The mouse hook in the Maya stand-in, driven by input scripts: the hover throttling, the right click
// that the manipulator claims or that cancels a drag of Maya's move tool, the click that freezes the
// last operation's parameter drag, and clone drags with their dialog and replay. A hook installed
// before the plug-in's shows which messages went on to Maya.
#include <gtest/gtest.h>

#include <windows.h>

#include <maya/M3dView.h>
#include <mayasim/host.h>
#include <mayasim/input.h>
#include <mayasim/scene.h>
#include <win32sim/driver.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../context/toolContextTestSupport.h"
#include "frame/mouseHook.h"
#include "frame/osVersion.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/vLManipulator.h"
#include "manipulators/zemManip.h"
#include "mesh/trackedView.h"

namespace {

using contexttest::ToolContextTest;
using Texts = std::vector<std::string>;

// The messages that the plug-in's hook passed on.
std::vector<UINT> gPassedOn;

LRESULT CALLBACK mayaSide(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam != WM_MOUSEMOVE) gPassedOn.push_back(static_cast<UINT>(wParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct HookManip : vLManipulator {
    std::vector<std::pair<short, short>> hovers;
    int rightClicks = 0;
    bool claimsRightClick = false;
    // A mode without handles: no press starts a drag of its own (the base press would).
    bool doPress(MEvent&) override { return false; }
    bool hover(short x, short y, bool) override {
        hovers.emplace_back(x, y);
        return false;
    }
    bool handleRightClick() override {
        ++rightClicks;
        return claimsRightClick;
    }
};

class frame_MouseHook : public ToolContextTest {
  protected:
    void SetUp() override {
        ToolContextTest::SetUp();
        gPassedOn.clear();
        hoverMoveCounter = 1;  // every case counts its hovers from the load's value
        mayaHook = SetWindowsHookExA(WH_MOUSE, mayaSide, nullptr, GetCurrentThreadId());
        gPluginGlobals.mouseHook = SetWindowsHookExA(WH_MOUSE, zemMouseHookProc, nullptr, GetCurrentThreadId());
        ASSERT_NE(gPluginGlobals.mouseHook, nullptr);
        savedOptions = {gOptionTable[zemOptionSlot::rightClickUndo], gOptionTable[zemOptionSlot::shiftCtrlCopy]};
        savedMachine = win32sim::machine();
        savedOsVersion6OrLater = gPluginGlobals.osVersion6OrLater;
    }
    void TearDown() override {
        UnhookWindowsHookEx(gPluginGlobals.mouseHook);
        UnhookWindowsHookEx(mayaHook);
        gPluginGlobals.mouseHook = nullptr;
        gPluginGlobals.cloneDragActive = 0;
        gPluginGlobals.syntheticMiddlePress = 0;
        gOptionTable[zemOptionSlot::rightClickUndo] = savedOptions[0];
        gOptionTable[zemOptionSlot::shiftCtrlCopy] = savedOptions[1];
        win32sim::setMachine(savedMachine);
        // As this host left it: it runs no start-up of the plug-in, which would read the machine.
        gPluginGlobals.osVersion6OrLater = savedOsVersion6OrLater;
        if (tool && tool->manipContainer) tool->manipContainer->activeManip = nullptr;
        redrawManager() = vlRedrawManager();
        ToolContextTest::TearDown();
    }

    // The machine the plug-in was loaded on, as start-up reads it.
    static void machineVersion(DWORD major) {
        win32sim::Machine m = win32sim::machine();
        m.majorVersion = major;
        m.minorVersion = 0;
        win32sim::setMachine(m);
        gPluginGlobals.osVersion6OrLater = windowsVersionAtLeast(6, 0);
    }
    // The tool active over the top view with the recording manipulator.
    void toolWithManip() {
        enterTool();
        tool->manipContainer->activeManip = &manip;
    }
    // Maya's move tool, as the plug-in's context callback names it.
    void mayaMoveTool() {
        eval("setToolTo moveSuperContext");
        gCurrentContextName = "moveSuperContext";
    }
    int passedOn(UINT message) const {
        int n = 0;
        for (UINT m : gPassedOn) n += m == message;
        return n;
    }
    bool shown(const std::string& text) const {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    static Texts undoableMel() {
        Texts texts;
        for (const mayasim::ExecRecord& record : mayasim::execLog())
            if (record.undo && !record.idle) texts.push_back(record.text);
        return texts;
    }
    double tx(const std::string& node) { return std::stod(eval("getAttr " + node + ".tx")); }
    // The x of every copy of pPlane1, in order; the copies are deleted.
    std::vector<double> copyPositions() {
        std::vector<double> xs;
        const int count = std::stoi(eval("size(`ls -tr \"pPlane*\"`)"));
        for (int i = 2; i <= count; ++i) xs.push_back(tx("pPlane" + std::to_string(i)));
        std::sort(xs.begin(), xs.end());
        if (count > 1) eval("select -r \"pPlane*\"; select -d pPlane1; delete");
        return xs;
    }
    // The name of the undo step of the last drag of Maya's move tool, as its history line shows it.
    std::string moveStepName() const {
        std::string name;
        for (const std::string& line : lines)
            if (line.rfind("move -r ", 0) == 0 && line.size() > 2) name = line.substr(0, line.size() - 2);
        return name;
    }
    // The undoable MEL the hook ran last.
    static std::string lastUndoable() {
        const Texts texts = undoableMel();
        return texts.empty() ? "" : texts.back();
    }

    HookManip manip;
    HHOOK mayaHook = nullptr;
    std::vector<zemOptionRow> savedOptions;
    win32sim::Machine savedMachine;
    BOOL savedOsVersion6OrLater = FALSE;
};

// ---- Hover -----------------------------------------------------------------------------------------

// The fixture puts the count back to its load value, so the moves counted here are the first since load.
TEST_F(frame_MouseHook, HoverRunsOnTheFirstThirdAndFifthQualifyingMove) {
    toolWithManip();
    play("move 100 100\nmove 101 100\nmove 102 100\nmove 103 100\nmove 104 100\nmove 105 100\n");
    // The view's rows count from the bottom one: the script's row, where a press there lands.
    EXPECT_EQ(manip.hovers, (std::vector<std::pair<short, short>>{{100, 100}, {102, 100}, {104, 100}}));

    // Moves that do not qualify are not counted: the next qualifying move is the seventh.
    gPluginGlobals.radiusDragKeyHeld = 1;
    play("move 110 100\nmove 111 100\nmove 112 100\n");
    gPluginGlobals.radiusDragKeyHeld = 0;
    play("move 120 100\n");
    EXPECT_EQ(manip.hovers.size(), 4u);
    EXPECT_EQ(manip.hovers.back(), (std::pair<short, short>{120, 100}));
}

TEST_F(frame_MouseHook, AReleasedButtonPausesTheHoverOnNewerSystemsOnly) {
    struct Case {
        DWORD majorVersion;
        const char* button;
        int waitBeforeMoves;  // from the release to the first move
        size_t hovers;        // over two moves, whichever of them the count lets hover
    };
    const Case cases[] = {
        {6, "left", 150, 0}, {6, "left", 250, 1}, {6, "middle", 150, 0}, {5, "left", 150, 1},
    };
    toolWithManip();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.majorVersion) + " " + c.button + " " + std::to_string(c.waitBeforeMoves));
        machineVersion(c.majorVersion);
        play(std::string("move 200 200\npress 200 200 ") + c.button + "\nrelease 200 200\n");
        manip.hovers.clear();  // the tool's own hover after the release
        // Every script line but a wait takes 16 ms; the two moves are 16 ms apart, both on one side of
        // the pause.
        play("wait " + std::to_string(c.waitBeforeMoves - 16) + "\nmove 201 200\nmove 202 200\n");
        EXPECT_EQ(manip.hovers.size(), c.hovers);
    }
}

// A double click over a vertex arms the tool's double-click selection; while the cursor stays within
// the click slop no move hovers, and the release ends it.
TEST_F(frame_MouseHook, ADoubleClickHoldsTheHoverWithinTheSlopAndItsReleaseEndsIt) {
    struct Case {
        const char* name;
        int dragBy;  // pixels moved with the second press down
        size_t hovers;  // the tool's own hover after the selection's release included
    };
    const Case cases[] = {
        {"within the slop", 2, 1},
        {"beyond the slop", 20, 2},
    };
    toolWithManip();
    gOptionTable[zemOptionSlot::selClickSlop].intValue = 4;
    gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
    eval("hilite pPlane1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play("wait 1000\nmove 196 151\npress 196 151 left\nrelease 196 151\n");
        manip.hovers.clear();
        play("press 196 151 left\n");
        EXPECT_TRUE(doubleClickPending);
        const std::string x = std::to_string(196 + c.dragBy);
        play("drag " + x + " 151\ndrag " + x + " 151\nrelease " + x + " 151\n");
        EXPECT_FALSE(doubleClickPending);
        EXPECT_EQ(manip.hovers.size(), c.hovers);
    }
}

// ---- Right click -----------------------------------------------------------------------------------

TEST_F(frame_MouseHook, TheManipulatorIsAskedForARightClickWithoutAltAndItsClaimEatsIt) {
    struct Case {
        const char* name;
        bool alt, claims;
        int asked, passedOn;
    };
    const Case cases[] = {
        {"claimed", false, true, 1, 0},
        {"declined", false, false, 1, 1},
        {"alt held", true, true, 0, 1},
    };
    toolWithManip();
    play("move 150 150\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manip.rightClicks = 0;
        manip.claimsRightClick = c.claims;
        gPassedOn.clear();
        play(std::string("press 150 150 right") + (c.alt ? " alt" : "") + "\nrelease 150 150\n");
        EXPECT_EQ(manip.rightClicks, c.asked);
        EXPECT_EQ(passedOn(WM_RBUTTONDOWN), c.passedOn);
    }
}

TEST_F(frame_MouseHook, ARightClickDuringAMoveDragTakesTheDragBack) {
    struct Case {
        const char* name;
        const char* drag;  // ends with the right press
        bool cancelled;
    };
    const Case cases[] = {
        {"middle drag", "press 150 150 middle\ndrag 180 150\npress 180 150 right\n", true},
        // A left drag that starts on the selection moves it too; the left button is the primary one.
        {"left drag", "press 150 150 left\ndrag 180 150\npress 180 150 right\n", true},
        // The clone's duplicate goes too.
        {"clone drag", "press 150 150 middle shift ctrl\ndrag 180 150\npress 180 150 right\n", true},
        {"no button down", "press 180 150 right\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mayaMoveTool();
        eval("select -r pPlane1; move -a 0 0 0 pPlane1");
        const size_t stepsBefore = mayasim::undoIndex();
        gPassedOn.clear();
        play(c.drag);
        EXPECT_EQ(passedOn(WM_RBUTTONDOWN), c.cancelled ? 0 : 1);
        play("release 180 150 right\n");
        EXPECT_EQ(mayasim::undoIndex(), stepsBefore);
        if (c.cancelled) {
            EXPECT_EQ(tx("pPlane1"), 0.0);
            EXPECT_EQ(mayasim::undoStepNames().back().rfind("move -r 3", 0), 0u);  // left to redo
            play("release 180 150\n");  // the button's own release ends nothing more
            EXPECT_EQ(tx("pPlane1"), 0.0);
            EXPECT_EQ(copyPositions(), std::vector<double>());
            EXPECT_EQ(gPluginGlobals.cloneDragActive, 0);
        }
    }
    // With the option off, the drag goes on.
    gOptionTable[zemOptionSlot::rightClickUndo].intValue = 0;
    play("press 150 150 middle\ndrag 180 150\npress 180 150 right\nrelease 180 150 right\nrelease 180 150\n");
    EXPECT_NEAR(tx("pPlane1"), 3.0, 1e-9);
}

TEST_F(frame_MouseHook, AFullUndoQueueGrowsForTheCancelAndTakesItsLengthFromThePreference) {
    struct Case {
        const char* name;
        int length;
        bool infinite;
        const char* raised;  // the MEL that raised the length, or ""
    };
    const Case cases[] = {
        {"full", 2, false, "undoInfo -l 3"},
        {"room left", 5, false, ""},
        {"infinite", 2, true, ""},
    };
    mayaMoveTool();
    eval("select -r pPlane1; optionVar -iv undoLength 7");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eval("undoInfo -in " + std::string(c.infinite ? "true" : "false") + " -l " + std::to_string(c.length));
        eval("move -r 1 0 0; move -r -1 0 0");  // two steps
        mayasim::clearLogs();
        play("press 150 150 middle\ndrag 180 150\npress 180 150 right\nrelease 180 150 right\nrelease 180 150\n");
        EXPECT_NEAR(tx("pPlane1"), 0.0, 1e-9);
        Texts texts;
        for (const mayasim::ExecRecord& record : mayasim::execLog())
            if (record.text.rfind("undoInfo -l", 0) == 0) texts.push_back(record.text);
        if (*c.raised)
            EXPECT_EQ(texts, (Texts{c.raised, "undoInfo -l `optionVar -q undoLength`"}));
        else
            EXPECT_TRUE(texts.empty());
        EXPECT_EQ(eval("undoInfo -q -l"), *c.raised ? "7" : std::to_string(c.length));
    }
}

TEST_F(frame_MouseHook, WithUndoOffPressesAndRightClicksWarnAndGoOnToMaya) {
    mayaMoveTool();
    eval("select -r pPlane1; undoInfo -st false");
    struct Case {
        const char* script;
        UINT message;
    };
    const Case cases[] = {
        {"press 150 150 left\nrelease 150 150\n", WM_LBUTTONDOWN},
        {"press 150 150 middle shift ctrl\nrelease 150 150\n", WM_MBUTTONDOWN},
        {"press 150 150 middle\ndrag 180 150\npress 180 150 right\nrelease 180 150 right\nrelease 180 150\n",
         WM_RBUTTONDOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        lines.clear();
        gPassedOn.clear();
        play(c.script);
        EXPECT_TRUE(shown("ZEM: Undo must be enabled!"));
        EXPECT_EQ(passedOn(c.message), 1);
    }
    EXPECT_EQ(std::stoi(eval("size(`ls -type transform pPlane*`)")), 1);  // no clone started
    EXPECT_NEAR(tx("pPlane1"), 3.0, 1e-9);                                  // the drag was not undone
}

TEST_F(frame_MouseHook, ALeftPressWhileTheLastOperationsNodesExistFreezesItsParameterDrag) {
    struct Case {
        const char* node;
        bool requested;
    };
    const Case cases[] = {{"polyExtrudeFace1", true}, {"", false}};
    enterTool();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        tool->editParamsRequested = false;
        tool->polyOpParams.nodeNames = MStringArray();
        if (*c.node) tool->polyOpParams.nodeNames.append(c.node);
        mayasim::clearViewRecords();
        // Outside the views: the hook looks before it asks which window the press is for, and the
        // tool's own press does not run.
        play("press -40 150 left\nrelease -40 150\n");
        EXPECT_EQ(tool->editParamsRequested, c.requested);
        EXPECT_EQ(mayasim::viewRecord("modelPanel1").forcedRefreshes > 0, c.requested);
    }
    tool->polyOpParams.nodeNames = MStringArray();
}

// ---- Clone drags -----------------------------------------------------------------------------------

TEST_F(frame_MouseHook, AShiftCtrlMiddlePressThatCannotCloneGoesToMaya) {
    struct Case {
        const char* name;
        const char* selection;
        const char* tool;
        int option;
    };
    const Case cases[] = {
        {"nothing selected", "select -cl", "moveSuperContext", 1},
        {"option off", "select -r pPlane1", "moveSuperContext", 0},
        {"select tool", "select -r pPlane1", "selectSuperContext", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eval(c.selection);
        eval(std::string("setToolTo ") + c.tool);
        gCurrentContextName = c.tool;
        gOptionTable[zemOptionSlot::shiftCtrlCopy].intValue = c.option;
        gPassedOn.clear();
        mayasim::clearLogs();
        win32sim::clearSentInputs();
        play("press 150 150 middle shift ctrl\ndrag 180 150\nrelease 180 150\n");
        EXPECT_EQ(passedOn(WM_MBUTTONDOWN), 1);
        EXPECT_EQ(passedOn(WM_MBUTTONUP), 1);
        EXPECT_TRUE(win32sim::sentInputs().empty());
        EXPECT_EQ(gPluginGlobals.cloneDragActive, 0);
        for (const std::string& text : undoableMel()) EXPECT_EQ(text.find("duplicate"), std::string::npos);
        EXPECT_EQ(copyPositions(), std::vector<double>());
        eval("move -a 0 0 0 pPlane1");
    }
}

TEST_F(frame_MouseHook, TheClonesPressReachesTheToolAsAPlainMiddlePressAndNeitherPressGoesOn) {
    std::vector<mayasim::ContextEvent> events;
    ASSERT_TRUE(mayasim::registerTestContext("recordingTool", [&](const mayasim::ContextEvent& e) {
        events.push_back(e);
        return MStatus(MS::kSuccess);
    }));
    eval("select -r pPlane1; setToolTo recordingTool");
    gCurrentContextName = "moveSuperContext";
    win32sim::clearSentInputs();
    play("press 150 150 middle shift ctrl\n");
    EXPECT_EQ(passedOn(WM_MBUTTONDOWN), 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, mayasim::ContextEvent::Press);
    EXPECT_EQ(events[0].button, mayasim::MouseButton::Middle);
    EXPECT_FALSE(events[0].shift);
    EXPECT_FALSE(events[0].ctrl);
    EXPECT_EQ(gPluginGlobals.syntheticMiddlePress, 0);
    EXPECT_EQ(gPluginGlobals.cloneDragActive, 1);

    // The modifiers are let go around the press and held again, as the user still holds them.
    const std::vector<INPUT> sent = win32sim::sentInputs();
    ASSERT_EQ(sent.size(), 5u);
    const WORD keys[] = {VK_SHIFT, VK_CONTROL, 0, VK_SHIFT, VK_CONTROL};
    const DWORD keyFlags[] = {KEYEVENTF_KEYUP, KEYEVENTF_KEYUP, 0, 0, 0};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        if (i == 2) {
            EXPECT_EQ(sent[i].type, DWORD(INPUT_MOUSE));
            EXPECT_EQ(sent[i].mi.dwFlags, DWORD(MOUSEEVENTF_MIDDLEDOWN | MOUSEEVENTF_ABSOLUTE));
            POINT client = {static_cast<LONG>(sent[i].mi.dx), static_cast<LONG>(sent[i].mi.dy)};
            ScreenToClient(static_cast<HWND>(M3dView::active3dView().window()), &client);
            EXPECT_EQ(client.x, 150);
            EXPECT_EQ(client.y, 300 - 1 - 150);
            continue;
        }
        EXPECT_EQ(sent[i].type, DWORD(INPUT_KEYBOARD));
        EXPECT_EQ(sent[i].ki.wVk, keys[i]);
        EXPECT_EQ(sent[i].ki.wScan, 0);
        EXPECT_EQ(sent[i].ki.dwFlags, keyFlags[i]);
    }

    // Nothing moved, so the release makes one copy where the source is.
    play("release 150 150\n");
    EXPECT_EQ(lastUndoable(), "duplicate; ");
    EXPECT_EQ(copyPositions(), std::vector<double>{0.0});
}

TEST_F(frame_MouseHook, ACloneDragWithoutALeftClickLeavesOneMovedCopyWithoutADialog) {
    mayaMoveTool();
    eval("select -r pPlane1");
    play("press 150 150 middle shift ctrl\ndrag 180 150\nrelease 180 150\n");
    EXPECT_FALSE(shown("promptDialog"));
    EXPECT_EQ(moveStepName().rfind("move -r 3", 0), 0u) << moveStepName();
    EXPECT_EQ(lastUndoable(), "duplicate; " + moveStepName());
    EXPECT_EQ(tx("pPlane1"), 0.0);
    const std::vector<double> xs = copyPositions();
    ASSERT_EQ(xs.size(), 1u);
    EXPECT_NEAR(xs[0], 3.0, 1e-9);
}

TEST_F(frame_MouseHook, ALeftClickDuringACloneDragAsksForCopiesAndReplaysTheMove) {
    struct Case {
        const char* answer;
        const char* command;  // what runs, with MOVE for the move's undo name; "" for none
        size_t copies;
        bool warned;
    };
    const Case cases[] = {
        {"Instance 3", "instance; MOVE; instance -smartTransform; instance -smartTransform", 3, false},
        {"Copy 2", "duplicate; MOVE; duplicate -smartTransform", 2, false},
        {"Copy 0", "duplicate; MOVE", 1, false},
        {"Copy lots", "duplicate; MOVE", 1, false},
        {"Cancel", "undo; undo;", 0, false},
        // Too many copies at once: the moved copy stays, with a warning naming the limit.
        {"Copy 10001", "duplicate; MOVE", 1, true},
        {"Copy 100000000", "duplicate; MOVE", 1, true},
        {"Copy 99999999999999999999999", "duplicate; MOVE", 1, true},
        {"Copy 1500", "", 1500, false},
    };
    mayaMoveTool();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        eval("select -r pPlane1");
        lines.clear();
        mayasim::clearLogs();
        // Apart from the last case's click, so that the click is no double click.
        play(std::string("wait 1000\nanswer ") + c.answer + "\npress 150 150 middle shift ctrl\ndrag 180 150\n"
             "press 180 150 left\nrelease 180 150 left\nrelease 180 150\n");
        EXPECT_TRUE(shown("promptDialog \"Clone Options\": Number of Copies: [1] (Copy | Instance | Cancel)"));
        std::string expected = c.command;
        const size_t at = expected.find("MOVE");
        if (at != std::string::npos) expected.replace(at, 4, moveStepName());
        if (!expected.empty()) {
            EXPECT_EQ(lastUndoable(), expected);
        }
        EXPECT_EQ(shown("ZEM: At most 10000 copies can be made at once; no further copies were made."), c.warned);
        EXPECT_EQ(tx("pPlane1"), 0.0);
        const std::vector<double> xs = copyPositions();
        ASSERT_EQ(xs.size(), c.copies);
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], 3.0 * (i + 1), 1e-6);
    }
}

TEST_F(frame_MouseHook, AnUnmovedCloneTakesBackOnlyItsDuplicate) {
    struct Case {
        const char* answer;
        const char* command;
        std::vector<double> copies;
    };
    const Case cases[] = {
        {"Copy 2", "duplicate; ; duplicate -smartTransform", {0.0, 0.0}},
        {"Cancel", "undo", {}},
    };
    mayaMoveTool();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        eval("select -r pPlane1; move -r 0 1 0");  // the user's own step before the drag
        mayasim::clearLogs();
        play(std::string("wait 1000\nanswer ") + c.answer +
             "\npress 150 150 middle shift ctrl\npress 150 150 left\nrelease 150 150 left\nrelease 150 150\n");
        EXPECT_EQ(lastUndoable(), c.command);
        EXPECT_EQ(copyPositions(), c.copies);
        EXPECT_EQ(eval("getAttr pPlane1.ty"), "1");
        eval("move -a 0 0 0 pPlane1");
    }
}

}  // namespace
