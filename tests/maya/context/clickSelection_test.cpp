// Click selection with the tool active: the merge modes, the loop and ring continuation from the
// clicks before, the chain breakers, the history cap, and undo and redo of the commits.
#include <gtest/gtest.h>

#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>
#include <maya/MItMeshEdge.h>
#include <maya/MSelectionList.h>
#include <mayasim/scene.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../loops/loopsTestSupport.h"
#include "context/clickSelection.h"
#include "context/transformSnapshot.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/componentWalker.h"
#include "toolContextTestSupport.h"

namespace {

using contexttest::ToolContextTest;
using Pair = std::pair<int, int>;
using Pairs = std::set<Pair>;

// A 4 x 4 grid: vertex (i, j) = 5j + i. H(i, j) joins (i, j) and (i + 1, j); its loop is row j, its
// ring the H(i, *) of all five rows.
int V(int i, int j) {
    return 5 * j + i;
}
Pair H(int i, int j) {
    return {V(i, j), V(i + 1, j)};
}
Pairs row(int j) {
    return {H(0, j), H(1, j), H(2, j), H(3, j)};
}
Pairs column(int i) {
    Pairs out;
    for (int j = 0; j <= 4; ++j) out.insert(H(i, j));
    return out;
}
// The open 8-quad cylinder: bottom border vertices 0..7, top 8..15; rung k joins k and k + 8.
Pair B(int k) {
    return std::minmax(k, (k + 1) % 8);
}
Pair R(int k) {
    return {k, k + 8};
}

MDagPath shapeNamed(const std::string& transform) {
    MSelectionList list;
    list.add(transform.c_str());
    MDagPath path;
    list.getDagPath(0, path);
    path.extendToShape();
    return path;
}

int edgeOf(const MDagPath& mesh, Pair ends) {
    for (MItMeshEdge it(mesh); !it.isDone(); it.next())
        if (std::minmax(it.index(0), it.index(1)) == std::minmax(ends.first, ends.second)) return it.index();
    return -1;
}

// The selected edges of the mesh, by their ends.
Pairs selectedEdges(const MDagPath& mesh) {
    MSelectionList active;
    MGlobal::getActiveSelectionList(active);
    Pairs out;
    for (unsigned int i = 0; i < active.length(); ++i) {
        MDagPath path;
        MObject component;
        if (!active.getDagPath(i, path, component) || component.apiType() != MFn::kMeshEdgeComponent) continue;
        path.extendToShape();
        if (!(path == mesh)) continue;
        MIntArray edges;
        MFnSingleIndexedComponent(component).getElements(edges);
        for (unsigned int k = 0; k < edges.length(); ++k) {
            MItMeshEdge it(mesh);
            int previous = 0;
            it.setIndex(edges[k], previous);
            out.insert(std::minmax(it.index(0), it.index(1)));
        }
    }
    return out;
}

class ClickSelectionTest : public ToolContextTest {
  protected:
    void SetUp() override {
        ToolContextTest::SetUp();
        const loops::FaceList g = loops::gridFaces(4, 4), c = loops::cylinderFaces(8, 1);
        grid = shapeNamed(mayasim::createMesh(g.xyz, g.counts, g.connects, "grid"));
        cylinder = shapeNamed(mayasim::createMesh(c.xyz, c.counts, c.connects, "cyl"));
        enterTool();
        eval("select -cl");
        snapshot = tool->snapshot;
        ASSERT_NE(snapshot, nullptr);
    }
    // A click as the release makes it: inside the tool's busy handling.
    void click(const MDagPath& mesh, int kind, int index, int mode) {
        tool->busy = true;
        snapshot->clickSelectComponent(mesh, kind, index, mode);
        tool->busy = false;
    }
    void clickEdge(const MDagPath& mesh, Pair ends, int mode) { click(mesh, kZemEdge, edgeOf(mesh, ends), mode); }
    // A marquee's commit: the selection it made, then the empty record that ends the chain.
    void marquee() {
        tool->busy = true;
        MGlobal::getActiveSelectionList(gSelectionBefore);
        gSelectionAfter = gSelectionBefore;
        snapshot->commitCurrentSelection();
        tool->busy = false;
    }
    std::string lastUndoName() { return eval("undoInfo -q -un"); }

