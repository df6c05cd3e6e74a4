// The connect mode with the tool entered in the top view: middle drags of the connect values played as
// input scripts, their head-up line, undo records and right-click cancel, and the connect performed
// when the mode is left, by a mode switch or by Enter.
//
// pPlane1 (10 x 10, 2 x 2 faces) has vertex i + 3j at pixel (100 + 50i, 100 + 50j); its edges 0 and 5
// are the two sides of face 0 along x.
#include <maya/MGlobal.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>
#include <mayasim/tools.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../context/toolContextTestSupport.h"
#include "frame/manipModeMemory.h"
#include "frame/mouseHook.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"
#include "split/connectServices.h"
#include "split/splitPoint.h"
#include "split/vLConnectManipulator.h"

namespace {

using contexttest::ToolContextTest;

class split_connectMode : public ToolContextTest {
  protected:
    void SetUp() override {
        ToolContextTest::SetUp();
        saved = gOptionTable;
        connectOptions = zemConnectOptions();
        connectDragKind = 0;
        defineConnectProcedure();
        gPluginGlobals.mouseHook =
            SetWindowsHookExA(WH_MOUSE, zemMouseHookProc, nullptr, GetCurrentThreadId());
        eval("optionVar -iv viewCubeShowCube 1");
    }
    void TearDown() override {
        UnhookWindowsHookEx(gPluginGlobals.mouseHook);
        gPluginGlobals.mouseHook = nullptr;
        ToolContextTest::TearDown();
        gOptionTable = saved;
        connectOptions = zemConnectOptions();
        connectDragKind = 0;
        connectPreviewPaths.clear();
        connectPendingPaths.clear();
    }
    // The bootstrap's procedure, taken from the script the plug-in installs.
    void defineConnectProcedure() {
        std::ifstream file(VLINIT_MEL);
        std::stringstream text;
        text << file.rdbuf();
        const std::string all = text.str();
        const size_t start = all.find("global proc vL_doMeshConnect()");
        ASSERT_NE(start, std::string::npos);
        const size_t end = all.find("\n}\n", start);
        eval(all.substr(start, end + 3 - start));
    }
    // In the tool, in connect mode, with face 0's two sides along x selected.
    void enterConnect() {
        gOptionTable[zemOptionSlot::manipType].stringValue = "select";
        enterTool();
        toolIsCurrent();
        eval("select -r pPlane1.e[0] pPlane1.e[5]");
        eval("zemCtx -upm");  // the manipulator shows, as after the deferred update
        setOptionString(zemOptionSlot::manipType, "connect");
        ASSERT_EQ(tool->manipContainer->activeManip, &tool->manipContainer->connectManip);
        mayasim::clearLogs();
        mayasim::clearViewRecords();
    }
    // What the context-change procedure of the bootstrap records once the tool is current.
    static void toolIsCurrent() { gCurrentContextName = "zemCtx1"; }
    static std::string lastHudLine() {
        const auto texts = mayasim::viewRecord("modelPanel1").texts;
        return texts.empty() ? "" : texts.back().text;
    }
    static int timesRun(const std::string& text, bool display, bool undo) {
        int n = 0;
        for (const mayasim::ExecRecord& r : mayasim::execLog())
            if (r.text == text && r.display == display && r.undo == undo && !r.idle) ++n;
        return n;
    }
    int edges() { return std::stoi(eval("polyEvaluate -e pPlane1")); }

