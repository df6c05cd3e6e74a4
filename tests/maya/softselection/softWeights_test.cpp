// Soft-selection weights over the transform snapshot's records: the three distance measures and the three
// falloff curves, bounded and full searches, the radius refresh, the seam on the symmetry mesh, the
// kd-tree against brute force, and radii of 0 and below.
#include <maya/MFnMesh.h>
#include <mayasim/scene.h>

#include <cmath>
#include <set>

#include "context/zemManipContext.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "mesh/symmetryQueries.h"
#include "mesh/trackedView.h"
#include "softSelectionTestSupport.h"

using softtest::fillRecord;
using softtest::makeMesh;
using softtest::vertexAt;

namespace {

// Stands for the distance of a vertex that no search reached. It exceeds the radii used here (10
// at most), so the test "distance <= radius" fails for it and the expected weight is 0 without a
// special case.
const double kUnreached = 99999999.0;
const double kSqrt2 = std::sqrt(2.0);

// The values are the ones written into the option table, so they cannot be renumbered freely;
// radiusCaseName also uses the distance types as array indexes.
enum { kAlongFaces = 1, kAlongEdges = 2, kSpherical = 3 };
enum { kBubble = 0, kPinch = 1, kLinear = 2 };

// Must run before computeSoftWeights, which is not handed the measure, curve or radius and so
// depends on the option table. The second round of writes is what lets a type of 9, a curve of -1
// or a radius of -1 reach the weights.
void setSoftOptions(int distanceType, int falloffType, double radius) {
    setOptionInt(zemOptionSlot::useSoftSel, 1);
    setOptionInt(zemOptionSlot::softSelDistanceType, distanceType);
    setOptionInt(zemOptionSlot::softSelFalloffType, falloffType);
    setOptionDouble(zemOptionSlot::softSelFalloff, radius);
    // The setters hold the values to the rows' ranges; the weights must take whatever value the table
    // holds, so the cases outside them go in as they are.
    gOptionTable[zemOptionSlot::softSelDistanceType].intValue = distanceType;
    gOptionTable[zemOptionSlot::softSelFalloffType].intValue = falloffType;
    gOptionTable[zemOptionSlot::softSelFalloff].doubleValue = radius;
}

bool isSpherical(int distanceType) {
    return distanceType == kSpherical;
}

// A set hides order and duplicates, so tests comparing only this set say nothing about either;
// expectConsistentWeights checks both on the array itself.
std::set<int> softSet(const zemMeshRecord& record) {
    std::set<int> s;
    for (unsigned int i = 0; i < record.softVertices.length(); ++i) s.insert(record.softVertices[i]);
    return s;
}

// What every record must hold whatever the case: moved vertices at distance 0 with the measure's weight
// and never soft; every other vertex soft exactly when its distance is within the radius (equal counts),
// weighted 1 - d/r there and 0 beyond; softVertices ascending.
void expectConsistentWeights(const zemMeshRecord& record, int distanceType, double radius) {
    const unsigned int n = record.startPoints.length();
    // The loop below indexes both arrays by vertex, so a wrong length has to stop here. A failed
    // ASSERT returns from this helper only; the calling test carries on.
    ASSERT_EQ(record.softDistances.length(), n);
    ASSERT_EQ(record.softWeights.length(), n);
    std::set<int> moved;
    for (unsigned int i = 0; i < record.movedVertices.length(); ++i) moved.insert(record.movedVertices[i]);
    const std::set<int> soft = softSet(record);
    // Strictly ascending also rules out duplicates. Starting at 1 keeps i - 1 from wrapping and
    // lets an empty list pass.
    for (unsigned int i = 1; i < record.softVertices.length(); ++i)
        EXPECT_LT(record.softVertices[i - 1], record.softVertices[i]);
    for (unsigned int v = 0; v < n; ++v) {
        const double d = record.softDistances[v], w = record.softWeights[v];
        // Has to come before the radius test: a moved vertex is at distance 0, so for a radius of
        // 0 or more it would otherwise be expected to be soft with weight 1.
        if (moved.count(int(v))) {
            EXPECT_EQ(d, 0.0) << v;
            EXPECT_EQ(w, isSpherical(distanceType) ? 1.0 : 0.0) << v;
            EXPECT_EQ(soft.count(int(v)), 0u) << v;
        } else if (d <= radius) {
            EXPECT_EQ(soft.count(int(v)), 1u) << v;
            // With a radius of 0 only a distance of 0 gets here, and 1 - 0 / 0 would be NaN, hence
            // the separate value. With a negative radius no distance of 0 or more gets here.
            EXPECT_NEAR(w, radius > 0 ? 1 - d / radius : 1.0, 1e-12) << v;
        } else {
            EXPECT_EQ(soft.count(int(v)), 0u) << v;
            EXPECT_EQ(w, 0.0) << v;
        }
    }
}

class softselection_Weights : public softtest::SoftSelectionTest {};

// --- The measures and curves on a 4 x 4 plane of unit quads, moving its centre vertex ---------------

struct Probe {
    double x, z;      // the vertex at (x, 0, z)
    double distance;  // kUnreached: no search reached it
};

// One run of the table test: the options to set, the kind of load, and results worked out by hand
// for a few vertices.
struct WeightsCase {
    const char* name;
    int distanceType, falloffType;
    double radius;
    // Passed on to computeSoftWeights. When false, the searches along faces and edges may stop at
    // the radius and leave farther vertices at kUnreached.
    bool fullDistances;
    std::vector<Probe> probes;
    // That vertex is at distance 1 by every measure, so at radius 2 its plain weight is 0.5, which
    // the curves turn into about 0.707 (Bubble), 0.25 (Pinch) or 0.5 (Linear).
    double shapedAtEdgeNeighbour;  // the shaped weight of the vertex at (1, 0, 0)
};

// GoogleTest finds this through the argument's namespace when it prints a parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const WeightsCase& c, std::ostream* os) {
    *os << c.name;
}