    MDagPath grid, cylinder;
    zemTransformSnapshot* snapshot = nullptr;
};

// ---- The scenarios, each from an empty selection and history -------------------------------------------

enum class Step { Click, Marquee, ClickOtherMesh, ClickFace };
struct ClickStep {
    Step step;
    Pair edge;
    int mode;
};
struct ClickCase {
    const char* name;
    bool onCylinder;
    std::vector<ClickStep> steps;
    Pairs selected;  // the edges of the clicked mesh at the end
};

class context_ClickSelection : public ClickSelectionTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(context_ClickSelection, SelectsWhatTheClicksAndTheirHistoryGive) {
    const ClickCase& c = GetParam();
    const MDagPath& mesh = c.onCylinder ? cylinder : grid;
    for (const ClickStep& s : c.steps) {
        switch (s.step) {
            case Step::Click:
                clickEdge(mesh, s.edge, s.mode);
                break;
            case Step::Marquee:
                marquee();
                break;
            case Step::ClickOtherMesh:
                clickEdge(cylinder, R(0), s.mode);
                break;
            case Step::ClickFace:
                click(grid, kZemFace, 5, s.mode);
                break;
        }
    }
    EXPECT_EQ(selectedEdges(mesh), c.selected);
}

const int kReplace = 0, kToggle = 1, kAdd = 2;
ClickStep clickOn(Pair e, int mode) {
    return {Step::Click, e, mode};
}
Pairs unite(Pairs a, const Pairs& b) {
    a.insert(b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, context_ClickSelection,
    ::testing::Values(
        ClickCase{"ReplaceOnce", false, {clickOn(H(1, 2), kReplace)}, {H(1, 2)}},
        // The second click on an edge takes its loop, the third the edge alone again, the fourth the loop.
        ClickCase{"ReplaceTwice", false, {clickOn(H(1, 2), kReplace), clickOn(H(1, 2), kReplace)}, row(2)},
        ClickCase{"ReplaceThrice", false, std::vector<ClickStep>(3, clickOn(H(1, 2), kReplace)), {H(1, 2)}},
        ClickCase{"ReplaceFourTimes", false, std::vector<ClickStep>(4, clickOn(H(1, 2), kReplace)), row(2)},
        // A closed loop: both halves stop where they met, and nothing is taken twice.
        ClickCase{"ReplaceTwiceOnAClosedBorder", true, {clickOn(B(2), kReplace), clickOn(B(2), kReplace)},
                  {B(0), B(1), B(2), B(3), B(4), B(5), B(6), B(7)}},
        // Add mode: B on A's ring adds B alone, B again the gap between them.
        ClickCase{"AddRingSegmentFirstClick", false, {clickOn(H(1, 0), kAdd), clickOn(H(1, 3), kAdd)},
                  {H(1, 0), H(1, 3)}},
        ClickCase{"AddRingSegmentSecondClick", false,
                  {clickOn(H(1, 0), kAdd), clickOn(H(1, 3), kAdd), clickOn(H(1, 3), kAdd)},
                  {H(1, 0), H(1, 1), H(1, 2), H(1, 3)}},
        // A neighbour of A clicked twice: the whole ring through A, both ways.
        ClickCase{"AddAdjacentRing", false, {clickOn(H(1, 0), kAdd), clickOn(H(1, 1), kAdd), clickOn(H(1, 1), kAdd)},
                  column(1)},
        ClickCase{"AddAdjacentClosedRing", true, {clickOn(R(0), kAdd), clickOn(R(1), kAdd), clickOn(R(1), kAdd)},
                  {R(0), R(1), R(2), R(3), R(4), R(5), R(6), R(7)}},
        // After A's loop, B on A's ring clicked twice adds B's loop, not the ring.
        ClickCase{"LoopThenRingParity", false,
                  {clickOn(H(1, 2), kAdd), clickOn(H(1, 2), kAdd), clickOn(H(1, 3), kAdd), clickOn(H(1, 3), kAdd)},
                  unite(row(2), row(3))},
        ClickCase{"ToggleNeverContinues", false,
                  {clickOn(H(1, 0), kToggle), clickOn(H(1, 3), kToggle), clickOn(H(1, 3), kToggle)}, {H(1, 0)}},
        // Whatever comes between A and the double click on its neighbour ends the chain: B's own loop.
        ClickCase{"MarqueeBreaksTheChain", false,
                  {clickOn(H(1, 0), kAdd), {Step::Marquee, {}, 0}, clickOn(H(1, 1), kAdd), clickOn(H(1, 1), kAdd)},
                  unite({H(1, 0)}, row(1))},
        ClickCase{"OtherMeshBreaksTheChain", false,
                  {clickOn(H(1, 0), kAdd), {Step::ClickOtherMesh, {}, kAdd}, clickOn(H(1, 1), kAdd),
                   clickOn(H(1, 1), kAdd)},
                  unite({H(1, 0)}, row(1))},
        ClickCase{"OtherKindBreaksTheChain", false,
                  {clickOn(H(1, 0), kAdd), {Step::ClickFace, {}, kAdd}, clickOn(H(1, 1), kAdd), clickOn(H(1, 1), kAdd)},
                  unite({H(1, 0)}, row(1))}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// ---- The hover preview -------------------------------------------------------------------------------------

TEST_F(ClickSelectionTest, PreviewShowsWhatARepeatedClickWouldAddAndChangesNothing) {
    clickEdge(grid, H(1, 0), kAdd);
    const int b = edgeOf(grid, H(1, 3));
    std::vector<zemClickElement> preview;
    snapshot->previewLoopRingClick(grid, kZemEdge, b, kAdd, preview);
    // B itself is added by this click; the gap from A is only shown.
    std::vector<std::pair<int, int>> codes;
    for (const zemClickElement& e : preview) codes.push_back({e.index, e.action});
    EXPECT_EQ(codes, (std::vector<std::pair<int, int>>{
                         {b, kClickAdd}, {edgeOf(grid, H(1, 1)), kClickWouldAdd}, {edgeOf(grid, H(1, 2)), kClickWouldAdd}}));
    EXPECT_EQ(snapshot->clickHistory.size(), 1u);
    EXPECT_EQ(selectedEdges(grid), (Pairs{H(1, 0)}));

    // After a marquee nothing continues: the preview holds B alone.
    marquee();
    snapshot->previewLoopRingClick(grid, kZemEdge, b, kAdd, preview);
    ASSERT_EQ(preview.size(), 1u);
    EXPECT_EQ(preview[0].action, kClickAdd);
}

TEST(context_ClickClassification, FollowsTheMergeModeSelectionAndRepeat) {
    // {mode, selected, repeat} -> code
    struct Row {
        int mode;
        bool selected, repeat;
        int code;
    };
    for (const Row& r : std::vector<Row>{{0, true, false, 0}, {0, false, true, 5}, {1, true, true, 4}, {1, true, false, 3},
                                         {1, false, true, 2}, {1, false, false, 1}, {2, true, true, 0}, {2, false, true, 2},
                                         {2, false, false, 1}, {3, true, true, 4}, {3, true, false, 3}, {3, false, true, 0}})
        EXPECT_EQ(classifyClickElement(r.mode, r.selected, r.repeat), r.code)
            << "mode " << r.mode << " selected " << r.selected << " repeat " << r.repeat;
}

// ---- Records without a command, the cap, stale records --------------------------------------------------

TEST_F(ClickSelectionTest, AClickOnASelectedComponentPushesARecordWithoutACommand) {
    eval("select -r grid.e[" + std::to_string(edgeOf(grid, H(1, 0))) + "]");
    const std::string before = lastUndoName();
    clickEdge(grid, H(1, 0), kAdd);
    EXPECT_EQ(lastUndoName(), before);
    ASSERT_EQ(snapshot->clickHistory.size(), 1u);
    EXPECT_TRUE(snapshot->clickHistory.back().isClick);
    // The record still starts a continuation: its neighbour twice gives the ring through it.
    clickEdge(grid, H(1, 1), kAdd);
    clickEdge(grid, H(1, 1), kAdd);
    EXPECT_EQ(selectedEdges(grid), column(1));
    EXPECT_EQ(lastUndoName(), "vL_doSelection -s");
}

TEST_F(ClickSelectionTest, TheHistoryKeepsTheNewestRecordsUpToTheCap) {
    gOptionTable[zemOptionSlot::selItemsMax].intValue = 3;
    for (int i = 0; i < 4; ++i) clickEdge(grid, H(i, 0), kReplace);
    clickEdge(grid, H(0, 1), kReplace);
    ASSERT_EQ(snapshot->clickHistory.size(), 3u);
    EXPECT_EQ(snapshot->clickHistory.front().index, edgeOf(grid, H(2, 0)));
    EXPECT_EQ(snapshot->clickHistory.back().index, edgeOf(grid, H(0, 1)));
}

TEST_F(ClickSelectionTest, ACapBelowOneKeepsTheRecordJustPushed) {
    for (int cap : {0, -1}) {
        gOptionTable[zemOptionSlot::selItemsMax].intValue = cap;
        snapshot->clickHistory.clear();
        clickEdge(grid, H(1, 2), kReplace);
        EXPECT_EQ(selectedEdges(grid), (Pairs{H(1, 2)})) << cap;
        ASSERT_EQ(snapshot->clickHistory.size(), 1u) << cap;
        EXPECT_EQ(snapshot->clickHistory.back().directionTable.length(), static_cast<unsigned>(40)) << cap;
        clickEdge(grid, H(1, 2), kReplace);
        EXPECT_EQ(selectedEdges(grid), row(2)) << cap;
        EXPECT_EQ(snapshot->clickHistory.size(), 1u) << cap;
    }
}

TEST_F(ClickSelectionTest, ARecordOlderThanTheMeshReadsNoDirectionForNewComponents) {
    clickEdge(grid, H(1, 0), kAdd);
    // A table made when the mesh had fewer edges: a click on an index beyond it continues nothing.
    const int b = edgeOf(grid, H(1, 3));
    snapshot->clickHistory.back().directionTable.setLength(static_cast<unsigned>(b));
    std::vector<zemClickElement> preview;
    snapshot->previewLoopRingClick(grid, kZemEdge, b, kAdd, preview);
    EXPECT_EQ(preview.size(), 1u);
    // A record whose mesh is gone keeps an empty walk when it is pushed.
    zemComponentRecord gone = snapshot->clickHistory.back();
    eval("delete cyl");
    gone.mesh = cylinder;
    snapshot->pushSelHistory(gone);
    EXPECT_EQ(snapshot->clickHistory.back().directionTable.length(), 0u);
    for (const MIntArray& list : snapshot->clickHistory.back().directionLists) EXPECT_EQ(list.length(), 0u);
}

// ---- Undo and redo of the commits --------------------------------------------------------------------------

TEST_F(ClickSelectionTest, UndoAndRedoOfAClickRestoreTheSelectionAndTheRecord) {
    clickEdge(grid, H(1, 0), kReplace);
    clickEdge(grid, H(1, 2), kReplace);
    eval("undo");
    EXPECT_EQ(selectedEdges(grid), (Pairs{H(1, 0)}));
    ASSERT_EQ(snapshot->clickHistory.size(), 1u);
    EXPECT_EQ(snapshot->clickHistory.back().index, edgeOf(grid, H(1, 0)));
    eval("redo");
    EXPECT_EQ(selectedEdges(grid), (Pairs{H(1, 2)}));
    ASSERT_EQ(snapshot->clickHistory.size(), 2u);
    EXPECT_EQ(snapshot->clickHistory.back().index, edgeOf(grid, H(1, 2)));
    // The record's walk came back with it: the repeated click continues as before.
    clickEdge(grid, H(1, 2), kReplace);
    EXPECT_EQ(selectedEdges(grid), row(2));
}

TEST_F(ClickSelectionTest, UndoOfAMarqueeRemovesItsEmptyRecord) {
    clickEdge(grid, H(1, 0), kAdd);
    marquee();
    ASSERT_EQ(snapshot->clickHistory.size(), 2u);
    eval("undo");
    ASSERT_EQ(snapshot->clickHistory.size(), 1u);
    EXPECT_TRUE(snapshot->clickHistory.back().isClick);
    // The click before the marquee is the chain's last record again.
    clickEdge(grid, H(1, 1), kAdd);
    clickEdge(grid, H(1, 1), kAdd);
    EXPECT_EQ(selectedEdges(grid), column(1));
}

TEST_F(ClickSelectionTest, UndoWithAnEmptyHistoryPushesNothingOnRedo) {
    clickEdge(grid, H(1, 0), kReplace);
    snapshot->clickHistory.clear();
    eval("undo");
    EXPECT_TRUE(selectedEdges(grid).empty());
    eval("redo");
    EXPECT_EQ(selectedEdges(grid), (Pairs{H(1, 0)}));
    EXPECT_TRUE(snapshot->clickHistory.empty());
}

TEST_F(ClickSelectionTest, WithoutTheToolUndoAndRedoStillRestoreTheSelection) {
    clickEdge(grid, H(1, 0), kReplace);
    clickEdge(grid, H(1, 2), kReplace);
    leaveTool();
    eval("undo");
    EXPECT_EQ(selectedEdges(grid), (Pairs{H(1, 0)}));
    eval("redo");
    EXPECT_EQ(selectedEdges(grid), (Pairs{H(1, 2)}));
}

}  // namespace
