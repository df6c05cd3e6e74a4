// The manipulator frame from the snapshot, as one table over manipulator modes and coordinate spaces:
// where the frame sits, how it turns, and whether the manipulator keeps the matrix's scale (local,
// world and custom hand the matrix over whole; object and non-mesh records only its rotation).
#include <cmath>

#include "manipulators/customManipFrame.h"
#include "manipulators/vLManipulator.h"
#include "mesh/symmetryQueries.h"
#include "snapshotTestSupport.h"

namespace snaptest {
namespace {

const double r2 = 1 / std::sqrt(2.0), r3 = 1 / std::sqrt(3.0), r6 = 1 / std::sqrt(6.0);
const MPoint kUntouched(7, 7, 7);
// A custom frame with axes of length 2, so that a scale handed over shows.
const MMatrix kCustom = matrixOfRows(MVector(0, 2, 0), MVector(-2, 0, 0), MVector(0, 0, 2), MPoint(5, 6, 7));
// The unit cube's front face: n = (0, 0, 1), so X = world X ^ n, Y = X ^ n.
const MMatrix kFrontFace =
    matrixOfRows(MVector(0, -1, 0), MVector(-1, 0, 0), MVector(0, 0, 1), MPoint(0, 0, 0.5));

struct FrameCase {
    const char* name;
    std::string mel;
    std::vector<std::string> selection;  // loaded with acceptObjects false; empty: no load at all
    const char* manipType;
    const char* space;
    bool customTranslate;
    int clickKind, clickIndex;  // on the cube; 0: no click
    bool touched;
    MMatrix frame;
    MMatrix matrix;  // what the manipulator keeps as its matrix
};

void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

MMatrix at(const MPoint& p) {
    return matrixOfRows(MVector(1, 0, 0), MVector(0, 1, 0), MVector(0, 0, 1), p);
}

// Cube edges 0 (vertices 0 - 1, bottom front) and 1 (2 - 3, top front); corner normals (+-1, +-1, 1)/r3.
const MMatrix kTopFrontEdge =
    matrixOfRows(MVector(0, -r2, r2), MVector(-1, 0, 0), MVector(0, r2, r2), MPoint(0, 0.5, 0.5));
const MMatrix kBottomFrontEdge =
    matrixOfRows(MVector(0, -r2, -r2), MVector(-1, 0, 0), MVector(0, -r2, r2), MPoint(0, -0.5, 0.5));
const MMatrix kCorner3 =
    matrixOfRows(MVector(0, -r2, r2), MVector(-2 * r6, r6, r6), MVector(r3, r3, r3), MPoint(0.5, 0.5, 0.5));
const char* const kTransformed =
    "setAttr cube.scale 2 3 4; setAttr cube.rotateZ 90; setAttr cube.translate 1 2 3";

const FrameCase kCases[] = {
    {"WorldIsTheIdentityAtTheCentre",
     "",
     {"cube.f[0]"},
     "move",
     "world",
     false,
     0,
     0,
     true,
     at(MPoint(0, 0, 0.5)),
     at(MPoint(0, 0, 0.5))},
    {"LocalClickedEdgeAtItsMidpointAlongTheEndNormals",
     "",
     {"cube.e[1]", "cube.e[0]"},
     "move",
     "local",
     false,
     538,
     1,
     true,
     kTopFrontEdge,
     kTopFrontEdge},
    {"LocalWithoutClickTakesTheRecordsLastEdge",
     "",
     {"cube.e[1]", "cube.e[0]"},
     "move",
     "local",
     false,
     0,
     0,
     true,
     kBottomFrontEdge,
     kBottomFrontEdge},
    {"LocalClickOutsideTheSelectionIsIgnored",
     "",
     {"cube.e[0]"},
     "move",
     "local",
     false,
     538,
     1,
     true,
     kBottomFrontEdge,
     kBottomFrontEdge},
    {"LocalWithoutClickTakesTheLastFace",
     "",
     {"cube.f[1]", "cube.f[0]"},
     "rotate",
     "local",
     false,
     0,
     0,
     true,
     kFrontFace,
     kFrontFace},
    {"LocalVertexFrameAtItsStartPosition",
     "",
     {"cube.vtx[3]"},
     "scale",
     "local",
     false,
     0,
     0,
     true,
     kCorner3,
     kCorner3},
    {"ExtrudeIsLocalWhateverTheSpace",
     "",
     {"cube.f[0]"},
     "extrude",
     "world",
     false,
     0,
     0,
     true,
     kFrontFace,
     kFrontFace},
    {"ObjectTakesTheRotationWithoutScaleAtTheBoxCentre",
     kTransformed,
     {"cube.f[0]"},
     "move",
     "object",
     false,
     0,
     0,
     true,
     matrixOfRows(MVector(0, 1, 0), MVector(-1, 0, 0), MVector(0, 0, 1), MPoint(1, 2, 5)),
     matrixOfRows(MVector(0, 2, 0), MVector(-3, 0, 0), MVector(0, 0, 4), MPoint(1, 2, 5))},
    {"LocalOnAScaledObjectStaysInTheWorld",
     kTransformed,
     {"cube.f[0]"},
     "move",
     "local",
     false,
     0,
     0,
     true,
     matrixOfRows(MVector(0, -1, 0), MVector(-1, 0, 0), MVector(0, 0, 1), MPoint(1, 2, 5)),
     matrixOfRows(MVector(0, -1, 0), MVector(-1, 0, 0), MVector(0, 0, 1), MPoint(1, 2, 5))},
    {"CustomInMoveModeSitsAtTheCentre",
     "",
     {"cube.f[0]"},
     "move",
     "custom",
     true,
     0,
     0,
     true,
     matrixOfRows(MVector(0, 2, 0), MVector(-2, 0, 0), MVector(0, 0, 2), MPoint(0, 0, 0.5)),
     matrixOfRows(MVector(0, 2, 0), MVector(-2, 0, 0), MVector(0, 0, 2), MPoint(0, 0, 0.5))},
    {"CustomInRotateModeKeepsItsOwnTranslation",
     "",
     {"cube.f[0]"},
     "rotate",
     "custom",
     true,
     0,
     0,
     true,
     kCustom,
     kCustom},
    {"CustomWithoutCentreTranslateKeepsItsOwnTranslation",
     "",
     {"cube.f[0]"},
     "move",
     "custom",
     false,
     0,
     0,
     true,
     kCustom,
     kCustom},
    // Only a whole object without acceptObjects: one slot, not a mesh record, no valid path.
    {"LocalOfARecordThatIsNoMeshIsTheIdentity",
     "",
     {"cube"},
     "move",
     "local",
     false,
     0,
     0,
     true,
     MMatrix(),
     MMatrix()},
    {"ObjectOfARecordThatIsNoMeshIsTheIdentity",
     "",
     {"cube"},
     "move",
     "object",
     false,
     0,
     0,
     true,
     MMatrix(),
     MMatrix()},
    {"PivotModeLeavesTheManipulatorAlone",
     "",
     {"cube.f[0]"},
     "pivot",
     "world",
     false,
     0,
     0,
     false,
     MMatrix(),
     MMatrix()},
    {"EmptySnapshotLeavesTheManipulatorAlone",
     "",
     {},
     "move",
     "world",
     false,
     0,
     0,
     false,
     MMatrix(),
     MMatrix()},
};

class ManipFrameTable : public SnapshotTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ManipFrameTable, PlacesTheManipulator) {
    const FrameCase& c = GetParam();
    makeGridAndCube();
    if (!c.mel.empty()) eval(c.mel);
    customManipFrame = kCustom;
    if (c.clickKind) {
        snapshot.lastClickMesh = shapeOf("cube");
        snapshot.lastClickKind = c.clickKind;
        snapshot.lastClickIndex = c.clickIndex;
    }
    if (!c.selection.empty()) {
        const bool loaded = snapshot.loadSnapshotFromSelection(listOf(c.selection), true, false);
        ASSERT_EQ(loaded, c.selection[0] != "cube");
    }
    setStringOption(zemOptionSlot::manipType, c.manipType);
    setStringOption(zemOptionSlot::manipCoordSpace, c.space);
    setIntOption(zemOptionSlot::manipCenterCustomTranslate, c.customTranslate);

