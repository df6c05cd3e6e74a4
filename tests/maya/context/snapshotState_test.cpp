// The snapshot after its load: the changed-mesh test, restoring and applying points, copies, two mesh
// shapes under one transform, and the modifier-key and toggle modes read beside it.
#include <maya/MFnMesh.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MFloatPointArray.h>
#include <maya/MGlobal.h>
#include <win32sim/driver.h>

#include "mesh/robustNormal.h"
#include "snapshotTestSupport.h"

namespace snaptest {
namespace {

// Reads the mesh from Maya in world space, the space the snapshot's points are compared in, so a
// transform on the shape is included.
MPointArray worldPoints(const MDagPath& path) {
    MPointArray points;
    MFnMesh(path).getPoints(points, MSpace::kWorld);
    return points;
}

// The length check ends this helper before the loop could read past the shorter array; being an
// ASSERT inside a helper, it does not stop the calling test.
void expectPointsEqual(const MPointArray& actual, const MPointArray& expected) {
    ASSERT_EQ(actual.length(), expected.length());
    for (unsigned int i = 0; i < actual.length(); ++i)
        EXPECT_TRUE(actual[i].isEquivalent(expected[i], 1e-12)) << "point " << i;
}

TEST_F(SnapshotTest, MeshChangedSinceSnapshot) {
    makeGridAndCube();
    // The move comes before the load, and listOf builds its list without touching the active
    // selection, so the undo further down takes back exactly this step.
    eval("move -r 0 1 0 grid.vtx[5]");
    const MSelectionList list = listOf({"grid.vtx[5]", "cube.f[0]"});
    ASSERT_TRUE(snapshot.loadSnapshotFromSelection(list, true, false));
    EXPECT_FALSE(snapshot.meshChangedSinceSnapshot(list));
    // A list that lacks one of the loaded items counts as changed although no point has moved, and
    // so does the empty list below.
    EXPECT_TRUE(snapshot.meshChangedSinceSnapshot(listOf({"grid.vtx[5]"})));
    EXPECT_TRUE(snapshot.meshChangedSinceSnapshot(MSelectionList()));

    eval("undo");  // the vertex goes back down behind the snapshot's back
    EXPECT_TRUE(snapshot.meshChangedSinceSnapshot(list));
}

TEST_F(SnapshotTest, RestoreAndApplyPutBackStartAndFinalPoints) {
    makeGridAndCube();
    // Translation and scale make the cube's world points differ from its object points: x runs
    // from 3 to 5 instead of -0.5 to 0.5, so a mix-up of spaces would show.
    eval("move -r 4 0 0 cube; setAttr cube.scale 2 2 2");
    ASSERT_TRUE(load({"grid.f[0]", "cube.vtx[0:3]"}));
    const MPointArray gridStart = worldPoints(shapeOf("grid")), cubeStart = worldPoints(shapeOf("cube"));
    // Stands in for a drag: only the vertices listed as moved get new points, and the rest must
    // come back unchanged from both calls below.
    for (zemMeshRecord& r : snapshot.records)
        for (unsigned int i = 0; i < r.movedVertices.length(); ++i)
            r.points[r.movedVertices[i]] += MVector(0.125, -0.25, 1.0 / 3);
    // Copies, taken in the order of the loaded list: record 0 is the grid, record 1 the cube.
    const MPointArray gridMoved = snapshot.records[0].points, cubeMoved = snapshot.records[1].points;

    snapshot.applyFinalState();
    expectPointsEqual(worldPoints(shapeOf("grid")), gridMoved);
    expectPointsEqual(worldPoints(shapeOf("cube")), cubeMoved);
    snapshot.restoreStartState();
    expectPointsEqual(worldPoints(shapeOf("grid")), gridStart);
    expectPointsEqual(worldPoints(shapeOf("cube")), cubeStart);
    // Applying again after a restore shows that the restore left the final points in the records,
    // as a redo needs.
    snapshot.applyFinalState();
    expectPointsEqual(worldPoints(shapeOf("cube")), cubeMoved);
}

TEST_F(SnapshotTest, CopyCarriesEveryFieldAndOnlyTheUndoStateOfRecords) {
    makeGridAndCube();
    // The click is set before the load, because the load matches it against the selection to
    // choose the key record.
    snapshot.lastClickMesh = shapeOf("grid");
    snapshot.lastClickKind = 539;
    snapshot.lastClickIndex = 0;
    snapshot.clickHistory.resize(2);
    snapshot.clickHistory[1].index = 7;
    snapshot.slideOnTarget = true;
    // The clicked grid comes second, so the key record expected below is 1 and a copy that left it
    // at 0 would fail.
    ASSERT_TRUE(load({"cube.f[1]", "grid.f[0]"}));

    zemTransformSnapshot copy;
    copy.copySnapshot(snapshot);
    EXPECT_TRUE(copy.slideOnTarget);
    EXPECT_TRUE(copy.manipCenter.isEquivalent(snapshot.manipCenter));
    EXPECT_EQ(copy.keyRecord, 1);
    EXPECT_TRUE(copy.clickInSelection);
    EXPECT_EQ(copy.lastClickMesh, snapshot.lastClickMesh);
    EXPECT_EQ(copy.lastClickIndex, 0);
    ASSERT_EQ(copy.clickHistory.size(), 2u);
    EXPECT_EQ(copy.clickHistory[1].index, 7);
    ASSERT_EQ(copy.records.size(), 2u);
    EXPECT_TRUE(copy.records[1].holdsMesh());
    EXPECT_EQ(copy.records[1].path, shapeOf("grid"));
    expectPointsEqual(copy.records[1].startPoints, snapshot.records[1].startPoints);
    // The source record has moved vertices from the load, but the copy leaves these working arrays
    // empty.
    EXPECT_EQ(copy.records[1].movedVertices.length(), 0u);
    EXPECT_TRUE(copy.records[1].vertexFrames.empty());
}

// Two shapes under one transform: each keeps its own record, arrays and points.
TEST_F(SnapshotTest, TwoShapesUnderOneTransformNeverMix) {
    const MDagPath big = shapeOf(symtest::createMesh(symtest::quadGrid(3, 3), "pair"));
    MFloatPointArray corners;
    corners.append(MFloatPoint(10, 0, 0));
    corners.append(MFloatPoint(11, 0, 0));
    corners.append(MFloatPoint(11, 1, 0));
    MIntArray counts(1, 3), connects;
    for (int v : {0, 1, 2}) connects.append(v);
    MFnMesh made;
    // Giving the existing transform as parent puts the triangle's shape beside the grid's instead
    // of under a transform of its own.
    made.create(3, 1, corners, counts, connects, big.transform());
    MDagPath small;
    ASSERT_TRUE(made.getPath(small));
    ASSERT_EQ(small.transform(), big.transform()) << small.fullPathName().asChar();

    // Builds a component object for an explicit path, so each list item says which of the two
    // shapes it means without relying on a name.
    auto component = [](MFn::Type type, std::vector<int> elements) {
        MFnSingleIndexedComponent fn;
        MObject c = fn.create(type);
        for (int e : elements) fn.addElement(e);
        return c;
    };
    MSelectionList list;
    list.add(big, component(MFn::kMeshVertComponent, {0, 5}));
    list.add(small, component(MFn::kMeshVertComponent, {2}));
    // The big shape returns after the small one and with another component kind, so the list keeps
    // three items and the load has to find the earlier record again.
    list.add(big, component(MFn::kMeshEdgeComponent, {1}));
    ASSERT_EQ(list.length(), 3u);
    ASSERT_TRUE(snapshot.loadSnapshotFromSelection(list, true, false));

    ASSERT_EQ(snapshot.records.size(), 3u);
    const zemMeshRecord &first = snapshot.records[0], &second = snapshot.records[1];
    // There is a record for each item, but a repeated shape has its mesh data only in the first;
    // the edge of item 2 is therefore looked up in record 0 below.
    EXPECT_FALSE(snapshot.records[2].holdsMesh());
    EXPECT_EQ(first.path, big);
    EXPECT_EQ(second.path, small);
    EXPECT_EQ(first.startPoints.length(), 16u);
    EXPECT_EQ(second.startPoints.length(), 3u);
    EXPECT_EQ(second.movedVertices.length(), 1u);
    EXPECT_EQ(first.vertexFlags[2], 0);  // the small shape's vertex 2 is not the big one's
    EXPECT_EQ(first.edgeSelected[1], 1);

    // Only the small shape's vertex 2 is moved; the big shape also has a vertex 2, which must stay
    // at its start point.
    snapshot.records[1].points[2] = MPoint(20, 20, 20);
    snapshot.applyFinalState();
    EXPECT_TRUE(worldPoints(small)[2].isEquivalent(MPoint(20, 20, 20)));
    expectPointsEqual(worldPoints(big), first.startPoints);
    snapshot.restoreStartState();
    EXPECT_TRUE(worldPoints(small)[2].isEquivalent(MPoint(11, 1, 0), 1e-6));
}

struct KeyCase {
    bool shift, ctrl;
    int mode;
};

class ModifierKeyState : public ::testing::TestWithParam<KeyCase> {
  protected:
    // The simulated keys outlast a test, so a held Shift or Ctrl would otherwise leak into the
    // next case.
    void TearDown() override { win32sim::clearKeyState(); }
};

TEST_P(ModifierKeyState, MergeModeOfTheKeysHeld) {
    win32sim::setKeyState(VK_SHIFT, GetParam().shift);
    win32sim::setKeyState(VK_CONTROL, GetParam().ctrl);
    EXPECT_EQ(modifierKeyState(), GetParam().mode);
}

// The modes are not a sum of key bits: Shift gives 1 and Ctrl 3, yet both together give 2.
INSTANTIATE_TEST_SUITE_P(Keys, ModifierKeyState,
                         ::testing::Values(KeyCase{false, false, 0}, KeyCase{true, false, 1},
                                           KeyCase{true, true, 2}, KeyCase{false, true, 3}));

// No snapshot is loaded here: the answer comes from Maya's active selection, 3 for a component
// that is in it and 2 for one that is not.
TEST_F(SnapshotTest, ToggleModeRemovesASelectedComponentAndAddsAnother) {
    makeGridAndCube();
    eval("select -r grid.e[3] grid.f[4]");
    const MDagPath grid = shapeOf("grid");
    EXPECT_EQ(toggleModeForComponent(grid, 538, 3), 3);
    EXPECT_EQ(toggleModeForComponent(grid, 539, 4), 3);
    // Each of these three calls misses the selection in one respect: index 4 is selected only
    // under the other kind, index 3 is asked for with a third kind, and the last names another
    // mesh.
    EXPECT_EQ(toggleModeForComponent(grid, 538, 4), 2);
    EXPECT_EQ(toggleModeForComponent(grid, 541, 3), 2);
    EXPECT_EQ(toggleModeForComponent(shapeOf("cube"), 539, 4), 2);
}

}  // namespace
}  // namespace snaptest

