// The highlight's hover step, its clearing and the selection of the pressed component at the release,
// with the tool entered in the top view (pPlane1's vertex i + 3j at pixel (100 + 50i, 100 + 50j)).
#include <gtest/gtest.h>

#include <windows.h>

#include <maya/M3dView.h>
#include <maya/MFn.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MPointArray.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>
#include <win32sim/driver.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "../context/toolContextTestSupport.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/smoothProxy.h"
#include "mesh/topoSymmetry.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/redrawManager.h"
#include "../support/redrawManagerReset.h"

namespace {

class HiliteToolTest : public contexttest::ToolContextTest {
  protected:
    void SetUp() override {
        ToolContextTest::SetUp();
        gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
        eval("hilite pPlane1");
        enterTool();
        // The top view has rendered with the manager's callback, so overlay frames can be drawn in it.
        watchModelPanels();
        M3dView::active3dView().refresh(false, true);
        trackCursor(0, 0);
        mayasim::clearViewRecords();
    }
    void TearDown() override {
        for (int slot : {zemOptionSlot::useSpecialSelType, zemOptionSlot::specialSelType,
                         zemOptionSlot::selectDeadSpaceRange}) {
            zemOptionRow& row = gOptionTable[slot];
            row.stringValue = row.defaultString;
            row.intValue = row.defaultInt;
        }
        topoSymmetry.topologyChanged = false;
        win32sim::clearKeyState();
        testsupport::resetRedrawManager();
        ToolContextTest::TearDown();
    }
    // GL drawing begun in the top view since the records were cleared.
    static int frames() { return mayasim::viewRecord("modelPanel1").beginGLCalls; }
    std::string selection() { return eval("ls -sl"); }
    static size_t undoSteps() { return mayasim::undoStepNames().size(); }
    // The component at (x, y) becomes the pressed one with the merge mode.
    static void press(short x, short y, int mode) {
        ASSERT_TRUE(pickHiliteComponent(getHiliteRedraw(), x, y));
        ASSERT_TRUE(rememberHilite(mode));
    }
};

// ---- The selection at the release ---------------------------------------------------------------------

struct ReleaseCase {
    const char* name;
    const char* before;  // the selection before the click
    short x, y;          // the pressed component's pixel; x < 0: the press found nothing
    int mode;            // 0 replace, 1 toggle, 2 add, 3 remove
    bool border;         // the special selection type "border" is in force
    bool unmakeable;     // the pressed record names a kind no component can be made of
    const char* after;
    bool undoable;  // one undo step, which brings `before` back
};

class overlay_SelectPressed : public HiliteToolTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(overlay_SelectPressed, ThePressedComponentBecomesTheSelectionInOneStep) {
    const ReleaseCase& c = GetParam();
    eval(std::string("select -r ") + c.before);
    if (c.border) {
        gOptionTable[zemOptionSlot::useSpecialSelType].intValue = 1;
        gOptionTable[zemOptionSlot::specialSelType].stringValue = "border";
    }
    hiliteRedraw* hilite = getHiliteRedraw();
    if (c.x >= 0) {
        press(c.x, c.y, c.mode);
    } else {
        clearHilite();
        EXPECT_FALSE(rememberHilite(c.mode));
    }
    if (c.unmakeable) hilite->pressed.kind = MFn::kMesh;
    redrawManager().savedImageDC = M3dView::active3dView().deviceContext();
    const size_t steps = undoSteps();

