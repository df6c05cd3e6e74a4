// The pre-selection highlight as the double-click selection uses it: the component of the selection type
// under the cursor, remembered at the press and merged into the selection by its mode.
#include <gtest/gtest.h>

#include <maya/MFn.h>
#include <maya/MItMeshEdge.h>
#include <mayasim/host.h>

#include <string>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "toolContextTestSupport.h"

namespace {

using contexttest::ToolContextTest;

TEST_F(ToolContextTest, ThePickTakesTheNearestComponentOfTheSelectionType) {
    hiliteRedraw* hilite = getHiliteRedraw();
    eval("hilite pPlane1");
    gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
    EXPECT_FALSE(pickHiliteComponent(hilite, 200, 150));  // no view tracked
    EXPECT_FALSE(hasHilite(hilite));

    trackCursor(0, 0);
    EXPECT_TRUE(pickHiliteComponent(hilite, 195, 157));
    EXPECT_EQ(hilite->current.kind, MFn::kMeshVertComponent);
    EXPECT_EQ(hilite->current.index, 5);  // at (200, 150)

    gOptionTable[zemOptionSlot::selType].stringValue = "face";
    EXPECT_TRUE(pickHiliteComponent(hilite, 170, 130));
    EXPECT_EQ(hilite->current.kind, MFn::kMeshPolygonComponent);
    EXPECT_EQ(hilite->current.index, 1);  // centred at (175, 125)

    gOptionTable[zemOptionSlot::selType].stringValue = "edge";
    EXPECT_TRUE(pickHiliteComponent(hilite, 128, 103));
    EXPECT_EQ(hilite->current.kind, MFn::kMeshEdgeComponent);
    MItMeshEdge edge(hilite->current.meshPath);
    int previous = 0;
    edge.setIndex(hilite->current.index, previous);
    EXPECT_EQ(std::min(edge.index(0), edge.index(1)), 0);  // between vertices 0 and 1
    EXPECT_EQ(std::max(edge.index(0), edge.index(1)), 1);

    // A cube above the plane at (150, 180) is picked only once it is hilited too, and then wins: its
    // top lies nearer along the ray.
    eval("polyCube -w 1 -h 1 -d 1; move -r 0 0 -3");
    gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
    const MDagPath plane = hilite->current.meshPath;
    EXPECT_TRUE(pickHiliteComponent(hilite, 150, 180));
    EXPECT_EQ(hilite->current.meshPath.partialPathName(), plane.partialPathName());
    EXPECT_EQ(hilite->current.index, 7);  // at (150, 200)
    eval("hilite pCube1");
    EXPECT_TRUE(pickHiliteComponent(hilite, 150, 180));
    EXPECT_NE(hilite->current.meshPath.partialPathName(), plane.partialPathName());
}

struct MergeCase {
    int mode;
    const char* before;
    const char* after;
};

class context_HiliteMerge : public ToolContextTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(context_HiliteMerge, ThePressedComponentMergesByItsMode) {
    const MergeCase& c = GetParam();
    enterTool();  // the pressed component is selected through the tool's click selection
    eval(std::string("select -r ") + c.before);
    eval("hilite pPlane1");
    gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
    trackCursor(0, 0);
    hiliteRedraw* hilite = getHiliteRedraw();
    ASSERT_TRUE(pickHiliteComponent(hilite, 196, 152));  // vertex 5
    ASSERT_TRUE(rememberHilite(hilite, c.mode));
    const size_t steps = mayasim::undoStepNames().size();
    selectPressedHilite(hilite);
    EXPECT_EQ(eval("ls -sl"), c.after);
    EXPECT_EQ(mayasim::undoStepNames().size(), steps + 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, context_HiliteMerge,
                         ::testing::Values(MergeCase{0, "pPlane1.vtx[0]", "pPlane1.vtx[5]"},
                                           MergeCase{1, "pPlane1.vtx[0] pPlane1.vtx[5]", "pPlane1.vtx[0]"},
                                           MergeCase{1, "pPlane1.vtx[0]", "pPlane1.vtx[0] pPlane1.vtx[5]"},
                                           MergeCase{2, "pPlane1.vtx[0]", "pPlane1.vtx[0] pPlane1.vtx[5]"},
                                           MergeCase{3, "pPlane1.vtx[0] pPlane1.vtx[5]", "pPlane1.vtx[0]"}));

TEST_F(ToolContextTest, NothingPreSelectedIsNotRememberedAndSelectsNothing) {
    hiliteRedraw* hilite = getHiliteRedraw();
    EXPECT_FALSE(rememberHilite(hilite, 0));
    EXPECT_FALSE(hilite->pressed.valid);
    eval("select -r pPlane1.vtx[0]");
    selectPressedHilite(hilite);
    EXPECT_EQ(eval("ls -sl"), "pPlane1.vtx[0]");
}

}  // namespace
