// Axis locks read from the lock set, the constrained placement (locks and the symmetry seam) and the
// delta mirrored onto the inactive side.
#include <maya/MFnSet.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MGlobal.h>

#include "context/axisLocks.h"
#include "mesh/symmetryQueries.h"
#include "mesh/topoSymmetry.h"
#include "snapshotTestSupport.h"

namespace snaptest {
namespace {

// Runs in two stages that share one mesh record, the first in the snapshot. Sets in the scene
// become per-vertex bits in lockMask through readAxisLockSets, and setConstrainedPoint then reads
// those bits when it writes r.points. The record must be loaded before the locks are read, and the
// locks read before a point is placed. The mirrored-box tests also depend on the global
// topoSymmetry, which the fixture fills and two tests alter.
struct LockCase {
    const char* name;
    const char* mel;  // run after the grid and the cube exist
    int maskOfVertex5;
};

class AxisLockSets : public SnapshotTest, public ::testing::WithParamInterface<LockCase> {};

// Both vertices are loaded, but the loop covers the whole mesh, so a bit on vertex 6 or on an
// unselected vertex fails too.
TEST_P(AxisLockSets, MaskOfTheGridVertex) {
    makeGridAndCube();
    eval(GetParam().mel);
    ASSERT_TRUE(load({"grid.vtx[5]", "grid.vtx[6]"}));
    zemMeshRecord& r = snapshot.records[0];
    readAxisLockSets(r);
    ASSERT_EQ(r.lockMask.size(), r.points.length());
    for (unsigned v = 0; v < r.points.length(); ++v)
        EXPECT_EQ(r.lockMask[v], v == 5 ? GetParam().maskOfVertex5 : 0) << "vertex " << v;
}

// The mask adds 1 for X, 2 for Y and 4 for Z, so XZ gives 1 + 4 = 5. Two sets that match at once
// give no lock, not the union of both. An object that only bears the name, or a set holding
// another mesh's vertices, leaves the mask at 0.
INSTANTIATE_TEST_SUITE_P(
    Sets, AxisLockSets,
    ::testing::Values(
        LockCase{"Y", "sets -n zemAxisLockSet_Y grid.vtx[5]", 2},
        LockCase{"XZ", "sets -n zemAxisLockSet_XZ grid.vtx[5]", 5},
        LockCase{"XYZ", "sets -n zemAxisLockSet_XYZ grid.vtx[5]", 7},
        LockCase{"TwoMatches", "sets -n zemAxisLockSet_Y grid.vtx[5]; sets -n zemAxisLockSet_X grid.vtx[6]",
                 0},
        LockCase{"Transform", "polyCube -n lockLike; rename lockLike zemAxisLockSet_Y", 0},
        LockCase{"OtherMesh", "sets -n zemAxisLockSet_Y cube.vtx[0]", 0},
        LockCase{"UnknownSuffix", "sets -n zemAxisLockSet_W grid.vtx[5]", 0},
        LockCase{"Deleted", "sets -n zemAxisLockSet_Y grid.vtx[5]; delete zemAxisLockSet_Y", 0}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

// A set made before the mesh lost vertices names indices the mesh no longer has.
TEST_F(SnapshotTest, LockSetMembersOutsideTheMeshAreSkipped) {
    makeGridAndCube();
    MFnSingleIndexedComponent fnComponent;
    MObject component = fnComponent.create(MFn::kMeshVertComponent);
    // The grid has 16 vertices, so 3 is a valid index and 1000 lies far past the end of lockMask.
    fnComponent.addElement(3);
    fnComponent.addElement(1000);
    MSelectionList members;
    members.add(shapeOf("grid"), component);
    MFnSet fnSet;
    fnSet.create(members, MFnSet::kNone);
    // The name selects the set and its axis, so it must be in place before readAxisLockSets runs.
    fnSet.setName("zemAxisLockSet_Z");
    ASSERT_TRUE(load({"grid.vtx[3]"}));
    zemMeshRecord& r = snapshot.records[0];
    readAxisLockSets(r);
    ASSERT_EQ(r.lockMask.size(), 16u);
    EXPECT_EQ(r.lockMask[3], 4);
}

TEST_F(SnapshotTest, LockedAxesKeepTheirOldValues) {
    makeGridAndCube();
    eval("sets -n zemAxisLockSet_Y grid.vtx[5]");
    ASSERT_TRUE(load({"grid.vtx[5]", "grid.vtx[6]"}));
    zemMeshRecord& r = snapshot.records[0];
    readAxisLockSets(r);
    const MPoint start5 = r.startPoints[5], start6 = r.startPoints[6];
    // Vertex 5 has mask 2, so of the step (1, 1, 1) only (1, 0, 1) arrives; vertex 6 has no lock
    // and takes all of it.
    setConstrainedPoint(r, 5, start5 + MVector(1, 1, 1));
    setConstrainedPoint(r, 6, start6 + MVector(1, 1, 1));
    EXPECT_TRUE(r.points[5].isEquivalent(start5 + MVector(1, 0, 1), 1e-12));
    EXPECT_TRUE(r.points[6].isEquivalent(start6 + MVector(1, 1, 1), 1e-12));
}

class ConstraintsOnMirroredBox : public SnapshotTest {
  protected:
    void SetUp() override {
        SnapshotTest::SetUp();
        box = symtest::mirroredBox();
        // Symmetry is enabled on the same box that is loaded next, because the tests use one
        // vertex index for both topoSymmetry and the record.
        ASSERT_TRUE(enable(box, seamEdge(box))) << message.asChar();
        ASSERT_TRUE(load({box}, true));
    }
    // The first vertex for which the predicate holds, or -1.
    template <class Pred>
    int firstVertex(Pred pred) const {
        const zemMeshRecord& r = snapshot.records[0];
        for (int v = 0; v < static_cast<int>(r.points.length()); ++v)
            if (pred(v)) return v;
        return -1;
    }
    std::string box;
};

TEST_F(ConstraintsOnMirroredBox, SeamVertexStaysInItsSeamPlaneUnlessLocked) {
    zemMeshRecord& r = snapshot.records[0];
    MVector n;
    const int seam = firstVertex([](int v) { return symVertexSide(v) == 0; });
    ASSERT_GE(seam, 0);
    ASSERT_TRUE(seamNormal(seam, n));
    const MPoint start = r.startPoints[seam];
    // A cross product with n lies in the seam plane. Y serves unless n is nearly parallel to it,
    // where the product shrinks towards zero and X is used instead.
    const MVector inPlane =
        ((n ^ MVector(0, 1, 0)).length() > 0.5 ? n ^ MVector(0, 1, 0) : n ^ MVector(1, 0, 0));

    setConstrainedPoint(r, seam, start + n * 0.5);
    EXPECT_TRUE(r.points[seam].isEquivalent(start, 1e-12));
    // Of this step only the in-plane half may remain; the 0.25 along the normal is dropped.
    setConstrainedPoint(r, seam, start + inPlane * 0.5 + n * 0.25);
    EXPECT_TRUE(r.points[seam].isEquivalent(start + inPlane * 0.5, 1e-12));

    // A locked seam vertex is not held on the seam; with every axis locked it does not move at all.
    for (int mask : {7, 2}) {
        // The calls above left the vertex displaced, so it goes back to its start before each mask
        // is tried.
        r.points[seam] = start;
        r.lockMask.assign(r.points.length(), 0);
        r.lockMask[seam] = static_cast<unsigned char>(mask);
        setConstrainedPoint(r, seam, start + MVector(0.5, 0.5, 0.5));
        // Mask 2 holds y alone. The 0.5 in x stays although x is this box's seam normal, which
        // shows that the lock replaces the seam constraint.
        const MPoint expected = mask == 7 ? start : start + MVector(0.5, 0, 0.5);
        EXPECT_TRUE(r.points[seam].isEquivalent(expected, 1e-12)) << "mask " << mask;
    }
}

TEST_F(ConstraintsOnMirroredBox, DeltaIsMirroredOnlyForTheInactiveSide) {
    ASSERT_TRUE(topoSymmetry.seamIsPlanar);
    // Either sign of the normal will do, since both describe the same reflection, the one that
    // turns (1, 2, 3) into (-1, 2, 3).
    ASSERT_NEAR(std::fabs(topoSymmetry.seamPlaneNormal.x), 1, 1e-9);
    const zemMeshRecord& r = snapshot.records[0];
    const int active = topoSymmetry.activeSide;
    // The sides are numbered 1 and 2, with 0 for the seam, so 3 - active is the opposite side.
    const int inactive = firstVertex([&](int v) { return symVertexSide(v) == 3 - active; });
    const int onActive = firstVertex([&](int v) { return symVertexSide(v) == active; });
    const int seam = firstVertex([](int v) { return symVertexSide(v) == 0; });
    ASSERT_TRUE(inactive >= 0 && onActive >= 0 && seam >= 0);
    const MVector delta(1, 2, 3);
    EXPECT_TRUE(mirrorDeltaForSide(r, inactive, delta).isEquivalent(MVector(-1, 2, 3), 1e-12));
    EXPECT_TRUE(mirrorDeltaForSide(r, onActive, delta).isEquivalent(delta, 1e-12));
    EXPECT_TRUE(mirrorDeltaForSide(r, seam, delta).isEquivalent(delta, 1e-12));

    // With no counterpart the delta comes back unmirrored, even though the vertex still counts as
    // inactive.
    topoSymmetry.vertexCounterparts[inactive] = -1;
    EXPECT_TRUE(mirrorDeltaForSide(r, inactive, delta).isEquivalent(delta, 1e-12));
}

// Without a planar seam the delta goes through the counterpart's frame into the vertex's own.
TEST_F(ConstraintsOnMirroredBox, CurvedSeamMirrorsThroughTheVertexFrames) {
    topoSymmetry.seamIsPlanar = false;
    const zemMeshRecord& r = snapshot.records[0];
    const int inactive = firstVertex([](int v) { return symVertexSide(v) == 3 - topoSymmetry.activeSide; });
    ASSERT_GE(inactive, 0);
    const int c = symVertexCounterpart(inactive);
    const MVector delta(1, 2, 3);
    // Vectors multiply from the left, so the delta first becomes local to the counterpart's frame
    // and is then carried out through the vertex's own frame.
    const MVector expected = delta * r.vertexFrames[c].inverse() * r.vertexFrames[inactive];
    EXPECT_TRUE(mirrorDeltaForSide(r, inactive, delta).isEquivalent(expected, 1e-12));
    EXPECT_TRUE(expected.isEquivalent(MVector(-1, 2, 3), 1e-9));  // the frames mirror each other
}

}  // namespace
}  // namespace snaptest