    selectPressedHilite();
    EXPECT_EQ(selection(), c.after);
    EXPECT_FALSE(hilite->pressed.valid);
    EXPECT_EQ(redrawManager().savedImageDC, nullptr);  // the view is read again at the next frame
    EXPECT_GE(mayasim::viewRecord("modelPanel1").forcedRefreshes, 1);
    EXPECT_EQ(undoSteps(), steps + (c.undoable ? 1 : 0));
    if (c.undoable) {
        eval("undo");
        EXPECT_EQ(selection(), c.before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, overlay_SelectPressed,
    ::testing::Values(
        ReleaseCase{"NothingPressedDeselects", "pPlane1.vtx[4]", -1, 0, 0, false, false, "", true},
        ReleaseCase{"NothingPressedInAddModeStillDeselects", "pPlane1.vtx[4]", -1, 0, 2, false, false, "",
                    true},
        ReleaseCase{"AComponentThatCannotBeMadeLeavesTheSelection", "pPlane1.vtx[4]", 150, 100, 0, false,
                    true, "pPlane1.vtx[4]", false},
        ReleaseCase{"ClickReplaces", "pPlane1.vtx[4]", 150, 100, 0, false, false, "pPlane1.vtx[1]", true},
        // Under a constraint a replace grows from nothing: the centre selected before is dropped.
        ReleaseCase{"BorderReplaceStartsEmpty", "pPlane1.vtx[4]", 150, 100, 0, true, false,
                    "pPlane1.vtx[0:3] pPlane1.vtx[5:8]", true},
        ReleaseCase{"BorderAddKeepsTheSelection", "pPlane1.vtx[4]", 150, 100, 2, true, false,
                    "pPlane1.vtx[0:8]", true},
        ReleaseCase{"BorderRemove", "pPlane1.vtx[0:8]", 150, 100, 3, true, false, "pPlane1.vtx[4]", true},
        ReleaseCase{"BorderToggleOff", "pPlane1.vtx[0:8]", 150, 100, 1, true, false, "pPlane1.vtx[4]", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole gesture: a press on nothing and its release, played in the view.
TEST_F(HiliteToolTest, APressOnNothingThenAReleaseDeselectsEverythingInOneUndoableStep) {
    eval("selectMode -component; selectType -vertex true; select -r pPlane1.vtx[4] pPlane1.vtx[0]");
    tool->reloadSelection();
    const size_t steps = undoSteps();
    play("press 5 5 left\nrelease 5 5\n");
    EXPECT_EQ(selection(), "");
    EXPECT_EQ(undoSteps(), steps + 1);
    eval("undo");
    EXPECT_EQ(selection(), "pPlane1.vtx[0] pPlane1.vtx[4]");
}

// A pick radius wider than the view, as a value in the table, whatever held it to a range before: a
// click beside the plane finds the vertex nearest the view's corner. With the plane off the view the
// click deselects (the ring went past the view and picked a vertex nobody saw); with the plane where
// no ray meets it the click still ends (the ring grew until its radius overflowed and never came back).
struct WideRadiusCase {
    const char* name;
    const char* setup;  // MEL before the click
    const char* after;  // the selection after the click
};

class overlay_WideDeadSpace : public HiliteToolTest, public ::testing::WithParamInterface<WideRadiusCase> {};

TEST_P(overlay_WideDeadSpace, TheRingSearchStopsAtTheView) {
    const WideRadiusCase& c = GetParam();
    eval("selectMode -component; selectType -vertex true; select -r pPlane1.vtx[4]");
    if (*c.setup) eval(c.setup);
    tool->reloadSelection();
    gOptionTable[zemOptionSlot::selectDeadSpaceRange].intValue = 2147483647;
    const size_t steps = undoSteps();
    play("press 5 5 left\nrelease 5 5\n");
    EXPECT_EQ(selection(), c.after);
    EXPECT_EQ(undoSteps(), steps + 1);
    eval("undo");
    EXPECT_EQ(selection(), "pPlane1.vtx[4]");
}

INSTANTIATE_TEST_SUITE_P(Cases, overlay_WideDeadSpace,
                         ::testing::Values(WideRadiusCase{"PlaneInTheView", "", "pPlane1.vtx[0]"},
                                           WideRadiusCase{"PlaneOutOfTheView", "move -r 100 0 0 pPlane1", ""},
                                           WideRadiusCase{"PlaneBehindTheCamera", "move -r 0 500 0 pPlane1",
                                                          ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Hover --------------------------------------------------------------------------------------------

struct HoverCase {
    const char* name;
    const char* selType;
    short x, y;
    const char* pickMode;
    bool duringDrag, buttonHeld, radiusDrag;
    const char* manipType;
    bool valid;          // the current record afterwards
    bool picked;         // the hover picked anew (or kept the earlier vertex 0)
    bool drawn;          // an overlay frame was drawn
    bool saved;          // the frame put back (here: saved) the view's image
    bool cursorUpdated;  // the tool's cursor was chosen again (every highlight frame chooses it)
};

class overlay_Hover : public HiliteToolTest, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(overlay_Hover, PicksAndRedrawsUnlessAButtonOrTheRadiusDragSaysOtherwise) {
    const HoverCase& c = GetParam();
    gOptionTable[zemOptionSlot::selType].stringValue = c.selType;
    gOptionTable[zemOptionSlot::manipType].stringValue = c.manipType;
    ASSERT_TRUE(pickHiliteComponent(getHiliteRedraw(), 100, 100));  // vertex 0 (a face with selType face)
    const zemHitRecord before = getHiliteRedraw()->current;
    if (c.buttonHeld) win32sim::setKeyState(VK_LBUTTON, true);
    if (c.radiusDrag) tool->gesture.kind = kDragSoftRadius;
    tool->cursorId = 0;
    const unsigned long long queries = mayasim::intersectionQueries();

    const bool answer = updateHoverHilite(c.x, c.y, c.duringDrag, c.pickMode);
    tool->gesture.kind = kDragNone;
    const zemHitRecord& current = getHiliteRedraw()->current;
    EXPECT_EQ(current.valid, c.valid);
    EXPECT_EQ(answer, hasHilite());
    EXPECT_EQ(mayasim::intersectionQueries() > queries, c.picked);
    if (c.valid && !c.picked) {
        EXPECT_TRUE(sameHitComponent(current, before));
    }
    EXPECT_EQ(frames() > 0, c.drawn);
    EXPECT_EQ(redrawManager().savedImageDC != nullptr, c.saved);
    EXPECT_EQ(tool->cursorId != 0, c.cursorUpdated);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, overlay_Hover,
    ::testing::Values(
        HoverCase{"OverAVertex", "vertex", 200, 150, nullptr, false, false, false, "move", true, true, true,
                  true, true},
        HoverCase{"OverNothing", "vertex", 5, 5, nullptr, false, false, false, "move", false, true, true,
                  true, true},
        HoverCase{"RadiusDragOnlyRedraws", "vertex", 5, 5, nullptr, false, false, true, "move", true, false,
                  true, true, true},
        HoverCase{"ButtonHeldDropsIt", "vertex", 200, 150, nullptr, false, true, false, "move", false, false,
                  false, false, true},
        HoverCase{"ButtonHeldInPivotModeKeepsTheCursor", "vertex", 200, 150, nullptr, false, true, false,
                  "pivot", false, false, 0, false, false},
        HoverCase{"ButtonHeldDuringADrag", "vertex", 200, 150, nullptr, true, true, false, "move", true, true,
                  true, true, true},
        // Into the front buffer over what is there: the view's image is neither put back nor saved.
        HoverCase{"DeleteFace", "face", 175, 125, "deleteFace", false, false, false, "move", true, true, true,
                  false, true},
        // The face is erased by the saved image, but it stays the current component.
        HoverCase{"NoFaceHiliteOverAFace", "face", 175, 125, "noFaceHilite", false, false, false, "move",
                  true, true, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A disc of one face with 100,000 corners above the plane: the hover over it returns with the face (its
// ray grid once listed each long triangle of the face's fan in thousands of cells, and never came
// back), and over its rim with a vertex.
TEST_F(HiliteToolTest, TheHoverOverAFaceOfManyCornersReturns) {
    const int corners = 100000;
    MPointArray points;
    MIntArray counts, connects;
    for (int i = 0; i < corners; ++i) {
        const double a = 2 * M_PI * i / corners;
        points.append(MPoint(2 * std::cos(a), 1, -2 * std::sin(a)));
        connects.append(i);
    }
    counts.append(corners);
    MFnMesh disc;
    const MObject transform = disc.create(corners, 1, points, counts, connects);
    const std::string name = MFnDagNode(transform).name().asChar();
    eval("hilite " + name);
    short x = 0, y = 0;
    M3dView::active3dView().worldToView(MPoint(0.5, 1, 0.25), x, y);
    gOptionTable[zemOptionSlot::selType].stringValue = "face";
    updateHoverHilite(x, y);
    const zemHitRecord& face = getHiliteRedraw()->current;
    ASSERT_TRUE(face.valid);
    EXPECT_EQ(face.kind, 539);
    EXPECT_EQ(face.index, 0);
    EXPECT_EQ(std::string(face.meshPath.partialPathName().asChar()).rfind(name, 0), 0u);

    gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
    M3dView::active3dView().worldToView(MPoint(2, 1, 0), x, y);
    updateHoverHilite(x, y);
    const zemHitRecord& rim = getHiliteRedraw()->current;
    ASSERT_TRUE(rim.valid);
    EXPECT_EQ(rim.kind, 541);
    EXPECT_TRUE(rim.index < 5 || rim.index > corners - 5) << rim.index;
}

TEST_F(HiliteToolTest, TheHoverNotesAnUnchangedComponentAndRevalidatesAChangedSymmetryMesh) {
    struct Step {
        short x, y;
        bool unchanged;
    };
    for (const Step& s : {Step{200, 150, false}, Step{198, 152, true}, Step{150, 150, false},
                          Step{5, 5, false}, Step{5, 7, false}}) {
        SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
        updateHoverHilite(s.x, s.y);
        EXPECT_EQ(getHiliteRedraw()->current.unchanged, s.unchanged);
    }
    // The forms with the highlight first are the same step.
    EXPECT_TRUE(updateHoverHilite(getHiliteRedraw(), 200, 150));
    EXPECT_TRUE(updateHoverHilite(getHiliteRedraw(), 200, 150, false, nullptr));
    EXPECT_TRUE(getHiliteRedraw()->current.unchanged);

    topoSymmetry.topologyChanged = true;
    lines.clear();
    updateHoverHilite(200, 150);
    EXPECT_FALSE(topoSymmetry.topologyChanged);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("The symmetry object no longer exists") != std::string::npos;
    }));
}

// ---- Clearing and adding --------------------------------------------------------------------------------

TEST_F(HiliteToolTest, ClearingDropsTheComponentAndOnlyTheRedrawingFormDrawsAFrame) {
    struct Case {
        const char* name;
        void (*clear)();
        bool drawn;
    };
    for (const Case& c :
         {Case{"clearHilite", [] { clearHilite(); }, false},
          Case{"clearHilite(h)", [] { clearHilite(getHiliteRedraw()); }, false},
          Case{"clearHiliteAndRedraw", [] { clearHiliteAndRedraw(); }, true},
          Case{"clearHiliteAndRedraw(h)", [] { clearHiliteAndRedraw(getHiliteRedraw()); }, true}}) {
        SCOPED_TRACE(c.name);
        redrawManager().savedImageDC = nullptr;
        ASSERT_TRUE(pickHiliteComponent(getHiliteRedraw(), 200, 150));
        mayasim::clearViewRecords();
        c.clear();
        EXPECT_FALSE(getHiliteRedraw()->current.valid);
        EXPECT_FALSE(hasHilite());
        EXPECT_EQ(frames() > 0, c.drawn);
        EXPECT_EQ(redrawManager().savedImageDC != nullptr, c.drawn);  // the frame restores
    }
}

TEST_F(HiliteToolTest, TheCurrentComponentIsAppendedAsItsOwnItemAndNotAtAllFromAnEmptyPreview) {
    ASSERT_TRUE(pickHiliteComponent(getHiliteRedraw(), 200, 150));  // vertex 5
    MSelectionList list;
    list.add("pPlane1.vtx[5]");
    addHiliteToSelection(list);
    ASSERT_EQ(list.length(), 2u);  // not merged into the item already there
    MStringArray strings;
    list.getSelectionStrings(1, strings);
    EXPECT_EQ(strings[0], MString("pPlane1.vtx[5]"));

    zemSmoothProxy empty;
    getHiliteRedraw()->current.smoothProxy = &empty;
    addHiliteToSelection(getHiliteRedraw(), list);
    EXPECT_EQ(list.length(), 2u);
    getHiliteRedraw()->current.smoothProxy = nullptr;
}

}  // namespace