// Bubble is expected to follow sin(w * pi / 2): a weight of 0.5 gives sin(pi / 4), and the weight
// 1/3 at radius 1.5 gives sin(pi / 6) = 0.5.
const double kBubbleHalf = std::sin(M_PI / 4);  // Bubble of weight 0.5

// The vertex (2, 0, 1) tells the measures apart: one diagonal and one edge along faces give 1 +
// sqrt(2), three edges give 3, the straight line gives sqrt(5). The table has to stay below kSqrt2
// and kBubbleHalf, because globals that need run-time initialization are set up in order of
// definition.
const WeightsCase kWeightsCases[] = {
    {"AlongFacesBubble",
     kAlongFaces,
     kBubble,
     2.0,
     true,
     {{1, 0, 1}, {1, 1, kSqrt2}, {2, 0, 2}, {2, 1, 1 + kSqrt2}, {2, 2, 2 * kSqrt2}},
     kBubbleHalf},
    // The face diagonal is no edge: a path along edges goes round it.
    {"AlongEdgesPinch",
     kAlongEdges,
     kPinch,
     2.0,
     true,
     {{1, 0, 1}, {1, 1, 2}, {2, 0, 2}, {2, 1, 3}, {2, 2, 4}},
     0.25},
    {"SphericalLinear",
     kSpherical,
     kLinear,
     2.0,
     true,
     {{1, 0, 1}, {1, 1, kSqrt2}, {2, 0, 2}, {2, 1, std::sqrt(5.0)}, {-2, -2, std::sqrt(8.0)}},
     0.5},
    // Bounded searches stop at the radius; a vertex exactly at it is still reached.
    {"AlongFacesBoundedLinear",
     kAlongFaces,
     kLinear,
     2.0,
     false,
     {{1, 0, 1}, {1, 1, kSqrt2}, {2, 0, 2}, {2, 1, kUnreached}, {2, 2, kUnreached}},
     0.5},
    {"AlongEdgesBoundedBubble",
     kAlongEdges,
     kBubble,
     2.0,
     false,
     {{1, 0, 1}, {1, 1, 2}, {2, 0, 2}, {2, 1, kUnreached}, {-2, 2, kUnreached}},
     kBubbleHalf},
    {"SphericalIgnoresTheBoundPinch",
     kSpherical,
     kPinch,
     2.0,
     false,
     {{2, 1, std::sqrt(5.0)}, {2, 2, std::sqrt(8.0)}},
     0.25},
    {"AlongFacesBoundedBelowTheRadius",
     kAlongFaces,
     kBubble,
     1.5,
     false,
     {{1, 0, 1}, {1, 1, kSqrt2}, {2, 0, kUnreached}, {2, 1, kUnreached}},
     std::sin(M_PI / 6)},
    // Every value but 2 and 3 measures along faces; every value but 1 and 2 is the Bubble curve.
    {"DistanceType0FalloffType7", 0, 7, 2.0, true, {{1, 1, kSqrt2}, {2, 1, 1 + kSqrt2}}, kBubbleHalf},
    {"DistanceType9FalloffTypeMinus1", 9, -1, 2.0, true, {{1, 1, kSqrt2}, {2, 2, 2 * kSqrt2}}, kBubbleHalf},
};

