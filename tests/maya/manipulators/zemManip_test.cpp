// The zemManip node with the tool entered: the mode switch as a table, the ViewCube warning, what its
// draw draws in each tool state, the order of its modes, and the hotkeys' tool switching and cursor map.
#include <algorithm>
#include <maya/M3dView.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../context/toolContextTestSupport.h"
#include "frame/deferredCommands.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/zemManip.h"

namespace {

using contexttest::ToolContextTest;

// Tests of the manipulator node inside a running tool, in which a recording mode can stand in for
// a real one so that exits, entries and draws leave a trace. The fixture enters the tool and
// borrows its node. A test then sets options or tool state, calls the switch or the draw, and
// reads the trace, the execution log and the deferred queue. The option table and the
// previous-tool globals outlive a single test, and a recorder is a local that the node only points
// to, so it has to be detached before the node uses it again.
struct Recorder : vLManipulator {
    // Must be set before the recorder becomes active, as exitMode and enterMode write through it
    // without a null check.
    std::vector<std::string>* trace = nullptr;
    int draws = 0;
    void exitMode() override { trace->push_back("exit"); }
    void enterMode() override { trace->push_back("enter"); }
    int draw(M3dView&, bool picking) override {
        EXPECT_FALSE(picking);
        ++draws;
        return 0;
    }
};

class ZemManip : public ToolContextTest {
  protected:
    void SetUp() override {
        ToolContextTest::SetUp();
        enterTool();
        node = tool->manipContainer;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use node
        // without checking it.
        ASSERT_NE(node, nullptr);
    }
    // Recorders are locals of the test body and are already destroyed here, so activeManip is
    // cleared before the base class leaves the tool. The null checks cover a test that left the
    // tool itself.
    void TearDown() override {
        // The node goes when the tool is left.
        if (tool && tool->manipContainer) tool->manipContainer->activeManip = nullptr;
        // These rows go back to the default that the table itself carries, not to a value saved in
        // SetUp.
        for (int slot : {zemOptionSlot::useSoftSel, zemOptionSlot::showDynamicHUD})
            gOptionTable[slot].intValue = gOptionTable[slot].defaultInt;
        gPreviousToolName = "";
        gEnteredFromOtherTool = false;
        ToolContextTest::TearDown();
    }
    zemManip* node = nullptr;
};

// Each row makes one mode active, clears the frame, queue and logs, then switches by manipType. A
// switch can end the old mode and still keep it active: the "paint" and "nothing" rows expect an
// exit with the recorder still in place.
TEST_F(ZemManip, SwitchingModes) {
    struct Case {
        const char* from;  // "recorder": a recording mode is active
        const char* to;
        // Whether the recorder's trace gets an "exit". It is false for the connect row because the
        // recorder is never active there.
        bool exits;
        const char* activeAfter;  // the mode name, or "recorder"
    };
    const Case cases[] = {
        {"connect", "paint", false, "connect"},    {"recorder", "paint", true, "recorder"},
        {"recorder", "weld", true, "weld"},        {"recorder", "cut", true, "cut"},
        {"recorder", "nothing", true, "recorder"}, {"recorder", "select", true, "select"},
        {"recorder", "quadraw", true, "quadraw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        std::vector<std::string> trace;
        Recorder recorder;
        recorder.trace = &trace;
        if (std::string(c.from) == "recorder") {
            // Set directly, not through activateManipForMode, so the trace is still empty when the
            // switch under test begins.
            node->activeManip = &recorder;
        } else {
            gOptionTable[zemOptionSlot::manipType].stringValue = c.from;
            activateManipForMode(*node);
        }
        gOptionTable[zemOptionSlot::manipType].stringValue = c.to;
        flushDeferred();
        mayasim::clearLogs();
        // A default MMatrix is the identity, which puts the frame at the origin. It is set again
        // after the reload, so where the mode stays active the 5 checked below can only come from
        // the switch itself.
        node->activeManip->setFrame(MMatrix(), false);
        eval("select -r pPlane1.vtx[8]");
        tool->reloadSelection();
        node->activeManip->setFrame(MMatrix(), false);
        // Empties the queue of what the selection change left in it; the exact comparison at the
        // end of the pass would otherwise see those entries too.
        flushDeferred();
        mayasim::clearLogs();

        EXPECT_TRUE(activateManipForMode(*node));

        // The whole trace is compared, so this also shows that a mode which stays active is not
        // entered again.
        EXPECT_EQ(trace, c.exits ? std::vector<std::string>{"exit"} : std::vector<std::string>{});
        const std::string after =
            node->activeManip == &recorder ? "recorder" : node->activeManip->modeName().asChar();
        EXPECT_EQ(after, c.activeAfter);
        // The active mode's frame is placed (pPlane1.vtx[8] lies at (5, 0, 5)), the head-up display
        // refreshed without echo or undo, and the command panel updated on idle.
        EXPECT_NEAR(node->activeManip->manipFrame[3][0], 5.0, 1e-9);
        // A mode entered may run MEL of its own first (the cut mode hides the ViewCube).
        const auto& log = mayasim::execLog();
        const auto hud = std::find_if(log.begin(), log.end(),
                                      [](const mayasim::ExecRecord& r) { return r.text == "vL_updateHUD"; });
        ASSERT_NE(hud, log.end());
        EXPECT_FALSE(hud->display);
        EXPECT_FALSE(hud->undo);
        EXPECT_EQ(flushDeferred(), std::vector<int>{kDeferredUpdateCommandPanel});
        // The recorder dies at the end of this pass, and the node must not keep a pointer to it.
        node->activeManip = nullptr;
    }
}

TEST_F(ZemManip, EverySwitchWarnsOnceOnIdleWhileTheViewCubeShows) {
    eval("optionVar -iv viewCubeShowCube 1");
    // The repeated "rotate" shows that choosing the mode already active warns again.
    for (const char* mode : {"move", "rotate", "rotate", "paint"}) {
        gOptionTable[zemOptionSlot::manipType].stringValue = mode;
        mayasim::clearLogs();
        activateManipForMode(*node);
        // The warning is written on idle, so counting before this call would miss it.
        mayasim::pumpIdle();
        int warnings = 0;
        for (const std::string& line : lines)
            warnings += line.find("it is recommended that you disable the ViewCube") != std::string::npos;
        // Cleared on each pass, so the count belongs to one switch and does not add up over the
        // modes.
        lines.clear();
        EXPECT_EQ(warnings, 1) << mode;
    }
}

struct DrawCase {
    const char* name;
    int useSoftSel, doSculpt;
    // Goes into gesture.kind as it is: the rows without a drag use 0, the radius drag 1 and the
    // manipulator drag 3.
    int dragKind;
    bool hasSelection, promptOpen, hidden;
    // The expected results, decided separately: a hidden manipulator keeps the weights and loses
    // the mode, while a manipulator drag keeps the mode and loses the weights.
    bool weights, mode;
};

class manipulators_NodeDraw : public ZemManip, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(manipulators_NodeDraw, DrawsWeightsAndTheActiveModeByTheToolState) {
    const DrawCase& c = GetParam();
    gOptionTable[zemOptionSlot::manipType].stringValue = "move";
    Recorder recorder;
    std::vector<std::string> trace;
    recorder.trace = &trace;
    node->activeManip = &recorder;
    gOptionTable[zemOptionSlot::useSoftSel].intValue = c.useSoftSel;
    gOptionTable[zemOptionSlot::doSculpt].intValue = c.doSculpt;
    tool->gesture.kind = c.dragKind;
    tool->hasSelection = c.hasSelection;
    tool->polyOpParams.promptOpen = c.promptOpen;
    tool->manipHidden = c.hidden;
    tool->busy = true;  // busy brackets the drags; the node draws regardless
    M3dView view = M3dView::active3dView();
    // The recorder makes no beginGL call, so one counted after this point is not the mode's.
    // Clearing first drops the calls of earlier draws.
    mayasim::clearViewRecords();

    node->draw(view, MDagPath(), M3dView::kGouraudShaded, M3dView::kActive);

    // The weights draw through their own beginGL.
    EXPECT_EQ(mayasim::viewRecord("modelPanel1").beginGLCalls != 0, c.weights);
    EXPECT_EQ(recorder.draws, c.mode ? 1 : 0);
    // The checks above are EXPECTs, which do not end the test, so the tool returns to idle before
    // TearDown even when one fails.
    tool->busy = false;
    tool->gesture.kind = kDragNone;
    tool->polyOpParams.promptOpen = false;
}

const DrawCase kDrawCases[] = {
    {"RadiusDragWithoutASelection", 1, 0, 1, false, false, false, true, true},
    {"NoDragWithASelection", 1, 0, 0, true, false, false, true, true},
    {"NoDragWithoutASelection", 1, 0, 0, false, false, false, false, true},
    {"ManipulatorDrag", 1, 0, 3, true, false, false, false, true},
    {"Sculpting", 1, 1, 0, true, false, false, false, true},
    {"SoftSelectionOff", 0, 0, 1, true, false, false, false, true},
    {"PromptPending", 0, 0, 4, true, true, false, false, false},
    {"ManipulatorHidden", 1, 0, 0, true, false, true, true, false},
};

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, manipulators_NodeDraw, ::testing::ValuesIn(kDrawCases),
                         [](const ::testing::TestParamInfo<DrawCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ZemManip, TheViewsRefreshDrawsTheActiveModeOfTheCurrentTool) {
    Recorder recorder;
    std::vector<std::string> trace;
    recorder.trace = &trace;
    node->activeManip = &recorder;
    tool->manipHidden = false;
    // The second argument forces the refresh to happen at once, so the count can be read on the
    // next line.
    M3dView::active3dView().refresh(false, true);
    EXPECT_EQ(recorder.draws, 1);
    leaveTool();
    M3dView::active3dView().refresh(false, true);
    // Still 1: once the tool is left, a refresh no longer reaches the recorder.
    EXPECT_EQ(recorder.draws, 1);
}

TEST_F(ZemManip, ModesAreBuiltSelectToBevelAndDestroyedTheOtherWay) {
    // Members are built in the order they are laid out and destroyed in reverse.
    const std::vector<const vLManipulator*> order = {
        &node->selectManip, &node->moveManip,  &node->rotateManip,  &node->scaleManip,
        &node->weldManip,   &node->pivotManip, &node->quaDrawManip, &node->connectManip,
        &node->bridgeManip, &node->cutManip,   &node->extrudeManip, &node->bevelManip};
    // The addresses are compared as integers because ordering pointers to separate objects with <
    // is unspecified. Each pointer is to the base part inside its member, so it keeps the members'
    // order.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(reinterpret_cast<std::uintptr_t>(order[i - 1]), reinterpret_cast<std::uintptr_t>(order[i]))
            << i;
    // Lying before the modes, activeManip is built before them and destroyed after them;
    // pendingCommand, lying after them, is destroyed first.
    EXPECT_LT(reinterpret_cast<std::uintptr_t>(&node->activeManip),
              reinterpret_cast<std::uintptr_t>(order[0]));
    EXPECT_GT(reinterpret_cast<std::uintptr_t>(&node->pendingCommand),
              reinterpret_cast<std::uintptr_t>(order.back()));
    struct Fixed {
        const vLManipulator* mode;
        const char* name;
        bool ownsMouse, hasFrame;
    };
    for (const Fixed& f :
         {Fixed{&node->quaDrawManip, "quadraw", true, true}, Fixed{&node->cutManip, "cut", true, false},
          Fixed{&node->pivotManip, "pivot", false, true}, Fixed{&node->bridgeManip, "", false, false}}) {
        EXPECT_EQ(const_cast<vLManipulator*>(f.mode)->modeName(), MString(f.name));
        EXPECT_EQ(f.mode->ownsMouse, f.ownsMouse) << f.name;
        EXPECT_EQ(f.mode->hasManipFrame, f.hasFrame) << f.name;
    }
}

TEST_F(ZemManip, CursorIdsMapToTheOtherSetWhileInvertedCursorsIsOff) {
    struct Case {
        int id, inverted, mapped;
    };
    // 181 has no counterpart and stays the same under both settings. 194 becomes 218 only with the
    // option off. 179 becomes 228, and 228 stays 228, so mapping that result a second time changes
    // nothing.
    for (const Case& c : {Case{181, 0, 181}, Case{181, 1, 181}, Case{194, 0, 218}, Case{194, 1, 194},
                          Case{179, 0, 228}, Case{245, 0, 246}, Case{213, 0, 215}, Case{228, 0, 228}}) {
        gOptionTable[zemOptionSlot::invertedCursors].intValue = c.inverted;
        EXPECT_EQ(remapCursorId(c.id), c.mapped) << c.id << " inverted " << c.inverted;
    }
}

TEST_F(ZemManip, HotkeysEnterTheToolAndReturnToTheOneTheyLeft) {
    leaveTool();
    eval("setToolTo selectSuperContext");
    gCurrentContextName = "selectSuperContext";
    mayasim::clearLogs();
    checkToolEntered();
    std::vector<std::string> texts;
    // Idle commands are left out, so the texts keep the order of what ran directly.
    for (const mayasim::ExecRecord& r : mayasim::execLog())
        if (!r.idle) texts.push_back(r.text);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "currentCtx");
    // MEL evaluates the backquoted currentCtx before it reaches setToolTo, so the stored action
    // names the tool being left.
    EXPECT_EQ(texts[1], "storeLastAction( \"restoreLastContext \" + `currentCtx` ); setToolTo zemCtx1");
    EXPECT_EQ(texts.back(), "vL_manipEntered");
    EXPECT_TRUE(mayasim::execLog().back().display);
    EXPECT_TRUE(mayasim::execLog().back().undo);
    EXPECT_TRUE(gEnteredFromOtherTool);
    EXPECT_EQ(gPreviousToolName, MString("selectSuperContext"));

    mayasim::clearLogs();
    // False means that a switch back was queued for idle; true, as further down, means that there
    // was nothing to do.
    EXPECT_FALSE(restorePreviousTool());
    EXPECT_EQ(idleTexts(), std::vector<std::string>{"setToolTo selectSuperContext"});
    EXPECT_TRUE(gEnteredFromOtherTool);  // only the next check clears it

    // From inside the tool there is nothing to go back to.
    gCurrentContextName = "zemCtx1";
    // With the tool already current, the check clears the flag, and that alone makes the restore
    // below do nothing.
    checkToolEntered();
    EXPECT_FALSE(gEnteredFromOtherTool);
    mayasim::clearLogs();
    EXPECT_TRUE(restorePreviousTool());
    EXPECT_TRUE(idleTexts().empty());

    // A remembered name that is not a plain context name is never pasted into MEL.
    for (const char* name : {"a; b", "", "select`ls`", "tool name"}) {
        // Set on each pass, so only the name can be the reason for the refusal. Pasted after
        // setToolTo, "a; b" would run b as a second statement.
        gEnteredFromOtherTool = true;
        gPreviousToolName = name;
        mayasim::clearLogs();
        EXPECT_TRUE(restorePreviousTool()) << name;
        EXPECT_TRUE(idleTexts().empty()) << name;
    }
}

}  // namespace
