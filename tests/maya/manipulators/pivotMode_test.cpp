// The pivot mode in the top view over pPlane1: snapping the frame onto components, Maya's grid and
// rotate snapping, the reset of the custom frame over empty space, the sliding arrow, the ring turn,
// and the frame it leaves behind as the custom frame, never as an undo step.
#include <windows.h>

#include <maya/MGlobal.h>

#include <cmath>

#include "transformModesSupport.h"

namespace {

using modestest::TransformModeTest;

constexpr double kDegree = 3.14159265358979323846 / 180.0;

MPoint positionOf(const MMatrix& m) {
    return MPoint(m[3][0], m[3][1], m[3][2]);
}
MVector axisOf(const MMatrix& m, int row) {
    return MVector(m[row][0], m[row][1], m[row][2]);
}

class PivotMode : public TransformModeTest {
  protected:
    void SetUp() override {
        TransformModeTest::SetUp();
        use("pivot");
        selectAndLoad("pPlane1.vtx[3] pPlane1.vtx[5]");  // centre (0, 0, 0)
        setOptionString(zemOptionSlot::manipCoordSpace, "custom");
        setOptionInt(zemOptionSlot::activePivotHandle, 7);
        // A custom frame away from the selection, turned 90 degrees about Y.
        MMatrix frame;
        frame[0][0] = 0, frame[0][2] = -1;
        frame[2][0] = 1, frame[2][2] = 0;
        frame[3][0] = 3, frame[3][1] = 2, frame[3][2] = -3;  // pixel (180, 180)
        customManipFrame = frame;
        pivot().setFrame(frame, false);
        undoBefore = lastUndoName();
    }
    vLPivotManipulator& pivot() { return node().pivotManip; }
    MMatrix frame() { return pivot().manipFrame; }
    std::string undoBefore;
};

struct SnapCase {
    const char* name;
    const char* selType;
    const char* press;  // the press line, at a pixel away from every handle
    // What the frame becomes: its position, and its X and Z axes.
    MPoint position;
    MVector xAxis, zAxis;
};

// pPlane1's face 0 has its centre at (-2.5, 0, 2.5), pixel (125, 125); the custom frame starts at
// (3, 2, -3) with X along -Z and Z along +X, its handles clear of the pixels pressed.
const SnapCase kSnapCases[] = {
    {"EmptySpaceMovesToTheSelection", "face", "press 20 280 left", MPoint(0, 0, 0), MVector(0, 0, -1),
     MVector(1, 0, 0)},
    {"EmptySpaceWithCtrlResetsTheAxes", "face", "press 20 280 left ctrl", MPoint(3, 2, -3), MVector(1, 0, 0),
     MVector(0, 0, 1)},
    {"EmptySpaceWithCtrlShiftResetsBoth", "face", "press 20 280 left ctrl shift", MPoint(0, 0, 0),
     MVector(1, 0, 0), MVector(0, 0, 1)},
    {"FaceCentreKeepsTheAxes", "face", "press 125 125 left", MPoint(-2.5, 0, 2.5), MVector(0, 0, -1),
     MVector(1, 0, 0)},
    {"CtrlShiftPutsZAlongTheNormal", "face", "press 125 125 left ctrl shift", MPoint(-2.5, 0, 2.5),
     MVector(0, 0, 0), MVector(0, 1, 0)},
    {"ShiftGoesToTheHitPoint", "face", "press 118 131 left shift", MPoint(-3.15, 0, 1.85), MVector(0, 0, -1),
     MVector(1, 0, 0)},
};

class PivotSnap : public PivotMode, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(PivotSnap, ThePressPlacesTheFrameAndTheReleaseMakesItTheCustomFrame) {
    const SnapCase& c = GetParam();
    gOptionTable[zemOptionSlot::selType].stringValue = c.selType;
    play(std::string(c.press) + "\n");
    const MPoint p = positionOf(frame());
    EXPECT_NEAR(p.distanceTo(c.position), 0.0, 0.051) << p.x << " " << p.y << " " << p.z;
    if (c.xAxis.length() != 0) {
        EXPECT_NEAR((axisOf(frame(), 0) - c.xAxis).length(), 0.0, 1e-9);
    }
    EXPECT_NEAR((axisOf(frame(), 2) - c.zAxis).length(), 0.0, 1e-9);
    play("release 20 280\n");
    EXPECT_EQ(customManipFrame, frame());
    EXPECT_EQ(lastUndoName(), undoBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, PivotSnap, ::testing::ValuesIn(kSnapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame at pixel (180, 180) in the top view: rings 8 and 10 are seen edge-on as the horizontal and
// the vertical line through the centre (60 pixels each way), ring 9 faces the camera.
struct PivotPickCase {
    const char* name;
    short x, y;
    int handle;
};

const PivotPickCase kPivotPickCases[] = {
    {"CentreOverBothEdgeOnRings", 180, 180, 7},
    {"SquareOverTheHorizontalRing", 186, 181, 7},
    {"SquareOverTheVerticalRing", 181, 174, 7},
    {"HorizontalRingOutsideTheSquare", 215, 180, 8},
    {"VerticalRingOutsideTheSquare", 180, 145, 10},
    {"FacingRing", 222, 222, 9},
};

class PivotPick : public PivotMode, public ::testing::WithParamInterface<PivotPickCase> {};

TEST_P(PivotPick, TheCentreSquareLiesOverTheRings) {
    EXPECT_EQ(pickAt(GetParam().x, GetParam().y), GetParam().handle);
}

INSTANTIATE_TEST_SUITE_P(Cases, PivotPick, ::testing::ValuesIn(kPivotPickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PivotMode, APressOnTheCentreSquareMovesTheFrameWithoutTurningIt) {
    const MMatrix before = frame();
    play("press 180 180 left\ndrag 190 185\ndrag 200 190\nrelease 200 190\n");
    // Within half a pixel each way of the whole-pixel figure (the centre's pixel is truncated).
    EXPECT_NEAR(positionOf(frame()).distanceTo(MPoint(5, 2, -4)), 0.0, 0.071);
    for (int row = 0; row < 3; ++row)
        EXPECT_NEAR((axisOf(frame(), row) - axisOf(before, row)).length(), 0.0, 1e-9) << row;
    EXPECT_EQ(customManipFrame, frame());
}

TEST_F(PivotMode, CtrlAimsTheActiveAxisAtTheFaceCentreWithoutMoving) {
    gOptionTable[zemOptionSlot::selType].stringValue = "face";
    setOptionInt(zemOptionSlot::activePivotHandle, 1);
    play("press 125 125 left ctrl\n");
    EXPECT_NEAR(positionOf(frame()).distanceTo(MPoint(3, 2, -3)), 0.0, 1e-9);
    const MVector toCentre = (MPoint(-2.5, 0, 2.5) - MPoint(3, 2, -3)).normal();
    EXPECT_NEAR((axisOf(frame(), 0) - toCentre).length(), 0.0, 1e-9);
    play("release 125 125\n");
}

TEST_F(PivotMode, ADragAcrossTheMeshFollowsTheComponentsAndTheXArrowOnlySlides) {
    gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
    play("press 102 102 left\n");
    EXPECT_NEAR(positionOf(frame()).distanceTo(MPoint(-5, 0, 5)), 0.0, 1e-9);
    play("drag 198 102\n");
    EXPECT_NEAR(positionOf(frame()).distanceTo(MPoint(5, 0, 5)), 0.0, 1e-9);
    play("release 198 102\n");

    // Along the frame's own X (world -Z) only.
    setOptionInt(zemOptionSlot::activePivotHandle, 1);
    play("press 102 198 left\n");  // vertex 6 at (-5, 0, -5)
    EXPECT_NEAR(positionOf(frame()).distanceTo(MPoint(5, 0, -5)), 0.0, 1e-9);
    play("drag 152 198\n");  // vertex 7 at (0, 0, -5)
    EXPECT_NEAR(positionOf(frame()).distanceTo(MPoint(5, 0, -5)), 0.0, 1e-9);
    play("release 152 198\n");
    EXPECT_EQ(lastUndoName(), undoBefore);
}

TEST_F(PivotMode, AMiddlePressWithGridSnappingLandsOnTheGridStep) {
    eval("snapMode -e -grid 1");
    for (auto [divisions, x] : {std::pair<int, double>{2, 2.5}, {0, 5.0}, {1, 5.0}}) {
        eval("grid -e -spacing 5 -divisions " + std::to_string(divisions));
        play("press 180 140 middle\n");
        const MPoint p = positionOf(frame());
        // The ray meets the grid plane at (3.05, 0, 1.05).
        EXPECT_DOUBLE_EQ(p.x, x) << divisions;
        EXPECT_DOUBLE_EQ(p.y, 0.0);
        EXPECT_DOUBLE_EQ(p.z, 0.0);
        EXPECT_TRUE(std::isfinite(customManipFrame[0][0])) << divisions;
        play("release 180 140\n");
    }
    EXPECT_EQ(lastUndoName(), undoBefore);
}

TEST_F(PivotMode, ARingTurnsTheFrameByTheProjectedMotionAndSnapsToTheNearestStep) {
    pivot().setFrame(MMatrix(), false);
    customManipFrame = MMatrix();
    auto turn = [&](int along) {
        pivot().setFrame(MMatrix(), false);
        play("press 192 192 left\ndrag 195 192\n" + line("drag %d %d\n", 192 + along, 192));
        const MVector x = axisOf(frame(), 0);
        play(line("release %d %d\n", 192 + along, 192));
        return std::atan2(-x.z, x.x) / kDegree;
    };
    EXPECT_NEAR(std::fabs(turn(30)), 10.0, 1e-6);
    eval("manipRotateContext -e -snap 1 -snapValue 15 Rotate");
    EXPECT_NEAR(turn(22), 0.0, 1e-9);
    EXPECT_NEAR(std::fabs(turn(23)), 15.0, 1e-6);
    EXPECT_EQ(customManipFrame, frame());
    EXPECT_EQ(lastUndoName(), undoBefore);
}

TEST_F(PivotMode, AfterAPivotDragAMoveInCustomSpaceGoesAlongItsAxes) {
    gOptionTable[zemOptionSlot::selType].stringValue = "face";
    play("press 125 125 left ctrl shift\nrelease 125 125\n");  // Z along +Y
    use("move");
    tool->snapshot->computeManipFrame(&node().moveManip);
    EXPECT_NEAR((axisOf(node().moveManip.manipFrame, 2) - MVector(0, 1, 0)).length(), 0.0, 1e-9);
}

}  // namespace