class softselection_WeightsTable : public softtest::SoftSelectionTest,
                                   public ::testing::WithParamInterface<WeightsCase> {};

TEST_P(softselection_WeightsTable, DistancesWeightsAndShapedWeights) {
    const WeightsCase& c = GetParam();
    // Unit quads put the 25 vertices at whole coordinates from -2 to 2, so each probe names a real
    // vertex and path lengths can be counted by hand.
    const MDagPath plane = makeMesh("polyPlane -w 4 -h 4 -sx 4 -sy 4");
    setSoftOptions(c.distanceType, c.falloffType, c.radius);
    zemTransformSnapshot snapshot;
    snapshot.records.resize(1);
    zemMeshRecord& record = snapshot.records[0];
    fillRecord(record, plane, {vertexAt(plane, MPoint(0, 0, 0))});
    snapshot.computeSoftWeights(record, c.fullDistances);

    expectConsistentWeights(record, c.distanceType, c.radius);
    // expectConsistentWeights only compares the weights with the distances in the same record, so
    // wrong distances could still pass it. The probes pin the distances to independent values.
    for (const Probe& p : c.probes) {
        const int v = vertexAt(plane, MPoint(p.x, 0, p.z));
        EXPECT_NEAR(record.softDistances[v], p.distance, 1e-12) << p.x << " " << p.z;
        // A vertex exactly at the radius counts as inside: at radius 2 the vertex (2, 0, 0) is
        // expected in the soft set although its weight is 1 - 2 / 2 = 0.
        const bool inside = p.distance <= c.radius;
        EXPECT_EQ(softSet(record).count(v), inside ? 1u : 0u) << p.x << " " << p.z;
        EXPECT_NEAR(record.softWeights[v], inside ? 1 - p.distance / c.radius : 0.0, 1e-12);
    }
    // The record keeps the unshaped linear weight whichever curve is set; the curve shows only in
    // what shapedSoftWeight returns.
    const int edgeNeighbour = vertexAt(plane, MPoint(1, 0, 0));
    EXPECT_NEAR(snapshot.shapedSoftWeight(record, edgeNeighbour), c.shapedAtEdgeNeighbour, 1e-12);
}

// The case name becomes part of the test name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, softselection_WeightsTable, ::testing::ValuesIn(kWeightsCases),
                         [](const ::testing::TestParamInfo<WeightsCase>& info) { return info.param.name; });

