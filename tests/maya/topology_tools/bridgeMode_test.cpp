// The bridge mode on the plane's two open border rows: entering bridges them and shows the divisions
// line, a sideways drag changes the divisions, a right press puts the value at the press back, the
// release is one undo step, the values reach zemCtx, and Enter leaves the mode with the ViewCube shown.
#include <gtest/gtest.h>

#include <windows.h>

#include <maya/MFnMesh.h>
#include <maya/M3dView.h>
#include <mayasim/host.h>
#include <mayasim/input.h>
#include <mayasim/scene.h>
#include <mayasim/tools.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/mouseHook.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "mesh_soundness.h"
#include "polyOpTestSupport.h"
#include "topology_tools/vLBridgeManipulator.h"

namespace {

class BridgeMode : public polyoptest::PolyOpTest {
  protected:
    void TearDown() override {
        for (int slot : {zemOptionSlot::bridgeCurLmbMap, zemOptionSlot::manipType}) resetOptionToDefault(slot);
        if (gPluginGlobals.mouseHook) UnhookWindowsHookEx(gPluginGlobals.mouseHook);
        gPluginGlobals.mouseHook = nullptr;
        PolyOpTest::TearDown();
    }
    // The plug-in's mouse hook, which hands a right press over a tracked view to the mode.
    void hookTheMouse() {
        gPluginGlobals.mouseHook =
            SetWindowsHookExA(WH_MOUSE, zemMouseHookProc, nullptr, GetCurrentThreadId());
        ASSERT_NE(gPluginGlobals.mouseHook, nullptr);
        trackCursor(100, 150);
    }
    static std::string edgeOf(int a, int b) {
        const std::string edge = edgeBetween("pPlane1", a, b);
        if (edge.empty()) ADD_FAILURE() << "no edge " << a << "-" << b;
        return edge;
    }
    // In the tool with `selection` selected, then the bridge mode.
    void enterBridge(const std::string& selection) {
        gOptionTable[zemOptionSlot::manipType].stringValue = "select";
        enterTool();
        gCurrentContextName = "zemCtx1";
        eval("select -r " + selection);
        eval("zemCtx -upm");
        mayasim::clearLogs();
        setOptionString(zemOptionSlot::manipType, "bridge");
        ASSERT_EQ(tool->manipContainer->activeManip, &tool->manipContainer->bridgeManip);
    }
    std::string hudLine() {
        mayasim::clearViewRecords();
        M3dView::active3dView().refresh(false, true);
        std::string last;
        for (const auto& t : mayasim::viewRecord("modelPanel1").texts)
            if (t.text.rfind("Bridge", 0) == 0) last = t.text;
        return last;
    }
    double divisions() { return attr(bridgeOpParams.nodeNames[0].asChar() + std::string(".divisions")); }
    // The two open border rows of the plane (vertices 0-1-2 and 6-7-8).
    std::string rows() { return edgeOf(0, 1) + edgeOf(1, 2) + edgeOf(6, 7) + edgeOf(7, 8); }
};

TEST_F(BridgeMode, EnteringBridgesAndADragEditsTheDivisions) {
    enterBridge(rows());
    ASSERT_EQ(bridgeActive, 1);
    ASSERT_EQ(bridgeOpParams.nodeNames.length(), 1u);
    EXPECT_EQ(tool->cursorId, 181);
    EXPECT_EQ(eval("zemCtx -q -connectMode zemCtx1"), "bridge");
    EXPECT_EQ(hudLine(), "Bridge Divisions: 0");
    bool hidden = false;
    for (const mayasim::ExecRecord& r : mayasim::execLog())
        hidden = hidden || (r.text == "if(`optionVar -q viewCubeShowCube`) viewManip -visible off;" && !r.display &&
                            !r.undo);
    EXPECT_TRUE(hidden);

    hookTheMouse();
    const size_t steps = mayasim::undoStepNames().size();
    play("press 100 150 left\ndrag 140 150\ndrag 165 150\n");
    EXPECT_EQ(divisions(), 3);
    EXPECT_EQ(hudLine(), "Bridge Divisions: 3");
    // A right press: the value at the press comes back, the drag goes on from here.
    play("press 165 150 right\nrelease 165 150 right\n");
    EXPECT_EQ(divisions(), 0);
    play("drag 166 150\n");
    EXPECT_LE(divisions(), 1);  // one pixel on: no jump back to 3
    play("drag 230 150\nrelease 230 150 left\n");
    EXPECT_EQ(divisions(), 3);
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 0));  // the plane's two rows joined round: a band
    EXPECT_EQ(mayasim::undoStepNames().size(), steps + 1);
    eval("undo");
    EXPECT_EQ(divisions(), 0);
}