    zemOptionTable saved;
};

TEST_F(split_connectMode, AMiddleDragSetsTheSegmentsAndItsReleaseRecordsTheUndoStep) {
    enterConnect();
    EXPECT_EQ(connectState, 1);
    EXPECT_EQ(connectPreviewPaths.size(), 1u);
    play("press 150 250 middle\ndrag 190 250\n");
    EXPECT_EQ(lastHudLine(), "Connect Segments: 3");
    EXPECT_EQ(tool->cursorId, 181);
    play("release 190 250 middle\n");
    EXPECT_EQ(timesRun("zemCtx -e -mv connect segments 3 -pmv 1", true, true), 1);
    EXPECT_EQ(connectDragKind, 0);
    EXPECT_EQ(connectOptions.segments, 3);
    eval("undo");
    EXPECT_EQ(connectOptions.segments, 1);
    eval("redo");
    EXPECT_EQ(connectOptions.segments, 3);
    // A left release runs no MEL of the mode.
    mayasim::clearLogs();
    play("press 20 20 left\nrelease 20 20 left\n");
    for (const mayasim::ExecRecord& r : mayasim::execLog())
        EXPECT_EQ(r.text.find("-mv connect"), std::string::npos);
}

TEST_F(split_connectMode, TheDraggedValueFollowsTheOptionAndShowsInTheHeadUpLine) {
    struct Case {
        const char* map;
        int dx;
        const char* hud;
        const char* record;
    };
    const Case cases[] = {
        {"slide", 40, "Connect Slide: 0.7", "zemCtx -e -mv connect slide 0.200 -pmv 0.000"},
        {"pinch", -400, "Connect Pinch: -0.99", "zemCtx -e -mv connect pinch -0.990 -pmv 0.000"},
        {"segments", -200, "Connect Segments: 1", "zemCtx -e -mv connect segments 1 -pmv 1"},
    };
    enterConnect();
    for (const Case& c : cases) {
        connectOptions = zemConnectOptions();
        gOptionTable[zemOptionSlot::connectCurLmbMap].stringValue = c.map;
        mayasim::clearLogs();
        const std::string x = std::to_string(150 + c.dx);
        play("press 150 250 middle\ndrag " + x + " 250\n");
        EXPECT_EQ(lastHudLine(), c.hud) << c.map;
        play("release " + x + " 250 middle\n");
        EXPECT_EQ(timesRun(c.record, true, true), 1) << c.map;
        eval("undo");
        EXPECT_EQ(connectOptions.slide, 0.0) << c.map;
        EXPECT_EQ(connectOptions.pinch, 0.0) << c.map;
        EXPECT_EQ(connectOptions.segments, 1) << c.map;
    }
    // Entering the mode puts the dragged value back to the segments.
    gOptionTable[zemOptionSlot::connectCurLmbMap].stringValue = "pinch";
    tool->manipContainer->connectManip.enterMode();
    EXPECT_EQ(getOptionString(zemOptionSlot::connectCurLmbMap), MString("segments"));
}

TEST_F(split_connectMode, ARightClickDuringADragPutsThePressValueBackAndTheDragGoesOnFromThere) {
    enterConnect();
    play("press 150 250 middle\ndrag 250 250\n");
    EXPECT_EQ(connectOptions.segments, 5);
    play("press 250 250 right\nrelease 250 250 right\n");
    EXPECT_EQ(connectOptions.segments, 1);
    EXPECT_EQ(connectDragKind, 4);
    play("drag 280 250\n");
    EXPECT_EQ(connectOptions.segments, 2);
    play("release 280 250 middle\n");
    EXPECT_EQ(timesRun("zemCtx -e -mv connect segments 2 -pmv 1", true, true), 1);
}

TEST_F(split_connectMode, LeavingTheModeConnectsOnceAsOneUndoStep) {
    enterConnect();
    connectOptions.segments = 2;
    const int before = edges();
    setOptionString(zemOptionSlot::manipType, "move");
    EXPECT_EQ(timesRun("vL_doMeshConnect", true, true), 1);
    EXPECT_EQ(timesRun("if(`optionVar -q viewCubeShowCube`) viewManip -visible on;", false, false), 1);
    EXPECT_EQ(edges(), before + 2 * 3);
    EXPECT_EQ(connectState, 0);
    EXPECT_TRUE(connectPreviewPaths.empty());
    // What the procedure read: one pending path, its components, nothing outside the range.
    EXPECT_EQ(eval("zemCtx -q -nci"), "1");
    EXPECT_EQ(eval("zemCtx -cis 0"), "pPlane1.e[0] pPlane1.e[5]");
    EXPECT_EQ(eval("zemCtx -cis 1"), "");
    EXPECT_EQ(eval("zemCtx -cis -1"), "");
    eval("undo");
    EXPECT_EQ(edges(), before);
    eval("select -r pPlane1.vtx[0] pPlane1.vtx[1]");
    EXPECT_EQ(eval("zemCtx -q -cdc"), "0");
    eval("select -r pPlane1.vtx[0] pPlane1.vtx[4]");
    EXPECT_EQ(eval("zemCtx -q -cdc"), "1");
}

TEST_F(split_connectMode, LeavingWithAnEmptyPreviewOnlyShowsTheViewCube) {
    enterConnect();
    eval("select -cl");
    tool->manipContainer->connectManip.selectionChanged();
    mayasim::clearLogs();
    setOptionString(zemOptionSlot::manipType, "move");
    EXPECT_EQ(timesRun("vL_doMeshConnect", true, true), 0);
    EXPECT_EQ(timesRun("if(`optionVar -q viewCubeShowCube`) viewManip -visible on;", false, false), 1);
    EXPECT_EQ(connectState, 1);
}

TEST_F(split_connectMode, AFaceWithoutAreaIsSkippedAndTheRestConnects) {
    // Two quads in a row, and beside the second a triangle whose corners lie on one line (x = 1).
    const std::string obj = dir + "/strip.obj";
    std::ofstream(obj) << "o strip\nv -1 0 0\nv 0 0 0\nv 1 0 0\nv -1 0 1\nv 0 0 1\nv 1 0 1\nv 1 0 2\n"
                          "f 1 2 5 4\nf 2 3 6 5\nf 3 7 6\n";
    eval("delete pPlane1; file -i \"" + obj + "\"");
    // All three faces, and the triangle's far corner with the edges across the row.
    const std::string edges = edgeBetween("strip", 2, 5) + edgeBetween("strip", 1, 4) + edgeBetween("strip", 0, 3);
    for (const std::string& selection : {std::string("strip.f[0:2]"), "strip.vtx[6]" + edges}) {
        eval("file -f -new; file -i \"" + obj + "\"");
        gOptionTable[zemOptionSlot::manipType].stringValue = "select";
        enterTool();
        toolIsCurrent();
        eval("select -r " + selection);
        eval("zemCtx -upm");
        setOptionString(zemOptionSlot::manipType, "connect");
        lines.clear();
        mayasim::clearLogs();
        setOptionString(zemOptionSlot::manipType, "move");
        EXPECT_EQ(timesRun("vL_doMeshConnect", true, true), 1) << selection;
        // Three edges divided and two new edges across the quads.
        EXPECT_EQ(eval("polyEvaluate -e strip"), "14") << selection;
        for (const std::string& line : lines) EXPECT_EQ(line.find("could not"), std::string::npos) << line;
        leaveTool();
    }
}

TEST_F(split_connectMode, EnterOnANonManifoldEdgeSaysWhyNothingIsConnected) {
    // Three triangles on the edge from vertex 0 to vertex 1.
    const std::string obj = dir + "/fins.obj";
    std::ofstream(obj) << "o fins\nv 0 0 0\nv 1 0 0\nv 0.5 0 1\nv 0.5 0 -1\nv 0.5 1 0\n"
                          "f 1 2 3\nf 2 1 4\nf 1 2 5\n";
    eval("delete pPlane1; file -i \"" + obj + "\"");
    const std::string edge = edgeBetween("fins", 0, 1);
    gOptionTable[zemOptionSlot::manipType].stringValue = "select";
    enterTool();
    toolIsCurrent();
    eval("select -r" + edge);
    eval("zemCtx -upm");
    setOptionString(zemOptionSlot::manipType, "connect");
    const std::string before = eval("polyEvaluate -e fins");
    lines.clear();
    mayasim::clearLogs();
    setOptionString(zemOptionSlot::manipType, "move");
    EXPECT_EQ(timesRun("vL_doMeshConnect", true, true), 0);
    EXPECT_EQ(eval("polyEvaluate -e fins"), before);
    bool said = false;
    for (const std::string& line : lines)
        said = said || line.find("non-manifold edge fins.e[") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(split_connectMode, EnterConnectsAndThenFollowsTheRuleOfTheSameModeChosenAgain) {
    enum Entry { kFromMove, kWhileEntering, kSwitchedOnInConnect, kAfterTheSameModeAgain };
    struct Case {
        const char* name;
        Entry entry;
        const char* modeAfter;
        bool toolAfter;
    };
    const Case cases[] = {
        {"chosen from move inside the tool: back to move", kFromMove, "move", true},
        {"chosen while entering the tool: the tool is left on idle", kWhileEntering, "connect", false},
        {"the tool switched on in connect: the mode starts again", kSwitchedOnInConnect, "connect", true},
        // "move" chosen again in move cleared the mode memory, and the tool stored no way back: Enter
        // used to leave the paths for the tool's exit.
        {"chosen after the same mode again, no way back: stays", kAfterTheSameModeAgain, "connect", true},
    };
    for (const Case& c : cases) {
        if (mayasim::currentTool() == "zemCtx1") leaveTool();
        gCurrentContextName = "selectSuperContext";
        eval("file -f -new");
        eval("polyPlane -w 10 -h 10 -sx 2 -sy 2");
        eval("select -r pPlane1.e[0] pPlane1.e[5]");
        gManipModeCurrent = gManipModePrevious = "";
        switch (c.entry) {
            case kFromMove:
                gOptionTable[zemOptionSlot::manipType].stringValue = "select";
                enterTool();
                toolIsCurrent();
                setOptionString(zemOptionSlot::manipType, "move");
                setOptionString(zemOptionSlot::manipType, "connect");
                break;
            case kWhileEntering:
                gOptionTable[zemOptionSlot::manipType].stringValue = "move";
                setOptionString(zemOptionSlot::manipType, "connect");
                toolIsCurrent();
                break;
            case kAfterTheSameModeAgain:
                eval("storeLastAction \"\"");  // the tool was entered with setToolTo: no way back
                gOptionTable[zemOptionSlot::manipType].stringValue = "move";
                enterTool();
                toolIsCurrent();
                setOptionString(zemOptionSlot::manipType, "move");
                mayasim::pumpIdle();
                setOptionString(zemOptionSlot::manipType, "connect");
                break;
            case kSwitchedOnInConnect:
                // The tool keeps the mode it finds, and the mode memory has not seen it chosen.
                gOptionTable[zemOptionSlot::manipType].stringValue = "connect";
                gDeriveModeOnToolEntry = false;
                enterTool();
                toolIsCurrent();
                gDeriveModeOnToolEntry = true;
                gManipModeCurrent = "";
                break;
        }
        ASSERT_EQ(mayasim::currentTool(), "zemCtx1") << c.name;
        tool = currentManipContext;
        ASSERT_EQ(tool->manipContainer->activeManip, &tool->manipContainer->connectManip) << c.name;
        EXPECT_FALSE(connectPreviewPaths.empty()) << c.name;
        const int before = edges();
        mayasim::clearLogs();
        tool->completeAction();
        mayasim::pumpIdle();
        EXPECT_EQ(timesRun("vL_doMeshConnect", true, true), 1) << c.name;
        EXPECT_EQ(edges(), before + 3) << c.name;
        EXPECT_EQ(getOptionString(zemOptionSlot::manipType), MString(c.modeAfter)) << c.name;
        EXPECT_EQ(mayasim::currentTool() == "zemCtx1", c.toolAfter) << c.name;
        if (c.entry == kSwitchedOnInConnect) {
            EXPECT_EQ(connectState, 1) << c.name;
            EXPECT_FALSE(connectPreviewPaths.empty()) << c.name;
        }
        // Unless the mode started again on the result, nothing is left pending: leaving the tool
        // connects nothing more.
        if (c.entry != kSwitchedOnInConnect) {
            if (mayasim::currentTool() == "zemCtx1") leaveTool();
            EXPECT_EQ(timesRun("vL_doMeshConnect", true, true), 1) << c.name;
        }
    }
}

}  // namespace