TEST_F(softselection_Weights, BlendColorMixesTheInnerAndOuterColoursOnAllFourChannels) {
    setOptionColor(zemOptionSlot::softSelInnerColor, MColor(0.2f, 0.4f, 0.6f, 0.8f));
    setOptionColor(zemOptionSlot::softSelOuterColor, MColor(1.0f, 0.0f, 0.5f, 0.0f));
    // Weight 0 gives the outer colour and weight 1 the inner one. At 0.25 red is 1.0 + 0.25 * (0.2
    // - 1.0) = 0.8 and alpha is 0.25 * 0.8 = 0.2.
    const struct {
        double weight;
        MColor colour;
    } cases[] = {{0.0, MColor(1.0f, 0.0f, 0.5f, 0.0f)},
                 {0.25, MColor(0.8f, 0.1f, 0.525f, 0.2f)},
                 {1.0, MColor(0.2f, 0.4f, 0.6f, 0.8f)}};
    for (const auto& c : cases) {
        const MColor colour = blendColor(c.weight);
        // MColor holds floats, so the tolerance is far wider than the 1e-12 used for the double
        // weights.
        for (unsigned int i = 0; i < 4; ++i)
            EXPECT_NEAR(colour[i], c.colour[i], 1e-6) << c.weight << " " << i;
    }
}

// --- The radius refresh ---------------------------------------------------------------------------

// Only a load with full distances knows the vertices beyond the radius it was made with.
TEST_F(softselection_Weights, LargerRadiusAfterABoundedLoadLeavesTheUnreachedUnweighted) {
    const MDagPath plane = makeMesh("polyPlane -w 4 -h 4 -sx 4 -sy 4");
    // From the centre, the diagonal vertex at sqrt(2) lies inside the load radius of 1.5; the one
    // at 2 lies outside it but inside the later radius of 3.
    const int centre = vertexAt(plane, MPoint(0, 0, 0)), diagonal = vertexAt(plane, MPoint(1, 0, 1)),
              beyond = vertexAt(plane, MPoint(2, 0, 0));
    for (bool full : {false, true}) {
        // Set again on each pass, because the pass before left the radius at 3.
        setSoftOptions(kAlongFaces, kLinear, 1.5);
        zemTransformSnapshot snapshot;
        snapshot.records.resize(2);  // an empty slot is passed over
        fillRecord(snapshot.records[1], plane, {centre});
        snapshot.computeSoftWeights(snapshot.records[1], full);
        // Changing the option does not touch the record; the refresh has to reweigh it from the
        // distances the load stored.
        setOptionDouble(zemOptionSlot::softSelFalloff, 3.0);
        // Raised by hand so that the check below can see the refresh clear it.
        softSelListValid = true;
        snapshot.refreshSoftSelection();

        const zemMeshRecord& record = snapshot.records[1];
        EXPECT_FALSE(softSelListValid);
        expectConsistentWeights(record, kAlongFaces, 3.0);
        EXPECT_NEAR(record.softWeights[diagonal], 1 - kSqrt2 / 3, 1e-12);
        // After the bounded load the distance stays kUnreached and the weight 0, even though the
        // vertex is now within the radius. After the full load the stored distance of 2 gives 1 -
        // 2 / 3.
        EXPECT_EQ(record.softDistances[beyond], full ? 2.0 : kUnreached) << full;
        EXPECT_NEAR(record.softWeights[beyond], full ? 1 - 2.0 / 3 : 0.0, 1e-12) << full;
    }
}

TEST_F(softselection_Weights, RefreshWithSoftSelectionOffKeepsTheWeights) {
    const MDagPath plane = makeMesh("polyPlane -w 4 -h 4 -sx 4 -sy 4");
    setSoftOptions(kAlongEdges, kLinear, 2.0);
    zemTransformSnapshot snapshot;
    snapshot.records.resize(1);
    fillRecord(snapshot.records[0], plane, {vertexAt(plane, MPoint(0, 0, 0))});
    snapshot.computeSoftWeights(snapshot.records[0], true);
    // A copy, since the refresh works on the record in place and a reference would compare the
    // array with itself.
    const MDoubleArray before = snapshot.records[0].softWeights;
    const std::set<int> softBefore = softSet(snapshot.records[0]);
    setOptionInt(zemOptionSlot::useSoftSel, 0);
    // Small enough to expose an unwanted reweighing: the direct neighbours at distance 1 would
    // fall from 0.5 to 0.
    setOptionDouble(zemOptionSlot::softSelFalloff, 0.5);
    softSelListValid = true;
    snapshot.refreshSoftSelection();
    // The list is invalidated even with soft selection off; only the weights are left alone.
    EXPECT_FALSE(softSelListValid);
    for (unsigned int v = 0; v < before.length(); ++v)
        EXPECT_EQ(snapshot.records[0].softWeights[v], before[v]);
    EXPECT_EQ(softSet(snapshot.records[0]), softBefore);
}