// A right press before the drag's first step: the next step measures from the press, not from where
// the drag before it ended.
TEST_F(BridgeMode, ARightPressBeforeAnyMotionKeepsTheValue) {
    enterBridge(rows());
    hookTheMouse();
    play("press 100 150 left\ndrag 140 150\ndrag 165 150\nrelease 165 150 left\n");
    ASSERT_EQ(divisions(), 3);
    play("press 250 150 left\npress 250 150 right\nrelease 250 150 right\ndrag 251 150\n");
    EXPECT_EQ(divisions(), 4);  // one pixel on: one step from 3
    play("release 251 150 left\n");
    EXPECT_EQ(divisions(), 4);
}

// An undo in the middle of a drag ends it, as in the extrude mode: the divisions stay as the undo
// left them and the undone drag can be redone.
TEST_F(BridgeMode, AnUndoDuringADragEndsIt) {
    enterBridge(rows());
    play("press 100 150 left\ndrag 165 150\nrelease 165 150 left\n");
    ASSERT_EQ(divisions(), 3);
    const size_t steps = mayasim::undoIndex();
    play("press 100 150 left\ndrag 140 150\nmel undo\ndrag 200 150\nrelease 200 150 left\n");
    EXPECT_EQ(divisions(), 0);
    EXPECT_EQ(mayasim::undoIndex(), steps - 1);
    eval("redo");
    EXPECT_EQ(divisions(), 3);
}

// Two face regions: their faces go and the holes' borders are bridged; the drag adds rows. The box's
// top and bottom, inset first, make a tunnel through it.
TEST_F(BridgeMode, TwoFaceRegionsAreBridgedThroughTheirHoles) {
    eval("polyCube; polyExtrudeFacet -kft false -off 0.15 pCube1.f[1] pCube1.f[3]");
    const meshcheck::MeshState cube = meshcheck::meshState("pCube1");
    enterBridge("pCube1.f[1] pCube1.f[3]");
    ASSERT_EQ(bridgeActive, 1);
    EXPECT_EQ(eval("polyEvaluate -f pCube1") + " " + eval("polyEvaluate -v pCube1"), "16 16");
    const meshcheck::MeshState bridged = meshcheck::meshState("pCube1");
    EXPECT_TRUE(meshcheck::soundMesh(bridged, 0));  // a tunnel through the box
    play("press 100 150 left\ndrag 140 150\ndrag 165 150\nrelease 165 150 left\n");
    EXPECT_EQ(divisions(), 3);
    EXPECT_EQ(eval("polyEvaluate -f pCube1") + " " + eval("polyEvaluate -v pCube1"), "28 28");
    const meshcheck::MeshState rows = meshcheck::meshState("pCube1");
    EXPECT_TRUE(meshcheck::soundMesh(rows, 0));
    EXPECT_TRUE(meshcheck::undoRestores("pCube1", bridged));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(rows, meshcheck::meshState("pCube1")));
    EXPECT_TRUE(meshcheck::undoRestores("pCube1", cube, 2));  // the rows, then the bridge
}

// The box's own top and bottom: the side faces' edges already join the two holes' borders, and a
// bridge without rows would lay its faces over the sides (edges on four faces). Entering the mode says
// so and leaves the box, the selection and the undo queue as they were, with undo on or off.
class bridge_JoinedSides : public BridgeMode, public ::testing::WithParamInterface<bool> {};

