// Marquee and paint selection, played as gestures with the tool entered in the top view
// (pPlane1's vertex i + 3j at pixel (100 + 50i, 100 + 50j)), and the selection memory behind
// zemCtx -selCount and -restoreSelection.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>
#include <maya/MModelMessage.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>
#include <win32sim/driver.h>

#include <string>
#include <vector>

#include "../context/toolContextTestSupport.h"
#include "frame/eventCallbacks.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/topoSymmetry.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/redrawManager.h"
#include "overlay/selectRedraw.h"
#include "overlay/selectionMemory.h"
#include "../support/redrawManagerReset.h"

namespace {

class DragSelectTest : public contexttest::ToolContextTest {
  protected:
    void SetUp() override {
        ToolContextTest::SetUp();
        gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
        eval("hilite pPlane1; selectMode -component; selectType -vertex true");
        enterTool();
        watchModelPanels();
        M3dView::active3dView().refresh(false, true);
        trackCursor(0, 0);
        // The plug-in's start-up adds this callback; the tool's host here does not start the plug-in.
        listCallback = MModelMessage::addCallback(MModelMessage::kActiveListModified, onActiveListModified);
    }
    void TearDown() override {
        for (int slot : {zemOptionSlot::useSpecialSelType, zemOptionSlot::specialSelType, zemOptionSlot::selectOption,
                         zemOptionSlot::paintAveragingSamples, zemOptionSlot::paintReplaceNoMods}) {
            zemOptionRow& row = gOptionTable[slot];
            row.stringValue = row.defaultString;
            row.intValue = row.defaultInt;
        }
        // The callback's own record of the last selection goes back to its value at load (empty),
        // which the selection it sees next is compared with.
        mayasim::executeUserCommand("select -cl");
        MMessage::removeCallback(listCallback);
        win32sim::clearKeyState();
        zemSelectionMemory.clear();
        testsupport::resetRedrawManager();
        ToolContextTest::TearDown();
    }
    std::string selection() { return eval("ls -sl"); }
    MCallbackId listCallback = 0;
    static size_t undoSteps() { return mayasim::undoStepNames().size(); }
    void select(const std::string& before) {
        eval(before.empty() ? "select -cl" : "select -r " + before);
        tool->reloadSelection();
    }
};

struct GestureCase {
    const char* name;
    const char* before;
    const char* options;  // "border", "raycast", "raycast0", "raycast-3", "object" or ""
    short hoverX, hoverY;  // a hover before the press; negative: none
    const char* script;
    const char* after;
    bool undoable;  // one undo step that brings `before` back
};

class overlay_DragSelect : public DragSelectTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(overlay_DragSelect, TheGestureEndsInOneUndoableSelectionChange) {
    const GestureCase& c = GetParam();
    const std::string options = c.options;
    if (options == "border") {
        gOptionTable[zemOptionSlot::useSpecialSelType].intValue = 1;
        gOptionTable[zemOptionSlot::specialSelType].stringValue = "border";
    }
    if (options.rfind("raycast", 0) == 0) {
        gOptionTable[zemOptionSlot::selectOption].stringValue = "raycast";
        if (options != "raycast") gOptionTable[zemOptionSlot::paintAveragingSamples].intValue = std::stoi(options.substr(7));
    }
    if (options == "object") eval("selectMode -object");
    select(c.before);
    if (c.hoverX >= 0) updateHoverHilite(c.hoverX, c.hoverY);
    const size_t steps = undoSteps();