struct RefreshCase {
    const char* name;
    // redrawAll makes a difference only while the key is held: with the key up, both views are
    // expected to refresh although it is false.
    bool context, hasSelection, keyHeld, redrawAll;
    int trackedRefreshes, otherRefreshes;  // forced refreshes of the tracked view and of another view
};

void PrintTo(const RefreshCase& c, std::ostream* os) {
    *os << c.name;
}

const RefreshCase kRefreshCases[] = {
    {"NoToolContext", false, false, false, false, 0, 0},
    {"NothingSelected", true, false, true, false, 0, 0},
    {"AllViews", true, true, false, false, 1, 1},
    {"HotkeyHeldTrackedViewOnly", true, true, true, false, 1, 0},
    {"HotkeyHeldRedrawAll", true, true, true, true, 1, 1},
};

class softselection_RefreshViews : public softtest::SoftSelectionTest,
                                   public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(softselection_RefreshViews, RefreshesTheViewsTheToolStateAsksFor) {
    const RefreshCase& c = GetParam();
    zemManipContext context;
    context.hasSelection = c.hasSelection;
    // Set but never cleared here, so NoToolContext depends on the test starting without a current
    // context.
    if (c.context) currentManipContext = &context;
    gPluginGlobals.radiusDragKeyHeld = c.keyHeld ? 1 : 0;
    setOptionInt(zemOptionSlot::softSelRedrawAll, c.redrawAll ? 1 : 0);
    M3dView top;
    ASSERT_TRUE(M3dView::getM3dViewFromModelPanel("modelPanel1", top));
    // The view and the flag are set together, making modelPanel1 the tracked view; modelPanel3
    // stands for the untracked ones.
    redrawManager().trackedView = top;
    redrawManager().viewTracked = 1;
    // Comes after the set-up, so that only refreshes forced by refreshSoftSelection are counted.
    mayasim::clearViewRecords();

    // Holds no mesh records: the views are expected to refresh by the tool state alone.
    zemTransformSnapshot snapshot;
    snapshot.refreshSoftSelection();
    EXPECT_EQ(mayasim::viewRecord("modelPanel1").forcedRefreshes, c.trackedRefreshes);
    EXPECT_EQ(mayasim::viewRecord("modelPanel3").forcedRefreshes, c.otherRefreshes);
}

INSTANTIATE_TEST_SUITE_P(Cases, softselection_RefreshViews, ::testing::ValuesIn(kRefreshCases),
                         [](const ::testing::TestParamInfo<RefreshCase>& info) { return info.param.name; });

// --- The seam of the symmetry mesh ------------------------------------------------------------------

struct SeamCase {
    const char* name;
    int distanceType;
    bool seamVertexMoved;             // besides (-1, 0, 0), the seam vertex (0, 0, 1) moves
    std::vector<Probe> oppositeSide;  // vertices on the other side of the seam
};

void PrintTo(const SeamCase& c, std::ostream* os) {
    *os << c.name;
}

