// The load of the transform snapshot, as one table of selections on the 3 x 3 grid and the unit cube:
// which records, moved vertices, flags, normal sums, groups, last components and key record follow.
#include <maya/MFnMesh.h>

#include <functional>

#include "snapshotTestSupport.h"

namespace snaptest {
namespace {

std::vector<int> ints(const MIntArray& a) {
    std::vector<int> v;
    for (unsigned int i = 0; i < a.length(); ++i) v.push_back(a[i]);
    return v;
}

void expectVectorNear(const MVector& actual, const MVector& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

struct LoadCase {
    const char* name;
    std::string mel;  // run after the grid and the cube exist
    std::vector<std::string> selection;
    bool acceptObjects;
    bool result;
    std::function<void(const zemTransformSnapshot&)> check;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

const MVector up(0, 1, 0);

const LoadCase kCases[] = {
    {"WholeObjectMovesEveryVertexWithAcceptObjects",
     "",
     {"grid"},
     true,
     true,
     [](const zemTransformSnapshot& s) {
         ASSERT_EQ(s.records.size(), 1u);
         EXPECT_EQ(s.records[0].movedVertices.length(), 16u);
         EXPECT_EQ(s.records[0].groupCount, 1);
         EXPECT_EQ(s.records[0].vertexFlags[15], 1);
         expectVectorNear(s.records[0].normalSums[15], up);
     }},
    {"WholeObjectIgnoredWithoutAcceptObjects",
     "",
     {"grid"},
     false,
     false,
     [](const zemTransformSnapshot& s) {
         ASSERT_EQ(s.records.size(), 1u);
         EXPECT_FALSE(s.records[0].holdsMesh());
     }},
    // Vertex 5 is an end of edge 8 (5 - 6): counted once, its normal taken only from the vertex item.
    {"VertexAndEdgeOfOneMeshShareTheFirstSlot",
     "",
     {"grid.vtx[5]", "grid.e[8]"},
     false,
     true,
     [](const zemTransformSnapshot& s) {
         ASSERT_EQ(s.records.size(), 2u);
         EXPECT_TRUE(s.records[0].holdsMesh());
         EXPECT_FALSE(s.records[1].holdsMesh());
         const zemMeshRecord& r = s.records[0];
         EXPECT_EQ(ints(r.movedVertices), (std::vector<int>{5, 6}));
         EXPECT_EQ(r.vertexFlags[5], 3);
         EXPECT_EQ(r.vertexFlags[6], 2);
         EXPECT_EQ(r.edgeSelected[8], 1);
         expectVectorNear(r.normalSums[5], up);
         expectVectorNear(r.normalSums[6], up);
         EXPECT_EQ(r.groupCount, 1);
         EXPECT_FALSE(r.referenceMesh.isNull());
     }},
    // A vertex element adds its normal every time, even when an edge counted the vertex first.
    {"EdgeThenItsEndAsVertexSumsTwoNormals",
     "",
     {"grid.e[8]", "grid.vtx[5]"},
     false,
     true,
     [](const zemTransformSnapshot& s) {
         expectVectorNear(s.records[0].normalSums[5], 2 * up);
         expectVectorNear(s.records[0].normalSums[6], up);
     }},
    // Front (0, 0, 1) and top (0, 1, 0) faces of the cube share vertices 2 and 3.
    {"CornerOfTwoSelectedFacesSumsBothNormals",
     "",
     {"cube.f[0:1]"},
     false,
     true,
     [](const zemTransformSnapshot& s) {
         const zemMeshRecord& r = s.records[0];
         EXPECT_EQ(ints(r.movedVertices), (std::vector<int>{0, 1, 2, 3, 4, 5}));
         expectVectorNear(r.normalSums[2], MVector(0, 1, 1));
         expectVectorNear(r.normalSums[3], MVector(0, 1, 1));
         expectVectorNear(r.normalSums[0], MVector(0, 0, 1));
         expectVectorNear(r.normalSums[4], MVector(0, 1, 0));
         EXPECT_EQ(r.vertexFlags[2], 4);
         EXPECT_EQ(r.groupCount, 1);
     }},
    // Edges 0 (0 - 1) and 2 (2 - 3) lie on one row; vertices 1 and 2 are joined only by the unselected
    // edge 1, and edge ends join only through selected edges.
    {"TwoEdgesThatDoNotTouchAreTwoGroups",
     "",
     {"grid.e[0]", "grid.e[2]"},
     false,
     true,
     [](const zemTransformSnapshot& s) {
         const zemMeshRecord& r = s.records[0];
         ASSERT_EQ(r.groupCount, 2);
         EXPECT_EQ(ints(r.vertexGroup),
                   (std::vector<int>{0, 0, 1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
         EXPECT_EQ(ints(r.groupSizes), (std::vector<int>{2, 2}));
         EXPECT_TRUE(r.groupCenters[0].isEquivalent(MPoint(-1, 0, 1.5)));
         EXPECT_TRUE(r.groupCenters[1].isEquivalent(MPoint(1, 0, 1.5)));
         expectMatrixNear(r.groupFrames[1], matrixOfRows(MVector(0, 0, 1), MVector(-1, 0, 0),
                                                         MVector(0, 1, 0), MPoint(1, 0, 1.5)));
         expectVectorNear(r.groupNormals[0], 2 * up);
     }},
    // Faces 0 and 4 meet at vertex 5 only.
    {"TwoFacesSharingOneCornerAreOneGroup",
     "",
     {"grid.f[0]", "grid.f[4]"},
     false,
     true,
     [](const zemTransformSnapshot& s) {
         const zemMeshRecord& r = s.records[0];
         ASSERT_EQ(r.groupCount, 1);
         EXPECT_EQ(r.groupSizes[0], 7);
         expectVectorNear(r.normalSums[5], 2 * up);
         EXPECT_TRUE(r.groupCenters[0].isEquivalent(MPoint(-0.5, 0, 0.5)));
     }},
    {"SelectedVerticesJoinThroughAnyEdge",
     "",
     {"grid.vtx[0:1]", "grid.vtx[5]", "grid.vtx[3]"},
     false,
     true,
     [](const zemTransformSnapshot& s) {
         const zemMeshRecord& r = s.records[0];
         EXPECT_EQ(r.groupCount, 2);
         EXPECT_EQ(ints(r.groupSizes), (std::vector<int>{3, 1}));
         EXPECT_EQ(r.vertexGroup[3], 1);
     }},
    // A face corner next to a selected edge joins the edge's group only through the face.
    {"EdgeEndJoinsAFaceGroupOnlyThroughTheFace",
     "",
     {"grid.f[0]", "grid.e[2]"},
     false,
     true,
     [](const zemTransformSnapshot& s) {
         const zemMeshRecord& r = s.records[0];
         EXPECT_EQ(r.groupCount, 2);
         EXPECT_EQ(r.vertexGroup[1], 0);
         EXPECT_EQ(r.vertexGroup[2], 1);
     }},
    {"LastVertexOfAVertexItem",
     "",
     {"grid.vtx[3]", "grid.vtx[1]"},
     false,
     true,
     [](const zemTransformSnapshot& s) {
         EXPECT_EQ(s.records[0].lastKind, 541);
         EXPECT_EQ(s.records[0].lastIndex, 1);
     }},
    {"LastEdgeAndLastFace",
     "",
     {"grid.e[2]", "grid.e[0]", "grid.f[4]", "grid.f[0]"},
     false,
     true,
     [](const zemTransformSnapshot& s) {
         EXPECT_EQ(s.records[0].lastKind, 539);
         EXPECT_EQ(s.records[0].lastIndex, 0);
         EXPECT_EQ(s.records[0].edgeSelected[0], 1);
         EXPECT_EQ(s.records[0].faceSelected[4], 1);
     }},
    // Without a click in the selection the key record is that of the last mesh item.
    {"KeyRecordIsTheLastMeshItem",
     "",
     {"grid.f[4]", "cube.f[0]"},
     false,
     true,
     [](const zemTransformSnapshot& s) {
         EXPECT_EQ(s.keyRecord, 1);
         EXPECT_FALSE(s.clickInSelection);
     }},
    // The box holds the moved vertices' start positions; the centre is that box's on a plain mesh.
    {"BoxAndCentreOfTheMovedVertices",
     "move -r 10 0 0 grid",
     {"grid.f[0]"},
     false,
     true,
     [](const zemTransformSnapshot& s) {
         const MBoundingBox& box = s.records[0].box;
         EXPECT_TRUE(box.min().isEquivalent(MPoint(8.5, 0, 0.5)));
         EXPECT_TRUE(box.max().isEquivalent(MPoint(9.5, 0, 1.5)));
         EXPECT_TRUE(s.manipCenter.isEquivalent(MPoint(9, 0, 1)));
         EXPECT_TRUE(s.records[0].startPoints[0].isEquivalent(MPoint(8.5, 0, 1.5)));
     }},
    {"IntermediateShapeContributesNothing",
     "setAttr cubeShape.intermediateObject 1",
     {"cube.vtx[0:3]"},
     false,
     false,
     [](const zemTransformSnapshot& s) {
         ASSERT_EQ(s.records.size(), 1u);
         EXPECT_FALSE(s.records[0].holdsMesh());
         EXPECT_TRUE(s.manipCenter.isEquivalent(MPoint(0, 0, 0)));
     }},
    // A vertex's frame: Z along its normal, X from the world X axis crossed with it.
    {"VertexFrameAlongTheNormal",
     "",
     {"grid.vtx[5]"},
     false,
     true,
     [](const zemTransformSnapshot& s) {
         expectMatrixNear(s.records[0].vertexFrames[5],
                          matrixOfRows(MVector(0, 0, 1), MVector(-1, 0, 0), up, MPoint(0, 0, 0)));
         expectMatrixNear(s.records[0].vertexFrames[6], MMatrix());
     }},
};

class SnapshotLoadTable : public SnapshotTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SnapshotLoadTable, Loads) {
    const LoadCase& c = GetParam();
    makeGridAndCube();
    if (!c.mel.empty()) eval(c.mel);
    EXPECT_EQ(load(c.selection, c.acceptObjects), c.result);
    c.check(snapshot);
}

INSTANTIATE_TEST_SUITE_P(Selections, SnapshotLoadTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST_F(SnapshotTest, ClickedComponentChoosesTheKeyRecordAheadOfLaterMeshes) {
    makeGridAndCube();
    snapshot.lastClickMesh = shapeOf("grid");
    snapshot.lastClickKind = 539;
    snapshot.lastClickIndex = 4;
    ASSERT_TRUE(load({"grid.f[4]", "cube.f[0]"}));
    EXPECT_TRUE(snapshot.clickInSelection);
    EXPECT_EQ(snapshot.keyRecord, 0);

    // The same index on the other mesh is not the clicked component.
    ASSERT_TRUE(load({"cube.f[4]", "grid.f[0]"}));
    EXPECT_FALSE(snapshot.clickInSelection);
    EXPECT_EQ(snapshot.keyRecord, 1);
}

TEST_F(SnapshotTest, EmptyListAnswersFalseAndKeepsTheRecords) {
    makeGridAndCube();
    ASSERT_TRUE(load({"grid.f[0]", "cube.f[1]"}));
    softSelListValid = true;
    EXPECT_FALSE(snapshot.loadSnapshotFromSelection(MSelectionList(), true, true));
    EXPECT_FALSE(softSelListValid);
    EXPECT_TRUE(snapshot.manipCenter.isEquivalent(MPoint(0, 0, 0)));
    ASSERT_EQ(snapshot.records.size(), 2u);
    EXPECT_EQ(snapshot.records[0].movedVertices.length(), 4u);
    EXPECT_TRUE(snapshot.records[1].holdsMesh());
}

}  // namespace
}  // namespace snaptest

namespace snaptest {
namespace {

// A reload empties every slot: nothing of the meshes loaded before stays in a record.
TEST_F(SnapshotTest, ReloadStartsEverySlotAfresh) {
    makeGridAndCube();
    ASSERT_TRUE(load({"grid.f[0:8]", "cube.f[0]"}));
    ASSERT_TRUE(load({"cube.vtx[6]", "cube.e[0]"}));
    ASSERT_EQ(snapshot.records.size(), 2u);
    const zemMeshRecord &cube = snapshot.records[0], &merged = snapshot.records[1];
    EXPECT_EQ(cube.path, shapeOf("cube"));
    EXPECT_EQ(cube.startPoints.length(), 8u);
    EXPECT_EQ(cube.vertexFlags.length(), 8u);
    EXPECT_EQ(cube.vertexFrames.size(), 8u);
    EXPECT_EQ(cube.faceSelected[0], 0);
    EXPECT_EQ(ints(cube.movedVertices), (std::vector<int>{0, 1, 6}));
    EXPECT_FALSE(merged.holdsMesh());
    EXPECT_FALSE(merged.path.isValid());
    EXPECT_EQ(merged.startPoints.length(), 0u);
    EXPECT_EQ(merged.movedVertices.length(), 0u);
    EXPECT_EQ(merged.groupCount, 0);
    EXPECT_TRUE(merged.referenceMesh.isNull());
}

}  // namespace
}  // namespace snaptest