    play(c.script);
    EXPECT_EQ(selection(), c.after);
    EXPECT_FALSE(getHiliteRedraw()->painting);
    EXPECT_EQ(undoSteps(), steps + (c.undoable ? 1 : 0)) << mayasim::undoStepNames().back();
    if (c.undoable) {
        eval("undo");
        EXPECT_EQ(selection(), c.before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Marquee, overlay_DragSelect,
    ::testing::Values(
        GestureCase{"RectangleReplaces", "pPlane1.vtx[8]", "", -1, 0, "press 90 90 left\ndrag 160 160\nrelease 160 160\n",
                    "pPlane1.vtx[0:1] pPlane1.vtx[3:4]", true},
        // Within the slop of a press on a pre-selected vertex: a click on it, whatever the drag did.
        GestureCase{"ClickWithinTheSlop", "pPlane1.vtx[8]", "", 150, 100,
                    "press 150 100 left\ndrag 154 96\nrelease 154 96\n", "pPlane1.vtx[1]", true},
        GestureCase{"ZeroWidthIsWidened", "", "", -1, 0, "press 150 90 left\ndrag 150 160\nrelease 150 160\n",
                    "pPlane1.vtx[1] pPlane1.vtx[4]", true},
        // Space carries the fixed corner from (90, 90) to (140, 140).
        GestureCase{"SpaceMovesTheRectangle", "", "", -1, 0,
                    "press 90 90 left\ndrag 120 120\nkey Space down\ndrag 170 170\nkey Space up\nrelease 170 170\n",
                    "pPlane1.vtx[4]", true},
        GestureCase{"ToggleOverTheWholeSelectionEmptiesIt", "pPlane1.vtx[0:8]", "", -1, 0,
                    "press 90 90 left shift\ndrag 210 210\nrelease 210 210\n", "", true},
        // The selection left as it was is still the marquee's step.
        GestureCase{"ToggleOverNothingKeepsIt", "pPlane1.vtx[4]", "", -1, 0,
                    "press 5 5 left shift\ndrag 40 40\nrelease 40 40\n", "pPlane1.vtx[4]", true},
        // Removing what is not selected empties nothing: the probe finds the rectangle empty.
        GestureCase{"RemoveOverNothingSelectedKeepsIt", "pPlane1.vtx[4]", "", -1, 0,
                    "press 90 90 left ctrl\ndrag 110 110\nrelease 110 110\n", "pPlane1.vtx[4]", true},
        // A click on nothing in component mode is Maya's: it lands on the release of the select tool.
        GestureCase{"ReplaceClickOnNothingInComponentMode", "pPlane1.vtx[4]", "", -1, 0,
                    "press 5 5 left\nrelease 5 5\n", "", true},
        GestureCase{"BorderGrowth", "", "border", -1, 0, "press 140 90 left\ndrag 160 110\nrelease 160 110\n",
                    "pPlane1.vtx[0:3] pPlane1.vtx[5:8]", true},
        GestureCase{"ReplaceClickOnNothingOutsideComponentModeEmpties", "pPlane1", "object", -1, 0,
                    "press 5 5 left\nrelease 5 5\n", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Paint, overlay_DragSelect,
    ::testing::Values(
        GestureCase{"StrokeReplaces", "pPlane1.vtx[8]", "raycast", -1, 0,
                    "press 100 100 left\ndrag 150 100\ndrag 200 100\nrelease 200 100\n", "pPlane1.vtx[0:2]", true},
        GestureCase{"ShiftOnAnUnselectedStartAdds", "pPlane1.vtx[8]", "raycast", -1, 0,
                    "press 100 100 left shift\ndrag 200 100\nrelease 200 100\n", "pPlane1.vtx[0:2] pPlane1.vtx[8]",
                    true},
        GestureCase{"ShiftOnASelectedStartRemoves", "pPlane1.vtx[0:8]", "raycast", -1, 0,
                    "press 100 100 left shift\ndrag 200 100\nrelease 200 100\n", "pPlane1.vtx[3:8]", true},
        // Tab turns the replace into a toggle fixed by the first vertex, which is selected: remove.
        GestureCase{"TabRemovesFromASelectedStart", "pPlane1.vtx[0:8]", "raycast", -1, 0,
                    "key Tab down\npress 100 100 left\ndrag 200 100\nrelease 200 100\nkey Tab up\n",
                    "pPlane1.vtx[3:8]", true},
        GestureCase{"OneComponentIsAClick", "pPlane1.vtx[8]", "raycast", -1, 0,
                    "press 100 100 left\ndrag 102 101\nrelease 102 101\n", "pPlane1.vtx[0]", true},
        GestureCase{"ReplaceOverNothingClears", "pPlane1.vtx[8]", "raycast", -1, 0,
                    "press 5 5 left\ndrag 40 5\nrelease 40 5\n", "", true},
        GestureCase{"ShiftOverNothingChangesNothing", "pPlane1.vtx[8]", "raycast", -1, 0,
                    "press 5 5 left shift\ndrag 40 5\nrelease 40 5\n", "pPlane1.vtx[8]", false},
        // Back over what was painted: nothing is stored twice.
        GestureCase{"Revisits", "", "raycast", -1, 0,
                    "press 100 100 left\ndrag 200 100\ndrag 100 100\nrelease 100 100\n", "pPlane1.vtx[0:2]", true},
        // A step below one pixel would never end; such a value walks pixel by pixel.
        GestureCase{"ZeroSampleStep", "", "raycast0", -1, 0,
                    "press 100 100 left\ndrag 200 100\nrelease 200 100\n", "pPlane1.vtx[0:2]", true},
        GestureCase{"NegativeSampleStep", "", "raycast-3", -1, 0,
                    "press 100 100 left\ndrag 200 100\nrelease 200 100\n", "pPlane1.vtx[0:2]", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragSelectTest, AStrokeOverTheSameIndexOnTwoMeshesSelectsBoth) {
    // A second plane to the right whose vertex 0 lies at pixel (250, 100), beside pPlane1's vertex 2.
    eval("polyPlane -w 10 -h 10 -sx 2 -sy 2 -n pPlane2; move 15 0 0 pPlane2; hilite pPlane1 pPlane2");
    watchModelPanels();
    M3dView::active3dView().refresh(false, true);
    gOptionTable[zemOptionSlot::selectOption].stringValue = "raycast";
    select("");
    play("press 100 100 left\ndrag 250 100\nrelease 250 100\n");
    const std::string after = selection();
    EXPECT_NE(after.find("pPlane1.vtx[0"), std::string::npos) << after;
    EXPECT_NE(after.find("pPlane2.vtx[0"), std::string::npos) << after;
    EXPECT_EQ(getSelectRedraw()->paintVisited.records.size(), 4u);
}

// One stroke step from pPlane1 over empty space, a narrow pPlane2, empty space again to pPlane3: each
// walker stops at its first empty sample, so the plane between the two gaps is never sampled.
TEST_F(DragSelectTest, AStrokeStepSkipsWhatLiesBetweenTwoGaps) {
    eval("move -10 0 0 pPlane1; polyPlane -w 1 -h 10 -sx 1 -sy 1 -n pPlane2; polyPlane -w 10 -h 10 -sx 2 -sy 2 "
         "-n pPlane3; move 10 0 0 pPlane3; hilite pPlane1 pPlane2 pPlane3");
    watchModelPanels();
    M3dView::active3dView().refresh(false, true);
    gOptionTable[zemOptionSlot::selectOption].stringValue = "raycast";
    gOptionTable[zemOptionSlot::selType].stringValue = "face";
    eval("selectType -facet true");
    select("");
    play("press 60 150 left\ndrag 240 150\nrelease 240 150\n");
    const std::string after = selection();
    EXPECT_NE(after.find("pPlane1.f["), std::string::npos) << after;
    EXPECT_NE(after.find("pPlane3.f["), std::string::npos) << after;
    EXPECT_EQ(after.find("pPlane2"), std::string::npos) << after;
    // pPlane2 is there to be painted: a stroke on it selects it. Not at the selection's centre, where
    // the press grabs the manipulator the first stroke's selection shows.
    play("press 150 200 left\ndrag 150 210\nrelease 150 210\n");
    EXPECT_EQ(selection(), "pPlane2.f[0]");
}

TEST_F(DragSelectTest, TheMarqueeDrawsWhileDraggingAndTheReleaseRefreshesItAway) {
    select("");
    mayasim::clearViewRecords();
    play("press 90 90 left\ndrag 160 160\n");
    selectRedraw* overlay = getSelectRedraw();
    EXPECT_TRUE(overlay->lastRectDrawn);
    EXPECT_EQ(overlay->lastRect[0], 160);
    EXPECT_EQ(overlay->lastRect[3], 90);
    const int refreshes = mayasim::viewRecord("modelPanel1").forcedRefreshes;
    play("release 160 160\n");
    EXPECT_FALSE(overlay->drawRect);
    EXPECT_GT(mayasim::viewRecord("modelPanel1").forcedRefreshes, refreshes);
}

// The marquee's frames change the line stipple, the logic op and more of the context that is Maya's;
// each is found as it was left after the rectangle is drawn.
TEST_F(DragSelectTest, TheMarqueePutsTheGLStateBack) {
    struct StateProbe : vlRedrawType {
        std::vector<GLint> before, after;
        static std::vector<GLint> read() {
            std::vector<GLint> values;
            for (GLenum capability : {GL_LINE_STIPPLE, GL_COLOR_LOGIC_OP, GL_DEPTH_TEST})
                values.push_back(glIsEnabled(capability));
            for (GLenum name : {GL_LINE_STIPPLE_REPEAT, GL_LINE_STIPPLE_PATTERN, GL_LOGIC_OP_MODE, GL_MATRIX_MODE,
                                GL_MODELVIEW_STACK_DEPTH, GL_PROJECTION_STACK_DEPTH}) {
                GLint value = 0;
                glGetIntegerv(name, &value);
                values.push_back(value);
            }
            GLfloat width = 0, colour[4];
            glGetFloatv(GL_LINE_WIDTH, &width);
            glGetFloatv(GL_CURRENT_COLOR, colour);
            values.push_back(static_cast<GLint>(width * 100));
            for (GLfloat c : colour) values.push_back(static_cast<GLint>(c * 100));
            return values;
        }
        void drawOverlay(M3dView& view) override {
            glEnable(GL_DEPTH_TEST);
            glLineStipple(3, 0x0F0F);
            glLogicOp(GL_AND_REVERSE);
            glLineWidth(2.0f);
            glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
            before = read();
            getSelectRedraw()->drawOverlay(view);
            after = read();
        }
    };
    select("");
    play("press 90 90 left\ndrag 160 160\n");
    ASSERT_TRUE(getSelectRedraw()->drawRect);
    StateProbe probe;
    redrawOverlay(&probe, false, true);
    ASSERT_FALSE(probe.before.empty());
    EXPECT_EQ(probe.after, probe.before);
    play("release 160 160\n");
}

// With symmetry on pPlane1 (seam through vertices 1, 4 and 7) the marquee and the stroke select the
// mirrors of what they pick as well.
TEST_F(DragSelectTest, MarqueeAndPaintTakeTheMirrorsAlong) {
    ASSERT_TRUE(enablePlaneSymmetry());

    struct Case {
        const char* name;
        const char* option;
        const char* script;
        const char* after;
    };
    for (const Case& c : {Case{"marquee", "", "press 90 90 left\ndrag 110 160\nrelease 110 160\n",
                               "pPlane1.vtx[0] pPlane1.vtx[2] pPlane1.vtx[3] pPlane1.vtx[5]"},
                          Case{"paint", "raycast", "press 100 100 left\ndrag 100 150\nrelease 100 150\n",
                               "pPlane1.vtx[0] pPlane1.vtx[2] pPlane1.vtx[3] pPlane1.vtx[5]"}}) {
        SCOPED_TRACE(c.name);
        gOptionTable[zemOptionSlot::selectOption].stringValue = c.option;
        select("");
        play(c.script);
        EXPECT_EQ(eval("size(`ls -sl -fl`)"), "4");
        EXPECT_EQ(eval("ls -sl -fl"), c.after);
    }
    clearSymmetry();
}

// ---- Selection memory ------------------------------------------------------------------------------

TEST_F(DragSelectTest, TheMemoryFollowsEachTypeAndRestoresAsOneUndoableCommand) {
    struct Step {
        const char* selection;  // made active with select -r; "" clears
        int vertices, edges, faces;
    };
    for (const Step& s : {Step{"pPlane1.vtx[0:2]", 3, 0, 0},
                          Step{"pPlane1.vtx[0:2] pPlane1.e[0:1]", 3, 2, 0},  // the edges came: vertices stay
                          Step{"pPlane1.vtx[0:1] pPlane1.e[0:1]", 2, 2, 0},  // a removal updates its type
                          Step{"pPlane1.vtx[0:1] pPlane1.f[0]", 2, 2, 1},    // the face came; the edges are kept
                          Step{"", 0, 2, 0}}) {                               // emptied: the types it held
        SCOPED_TRACE(s.selection);
        select(s.selection);
        EXPECT_EQ(eval("zemCtx -selCount vertex"), std::to_string(s.vertices));
        EXPECT_EQ(eval("zemCtx -selCount edge"), std::to_string(s.edges));
        EXPECT_EQ(eval("zemCtx -selCount face"), std::to_string(s.faces));
    }
    EXPECT_EQ(eval("zemCtx -selCount object"), "0");
    EXPECT_EQ(eval("zemCtx -selCount uv"), "0");

    const size_t steps = undoSteps();
    eval("zemCtx -restoreSelection edge");
    EXPECT_EQ(selection(), "pPlane1.e[0:1]");
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(eval("zemCtx -selCount edge"), "2");  // the restore leaves the memory as it was
    EXPECT_EQ(eval("zemCtx -selCount vertex"), "0");
    eval("undo");
    EXPECT_EQ(selection(), "");

    select("pPlane1.vtx[4]");
    eval("zemCtx -restoreSelection face");  // emptied by the clearing: select -cl
    EXPECT_EQ(selection(), "");
    select("pPlane1.vtx[4]");
    eval("zemCtx -restoreSelection uv");  // never stored
    EXPECT_EQ(selection(), "");
}

TEST_F(DragSelectTest, ComponentsOfAMeshWithoutAPathNameAreNotCounted) {
    select("pPlane1.vtx[0:2]");
    ASSERT_EQ(countStoredSelection(541), 3);
    eval("delete pPlane1");
    EXPECT_EQ(countStoredSelection(541), 0);
}

}  // namespace