// An unmoved seam vertex is reached but passes nothing on, while a moved one is a start of its
// own. From (0, 0, 1) along faces, (1, 0, 0) is one diagonal away, sqrt(2), and (2, 0, 0) one edge
// more; along edges (1, 0, 0) takes two steps by way of (1, 0, 1).
const SeamCase kSeamCases[] = {
    {"AlongFacesStopsAtAnUnmovedSeam",
     kAlongFaces,
     false,
     {{1, 0, kUnreached}, {1, 1, kUnreached}, {2, 2, kUnreached}}},
    {"AlongEdgesStopsAtAnUnmovedSeam", kAlongEdges, false, {{1, 0, kUnreached}, {2, -1, kUnreached}}},
    {"SphericalCountsOnlyItsSideAndTheSeam", kSpherical, false, {{1, 0, kUnreached}, {2, 2, kUnreached}}},
    {"AlongFacesCrossesFromAMovedSeamVertex",
     kAlongFaces,
     true,
     {{1, 1, 1}, {1, 0, kSqrt2}, {2, 0, 1 + kSqrt2}}},
    {"AlongEdgesCrossesFromAMovedSeamVertex", kAlongEdges, true, {{1, 1, 1}, {1, 0, 2}, {1, -1, 3}}},
    {"SphericalTakesTheMovedSeamVertex",
     kSpherical,
     true,
     {{1, 1, 1}, {1, 0, kSqrt2}, {2, 2, std::sqrt(5.0)}}},
};

class softselection_Seam : public softtest::SoftSelectionTest,
                           public ::testing::WithParamInterface<SeamCase> {};