TEST_P(bridge_JoinedSides, AreRefusedWithAMessage) {
    const bool undoOn = GetParam();
    eval("polyCube");
    const meshcheck::MeshState cube = meshcheck::meshState("pCube1");
    if (!undoOn) eval("undoInfo -swf off");
    lines.clear();
    enterBridge("pCube1.f[1] pCube1.f[3]");
    if (!undoOn) eval("undoInfo -swf on");
    EXPECT_EQ(bridgeActive, 0);
    EXPECT_EQ(bridgeOpParams.nodeNames.length(), 0u);
    EXPECT_TRUE(meshcheck::sameMesh(cube, meshcheck::meshState("pCube1")));
    EXPECT_TRUE(meshcheck::soundMesh("pCube1", 2));
    EXPECT_EQ(eval("ls -sl"), "pCube1.f[1] pCube1.f[3]");
    EXPECT_EQ(eval("ls -type polyBridgeEdge"), "");
    // The bridge left no step of its own to undo: the last one is the selection's.
    const std::vector<std::string> steps = mayasim::undoStepNames();
    const size_t done = mayasim::undoIndex();
    ASSERT_GE(done, 1u);
    ASSERT_LE(done, steps.size());
    EXPECT_EQ(steps[done - 1].find("BridgeEdge"), std::string::npos) << steps[done - 1];
    size_t warnings = 0;
    for (const std::string& line : lines)
        warnings += line ==
                    "// Warning: ZEM: Bridge cannot join these two sides: it would lay new faces over faces "
                    "already there (edges already join the two sides where the bridge would run).";
    EXPECT_EQ(warnings, 1u);
    EXPECT_EQ(hudLine(), "");
}

INSTANTIATE_TEST_SUITE_P(Undo, bridge_JoinedSides, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "On" : "Off"); });

TEST_F(BridgeMode, TwistInTheInternalUnitShownInDegrees) {
    enterBridge(rows());
    setOptionString(zemOptionSlot::bridgeCurLmbMap, "twist");
    eval("zemCtx -e -mv bridge twist 0.785398 zemCtx1");
    EXPECT_EQ(hudLine(), "Bridge Twist: 45");
    EXPECT_NEAR(std::stod(eval("zemCtx -gmv bridge twist zemCtx1")), 0.785398, 1e-6);
    EXPECT_NEAR(attr(bridgeOpParams.nodeNames[0].asChar() + std::string(".twist")), 45, 1e-4);
}

// Values from MEL are held to the range a drag keeps them in; a count of 10^10 became INT_MIN.
TEST_F(BridgeMode, MelValuesAreHeldToTheDragsRange) {
    enterBridge(rows());
    const std::string node = bridgeOpParams.nodeNames[0].asChar();
    const struct {
        const char* value;
        const char* attribute;
        double expected;  // on the node, in the UI unit
        double answer;    // of -gmv, the internal unit
    } cases[] = {{"divisions 1e10", "divisions", 25, 25},
                 {"divisions -1e10", "divisions", 0, 0},
                 {"offset 1e10", "bridgeOffset", 10, 10},
                 {"taper 1e308", "taper", 15, 15},
                 {"twist -1e308", "twist", -180, -M_PI}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string name = std::string(c.value).substr(0, std::string(c.value).find(' '));
        eval(std::string("zemCtx -e -mv bridge ") + c.value + " zemCtx1");
        EXPECT_NEAR(attr(node + "." + c.attribute), c.expected, 1e-4);
        EXPECT_NEAR(std::stod(eval("zemCtx -gmv bridge " + name + " zemCtx1")), c.answer, 1e-5);
    }
}

