// The rotate and scale modes in the top view: the ring drag's angle and Maya's snapping, the local-Z
// gestures, the free rotation, the scale factors with their unit, clamping and slop, and undo.
#include <windows.h>

#include <maya/MGlobal.h>
#include <maya/MQuaternion.h>
#include <mayasim/host.h>

#include <cmath>

#include "transformModesSupport.h"

namespace {

using modestest::TransformModeTest;

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// pPlane1's vertices 3 and 5, at (-5, 0, 0) and (5, 0, 0), around the centre at pixel (150, 150).
class RotateMode : public TransformModeTest {
  protected:
    void SetUp() override {
        TransformModeTest::SetUp();
        use("rotate");
        selectAndLoad("pPlane1.vtx[3] pPlane1.vtx[5]");
        setOptionInt(zemOptionSlot::transClickSlop, 3);
        setOptionInt(zemOptionSlot::freeRotate, 0);
    }
    vLRotateManipulator& rotate() { return node().rotateManip; }
    // Vertex 5's turn about world Y since the press, in degrees.
    double turnOfVertex5() {
        const MPoint p = vertex(5);
        return std::atan2(-p.z, p.x) / kDegree;
    }
    // A press on ring 2 (about Y, facing the top camera) half-way between the X and Z rings (which the
    // top view sees as lines), a first motion of 4 pixels to the right fixing the direction, then the
    // mouse at `along` pixels from the press.
    double ringDrag(int along) {
        play("press 214 214 left\ndrag 218 214\n" + line("drag %d %d\n", 214 + along, 214));
        const double turn = turnOfVertex5();
        play(line("release %d %d\n", 214 + along, 214));
        return turn;
    }
};

TEST_F(RotateMode, TheRingPicksAreTheNearestNonZeroNames) {
    EXPECT_EQ(pickAt(214, 214), 2);
    // Where the Z ring's near half crosses the Y ring, the Z ring is nearer the top camera.
    EXPECT_EQ(pickAt(240, 150), 3);
    EXPECT_EQ(pickAt(150 + 103, 150), 7);  // the screen ring at 1.15 R
    // The sphere's inside answers 8 only while free rotation is available.
    setOptionInt(zemOptionSlot::freeRotate, 1);
    EXPECT_EQ(pickAt(180, 180), 8);
    symMeshInSnapshot = true;
    EXPECT_EQ(pickAt(180, 180), 0);
    symMeshInSnapshot = false;
}

// The free rotation's disc lies on ring 2's circle in the top view; the ring is the one drawn on top.
TEST_F(RotateMode, WithFreeRotationTheRingFacingTheCameraIsStillGrabbed) {
    setOptionInt(zemOptionSlot::freeRotate, 1);
    EXPECT_EQ(pickAt(214, 214), 2);
    EXPECT_EQ(pickAt(180, 180), 8);
    EXPECT_NEAR(std::fabs(ringDrag(30)), 10.0, 1e-6);
    EXPECT_EQ(gOptionTable[zemOptionSlot::activeRotateHandle].intValue, 2);
}

TEST_F(RotateMode, ThirtyPixelsAlongTheFirstDirectionTurnTenDegreesAndBackPastThePressTheOtherWay) {
    const double forward = ringDrag(30);
    EXPECT_NEAR(std::fabs(forward), 10.0, 1e-6);
    EXPECT_EQ(lastUndoName(), "zemCtx");
    eval("undo");
    EXPECT_EQ(vertex(5), MPoint(5, 0, 0));
    eval("redo");
    EXPECT_NEAR(std::fabs(turnOfVertex5()), 10.0, 1e-6);
    eval("undo");
    const double backward = ringDrag(-30);
    EXPECT_NEAR(backward, -forward, 1e-6);
}

TEST_F(RotateMode, LocalSpaceReversesTheAxisRingsButNotTheScreenRing) {
    MEulerRotation world, local;
    for (const char* space : {"world", "local"}) {
        setOptionString(zemOptionSlot::manipCoordSpace, space);
        for (int ring : {1, 7}) {
            setOptionInt(zemOptionSlot::activeRotateHandle, ring);
            rotate().dragActive = true;
            rotate().moved = true;
            rotate().localZDrag = false;
            rotate().freeRotateDrag = false;
            rotate().pressScreenPoint = MPoint(100, 100, 0);
            rotate().firstDragDir = MVector(1, 0, 0);
            rotate().rotationAxis = MVector(0, 0, 1);
            MEulerRotation r;
            ASSERT_TRUE(rotate().rotateDragDelta(130, 100, r));
            const double expected = (ring == 1 && std::string(space) == "local" ? -10 : 10) * kDegree;
            EXPECT_NEAR(r.z, expected, 1e-9) << space << " ring " << ring;
        }
    }
}

struct SnapCase {
    const char* name;
    int along;
    double degrees;
};

const SnapCase kSnapCases[] = {
    {"JustShortOfAStep", 44, 0},
    {"OneStep", 45, 15},
    {"BehindThePress", -3, -15},
};

class RotateSnap : public RotateMode, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(RotateSnap, FollowsMayasRotateSnapByTheFloor) {
    eval("manipRotateContext -e -snap 1 -snapValue 15 Rotate");
    rotate().dragActive = true;
    rotate().moved = true;
    rotate().localZDrag = false;
    rotate().rotateSnapOn = 1;
    rotate().rotateSnapStep = 15;
    setOptionInt(zemOptionSlot::activeRotateHandle, 3);
    rotate().pressScreenPoint = MPoint(100, 100, 0);
    rotate().firstDragDir = MVector(1, 0, 0);
    rotate().rotationAxis = MVector(0, 0, 1);
    MEulerRotation r;
    ASSERT_TRUE(rotate().rotateDragDelta(static_cast<short>(100 + GetParam().along), 100, r));
    EXPECT_NEAR(r.z / kDegree, GetParam().degrees, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, RotateSnap, ::testing::ValuesIn(kSnapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RotateMode, ThePressReadsMayasSnapAndAZeroStepSnapsNothing) {
    eval("manipRotateContext -e -snap 1 -snapValue 0 Rotate");
    play("press 214 214 left\ndrag 218 214\ndrag 244 214\n");
    EXPECT_EQ(rotate().rotateSnapOn, 1);
    EXPECT_EQ(rotate().rotateSnapStep, 0.0);
    const double turn = turnOfVertex5();
    play("release 244 214\n");
    EXPECT_TRUE(std::isfinite(vertex(5).x));
    EXPECT_NEAR(std::fabs(turn), 10.0, 1e-6);
}

TEST_F(RotateMode, ACtrlMiddleDragTurnsAboutLocalZOneDegreePerThreePixels) {
    MEulerRotation r;
    MEvent press;
    press.setPosition(100, 100);
    play("press 100 100 middle ctrl\n");
    ASSERT_TRUE(rotate().localZDrag);
    for (auto [dx, degrees] : {std::pair<int, double>{2, 0}, {3, -1}, {-3, 1}, {-7, 2}}) {
        ASSERT_TRUE(rotate().rotateDragDelta(static_cast<short>(100 + dx), 100, r));
        EXPECT_NEAR(r.z / kDegree, degrees, 1e-9) << dx;
        EXPECT_EQ(r.x, 0.0);
    }
    EXPECT_EQ(tool->cursorId, 250);
    play("release 100 100\n");
}

TEST_F(RotateMode, TheFreeRotationIgnoresThreePixelsAndTurnsTwentyTimesTheSphereAngle) {
    setOptionInt(zemOptionSlot::freeRotate, 1);
    play("press 180 180 left\n");
    ASSERT_TRUE(rotate().freeRotateDrag);
    MEulerRotation r;
    ASSERT_TRUE(rotate().rotateDragDelta(183, 183, r));
    EXPECT_EQ(MVector(r.x, r.y, r.z), MVector(0, 0, 0));
    MVector a, b;
    rotate().freeRotateSpherePoint(180, 180, a);
    rotate().freeRotateSpherePoint(184, 180, b);
    ASSERT_TRUE(rotate().rotateDragDelta(184, 180, r));
    const MQuaternion q = r.asQuaternion();
    MVector axis;
    double angle = 0;
    q.getAxisAngle(axis, angle);
    EXPECT_NEAR(angle, 20 * a.angle(b), 1e-6);
    play("release 184 180\n");
}

TEST_F(RotateMode, AMiddlePressOnTheSphereDragsTheActiveRing) {
    setOptionInt(zemOptionSlot::freeRotate, 1);
    setOptionInt(zemOptionSlot::activeRotateHandle, 2);
    play("press 180 180 middle\n");
    EXPECT_FALSE(rotate().freeRotateDrag);
    EXPECT_TRUE(rotate().dragActive);
    EXPECT_EQ(gOptionTable[zemOptionSlot::activeRotateHandle].intValue, 2);
    play("release 180 180\n");
}

class ScaleMode : public TransformModeTest {
  protected:
    void SetUp() override {
        TransformModeTest::SetUp();
        use("scale");
        selectAndLoad("pPlane1.vtx[3] pPlane1.vtx[5]");  // mean distance 5 from the centre
        setOptionDouble(zemOptionSlot::scaleUnitMultiplier, 1.0);
        setOptionInt(zemOptionSlot::prohibitNegativeScale, 1);
    }
    vLScaleManipulator& scale() { return node().scaleManip; }
    // Starts a drag of `handle` from the centre pixel without a press event.
    void startAt(int handle) {
        MEvent press;
        press.setPosition(150, 150);
        scale().referenceLength = tool->snapshot->meanDistanceFromCenter();
        scale().pastClickSlop = false;
        scale().clampedOnce = false;
        scale().slopApplies = false;
        scale().localZDrag = false;
        scale().directionPickPending = false;
        scale().startScaleDrag(150, 150, handle);
    }
};

TEST_F(ScaleMode, TheXHandleDraggedOutByTheUnitDoublesXAndTheMultiplierStretchesTheUnit) {
    EXPECT_DOUBLE_EQ(tool->snapshot->meanDistanceFromCenter(), 5.0);
    for (auto [multiplier, factor] : {std::pair<double, double>{1, 2}, {2, 1.5}}) {
        setOptionDouble(zemOptionSlot::scaleUnitMultiplier, multiplier);
        startAt(1);
        MVector f;
        ASSERT_TRUE(scale().scaleDragFactors(200, 150, f));  // 50 pixels: 5 units
        EXPECT_NEAR(f.x, factor, 0.011) << multiplier;
        EXPECT_EQ(f.y, 1.0);
        EXPECT_EQ(f.z, 1.0);
    }
}

TEST_F(ScaleMode, InwardPastTheCentreFlattensOnceThenWaitsOrMirrorsWithoutTheProhibition) {
    startAt(1);
    MVector f;
    ASSERT_TRUE(scale().scaleDragFactors(90, 150, f));
    EXPECT_EQ(f.x, 0.0);
    EXPECT_FALSE(scale().scaleDragFactors(80, 150, f));
    EXPECT_EQ(scale().scaleFactors.x, 0.0);
    ASSERT_TRUE(scale().scaleDragFactors(120, 150, f));
    EXPECT_NEAR(f.x, 0.4, 0.011);

    setOptionInt(zemOptionSlot::prohibitNegativeScale, 0);
    startAt(1);
    ASSERT_TRUE(scale().scaleDragFactors(80, 150, f));
    EXPECT_NEAR(f.x, -0.4, 0.011);
}

TEST_F(ScaleMode, APlaneHandleWaitsForFivePixelsAndTakesItsSignFromTheDiagonal) {
    // The XZ plane faces the top camera; its diagonal (X + Z) points right and down the screen. A first
    // motion along it grows the plane as the mouse goes on, one against it shrinks the plane.
    for (auto [first, factor] : {std::pair<int, double>{1, 1.5}, {-1, 0.5}}) {
        startAt(6);
        MVector f;
        ASSERT_TRUE(scale().scaleDragFactors(static_cast<short>(150 + 4 * first), 150, f));
        EXPECT_FALSE(scale().moved);
        EXPECT_EQ(f, MVector(1, 1, 1));
        ASSERT_TRUE(scale().scaleDragFactors(static_cast<short>(150 + 5 * first), 150, f));
        EXPECT_TRUE(scale().moved);
        EXPECT_EQ(f, MVector(1, 1, 1));
        ASSERT_TRUE(scale().scaleDragFactors(static_cast<short>(150 + 25 * first), 150, f));
        EXPECT_NEAR(f.x, factor, 1e-9) << first;
        EXPECT_EQ(f.x, f.z);
        EXPECT_EQ(f.y, 1.0);
    }
}

TEST_F(ScaleMode, TheCentreScalesUniformlyByHorizontalMotionOnly) {
    startAt(7);
    MVector f;
    ASSERT_TRUE(scale().scaleDragFactors(150, 190, f));
    EXPECT_EQ(f, MVector(1, 1, 1));
    ASSERT_TRUE(scale().scaleDragFactors(175, 190, f));
    EXPECT_NEAR(f.x, 1.5, 1e-9);
    EXPECT_EQ(f.x, f.y);
    EXPECT_EQ(f.x, f.z);
}

TEST_F(ScaleMode, ThreePixelsOfAClickDragTweakScaleNothingAndFourStart) {
    setOptionInt(zemOptionSlot::transClickSlop, 3);
    startAt(1);
    scale().slopApplies = true;
    MVector f;
    EXPECT_FALSE(scale().scaleDragFactors(153, 150, f));
    EXPECT_FALSE(scale().moved);
    ASSERT_TRUE(scale().scaleDragFactors(154, 150, f));
    EXPECT_GT(f.x, 1.0);
}

TEST_F(ScaleMode, ACtrlMiddleDragScalesLocalXAndYAlikeAndMayGoNegative) {
    play("press 100 100 middle ctrl\n");
    ASSERT_TRUE(scale().localZDrag);
    MVector f;
    ASSERT_TRUE(scale().scaleDragFactors(100, 130, f));
    EXPECT_EQ(f, MVector(1, 1, 1));
    ASSERT_TRUE(scale().scaleDragFactors(25, 100, f));  // 7.5 units left: 1 - 1.5
    EXPECT_NEAR(f.x, -0.5, 1e-9);
    EXPECT_EQ(f.x, f.y);
    EXPECT_EQ(f.z, 1.0);
    EXPECT_EQ(tool->cursorId, 251);
    play("release 25 100\n");
}

TEST_F(ScaleMode, AScaleDragIsOneUndoStepAndTheHandlesComeBackToTheirLength) {
    const MPoint before = vertex(5);
    play("press 190 150 left\ndrag 200 150\ndrag 240 150\n");
    EXPECT_GT(scale().scaleFactors.x, 1.5);
    play("release 240 150\n");
    EXPECT_EQ(scale().scaleFactors, MVector(1, 1, 1));
    EXPECT_NEAR(vertex(5).x, before.x * 2, 0.06);
    EXPECT_EQ(lastUndoName(), "zemCtx");
    eval("undo");
    EXPECT_EQ(vertex(5), before);
    eval("redo");
    EXPECT_NEAR(vertex(5).x, before.x * 2, 0.06);
    // manipSize pixels again: the X handle's end cube sits at 60 + 4 pixels.
    EXPECT_EQ(pickAt(214, 150), 1);
}

// Every step of such a drag is dropped, and so is its undo step.
TEST_F(ScaleMode, AZeroUnitMultiplierChangesNoPointAndLeavesNoUndoStep) {
    // The row holds the option to 0.01 or more; a 0 in the table (set so by hand) must not scale either.
    gOptionTable[zemOptionSlot::scaleUnitMultiplier].doubleValue = 0.0;
    const MPoint before = vertex(5);
    const size_t steps = mayasim::undoIndex();
    play("press 190 150 left\ndrag 200 150\ndrag 240 150\nrelease 240 150\n");
    EXPECT_EQ(vertex(5), before);
    play("press 100 100 middle ctrl\ndrag 140 100\nrelease 140 100\n");
    EXPECT_EQ(vertex(5), before);
    EXPECT_EQ(mayasim::undoIndex(), steps);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(std::isfinite(vertex(i).x + vertex(i).y + vertex(i).z)) << i;
}

}  // namespace
