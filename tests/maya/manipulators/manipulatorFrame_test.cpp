// The manipulator frame: setFrame with and without keepRotationOnly, the position and rotation read
// from it, and world matrices of paths and their inverses.
#include <maya/MEulerRotation.h>
#include <maya/MTransformationMatrix.h>

#include <cmath>

#include "../support/sceneHostTest.h"
#include "manipulators/pathMatrices.h"
#include "manipulators/vLManipulator.h"

namespace {

// The angles are in radians. The determinant is scaleX * 3 * 0.5, since shear leaves it alone: 3
// for a scaleX of 2, so positive, and the axes stay right-handed.
MMatrix rotationScaleShear(double scaleX, double shearXY, const MVector& translation) {
    MTransformationMatrix m;
    const double angles[3] = {0.3, -0.7, 1.1};
    m.setRotation(angles, MTransformationMatrix::kXYZ);
    const double scale[3] = {scaleX, 3, 0.5}, shear[3] = {shearXY, 0, 0};
    m.setScale(scale, MSpace::kTransform);
    m.setShear(shear, MSpace::kTransform);
    m.setTranslation(translation, MSpace::kWorld);
    return m.asMatrix();
}

// Maya multiplies row vectors, so rows 0 to 2 hold the images of the X, Y and Z axes and row 3 the
// translation.
double axisLength(const MMatrix& m, int row) {
    return std::sqrt(m[row][0] * m[row][0] + m[row][1] * m[row][1] + m[row][2] * m[row][2]);
}

TEST(ManipulatorFrame, KeepRotationOnlyDropsScaleAndShearFromTheFrameOnly) {
    const MMatrix m = rotationScaleShear(2, 0.4, MVector(1, -2, 3));
    vLManipulator manip;
    manip.setFrame(m, true);
    // The flag must not reach manipMatrix, which keeps the scale and shear that manipFrame loses.
    EXPECT_TRUE(manip.manipMatrix.isEquivalent(m));
    for (int r = 0; r < 3; ++r) EXPECT_NEAR(axisLength(manip.manipFrame, r), 1, 1e-12) << r;
    // Unit lengths alone would let skewed or mirrored axes through; with unit rows, a determinant
    // of 1 also forces them to be perpendicular and right-handed.
    EXPECT_NEAR(manip.manipFrame.det3x3(), 1, 1e-12);
    EXPECT_TRUE(manip.frameRotation().isEquivalent(MEulerRotation(0.3, -0.7, 1.1), 1e-9));
    EXPECT_TRUE(manipPosition(manip).isEquivalent(MPoint(1, -2, 3)));

    // The same manipulator is reused, so this call has to overwrite the orthonormal frame left by
    // the first.
    manip.setFrame(m, false);
    EXPECT_TRUE(manip.manipFrame.isEquivalent(m));
}

TEST(ManipulatorFrame, SetManipPositionKeepsTheAxesExactly) {
    vLManipulator manip;
    const MMatrix m = rotationScaleShear(2, 0.4, MVector(1, -2, 3));
    manip.setFrame(m, false);
    manip.setManipPosition(MPoint(4, 5, 6));
    // The comparison is exact and takes in the fourth column: a move that split the matrix and
    // rebuilt it could round the axes and fail here.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(manip.manipFrame[r][c], m[r][c]);
    EXPECT_EQ(manip.manipFrame[3][3], 1);
    EXPECT_EQ(manipPosition(manip), MPoint(4, 5, 6));
    EXPECT_TRUE(manip.manipMatrix.isEquivalent(m));
}

class WorldMatrixOfPath : public testsupport::SceneHostTest {
  protected:
    WorldMatrixOfPath() : SceneHostTest("manipulators", true) {}
};

TEST_F(WorldMatrixOfPath, IsTheIdentityForAnInvalidPathAndTheWorldMatrixOtherwise) {
    EXPECT_EQ(worldMatrixOfPath(MDagPath()), MMatrix());
    eval(
        "polyCube -n cube; setAttr cube.scale 2 3 4; setAttr cube.rotate 10 20 30; setAttr cube.translate 1 "
        "2 3");
    const MDagPath shape = shapeOf("cube");
    // pop() shortens a path in place, hence the copy.
    MDagPath transform = shape;
    transform.pop();
    EXPECT_TRUE(worldMatrixOfPath(shape).isEquivalent(shape.inclusiveMatrix()));
    EXPECT_TRUE(worldMatrixOfPath(transform).isEquivalent(transform.inclusiveMatrix()));
    // Proves the cube's matrix differs from the identity, so the comparisons above cannot pass on
    // the fallback value.
    EXPECT_FALSE(worldMatrixOfPath(shape).isEquivalent(MMatrix()));

    eval("delete cube");
    // The path object outlives its node, so validity has to be checked at each call.
    EXPECT_EQ(worldMatrixOfPath(shape), MMatrix());
}

TEST_F(WorldMatrixOfPath, TheInverseUndoesIt) {
    EXPECT_EQ(inverseWorldMatrixOfPath(MDagPath()), MMatrix());
    // The shape's path lies under a rotated, scaled and moved transform.
    eval(
        "polyCube -n cube; setAttr cube.rotate 30 -45 60; setAttr cube.scale 2 0.5 3; "
        "setAttr cube.translate -1 2 -3");
    const MDagPath shape = shapeOf("cube");
    MDagPath transform = shape;
    transform.pop();
    for (const MDagPath& path : {shape, transform}) {
        // With uneven scale under a rotation, transposing the axes would not invert the matrix.
        EXPECT_TRUE((inverseWorldMatrixOfPath(path) * worldMatrixOfPath(path)).isEquivalent(MMatrix(), 1e-9));
        // A corner of the default unit cube, taken to world space and back.
        const MPoint world = MPoint(0.5, -0.5, 0.5) * worldMatrixOfPath(path);
        EXPECT_TRUE((world * inverseWorldMatrixOfPath(path)).isEquivalent(MPoint(0.5, -0.5, 0.5), 1e-9));
    }
    eval("delete cube");
    EXPECT_EQ(inverseWorldMatrixOfPath(shape), MMatrix());
}

}  // namespace