namespace snaptest {
namespace {

// Above specialLocalThresh components in an item the vertex normal is Maya's; up to it the robust one.
// Vertex 4's only face has collapsed onto the edge 1 - 5: the robust normal borrows that of vertex 1, on
// the same spot.
TEST_F(SnapshotTest, NormalOfAVertexItemFollowsSpecialLocalThresh) {
    // The first list holds x y z triplets, then come face sizes and face vertices. Quad 0 1 2 3
    // faces +Z; triangle 1 5 4 runs (1,0,0), (2,0,0), (1,0,0) and has no area.
    const MDagPath mesh = shapeOf(symtest::createMesh(
        {{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 2, 0, 0}, {4, 3}, {0, 1, 2, 3, 1, 5, 4}},
        "collapsed"));
    MVector maya;
    MFnMesh(mesh).getVertexNormal(4, maya, MSpace::kWorld);
    const MVector robust = robustVertexNormal(mesh, 4);
    // Both are preconditions: if the two normals agreed, the checks below could not tell which one
    // was used.
    ASSERT_TRUE(robust.isEquivalent(MVector(0, 0, 1), 1e-12));
    ASSERT_FALSE(maya.isEquivalent(robust, 1e-3));

    // With a threshold of 2, the two vertices 4 and 5 still get the robust normal; adding vertex 3
    // makes three and switches the item to Maya's.
    setIntOption(zemOptionSlot::specialLocalThresh, 2);
    ASSERT_TRUE(load({"collapsed.vtx[4:5]"}));
    EXPECT_TRUE(snapshot.records[0].normalSums[4].isEquivalent(robust, 1e-12));
    ASSERT_TRUE(load({"collapsed.vtx[3:5]"}));
    const MVector sum = snapshot.records[0].normalSums[4];
    EXPECT_FALSE(sum.isEquivalent(robust, 1e-3)) << sum.x << " " << sum.y << " " << sum.z;
}

}  // namespace
}  // namespace snaptest