TEST_P(softselection_Seam, ASideIsReachedOnlyFromItselfOrAMovedSeamVertex) {
    const SeamCase& c = GetParam();
    const MDagPath plane = makeMesh("polyPlane -w 4 -h 4 -sx 4 -sy 4");
    // Has to precede the weighing and the side checks below, which both depend on the sides the
    // symmetry map assigns.
    enableSymmetry(plane);
    const int movedOnSide = vertexAt(plane, MPoint(-1, 0, 0)), seam = vertexAt(plane, MPoint(0, 0, 1));
    ASSERT_GT(symVertexSide(movedOnSide), 0);
    ASSERT_EQ(symVertexSide(seam), 0);
    // Longer than any shortest path on this plane (8 edges from corner to opposite corner), so an
    // unreached vertex can only be the seam's doing, not the radius's.
    setSoftOptions(c.distanceType, kLinear, 10.0);
    zemTransformSnapshot snapshot;
    snapshot.records.resize(1);
    zemMeshRecord& record = snapshot.records[0];
    std::vector<int> moved = {movedOnSide};
    if (c.seamVertexMoved) moved.push_back(seam);
    fillRecord(record, plane, moved);
    snapshot.computeSoftWeights(record, true);

    expectConsistentWeights(record, c.distanceType, 10.0);
    for (const Probe& p : c.oppositeSide) {
        const int v = vertexAt(plane, MPoint(p.x, 0, p.z));
        // The sides are numbered 1 and 2, so 3 minus one gives the other. This proves that the
        // probe really lies across the seam, whichever number each side received.
        ASSERT_EQ(symVertexSide(v), 3 - symVertexSide(movedOnSide));
        EXPECT_NEAR(record.softDistances[v], p.distance, 1e-12) << p.x << " " << p.z;
    }
    // The seam itself is reached from the side, by either measure.
    EXPECT_LT(record.softDistances[vertexAt(plane, MPoint(0, 0, 0))], 10.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, softselection_Seam, ::testing::ValuesIn(kSeamCases),
                         [](const ::testing::TestParamInfo<SeamCase>& info) { return info.param.name; });

// --- Radii of 0 and below ---------------------------------------------------------------------------

struct RadiusCase {
    int distanceType;
    double radius;
    bool byRefresh;  // the radius comes with refreshSoftSelection after a load at radius 1
};

// There is no name field, so the values themselves are printed.
void PrintTo(const RadiusCase& c, std::ostream* os) {
    *os << c.distanceType << " " << c.radius << (c.byRefresh ? " by refresh" : " at load");
}

class softselection_RadiusAtOrBelowZero : public softtest::SoftSelectionTest,
                                          public ::testing::WithParamInterface<RadiusCase> {};

// An unmoved vertex on top of the moved one is at distance 0: a radius of 0 gives it the weight 1 every
// positive radius gives it, a negative radius none; 0 / 0 must never become a weight.
TEST_P(softselection_RadiusAtOrBelowZero, NoWeightIsNaN) {
    const RadiusCase& c = GetParam();
    const MDagPath plane = makeMesh("polyPlane -w 2 -h 2 -sx 2 -sy 2");
    // Both vertices are looked up before the next step puts them at the same place, where a search
    // by position could no longer tell them apart.
    const int centre = vertexAt(plane, MPoint(0, 0, 0)), onTop = vertexAt(plane, MPoint(1, 0, 0));
    // Must precede fillRecord, which takes the start points from the mesh; only then are the two
    // vertices at distance 0 in the record.
    MFnMesh(plane).setPoint(onTop, MPoint(0, 0, 0), MSpace::kWorld);
    setSoftOptions(c.distanceType, kBubble, c.byRefresh ? 1.0 : c.radius);
    zemTransformSnapshot snapshot;
    snapshot.records.resize(1);
    zemMeshRecord& record = snapshot.records[0];
    fillRecord(record, plane, {centre});
    // A load that a refresh will follow asks for full distances; the others weigh directly at
    // radius 0 or -1 with a bounded search.
    snapshot.computeSoftWeights(record, c.byRefresh);
    if (c.byRefresh) {
        gOptionTable[zemOptionSlot::softSelFalloff].doubleValue = c.radius;  // below the row's range
        snapshot.refreshSoftSelection();
    }

    expectConsistentWeights(record, c.distanceType, c.radius);
    // The test is distance <= radius: 0 <= 0 holds and gives the full weight, 0 <= -1 does not.
    // The remaining vertices are at positive distances, so they stay out of the soft set in both
    // cases.
    EXPECT_EQ(record.softWeights[onTop], c.radius == 0 ? 1.0 : 0.0);
    EXPECT_EQ(softSet(record), c.radius == 0 ? std::set<int>{onTop} : std::set<int>{});
    for (int curve : {kBubble, kPinch, kLinear}) {
        // The weights need no new computation, as the curve is applied when shapedSoftWeight is
        // called.
        setOptionInt(zemOptionSlot::softSelFalloffType, curve);
        for (unsigned int v = 0; v < record.startPoints.length(); ++v) {
            const double shaped = snapshot.shapedSoftWeight(record, int(v));
            // The colour is checked too, because a NaN weight would carry through the blend into
            // its channels.
            const MColor colour = blendColor(shaped);
            EXPECT_TRUE(std::isfinite(record.softWeights[v]) && std::isfinite(shaped)) << v;
            EXPECT_TRUE(std::isfinite(colour.r) && std::isfinite(colour.g) && std::isfinite(colour.b) &&
                        std::isfinite(colour.a))
                << v;
        }
    }
}

// Gives 3 measures x 2 radii x 2 ways of setting the radius = 12 cases.
std::vector<RadiusCase> radiusCases() {
    std::vector<RadiusCase> cases;
    for (int type : {kAlongFaces, kAlongEdges, kSpherical})
        for (double radius : {0.0, -1.0})
            for (bool byRefresh : {false, true}) cases.push_back({type, radius, byRefresh});
    return cases;
}

std::string radiusCaseName(const ::testing::TestParamInfo<RadiusCase>& info) {
    // Indexed by distance type, so the order must match the enum; the empty first entry is there
    // because the types start at 1.
    const char* measures[] = {"", "AlongFaces", "AlongEdges", "Spherical"};
    // Test names cannot hold a minus sign or a decimal point, so the radius is spelled out. A
    // radius other than 0 and -1 would need its own text here, or it would be labelled
    // RadiusMinus1.
    return std::string(measures[info.param.distanceType]) +
           (info.param.radius == 0 ? "Radius0" : "RadiusMinus1") +
           (info.param.byRefresh ? "ByRefresh" : "AtLoad");
}

INSTANTIATE_TEST_SUITE_P(Cases, softselection_RadiusAtOrBelowZero, ::testing::ValuesIn(radiusCases()),
                         radiusCaseName);

}  // namespace
