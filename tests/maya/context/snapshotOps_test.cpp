// Move, rotate and scale of the snapshot: the write modes, the coordinate spaces, groups and
// symmetry, soft selection, locks, sliding and the drag unit.
#include <maya/MEulerRotation.h>
#include <maya/MFnMesh.h>
#include <mayasim/scene.h>

#include <cmath>
#include <functional>

#include "context/slide.h"
#include "manipulators/customManipFrame.h"
#include "mesh/symmetryQueries.h"
#include "mesh/topoSymmetry.h"
#include "snapshotTestSupport.h"

namespace snaptest {
namespace {

const double kPi = 3.14159265358979323846;

// Reads the mesh itself, not the snapshot's copy, so a step that changed only its own record would
// show up as a difference.
MPointArray worldPoints(const std::string& mesh) {
    MPointArray points;
    MFnMesh(symtest::pathOf(mesh)).getPoints(points, MSpace::kWorld);
    return points;
}

// The options, the slide target and the custom frame are globals that outlive a test, so SetUp
// gives them known values: sliding off, a write threshold of 5 and an identity frame. Tests then
// override just what they need before they load.
class SnapshotOps : public SnapshotTest {
  protected:
    void SetUp() override {
        SnapshotTest::SetUp();
        setIntOption(zemOptionSlot::slide, 0);
        // At this threshold five moved vertices are still written one by one, while six go out in
        // a single bulk write.
        setIntOption(zemOptionSlot::setPointsThresh, 5);
        setStringOption(zemOptionSlot::slideType, "edge");
        customManipFrame = MMatrix();
    }
    void TearDown() override {
        // Cleared here because a target left behind would turn the slides of a later test into
        // projections onto a mesh from this one.
        slideTargetMeshPath = MDagPath();
        customManipFrame = MMatrix();
        SnapshotTest::TearDown();
    }
    // The tests call this before load, so that the load already finds soft selection on. The
    // radius is stored directly in the option table as a double, in scene units.
    void setSoft(double radius) {
        setIntOption(zemOptionSlot::useSoftSel, 1);
        setIntOption(zemOptionSlot::softSelDistanceType, 3);
        setIntOption(zemOptionSlot::softSelFalloffType, 2);
        gOptionTable[zemOptionSlot::softSelFalloff].doubleValue = radius;
    }
    // Valid only after a successful load, as it indexes the records without a check. The reference
    // sees later steps, so a test may take it before the step it examines.
    zemMeshRecord& record(int i = 0) { return snapshot.records[i]; }
    // Every moved vertex of record 0 at its start point plus `offset`, the mesh too.
    void expectMovedBy(const MVector& offset, double tolerance = 1e-12) {
        const zemMeshRecord& r = record();
        const MPointArray mesh = worldPoints(r.path.partialPathName().asChar());
        for (unsigned i = 0; i < r.movedVertices.length(); ++i) {
            const int v = r.movedVertices[i];
            EXPECT_TRUE(r.points[v].isEquivalent(r.startPoints[v] + offset, tolerance)) << "vertex " << v;
            // The mesh gets a looser tolerance than the record because its points are stored in
            // object space, and the way there and back through the world matrix costs some
            // rounding.
            EXPECT_TRUE(mesh[v].isEquivalent(r.points[v], 1e-9)) << "vertex " << v;
        }
    }
    MPoint centroid(const MIntArray& vertices, const MPointArray& points) {
        MVector sum;
        for (unsigned i = 0; i < vertices.length(); ++i) sum += points[vertices[i]];
        return MPoint(sum / vertices.length());
    }
};

struct WriteCase {
    const char* name;
    std::vector<std::string> selection;
    double softRadius;  // 0: soft selection off
    // Expected calls on the grid for one step. In each case one of the two is zero, so a step that
    // wrote both ways would fail.
    int setPoint, setPoints;
};

class DirectMode : public SnapshotOps, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(DirectMode, WritesPerVertexOnlyForSmallSelectionsWithoutSoftSelection) {
    makeGridAndCube();
    if (GetParam().softRadius > 0) setSoft(GetParam().softRadius);
    ASSERT_TRUE(load(GetParam().selection));
    // The three steps run on one load with no restore between them. This works since the test
    // looks at the number of writes and not at the positions, and it shows that move, rotate and
    // scale all choose the write mode alike.
    const std::vector<std::function<void()>> steps = {
        [&] { snapshot.moveSnapshot(MVector(0.1, 0, 0)); },
        [&] { snapshot.rotateSnapshot(MEulerRotation(0, 0.3, 0)); },
        [&] { snapshot.scaleSnapshot(MMatrix(), MVector(1.5, 1, 1)); }};
    for (const auto& step : steps) {
        // The counters add up over calls, so they are cleared before each step; otherwise the
        // second step on three vertices would report 6 instead of 3.
        mayasim::resetPointWrites();
        step();
        const mayasim::PointWrites w = mayasim::pointWrites("grid");
        EXPECT_EQ(w.setPoint, GetParam().setPoint);
        EXPECT_EQ(w.setPoints, GetParam().setPoints);
    }
}

// Five and Six stand on either side of the threshold. The last case selects one vertex, far below
// it, yet expects the bulk write because soft selection is on.
INSTANTIATE_TEST_SUITE_P(Counts, DirectMode,
                         ::testing::Values(WriteCase{"Three", {"grid.vtx[0:2]"}, 0, 3, 0},
                                           WriteCase{"Five", {"grid.vtx[0:4]"}, 0, 5, 0},
                                           WriteCase{"Six", {"grid.vtx[0:5]"}, 0, 0, 1},
                                           WriteCase{"OneWithSoftSelection", {"grid.vtx[5]"}, 1.2, 0, 1}),
                         [](const ::testing::TestParamInfo<WriteCase>& info) {
                             // These names become part of the test names, where gtest accepts only
                             // letters, digits and underscores and wants each one unique within
                             // the suite.
                             return std::string(info.param.name);
                         });

TEST_F(SnapshotOps, EveryStepStartsFromTheStartPoints) {
    makeGridAndCube();
    // Three vertices take the per-vertex path. Two neighbouring faces share an edge and so have
    // six vertices, which takes the bulk path.
    for (const char* selection : {"grid.vtx[0:2]", "grid.f[0:1]"}) {
        ASSERT_TRUE(load({selection}));
        snapshot.moveSnapshot(MVector(1, 0, 0));
        // The argument is the total since the start and not an increment: moves of 1 and then 2
        // must end at 2, where adding them up would give 3.
        snapshot.moveSnapshot(MVector(2, 0, 0));
        expectMovedBy(MVector(2, 0, 0));
        // Puts the grid back so that the next selection is loaded from an unmoved mesh.
        snapshot.restoreStartState();
    }
}

struct MoveCase {
    const char* name;
    const char* space;
    const char* manipType;
    MVector delta;
    MVector expected;  // for the cube's corner vertex 2 (top face, -x +z corner), world space
};

class MoveSpaces : public SnapshotOps, public ::testing::WithParamInterface<MoveCase> {};

// The cube is scaled by 2 in X and turned 90 degrees about Y: its object X is world -Z.
TEST_P(MoveSpaces, DeltaInTheAxesOfTheSpace) {
    makeGridAndCube();
    // Set before the load, which captures the start points. In object space the delta (1, 0, 0) is
    // stretched to (2, 0, 0) by the scale, then the quarter turn carries it to (0, 0, -2); an
    // expected length of 2 shows that the scale takes part and not just the direction.
    eval("setAttr cube.scale 2 1 1; setAttr cube.rotateY 90");
    setStringOption(zemOptionSlot::manipCoordSpace, GetParam().space);
    setStringOption(zemOptionSlot::manipType, GetParam().manipType);
    // Maya matrices hold the axes in their rows, so the frame's X is world Y and a delta of (1, 0,
    // 0) becomes (0, 1, 0). The offset of 5 in the last row must have no effect, because a delta
    // is a vector.
    const double frame[4][4] = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {5, 5, 5, 1}};
    customManipFrame = MMatrix(frame);
    ASSERT_TRUE(load({"cube.vtx[2]"}));
    snapshot.moveSnapshot(GetParam().delta);
    expectMovedBy(GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Spaces, MoveSpaces,
    ::testing::Values(MoveCase{"World", "world", "move", MVector(1, 2, 3), MVector(1, 2, 3)},
                      MoveCase{"ObjectScaled", "object", "move", MVector(1, 0, 0), MVector(0, 0, -2)},
                      MoveCase{"Custom", "custom", "move", MVector(1, 0, 0), MVector(0, 1, 0)}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// Local: each face along its own normal; "extrude" makes any space local.
TEST_F(SnapshotOps, LocalMovePushesOppositeFacesOutwards) {
    makeGridAndCube();
    for (const char* manipType : {"move", "extrude"}) {
        // The extrude pass asks for world space on purpose: only the manipulator type can then
        // make the move local. In world space the delta would shift both faces along Z.
        setStringOption(zemOptionSlot::manipCoordSpace, std::string(manipType) == "move" ? "local" : "world");
        setStringOption(zemOptionSlot::manipType, manipType);
        ASSERT_TRUE(load({"cube.f[1]", "cube.f[3]"}));  // top and bottom
        // Z of a face's local frame is its normal, so 0.5 moves the top face up and the bottom
        // face down by that amount.
        snapshot.moveSnapshot(MVector(0, 0, 0.5));
        const zemMeshRecord& r = record();
        for (unsigned i = 0; i < r.movedVertices.length(); ++i) {
            const int v = r.movedVertices[i];
            const double side = r.startPoints[v].y > 0 ? 1 : -1;
            EXPECT_TRUE(r.points[v].isEquivalent(r.startPoints[v] + MVector(0, 0.5 * side, 0), 1e-12))
                << manipType << " vertex " << v;
        }
        snapshot.restoreStartState();
    }
}

// Two separate faces of the grid turn a quarter about their own centroids and normals: every corner
// lands on another corner of its own face.
TEST_F(SnapshotOps, LocalRotationTurnsEachGroupAboutItsOwnCentroid) {
    makeGridAndCube();
    setStringOption(zemOptionSlot::manipCoordSpace, "local");
    // Opposite corner faces of the three by three grid share no vertex, so they form two groups
    // with separate centroids.
    ASSERT_TRUE(load({"grid.f[0]", "grid.f[8]"}));
    snapshot.rotateSnapshot(MEulerRotation(0, 0, kPi / 2));
    const zemMeshRecord& r = record();
    ASSERT_EQ(r.groupCount, 2);
    for (unsigned i = 0; i < r.movedVertices.length(); ++i) {
        const int v = r.movedVertices[i];
        // Without this check a rotation that did nothing would pass, as each corner would still
        // lie on a corner of its face, namely its own.
        EXPECT_FALSE(r.points[v].isEquivalent(r.startPoints[v], 1e-6)) << "vertex " << v;
        bool onCornerOfSameFace = false;
        // Compares with start points, since the other corners have moved too. Any corner of the
        // group will do, which leaves the direction of the turn open: it depends on which way the
        // normal points.
        for (unsigned k = 0; k < r.movedVertices.length(); ++k)
            onCornerOfSameFace |= r.vertexGroup[r.movedVertices[k]] == r.vertexGroup[v] &&
                                  r.points[v].isEquivalent(r.startPoints[r.movedVertices[k]], 1e-9);
        EXPECT_TRUE(onCornerOfSameFace) << "vertex " << v;
    }
}

struct RotateCase {
    const char* name;
    const char* space;
    MPoint pivot;  // of the moved vertices of the translated grid's face 4 (centred at (4, 0, 0))
};

class RotateSpaces : public SnapshotOps, public ::testing::WithParamInterface<RotateCase> {};

// A quarter turn about Y of the face about the pivot of the space: the grid is only translated, so
// object axes are world axes; the custom frame's axes are world axes too but its position differs.
TEST_P(RotateSpaces, TurnsAboutThePivotOfTheSpace) {
    makeGridAndCube();
    eval("move -r 4 0 0 grid");
    setStringOption(zemOptionSlot::manipCoordSpace, GetParam().space);
    // The last row is the frame's position, here (1, 0, 2). The axes stay those of the identity,
    // so the custom case differs from the world case in its pivot alone.
    customManipFrame[3][0] = 1;
    customManipFrame[3][2] = 2;
    ASSERT_TRUE(load({"grid.f[4]"}));
    const MEulerRotation rotation(0, kPi / 2, 0);
    snapshot.rotateSnapshot(rotation);
    const zemMeshRecord& r = record();
    for (unsigned i = 0; i < r.movedVertices.length(); ++i) {
        const int v = r.movedVertices[i];
        // With the custom pivot, the corner (3.5, 0, -0.5) has the offset (2.5, 0, -2.5), which
        // turns to (-2.5, 0, -2.5), so the corner lands on (-1.5, 0, -0.5).
        const MPoint expected = GetParam().pivot + (r.startPoints[v] - GetParam().pivot).rotateBy(rotation);
        EXPECT_TRUE(r.points[v].isEquivalent(expected, 1e-12)) << "vertex " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(Spaces, RotateSpaces,
                         ::testing::Values(RotateCase{"World", "world", MPoint(4, 0, 0)},
                                           RotateCase{"Object", "object", MPoint(4, 0, 0)},
                                           RotateCase{"Custom", "custom", MPoint(1, 0, 2)}),
                         [](const ::testing::TestParamInfo<RotateCase>& info) {
                             return std::string(info.param.name);
                         });

// Soft vertices turn by their weight's share of the angle about their side-box centre; "object" on a
// translated mesh goes through the world matrix as a vector, so the translation does not shift them.
TEST_F(SnapshotOps, SoftVerticesTurnByTheirWeight) {
    makeGridAndCube();
    eval("move -r 0 0 7 grid");
    setSoft(2);
    for (const char* space : {"world", "object"}) {
        setStringOption(zemOptionSlot::manipCoordSpace, space);
        ASSERT_TRUE(load({"grid.vtx[5]"}));
        snapshot.rotateSnapshot(MEulerRotation(0, kPi / 2, 0));
        const zemMeshRecord& r = record();
        // At least one soft vertex must have a weight of one half. This keeps the loop from
        // passing on an empty soft list or on weights of just 0 and 1.
        bool sawHalf = false;
        for (unsigned j = 0; j < r.softVertices.length(); ++j) {
            const int s = r.softVertices[j];
            const double w = snapshot.shapedSoftWeight(r, s);
            sawHalf |= std::fabs(w - 0.5) < 1e-12;
            const MPoint pivot = sideBoxCenter(s);
            // The weight scales the angle, not the displacement. At 0.5 the vertex turns 45
            // degrees and keeps its distance from the pivot; halfway along the straight line to
            // the full quarter turn it would be at about 0.71 of that distance.
            const MPoint expected =
                pivot + (r.startPoints[s] - pivot).rotateBy(MEulerRotation(0, w * kPi / 2, 0));
            EXPECT_TRUE(r.points[s].isEquivalent(expected, 1e-12)) << space << " soft vertex " << s;
        }
        EXPECT_TRUE(sawHalf);
        snapshot.restoreStartState();
    }
}

class OpsOnMirroredBox : public SnapshotOps {
  protected:
    void SetUp() override {
        SnapshotOps::SetUp();
        box = symtest::mirroredBox();
        // Needs the scene that the base SetUp prepares. A fatal failure here makes gtest skip the
        // test body, so no test runs with symmetry off.
        ASSERT_TRUE(enable(box, seamEdge(box))) << message.asChar();
    }
    // Every pair of counterparts stays mirrored in x = 0.
    void expectMirrored() {
        const zemMeshRecord& r = record();
        for (unsigned i = 0; i < r.movedVertices.length(); ++i) {
            const int v = r.movedVertices[i], c = symVertexCounterpart(v);
            // A negative result means that the vertex has no counterpart, so there is nothing to
            // compare it with.
            if (c < 0) continue;
            const MPoint m(-r.points[c].x, r.points[c].y, r.points[c].z);
            EXPECT_TRUE(r.points[v].isEquivalent(m, 1e-9)) << "vertex " << v << " counterpart " << c;
        }
    }
    std::string box;
};

struct MirrorCase {
    const char* name;
    MEulerRotation rotation;
    // Counts the sides that turn by the inverse: one when the axis lies in the seam plane, none
    // when it is the seam normal. Mirroring in x = 0 turns 0.5 about Y into -0.5 but leaves 0.4
    // about X unchanged.
    int inverseTurns;  // of the two mirrored corners
};

class MirroredRotation : public OpsOnMirroredBox, public ::testing::WithParamInterface<MirrorCase> {};

// Two mirrored corners: each side turns about its own side box. A rotation whose axis lies in the seam
// plane turns the inactive side by the inverse; one about the seam normal is its own mirror image.
TEST_P(MirroredRotation, KeepsBothSidesMirrored) {
    const MEulerRotation rotation = GetParam().rotation;
    const int c = symVertexCounterpart(0);
    // Rules out both a missing counterpart, which is negative, and vertex 0 being its own, so the
    // two corners really are on different sides.
    ASSERT_GT(c, 0);
    ASSERT_TRUE(load({box + ".vtx[0]", box + ".vtx[" + std::to_string(c) + "]"}));
    const zemMeshRecord& r = record();
    snapshot.rotateSnapshot(rotation);
    expectMirrored();
    int inverse = 0;
    for (int v : {0, c}) {
        // A box around one vertex is that vertex, so both corners turn about themselves and stay
        // in place. The mirror check above cannot tell a wrong direction here, which is why the
        // directions are counted separately.
        EXPECT_TRUE(sideBoxCenter(v).isEquivalent(r.startPoints[v], 1e-12));  // one vertex per side
        inverse += mirroredRotationOk(r.path, r.startPoints, v, rotation) ? 1 : 0;
    }
    EXPECT_EQ(inverse, GetParam().inverseTurns);
    snapshot.restoreStartState();

    // The whole box gives each side a box with some extent, so the vertices now really move and
    // the mirror check covers the positions.
    ASSERT_TRUE(load({box}, true));
    snapshot.rotateSnapshot(rotation);
    expectMirrored();
}

INSTANTIATE_TEST_SUITE_P(Axes, MirroredRotation,
                         ::testing::Values(MirrorCase{"AboutY", MEulerRotation(0, 0.5, 0), 1},
                                           MirrorCase{"AboutZ", MEulerRotation(0, 0, -0.7), 1},
                                           MirrorCase{"AboutSeamNormal", MEulerRotation(0.4, 0, 0), 0}),
                         [](const ::testing::TestParamInfo<MirrorCase>& info) {
                             return std::string(info.param.name);
                         });

// Move and scale given for the active side mirror onto the other.
TEST_F(OpsOnMirroredBox, MoveAndScaleKeepBothSidesMirrored) {
    ASSERT_TRUE(load({box}, true));
    // A vertex moved by 0.3 in X needs its counterpart moved by -0.3, with Y and Z the same for
    // both.
    snapshot.moveSnapshot(MVector(0.3, 0.1, -0.2));
    expectMirrored();
    // No restore is needed before the scale, since it starts again from the start points and the
    // move does not carry over.
    snapshot.scaleSnapshot(MMatrix(), MVector(1.5, 0.5, 2));
    expectMirrored();
}

struct LockCase {
    const char* name;
    std::function<void(zemTransformSnapshot&)> step;
};

class LockedAxis : public OpsOnMirroredBox, public ::testing::WithParamInterface<LockCase> {};

// "_X" keeps X and "_XYZ" keeps the vertex, also on the seam, under every operation.
TEST_P(LockedAxis, HoldsUnderTheOperation) {
    for (const char* suffix : {"_X", "_XYZ"}) {
        // The lock is given by the name of a set, whose suffix lists the locked axes. The set has
        // to exist before the load and is deleted at the end of the pass, so that each pass sees
        // one lock set only.
        eval(std::string("sets -n zemAxisLockSet") + suffix + " " + box + ".vtx[*]");
        ASSERT_TRUE(load({box}, true));
        GetParam().step(snapshot);
        const zemMeshRecord& r = record();
        int changed = 0;
        for (unsigned v = 0; v < r.points.length(); ++v) {
            // Compared exactly, without a tolerance: a locked coordinate must keep its value and
            // not be computed anew with rounding. The loop covers every point of the mesh, and so
            // the seam as well.
            EXPECT_EQ(r.points[v].x, r.startPoints[v].x) << suffix << " vertex " << v;
            if (std::string(suffix) == "_XYZ") {
                EXPECT_TRUE(r.points[v] == r.startPoints[v]) << "vertex " << v;
            }
            changed += r.points[v] == r.startPoints[v] ? 0 : 1;
        }
        if (std::string(suffix) == "_X") {
            // With only X locked something must still change in Y or Z, or else a step that did
            // nothing would pass.
            EXPECT_GT(changed, 0);
        }
        eval(std::string("delete zemAxisLockSet") + suffix);
    }
}

// Each step would alter X if it were free: the move by 1, the rotation through its Y and Z angles,
// the scale by its factor of 2.
INSTANTIATE_TEST_SUITE_P(
    Operations, LockedAxis,
    ::testing::Values(
        LockCase{"Move", [](zemTransformSnapshot& s) { s.moveSnapshot(MVector(1, 1, 1)); }},
        LockCase{"Rotate", [](zemTransformSnapshot& s) { s.rotateSnapshot(MEulerRotation(0.4, 0.5, 0.6)); }},
        LockCase{"Scale", [](zemTransformSnapshot& s) { s.scaleSnapshot(MMatrix(), MVector(2, 3, 4)); }}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

struct ScaleCase {
    const char* space;
    const char* manipType;
};

class UnitScale : public SnapshotOps, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(UnitScale, ChangesNothing) {
    makeGridAndCube();
    setStringOption(zemOptionSlot::manipCoordSpace, GetParam().space);
    setSoft(1.5);
    ASSERT_TRUE(load({"grid.f[0]", "grid.f[8]"}));
    // The frame is turned, moved off the origin and has a third axis of length 2. Going into it
    // and back must cancel out exactly: using the transpose in place of the inverse would stretch
    // that axis by 4.
    const double frame[4][4] = {{0, 0.6, 0.8, 0}, {0, -0.8, 0.6, 0}, {2, 0, 0, 0}, {3, 1, 2, 1}};
    snapshot.scaleSnapshot(MMatrix(frame), MVector(1, 1, 1));
    const zemMeshRecord& r = record();
    // Runs over all points, so soft and unselected vertices must stay where they were too.
    for (unsigned v = 0; v < r.points.length(); ++v)
        EXPECT_TRUE(r.points[v].isEquivalent(r.startPoints[v], 1e-12)) << "vertex " << v;
}

INSTANTIATE_TEST_SUITE_P(Spaces, UnitScale,
                         ::testing::Values(ScaleCase{"world", "scale"}, ScaleCase{"local", "scale"},
                                           ScaleCase{"custom", "scale"}, ScaleCase{"object", "scale"}));

TEST_F(SnapshotOps, LocalScaleGrowsEachFaceAboutItsOwnCentroid) {
    makeGridAndCube();
    setStringOption(zemOptionSlot::manipCoordSpace, "local");
    ASSERT_TRUE(load({"grid.f[0]", "grid.f[8]"}));
    snapshot.scaleSnapshot(MMatrix(), MVector(2, 2, 2));
    const zemMeshRecord& r = record();
    for (unsigned i = 0; i < r.movedVertices.length(); ++i) {
        const int v = r.movedVertices[i];
        // Each vertex is measured from the centre of its own group. The faces are one unit wide,
        // so a corner half a unit from the centre along each side ends one unit from it.
        const MPoint c = r.groupCenters[r.vertexGroup[v]];
        EXPECT_TRUE(r.points[v].isEquivalent(c + (r.startPoints[v] - c) * 2, 1e-12)) << "vertex " << v;
    }
}

// About the frame's position in "custom", about the side-box centre otherwise, in the frame's axes.
TEST_F(SnapshotOps, ScaleAboutTheCustomPivotOrTheBoxCentre) {
    makeGridAndCube();
    const double rows[4][4] = {{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {1, 0, 2, 1}};
    const MMatrix frame(rows);  // frame X is world Z
    for (const char* space : {"custom", "world"}) {
        setStringOption(zemOptionSlot::manipCoordSpace, space);
        ASSERT_TRUE(load({"grid.f[4]"}));
        // The global custom frame is still the identity here, so the pivot (1, 0, 2) can only come
        // from the matrix passed in.
        snapshot.scaleSnapshot(frame, MVector(3, 1, 1));
        const MPoint pivot = std::string(space) == "custom" ? MPoint(1, 0, 2) : MPoint(0, 0, 0);
        const zemMeshRecord& r = record();
        for (unsigned i = 0; i < r.movedVertices.length(); ++i) {
            const MPoint& s = r.startPoints[r.movedVertices[i]];
            // Only Z changes, because the factor 3 belongs to the frame's X. A corner at z = 0.5
            // goes to 2 + 3 * (0.5 - 2) = -2.5 in custom space and to 1.5 in world space.
            const MPoint expected(s.x, s.y, pivot.z + 3 * (s.z - pivot.z));
            EXPECT_TRUE(r.points[r.movedVertices[i]].isEquivalent(expected, 1e-12)) << space;
        }
        snapshot.restoreStartState();
    }
}

TEST_F(SnapshotOps, MeanDistanceFromCenter) {
    makeGridAndCube();
    // With nothing loaded the result is exactly 1, not 0, and the same holds below for a single
    // vertex, whose distance from its own centre is zero.
    EXPECT_EQ(snapshot.meanDistanceFromCenter(), 1.0);
    ASSERT_TRUE(load({"grid.vtx[5]"}));
    EXPECT_EQ(snapshot.meanDistanceFromCenter(), 1.0);
    ASSERT_TRUE(load({"grid.f[4]"}));
    // Each corner of a unit face is half a unit from the centre along both sides, so all four
    // distances, and their mean, are the root of 0.5.
    EXPECT_NEAR(snapshot.meanDistanceFromCenter(), std::sqrt(0.5), 1e-12);
    setSoft(1.2);
    ASSERT_TRUE(load({"grid.vtx[5]"}));
    const zemMeshRecord& r = record();
    double sum = 0;
    for (unsigned j = 0; j < r.softVertices.length(); ++j)
        sum += (r.startPoints[r.softVertices[j]] - r.startPoints[5]).length();
    // The selected vertex adds no distance but counts in the divisor. Four neighbours at distance
    // 1, for example, give 4 / 5 = 0.8.
    EXPECT_NEAR(snapshot.meanDistanceFromCenter(), sum / (1 + r.softVertices.length()), 1e-12);
}

}  // namespace
}  // namespace snaptest
