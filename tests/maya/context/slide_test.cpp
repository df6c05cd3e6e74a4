// Sliding: the slide tree and edge directions, the edge slide by one shared fraction, the surface on
// the record's own mesh, and the shrink-wrap with its undo hand-over.
#include <maya/MFnMesh.h>
#include <maya/MItMeshVertex.h>
#include <mayasim/host.h>

#include "context/axisLocks.h"
#include "context/selectionUndoCommands.h"
#include "context/slide.h"
#include "snapshotTestSupport.h"

namespace snaptest {
namespace {

// These tests drive edge sliding and surface projection through a loaded snapshot. A test loads a
// selection, calls buildSlideTree to prepare the first record, then slides vertices with
// slideAlongEdge or asks the record for its closest surface point; the ShrinkWrap tests call
// slideToSurface instead and read the mesh and the gZemCmd globals. The target path and the option
// table are shared globals, so soft options are set before the load and the target before the tree
// is built or the surface is used.
class SlideTest : public SnapshotTest {
  protected:
    // The target path is a global that outlives the fixture, so it is cleared here; otherwise the
    // next test would build its tree over this test's mesh.
    void TearDown() override {
        slideTargetMeshPath = MDagPath();
        SnapshotTest::TearDown();
    }
    // Call this before load, which fills softVertices from these options. On the grid's unit
    // spacing a radius of 1.2 reaches the direct neighbours at distance 1 but not the diagonal
    // ones at about 1.41.
    void setSoft(double radius) {
        setIntOption(zemOptionSlot::useSoftSel, 1);
        // Type 3 is the measure the demo prints as Spherical.
        setIntOption(zemOptionSlot::softSelDistanceType, 3);
        setIntOption(zemOptionSlot::softSelFalloffType, 2);
        gOptionTable[zemOptionSlot::softSelFalloff].doubleValue = radius;
    }
    // Slides every moved vertex of the first record by its own drag, as one record of one call.
    std::vector<MPoint> slideEach(const MVector& drag, std::vector<bool>& slid) {
        zemMeshRecord& r = snapshot.records[0];
        // Declared outside the loop so that the first vertex that slides sets the fraction and the
        // later ones reuse it. Only this flag is passed along; slideAlongEdge keeps the fraction
        // itself between calls.
        bool fractionSet = false;
        std::vector<MPoint> out;
        slid.clear();
        for (unsigned i = 0; i < r.movedVertices.length(); ++i) {
            const MPoint start = r.startPoints[r.movedVertices[i]];
            // slideAlongEdge leaves q alone when it finds no edge, so such a vertex is returned at
            // its start position.
            MPoint q = start;
            MVector direction;
            // The rails of all moved vertices lie in one array. Entry i of slideRailStart is
            // indexed by position in movedVertices, not by vertex number, and entry i + 1 ends the
            // range, so the table needs one entry more than there are moved vertices.
            const zemSlideRail* rails = r.slideRails.data() + r.slideRailStart[i];
            slid.push_back(slideAlongEdge(rails, r.slideRailStart[i + 1] - r.slideRailStart[i], start,
                                          start + drag, fractionSet, q, false, direction));
            out.push_back(q);
        }
        return out;
    }
};

TEST(SlideTreeBucket, GrowsWithThePointCount) {
    // The values fit one bucket entry per 500 points, rounded up: 501 points already give 2, and
    // 1000000 / 500 gives 2000.
    const int cases[][2] = {{1, 1}, {500, 1}, {501, 2}, {1000, 2}, {1000000, 2000}};
    for (const auto& c : cases) EXPECT_EQ(slideTreeBucketSize(c[0]), c[1]) << c[0] << " points";
}

// The loop x = -0.5 of the grid: every loop vertex has the rails to x = -1.5 and x = 0.5 (twice for an
// inner vertex, whose rails each meet two selected edges), the selected edges are no directions.
TEST_F(SlideTest, EdgeLoopRailsAndOneSharedFractionCappedAtOne) {
    makeGridAndCube();
    ASSERT_TRUE(load({"grid.e[4]", "grid.e[11]", "grid.e[18]"}));
    zemMeshRecord& r = snapshot.records[0];
    buildSlideTree(snapshot, r);
    ASSERT_TRUE(r.slideTree);
    EXPECT_FALSE(snapshot.slideOnTarget);
    ASSERT_EQ(r.movedVertices.length(), 4u);
    for (unsigned i = 0; i < r.movedVertices.length(); ++i) {
        const int v = r.movedVertices[i];
        // Vertices 1 and 13 end the loop and touch one selected edge each, hence two rails; 5 and
        // 9 touch two, hence four.
        const bool end = v == 1 || v == 13;
        ASSERT_EQ(r.edgeVectors[i].length(), end ? 2u : 4u) << "vertex " << v;
        for (unsigned k = 0; k < r.edgeVectors[i].length(); ++k)
            EXPECT_NEAR(std::fabs(r.edgeVectors[i][k].x), 1, 1e-12) << "vertex " << v;
    }
    const struct {
        MVector drag;
        // The rails are 1 long, so the drag's x is the fraction: -0.5 + 0.3 = -0.2, and 2.5 is
        // capped at 1, ending at 0.5. The z part of the second drag is lost. A drag square to the
        // rails gives fraction 0, which still counts as sliding.
        double expectedX;
    } cases[] = {{MVector(0.3, 0, 0), -0.2},
                 {MVector(-0.25, 0, 0.1), -0.75},
                 {MVector(2.5, 0, 0), 0.5},
                 {MVector(0, 0, 1), -0.5}};
    for (const auto& c : cases) {
        std::vector<bool> slid;
        const std::vector<MPoint> q = slideEach(c.drag, slid);
        for (unsigned i = 0; i < q.size(); ++i) {
            EXPECT_TRUE(slid[i]);
            const MPoint start = r.startPoints[r.movedVertices[i]];
            EXPECT_TRUE(q[i].isEquivalent(MPoint(c.expectedX, start.y, start.z), 1e-12))
                << "drag " << c.drag.x << " vertex " << r.movedVertices[i] << " at " << q[i].x;
        }
    }
}

TEST_F(SlideTest, DragAgainstTheRailsDoesNotSlide) {
    makeGridAndCube();
    ASSERT_TRUE(load({"grid.e[3]", "grid.e[10]", "grid.e[17]"}));  // the border loop x = -1.5
    buildSlideTree(snapshot, snapshot.records[0]);
    std::vector<bool> slid;
    // Border vertices only have rails towards +x, so a drag towards -x has a negative projection
    // on every one and no rail qualifies.
    const std::vector<MPoint> q = slideEach(MVector(-0.5, 0, 0), slid);
    for (unsigned i = 0; i < q.size(); ++i) {
        EXPECT_FALSE(slid[i]);
        EXPECT_TRUE(q[i].isEquivalent(snapshot.records[0].startPoints[snapshot.records[0].movedVertices[i]]));
    }
}

struct EdgeCase {
    const char* name;
    std::vector<MVector> edges;
    // The drag, relative to the start point; expectedEdge is read only when found is true.
    MVector reference;
    bool found;
    MVector expectedEdge;
};

class SlideAlongEdgeCases : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(SlideAlongEdgeCases, ChoosesTheBestAlignedUsableEdge) {
    MVectorArray edges;
    for (const MVector& e : GetParam().edges) edges.append(e);
    std::vector<zemSlideRail> rails;
    makeSlideRails(edges, rails);
    bool fractionSet = false;
    // A position no case can produce, so a write to q on the failing path would show.
    const MPoint start(1, 2, 3), untouched(-9, -9, -9);
    MPoint q = untouched;
    MVector direction;
    ASSERT_EQ(slideAlongEdge(rails.data(), static_cast<unsigned>(rails.size()), start,
                             start + GetParam().reference, fractionSet, q, false, direction),
              GetParam().found);
    EXPECT_EQ(fractionSet, GetParam().found);
    if (!GetParam().found) {
        EXPECT_TRUE(q.isEquivalent(untouched));
        EXPECT_TRUE(direction.isEquivalent(MVector::zero));
        return;
    }
    EXPECT_TRUE(direction.isEquivalent(GetParam().expectedEdge, 1e-12));
    const MVector e = GetParam().expectedEdge;
    // The drag's length along the edge as a share of the edge, capped at its far end. For "Best"
    // that is 0.5 / 2 = 0.25, so q is (1.5, 2, 3). In "FirstOfEqual" both projections are 0, so
    // the first edge wins and q stays at the start.
    const double f = std::min(1.0, (GetParam().reference * e.normal()) / e.length());
    EXPECT_TRUE(q.isEquivalent(start + e * f, 1e-12));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, SlideAlongEdgeCases,
    ::testing::Values(
        EdgeCase{"Best", {MVector(0, 1, 0), MVector(2, 0, 0)}, MVector(0.5, 0.1, 0), true, MVector(2, 0, 0)},
        EdgeCase{"ShortNeverChosen",
                 {MVector(5e-5, 0, 0), MVector(0, 1, 0)},
                 MVector(1, 0.1, 0),
                 true,
                 MVector(0, 1, 0)},
        EdgeCase{"FirstOfEqual",
                 {MVector(0, 1, 0), MVector(0, -1, 0)},
                 MVector(0.3, 0, 0),
                 true,
                 MVector(0, 1, 0)},
        EdgeCase{"AllAway", {MVector(-1, 0, 0), MVector(0, -1, 0)}, MVector(1, 1, 0), false, MVector()},
        EdgeCase{"OnlyShort", {MVector(5e-5, 0, 0)}, MVector(1, 0, 0), false, MVector()},
        EdgeCase{"None", {}, MVector(1, 0, 0), false, MVector()}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// The second vertex keeps the first one's fraction, and with chain on takes its edge as reference.
TEST(SlideAlongEdgeChain, SharedFractionAndChainedReference) {
    MVectorArray firstEdges, secondEdges;
    firstEdges.append(MVector(4, 0, 0));
    secondEdges.append(MVector(0, 2, 0));
    secondEdges.append(MVector(2, 0.1, 0));
    std::vector<zemSlideRail> first, second;
    makeSlideRails(firstEdges, first);
    makeSlideRails(secondEdges, second);
    bool fractionSet = false;
    MPoint q;
    MVector direction;
    // A drag of 1 along an edge of length 4 sets the shared fraction to 0.25.
    ASSERT_TRUE(slideAlongEdge(first.data(), 1, MPoint(), MPoint(1, 0, 0), fractionSet, q, false, direction));
    EXPECT_TRUE(q.isEquivalent(MPoint(1, 0, 0), 1e-12));
    MVector none;
    // The drag points along the first edge (0, 2, 0), yet the second is chosen because it aligns
    // with the previous vertex's edge (4, 0, 0). The direction passed in is zero, so that
    // reference is remembered between calls. The result is 0.25 of (2, 0.1, 0).
    ASSERT_TRUE(slideAlongEdge(second.data(), 2, MPoint(), MPoint(0, 5, 0), fractionSet, q, true, none));
    EXPECT_TRUE(none.isEquivalent(MVector(2, 0.1, 0)));
    EXPECT_TRUE(q.isEquivalent(MPoint(0.5, 0.025, 0), 1e-12));
    MVector own;
    // Without chain the drag is the reference again and picks (0, 2, 0). The fraction stays 0.25,
    // giving y = 0.5; a fraction of its own would be capped at 1 and give y = 2.
    ASSERT_TRUE(slideAlongEdge(second.data(), 2, MPoint(), MPoint(0, 5, 0), fractionSet, q, false, own));
    EXPECT_TRUE(q.isEquivalent(MPoint(0, 0.5, 0), 1e-12));
}

TEST_F(SlideTest, TreeOverTheTargetHoldsEveryTargetVertex) {
    makeGridAndCube();
    ASSERT_TRUE(load({"grid.vtx[5]"}));
    slideTargetMeshPath = shapeOf("cube");
    zemMeshRecord& r = snapshot.records[0];
    buildSlideTree(snapshot, r);
    EXPECT_TRUE(snapshot.slideOnTarget);
    // Eight entries although only one grid vertex is moved: with a target set, the tree ignores
    // the selection.
    ASSERT_EQ(r.slideTreeVertex.length(), 8u);
    MPointArray cube;
    MFnMesh(shapeOf("cube")).getPoints(cube, MSpace::kWorld);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(r.slideTreeVertex[i], i);
        EXPECT_TRUE(
            MPoint(r.slidePoints[i][0], r.slidePoints[i][1], r.slidePoints[i][2]).isEquivalent(cube[i]));
    }
}

// The soft vertices join the tree after the moved ones; without soft selection only the moved ones.
TEST_F(SlideTest, TreeOverTheSelectionTakesSoftVerticesWhenOn) {
    makeGridAndCube();
    setSoft(1.2);
    ASSERT_TRUE(load({"grid.vtx[5]"}));
    zemMeshRecord& r = snapshot.records[0];
    ASSERT_GT(r.softVertices.length(), 0u);
    buildSlideTree(snapshot, r);
    ASSERT_EQ(r.slideTreeVertex.length(), 1 + r.softVertices.length());
    EXPECT_EQ(r.slideTreeVertex[0], 5);
    for (unsigned j = 0; j < r.softVertices.length(); ++j)
        EXPECT_EQ(r.slideTreeVertex[1 + j], r.softVertices[j]);
}

// With the target being the record's own mesh, dragged points do not change the surface.
TEST_F(SlideTest, OwnMeshAsTargetKeepsTheStartSurface) {
    makeGridAndCube();
    ASSERT_TRUE(load({"grid.vtx[5]"}));
    slideTargetMeshPath = shapeOf("grid");
    zemMeshRecord& r = snapshot.records[0];
    buildSlideTree(snapshot, r);
    MItMeshVertex reference(r.referenceMesh);
    const MPoint probe(-0.3, 0.7, 0.2);
    MPoint before, after;
    ASSERT_TRUE(r.closestPointOnReferenceMesh(reference, probe, before));
    // This lifts all four corners of the face under the probe, so a lookup on the live mesh would
    // no longer find y = 0. The reference mesh must therefore be independent of edits to the scene
    // mesh.
    eval("move -r 0 3 0 grid.vtx[4:10]");
    ASSERT_TRUE(r.closestPointOnReferenceMesh(reference, probe, after));
    EXPECT_TRUE(after.isEquivalent(before, 1e-12));
    EXPECT_NEAR(after.y, 0, 1e-12);
}

class ShrinkWrap : public SlideTest {
  protected:
    // A bumpy target below the grid: a sphere whose closest points move every coordinate.
    void SetUp() override {
        SlideTest::SetUp();
        makeGridAndCube();
        eval("polySphere -r 1 -sx 8 -sy 6 -n target; move -r 0.4 -2 0.3 target");
        slideTargetMeshPath = shapeOf("target");
        // Cleared last, so that zemCmdRuns counts only what the test itself causes.
        mayasim::clearLogs();
    }
    // Works out the expected point directly from the target mesh in world space, independently of
    // the record's own lookup.
    static MPoint closestOnTarget(const MPoint& p) {
        MPoint q;
        EXPECT_TRUE(MFnMesh(shapeOf("target")).getClosestPoint(p, q, MSpace::kWorld));
        return q;
    }
    static int zemCmdRuns() {
        int runs = 0;
        for (const auto& e : mayasim::execLog())
            if (e.text == "vL_zemCmd") {
                // Every hand-over must be run with undo on, or the projection could not be undone
                // as a command.
                EXPECT_TRUE(e.display && e.undo);
                ++runs;
            }
        return runs;
    }
};

TEST_F(ShrinkWrap, LockedAxisStaysAndTheMeshAndHandOverGetTheResult) {
    eval("sets -n zemAxisLockSet_Y grid.vtx[5]");
    ASSERT_TRUE(load({"grid.vtx[5]", "grid.vtx[6]", "cube.vtx[0]"}));
    const MPointArray gridStart = snapshot.records[0].startPoints;
    slideToSurface(snapshot);
    // One run per mesh record, not per vertex: three selected vertices on two meshes give two.
    EXPECT_EQ(zemCmdRuns(), 2);
    const zemMeshRecord& r = snapshot.records[0];
    const MPoint q5 = closestOnTarget(r.startPoints[5]), q6 = closestOnTarget(r.startPoints[6]);
    // The lock restores the start Y after the full projection; X and Z are still those of the
    // unrestricted closest point.
    EXPECT_TRUE(r.points[5].isEquivalent(MPoint(q5.x, r.startPoints[5].y, q5.z), 1e-12));
    EXPECT_TRUE(r.points[6].isEquivalent(q6, 1e-12));
    MPointArray mesh;
    MFnMesh(shapeOf("grid")).getPoints(mesh, MSpace::kWorld);
    EXPECT_TRUE(mesh[5].isEquivalent(r.points[5], 1e-9));
    EXPECT_TRUE(mesh[0].isEquivalent(gridStart[0], 1e-12));

    // The hand-over holds the last record: the cube.
    EXPECT_EQ(gZemCmdMode, 1);
    EXPECT_TRUE(gZemCmdMesh == shapeOf("cube"));
    const zemMeshRecord& c = snapshot.records[1];
    // The hand-over arrays cover the whole mesh and are indexed by vertex number, so the seven
    // unselected vertices must appear with their start positions.
    ASSERT_EQ(gZemCmdPointsBefore.length(), 8u);
    for (unsigned v = 0; v < 8; ++v) {
        EXPECT_TRUE(gZemCmdPointsBefore[v].isEquivalent(c.startPoints[v])) << v;
        EXPECT_TRUE(gZemCmdPointsAfter[v].isEquivalent(
            v == 0 ? closestOnTarget(c.startPoints[0]) : c.startPoints[v], 1e-12))
            << v;
    }
}

TEST_F(ShrinkWrap, SoftVerticesAreProjectedFully) {
    setSoft(1.2);
    ASSERT_TRUE(load({"grid.vtx[5]"}));
    const zemMeshRecord& r = snapshot.records[0];
    // Guards the loop below, which would pass without checking anything if no soft vertex were
    // loaded.
    ASSERT_GT(r.softVertices.length(), 1u);
    slideToSurface(snapshot);
    EXPECT_EQ(zemCmdRuns(), 1);
    for (unsigned j = 0; j < r.softVertices.length(); ++j) {
        const int s = r.softVertices[j];
        // The falloff weight does not scale the projection: a soft vertex lands on the target
        // itself, not part of the way there.
        EXPECT_TRUE(r.points[s].isEquivalent(closestOnTarget(r.startPoints[s]), 1e-12))
            << "soft vertex " << s;
        EXPECT_TRUE(gZemCmdPointsAfter[s].isEquivalent(r.points[s])) << "soft vertex " << s;
    }
}

}  // namespace
}  // namespace snaptest