    vLManipulator manip;
    const MMatrix before = at(kUntouched);
    manip.setFrame(before, false);
    snapshot.computeManipFrame(&manip);
    expectMatrixNear(manip.manipFrame, c.touched ? c.frame : before);
    expectMatrixNear(manip.manipMatrix, c.touched ? c.matrix : before);
}

INSTANTIATE_TEST_SUITE_P(Spaces, ManipFrameTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

// Frames made from a normal are left-handed (Y = X ^ Z); a vertex's frame chosen as the mirror image of
// its counterpart's is right-handed. "local" hands either over as it is.
TEST_F(SnapshotTest, LocalFramesKeepTheirHandedness) {
    const std::string box = symtest::mirroredBox();
    ASSERT_TRUE(enable(box, seamEdge(box))) << message.asChar();
    ASSERT_TRUE(load({box}, true));
    const zemMeshRecord& r = snapshot.records[0];
    int v = -1;
    for (unsigned int i = 0; i < r.movedVertices.length() && v < 0; ++i) {
        const int c = symVertexCounterpart(r.movedVertices[i]);
        if (c >= 0 && c < r.movedVertices[i]) v = r.movedVertices[i];
    }
    ASSERT_GE(v, 0);
    ASSERT_LT(r.vertexFrames[symVertexCounterpart(v)].det3x3(), 0);
    ASSERT_GT(r.vertexFrames[v].det3x3(), 0);
    snapshot.clickInSelection = false;
    snapshot.records[0].lastKind = 541;
    snapshot.records[0].lastIndex = v;
    setStringOption(zemOptionSlot::manipCoordSpace, "local");

    vLManipulator manip;
    snapshot.computeManipFrame(&manip);
    MMatrix expected = r.vertexFrames[v];
    for (int k = 0; k < 3; ++k) expected[3][k] = r.startPoints[v][k];
    expectMatrixNear(manip.manipFrame, expected);
    expectMatrixNear(manip.manipMatrix, expected);
}

}  // namespace
}  // namespace snaptest