TEST_F(BridgeMode, AnUnsuitableSelectionMakesNoBridgeAndPressesSelect) {
    enterBridge("pPlane1.f[0]");
    EXPECT_EQ(bridgeActive, 0);
    EXPECT_EQ(tool->cursorId, gOptionTable[zemOptionSlot::invertedCursors].intValue ? 179 : 228);
    EXPECT_EQ(hudLine(), "");
    EXPECT_EQ(eval("objExists polyBridgeEdge1"), "0");
    EXPECT_FALSE(tool->manipContainer->bridgeManip.handleRightClick());  // no drag: not consumed
}

// Two holes with one face between them: its two edges that border the holes make two groups of one
// border edge each, but a bridge cannot join two edges of one face. Entering the mode says so.
TEST_F(BridgeMode, ARefusedSelectionSaysWhy) {
    eval("polyPlane -w 6 -h 6 -sx 3 -sy 3 -n holes; polyDelFacet holes.f[3] holes.f[5]");
    const std::string left = edgeBetween("holes", 5, 9), right = edgeBetween("holes", 6, 10);
    ASSERT_FALSE(left.empty() || right.empty());
    lines.clear();
    enterBridge(left + right);
    EXPECT_EQ(bridgeActive, 0);
    const std::string warning = "// Warning: ZEM: Bridge cannot join two edges of one face: holes.e[";
    size_t warnings = 0;
    for (const std::string& line : lines) warnings += line.rfind(warning, 0) == 0;
    EXPECT_EQ(warnings, 1u);
}

struct EnterCase {
    const char* name;
    bool fromMayasMoveTool;  // else from inside the tool
    const char* before;      // the mode before the bridge
    bool chosen;             // chosen through the option; else the tool came up in it
};
void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

class bridge_Enter : public BridgeMode, public ::testing::WithParamInterface<EnterCase> {};

// Enter leaves the bridge mode for the mode chosen before it, in the tool, with the ViewCube shown
// again. The mode before it was once left too, so that Maya's Move tool came back.
TEST_P(bridge_Enter, LeavesForTheModeBeforeAndShowsTheViewCube) {
    const EnterCase& c = GetParam();
    if (c.fromMayasMoveTool) {
        eval("setToolTo moveSuperContext");
        gCurrentContextName = "moveSuperContext";
        play("idle\n");
    } else {
        gOptionTable[zemOptionSlot::manipType].stringValue = "select";
        enterTool();
        gCurrentContextName = "zemCtx1";
    }
    if (c.chosen) {
        setOptionString(zemOptionSlot::manipType, c.before);
    } else {
        leaveTool();
        gOptionTable[zemOptionSlot::manipType].stringValue = c.before;
        enterTool();
    }
    play("idle\n");
    ASSERT_EQ(mayasim::currentTool(), "zemCtx1");
    gCurrentContextName = "zemCtx1";  // as vL_contextChanged keeps it
    tool = dynamic_cast<zemManipContext*>(mayasim::currentToolContext());
    ASSERT_NE(tool, nullptr);
    eval("select -r " + rows());
    eval("zemCtx -upm");
    setOptionString(zemOptionSlot::manipType, "bridge");
    ASSERT_EQ(tool->manipContainer->activeManip, &tool->manipContainer->bridgeManip);
    mayasim::clearLogs();
    play("key Return down\nkey Return up\nidle\n");
    bool shown = false;
    for (const mayasim::ExecRecord& r : mayasim::execLog())
        shown = shown || r.text == "if(`optionVar -q viewCubeShowCube`) viewManip -visible on;";
    EXPECT_TRUE(shown);
    EXPECT_EQ(mayasim::currentTool(), "zemCtx1");
    EXPECT_EQ(getOptionString(zemOptionSlot::manipType), c.before);
}

INSTANTIATE_TEST_SUITE_P(Cases, bridge_Enter,
                         ::testing::Values(EnterCase{"FromTheToolInMove", false, "move", true},
                                           EnterCase{"FromMayasMoveToolInScale", true, "scale", true},
                                           // The tool's own move, kept at its entry: nothing chose it.
                                           EnterCase{"InTheModeTheToolCameUpIn", false, "move", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
