// Sliding inside the drags: edge loops along their rails, the surface slide, the slide target, a
// failed projection, and the same total change giving the same points in one step or in ten.
#include <maya/MFnMesh.h>
#include <maya/MItMeshVertex.h>
#include <mayasim/scene.h>

#include <algorithm>
#include <cmath>

#include "context/slide.h"
#include "mesh/geometry.h"
#include "snapshotTestSupport.h"

namespace snaptest {
namespace {

class SlidingDrag : public SnapshotTest {
  protected:
    void SetUp() override {
        SnapshotTest::SetUp();
        setIntOption(zemOptionSlot::slide, 1);
        setIntOption(zemOptionSlot::setPointsThresh, 5);
        setStringOption(zemOptionSlot::slideType, "edge");
        makeGridAndCube();
        eval("polySphere -r 1 -sx 12 -sy 8 -n ball; move -r 0 -3 0 ball");
    }
    void TearDown() override {
        slideTargetMeshPath = MDagPath();
        SnapshotTest::TearDown();
    }
    const zemMeshRecord& record() const { return snapshot.records[0]; }
    void expectLoopAt(double x, double dz = 0) {
        for (unsigned i = 0; i < record().movedVertices.length(); ++i) {
            const int v = record().movedVertices[i];
            const MPoint& s = record().startPoints[v];
            const double z = std::max(-1.5, std::min(1.5, s.z + dz));  // the surface ends at the border
            EXPECT_TRUE(record().points[v].isEquivalent(MPoint(x, s.y, z), 1e-12))
                << "vertex " << v << " at " << record().points[v].x << " " << record().points[v].z;
        }
    }
};

struct LoopCase {
    const char* name;
    std::vector<std::string> loop;
    const char* slideType;
    MVector drag;
    double x, dz;  // where the loop ends: x, and z moved by dz
};

class LoopSlide : public SlidingDrag, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopSlide, MovesTheLoop) {
    setStringOption(zemOptionSlot::slideType, GetParam().slideType);
    ASSERT_TRUE(load(GetParam().loop));
    snapshot.moveSnapshot(GetParam().drag);
    expectLoopAt(GetParam().x, GetParam().dz);
}

const std::vector<std::string> kInnerLoop = {"grid.e[4]", "grid.e[11]", "grid.e[18]"};   // x = -0.5
const std::vector<std::string> kBorderLoop = {"grid.e[3]", "grid.e[10]", "grid.e[17]"};  // x = -1.5

INSTANTIATE_TEST_SUITE_P(
    Loops, LoopSlide,
    ::testing::Values(LoopCase{"AlongTheRails", kInnerLoop, "edge", MVector(0.3, 0.5, 0.2), -0.2, 0},
                      LoopCase{"OtherRail", kInnerLoop, "edge", MVector(-0.75, 0, 0), -1.25, 0},
                      LoopCase{"NeverPastTheRailEnd", kInnerLoop, "edge", MVector(3, 0, 0), 0.5, 0},
                      LoopCase{"AgainstTheRails", kBorderLoop, "edge", MVector(-0.5, 0, 0.2), -1.5, 0},
                      LoopCase{"EndsOnlyAlsoSlide", kInnerLoop, "ends", MVector(0.3, 0, 0), -0.2, 0},
                      LoopCase{"OverTheSurface", kInnerLoop, "surface", MVector(0.3, 0.5, 0.2), -0.2, 0.2}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// With a target every slide is a projection onto it, whatever the slide type says.
TEST_F(SlidingDrag, WithATargetEverySlideEndsOnTheTarget) {
    slideTargetMeshPath = shapeOf("ball");
    ASSERT_TRUE(load(kInnerLoop));
    snapshot.moveSnapshot(MVector(0.2, -1, 0.1));
    EXPECT_TRUE(snapshot.slideOnTarget);
    MFnMesh ball(shapeOf("ball"));
    for (unsigned i = 0; i < record().movedVertices.length(); ++i) {
        const MPoint p = record().points[record().movedVertices[i]];
        MPoint onBall;
        ASSERT_TRUE(ball.getClosestPoint(p, onBall, MSpace::kWorld));
        EXPECT_TRUE(p.isEquivalent(onBall, 1e-9)) << "vertex " << record().movedVertices[i];
        EXPECT_LT(p.y, -1.5);
    }
}

// A projection that finds nothing leaves the vertex where the step before put it, and direct mode
// writes it again.
TEST_F(SlidingDrag, AFailedProjectionKeepsThePreviousPosition) {
    setIntOption(zemOptionSlot::slide, 0);
    ASSERT_TRUE(load({"grid.vtx[5]", "grid.vtx[6]"}));
    snapshot.moveSnapshot(MVector(0.25, 0, 0));
    const MPointArray previous = record().points;
    setIntOption(zemOptionSlot::slide, 1);
    setStringOption(zemOptionSlot::slideType, "surface");
    zemMeshRecord& r = snapshot.records[0];
    buildSlideTree(snapshot, r);
    for (unsigned i = 0; i < r.slideTreeVertex.length(); ++i) r.slideTreeVertex[i] = -1;
    mayasim::resetPointWrites();
    snapshot.moveSnapshot(MVector(0.5, 0, 0));
    for (unsigned v = 0; v < previous.length(); ++v) EXPECT_TRUE(r.points[v] == previous[v]) << v;
    EXPECT_EQ(mayasim::pointWrites("grid").setPoint, 2);
}

// The triangles around each slide vertex are kept for the load; the next load finds its own, even on a
// mesh with as many vertices but joined otherwise. Each slide of a snapshot used over and over must
// match the same slide of a snapshot that never held another load.
TEST_F(SlidingDrag, EachLoadSlidesOverItsOwnMesh) {
    setStringOption(zemOptionSlot::slideType, "surface");
    eval("polyPlane -w 4 -h 1 -sx 4 -sy 1 -n wide; polyPlane -w 1 -h 4 -sx 1 -sy 4 -n tall");
    const auto slide = [](zemTransformSnapshot& s, const std::string& vertices) {
        EXPECT_TRUE(s.loadSnapshotFromSelection(listOf({vertices}), true, false));
        s.moveSnapshot(MVector(0.8, 0.5, 0.8));
        const MPointArray points = s.records[0].points;
        s.restoreStartState();
        return points;
    };
    for (const char* mesh : {"tall", "wide", "tall"}) {
        const std::string vertices = std::string(mesh) + ".vtx[4:5]";
        zemTransformSnapshot fresh;
        const MPointArray expected = slide(fresh, vertices);
        const MPointArray reused = slide(snapshot, vertices);
        int moved = 0;
        for (unsigned v = 0; v < expected.length(); ++v) {
            EXPECT_TRUE(reused[v].isEquivalent(expected[v], 1e-12)) << mesh << " vertex " << v;
            moved += expected[v].isEquivalent(record().startPoints[v], 1e-9) ? 0 : 1;
        }
        EXPECT_GT(moved, 0) << mesh;
    }
}

struct StepCase {
    const char* name;
    const char* slideType;
    bool ownMeshAsTarget;
    bool scale;
};

class StepCount : public SlidingDrag, public ::testing::WithParamInterface<StepCase> {};

// The surface stays the one found at the press: ten steps towards a total end where one step does.
TEST_P(StepCount, OneStepAndTenStepsGiveTheSamePoints) {
    setStringOption(zemOptionSlot::slideType, GetParam().slideType);
    if (GetParam().ownMeshAsTarget) slideTargetMeshPath = shapeOf("ball");
    const MVector total(0.35, 0.2, -0.3);
    const auto step = [&](double share) {
        if (GetParam().scale)
            snapshot.scaleSnapshot(MMatrix(), MVector(1 + share, 1, 1 - 0.5 * share));
        else
            snapshot.moveSnapshot(total * share);
    };
    ASSERT_TRUE(load({"ball.f[40:43]", "ball.e[100]"}));
    step(1.0);
    const MPointArray once = record().points;
    snapshot.restoreStartState();
    ASSERT_TRUE(load({"ball.f[40:43]", "ball.e[100]"}));
    for (int k = 1; k <= 10; ++k) step(k / 10.0);
    int moved = 0;
    for (unsigned v = 0; v < once.length(); ++v) {
        EXPECT_TRUE(record().points[v].isEquivalent(once[v], 1e-12)) << "vertex " << v;
        moved += once[v].isEquivalent(record().startPoints[v], 1e-9) ? 0 : 1;
    }
    EXPECT_GT(moved, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StepCount,
                         ::testing::Values(StepCase{"Surface", "surface", false, false},
                                           StepCase{"Edge", "edge", false, false},
                                           StepCase{"EdgeScale", "edge", false, true},
                                           StepCase{"OwnMeshAsTarget", "surface", true, false}),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             return std::string(info.param.name);
                         });

struct WriteModeCase {
    const char* name;
    const char* slideType;
    bool scale;
};

class WriteModes : public SlidingDrag, public ::testing::WithParamInterface<WriteModeCase> {};

// Two loops, so that the moved vertices come loop by loop and not in the order of their numbers: a
// bulk step (one setPoints) puts every vertex where the vertex-by-vertex writes of direct mode do.
TEST_P(WriteModes, BulkStepsMatchVertexByVertexWrites) {
    setStringOption(zemOptionSlot::slideType, GetParam().slideType);
    const std::vector<std::string> twoLoops = {"grid.e[4]", "grid.e[11]", "grid.e[18]",
                                               "grid.e[5]", "grid.e[12]", "grid.e[19]"};
    MPointArray starts;
    const auto drag = [&](int threshold) {
        setIntOption(zemOptionSlot::setPointsThresh, threshold);
        EXPECT_TRUE(load(twoLoops));
        for (int k = 1; k <= 3; ++k) {
            if (GetParam().scale)
                snapshot.scaleSnapshot(MMatrix(), MVector(1 + 0.2 * k, 1, 1 - 0.1 * k));
            else
                snapshot.moveSnapshot(MVector(0.1 * k, 0.05, -0.12 * k));
        }
        const MPointArray points = record().points;
        starts = record().startPoints;
        snapshot.restoreStartState();
        return points;
    };
    const MPointArray bulk = drag(5), direct = drag(100);
    ASSERT_EQ(bulk.length(), direct.length());
    int moved = 0;
    for (unsigned v = 0; v < bulk.length(); ++v) {
        EXPECT_TRUE(bulk[v].isEquivalent(direct[v], 1e-12)) << "vertex " << v;
        moved += bulk[v].isEquivalent(starts[v], 1e-9) ? 0 : 1;
    }
    EXPECT_GT(moved, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WriteModes,
                         ::testing::Values(WriteModeCase{"EdgeMove", "edge", false},
                                           WriteModeCase{"EdgeScale", "edge", true},
                                           WriteModeCase{"SurfaceMove", "surface", false}),
                         [](const ::testing::TestParamInfo<WriteModeCase>& info) {
                             return std::string(info.param.name);
                         });

// The surface slide of p measured in full: every triangle of the faces around the nearest slide-tree
// vertex, with its corners at the start points. False when no triangle offers a distance.
bool fullScanSlide(const zemMeshRecord& r, const MPoint& p, MPoint& q) {
    const double query[3] = {p.x, p.y, p.z};
    int nearest = -1;
    double squared;
    r.slideTree->kNearestSearch(query, 1, &nearest, &squared, 0.0);
    if (nearest < 0) return false;
    MFnMesh fn(r.path);
    MItMeshVertex around(r.path);
    int previous;
    MIntArray faces;
    around.setIndex(r.slideTreeVertex[nearest], previous);
    around.getConnectedFaces(faces);
    MPointArray corners;
    for (unsigned f = 0; f < faces.length(); ++f) {
        for (int j = 0; j + 2 < fn.polygonVertexCount(faces[f]); ++j) {
            int ids[3];
            fn.getPolygonTriangleVertices(faces[f], j, ids);
            for (int id : ids) corners.append(r.startPoints[id]);
        }
    }
    double distance;
    return closestPointOnTriangles(p, corners, q, distance);
}

struct FullScanCase {
    const char* name;
    const char* make;   // MEL making the mesh "surface"
    bool bumpy;         // heights of a rolling, slightly uneven surface
    bool twins;         // two pairs of vertices on one spot each
    double softRadius;  // > 0: soft selection of that radius around the first five vertices
};

void PrintTo(const FullScanCase& c, std::ostream* out) {
    *out << c.name;
}

class SurfaceAsFullScan : public SlidingDrag, public ::testing::WithParamInterface<FullScanCase> {};

// Every vertex of a mesh slides over its own start surface by drags near the surface, across it and
// far off it, and back, each step after the first reusing what the steps before kept: every vertex
// lands where measuring every triangle around the nearest vertex the tree finds puts it, the first of
// equally near triangles winning. Where each vertex would go without the slide comes from the same
// step with the slide off.
TEST_P(SurfaceAsFullScan, EveryVertexLandsOnTheNearestTriangle) {
    const FullScanCase& c = GetParam();
    setStringOption(zemOptionSlot::slideType, "surface");
    if (c.softRadius > 0) {
        setIntOption(zemOptionSlot::useSoftSel, 1);
        setIntOption(zemOptionSlot::softSelDistanceType, 3);
        setIntOption(zemOptionSlot::softSelFalloffType, 2);
        gOptionTable[zemOptionSlot::softSelFalloff].doubleValue = c.softRadius;
    }
    eval(c.make);
    const MDagPath shape = shapeOf("surface");
    MFnMesh fn(shape);
    MPointArray points;
    fn.getPoints(points);
    for (unsigned v = 0; c.bumpy && v < points.length(); ++v)
        points[v].y =
            0.7 * std::sin(1.3 * points[v].x) * std::cos(0.9 * points[v].z) + 0.01 * ((v * 7919) % 13);
    if (c.twins) {
        points[1] = points[0];
        points[20] = points[21];
    }
    fn.setPoints(points);
    const int last = c.softRadius > 0 ? 4 : fn.numVertices() - 1;
    ASSERT_TRUE(load({"surface.vtx[0:" + std::to_string(last) + "]"}));
    const MVector drags[] = {MVector(0.3, 0.1, -0.3),    MVector(0.5, 0, 0),        MVector(0.05, 0.8, 0.02),
                             MVector(-0.21, -0.4, 0.13), MVector(1.7, -2.1, 0.4),   MVector(1.6, -2.0, 0.45),
                             MVector(0.02, 0.01, 0),     MVector(-0.35, 0.05, 0.3), MVector(0, 0, 0)};
    for (const MVector& drag : drags) {
        setIntOption(zemOptionSlot::slide, 0);
        snapshot.moveSnapshot(drag);
        const MPointArray unslid = record().points;
        setIntOption(zemOptionSlot::slide, 1);
        snapshot.moveSnapshot(drag);
        const zemMeshRecord& r = record();
        int slid = 0;
        const auto check = [&](int v) {
            MPoint expected = r.startPoints[v];
            fullScanSlide(r, unslid[v], expected);
            EXPECT_TRUE(r.points[v].isEquivalent(expected, 1e-12))
                << "vertex " << v << " drag " << drag.x << " " << drag.y << " " << drag.z;
            slid += expected.isEquivalent(r.startPoints[v], 1e-9) ? 0 : 1;
        };
        for (unsigned i = 0; i < r.movedVertices.length(); ++i) check(r.movedVertices[i]);
        for (unsigned j = 0; j < r.softVertices.length(); ++j) check(r.softVertices[j]);
        if (drag.length() > 0) {
            EXPECT_GT(slid, 0);
        }
    }
    if (c.softRadius > 0) {
        EXPECT_GT(record().softVertices.length(), 10u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, SurfaceAsFullScan,
    ::testing::Values(
        FullScanCase{"RollingGrid", "polyPlane -w 6 -h 6 -sx 12 -sy 12 -n surface", true, false, 0},
        FullScanCase{"FlatGridWithTwins", "polyPlane -w 6 -h 6 -sx 6 -sy 6 -n surface", false, true, 0},
        FullScanCase{"SoftRollingGrid", "polyPlane -w 6 -h 6 -sx 12 -sy 12 -n surface", true, false, 2.5},
        FullScanCase{"Ball", "polySphere -r 1 -sx 12 -sy 8 -n surface", false, false, 0},
        FullScanCase{"Cube", "polyCube -w 2 -h 1 -d 1.5 -n surface", false, false, 0}),
    [](const ::testing::TestParamInfo<FullScanCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace snaptest
