// Transformation matrices: splitting a matrix into parts, rebuilding it, and rotating in a space.
#include <maya/MTransformationMatrix.h>

#include <cmath>

#include "math_test_support.h"

namespace {

// Checks that MTransformationMatrix can take a matrix apart into scale, shear, rotation and
// translation and put it together again. Known parts are multiplied out by hand into a matrix, the
// class splits that matrix, and its answers are compared with the parts or, where a split is not
// unique, with the matrix itself. The later tests build transforms through the setters and look at
// the space a rotation is applied in, at the rotation order, and at rejected arguments leaving the
// transform as it was.
struct Parts {
    double scale[3];
    double shear[3];  // xy, xz, yz
    MEulerRotation rotation;
    MVector translation;
};

// S * SH * R * T, written out independently of the class.
MMatrix compose(const Parts& p) {
    MMatrix s, sh;
    for (int i = 0; i < 3; ++i) s[i][i] = p.scale[i];
    // Shear fills the lower triangle: with row vectors, xy adds a share of X to the image of the Y
    // axis.
    sh[1][0] = p.shear[0];
    sh[2][0] = p.shear[1];
    sh[2][1] = p.shear[2];
    MMatrix m = s * sh * p.rotation.asMatrix();
    // Translation is the last factor and the product so far has 0, 0, 0, 1 in its bottom row, so
    // writing the row directly equals multiplying by T.
    m[3][0] = p.translation.x;
    m[3][1] = p.translation.y;
    m[3][2] = p.translation.z;
    return m;
}

}  // namespace

TEST(mayamath_TransformationMatrix, SplitsAndRebuildsTransforms) {
    RandomSource random(17);
    for (int i = 0; i < 50; ++i) {
        // The split is unique within these ranges. Positive scales rule out a reflection, 0.1
        // keeps each axis well away from zero, and a Y angle within 1.5 avoids gimbal lock. The
        // parts can therefore be compared one by one.
        Parts p = {{random.uniform(0.1, 4), random.uniform(0.1, 4), random.uniform(0.1, 4)},
                   {random.uniform(-1, 1), random.uniform(-1, 1), random.uniform(-1, 1)},
                   MEulerRotation(random.uniform(-3, 3), random.uniform(-1.5, 1.5), random.uniform(-3, 3)),
                   random.vector(100)};
        const MMatrix m = compose(p);
        SCOPED_TRACE(::testing::Message() << "matrix " << m);
        const MTransformationMatrix t(m);
        EXPECT_TRUE(MatricesNear(t.asMatrix(), m));
        // Looser than the default, since inverting small scales together with translations of up
        // to 100 enlarges the rounding error.
        EXPECT_TRUE(MatricesNear(t.asMatrixInverse() * m, MMatrix::identity, 1e-8));
        double scale[3], shear[3];
        // The arrays are uninitialized, so a failed call has to end the test before they are read.
        ASSERT_TRUE(t.getScale(scale, MSpace::kTransform));
        ASSERT_TRUE(t.getShear(shear, MSpace::kTransform));
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(scale[k], p.scale[k], 1e-9);
            EXPECT_NEAR(shear[k], p.shear[k], 1e-9);
        }
        EXPECT_TRUE(t.eulerRotation().isEquivalent(p.rotation, 1e-9)) << t.eulerRotation();
        EXPECT_TRUE(MatricesNear(t.asRotateMatrix(), p.rotation.asMatrix()));
        EXPECT_TRUE(MatricesNear(t.rotation().asMatrix(), p.rotation.asMatrix()));
        EXPECT_TRUE(VectorsNear(t.getTranslation(MSpace::kWorld), p.translation));
    }
}

TEST(mayamath_TransformationMatrix, ReflectionsAndFlatScalesSurviveTheSplit) {
    const Parts cases[] = {
        {{1, 1, -1}, {0, 0, 0}, MEulerRotation(0.2, 0.3, 0.4), MVector(1, 2, 3)},
        {{-2, 3, 1}, {0.5, 0, 0}, MEulerRotation(1.0, -0.5, 2.0), MVector()},
        {{0, 1, 1}, {0, 0, 0}, MEulerRotation(0.3, 0, 0), MVector(4, 0, 0)},
        {{1, 0, 1}, {0, 0, 0}, MEulerRotation(0, 0.6, 0), MVector()},
        {{2, 2, 0}, {0, 0, 0}, MEulerRotation(0, 0, 0.9), MVector()},
        {{0, 0, 0}, {0, 0, 0}, MEulerRotation(), MVector(1, 1, 1)},
    };
    for (const Parts& p : cases) {
        const MMatrix m = compose(p);
        SCOPED_TRACE(::testing::Message() << "matrix " << m);
        const MTransformationMatrix t(m);
        // Just the rebuilt matrix is compared, not the parts. A scale of (1, 1, -1) can equally be
        // (-1, -1, -1) with an extra half turn about Z, and a zero scale leaves no trace of its
        // axis.
        EXPECT_TRUE(MatricesNear(t.asMatrix(), m));
        // A flattened axis has a zero row, so its direction has to be completed from the other
        // axes, or chosen freely when all three are zero.
        const MMatrix r = t.asRotateMatrix();
        EXPECT_NEAR(r.det3x3(), 1.0, 1e-9);  // a proper rotation; the reflection stays in the scale
        double scale[3];
        t.getScale(scale, MSpace::kTransform);
        // Shear and rotation both have determinant 1, so the scales alone make up the determinant:
        // -2 * 3 * 1 = -6 in the second case. This also catches a lost reflection.
        EXPECT_NEAR(scale[0] * scale[1] * scale[2], m.det3x3(), 1e-9);
    }
}

TEST(mayamath_TransformationMatrix, RotateByTurnsAboutOwnOrParentAxes) {
    // A frame turned a quarter about Z (its X axis points along world Y) and moved to (5, 0, 0).
    MTransformationMatrix base;
    base.rotateTo(MEulerRotation(0, 0, kPi / 2));
    base.setTranslation(MVector(5, 0, 0), MSpace::kTransform);
    const MQuaternion quarterAboutX(kPi / 2, MVector::xAxis);
    struct Case {
        MSpace::Space space;
        // Images of the frame's X and Y axes after the turn. In the starting frame they are (0, 1,
        // 0) and (-1, 0, 0).
        MVector xRow, yRow;
    };
    const Case cases[] = {
        // Own axes: the turn about the frame's X leaves that axis alone.
        {MSpace::kTransform, MVector(0, 1, 0), MVector(0, 0, 1)},
        {MSpace::kObject, MVector(0, 1, 0), MVector(0, 0, 1)},
        // Parent axes: the turn about world X carries the frame's X (world Y) to world Z.
        {MSpace::kWorld, MVector(0, 0, 1), MVector(-1, 0, 0)},
        {MSpace::kPostTransform, MVector(0, 0, 1), MVector(-1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "space " << c.space);
        // The quaternion and the Euler overload must agree, so each space is tried with both.
        for (int form = 0; form < 2; ++form) {
            MTransformationMatrix t = base;
            // Starts as a failure, so the check below passes just when the call has written a
            // success.
            MStatus status = MS::kFailure;
            if (form == 0)
                t.rotateBy(quarterAboutX, c.space, &status);
            else
                t.rotateBy(MEulerRotation(kPi / 2, 0, 0), c.space, &status);
            EXPECT_TRUE(status);
            const MMatrix m = t.asMatrix();
            EXPECT_TRUE(VectorsNear(MVector(m[0][0], m[0][1], m[0][2]), c.xRow));
            EXPECT_TRUE(VectorsNear(MVector(m[1][0], m[1][1], m[1][2]), c.yRow));
            EXPECT_TRUE(VectorsNear(MVector(m[3][0], m[3][1], m[3][2]), MVector(5, 0, 0)));
        }
    }
    MTransformationMatrix t = base;
    MStatus status;
    t.rotateBy(quarterAboutX, MSpace::kInvalid, &status);
    EXPECT_EQ(status, MS::kInvalidParameter);
    // An invalid space is reported and the transform stays untouched.
    EXPECT_EQ(t, base);
    t.getTranslation(MSpace::kInvalid, &status);
    EXPECT_EQ(status, MS::kInvalidParameter);
}

TEST(mayamath_TransformationMatrix, RotationAndTranslationAloneRebuildAnUnscaledFrame) {
    // The scale and shear are there to be left behind: the frame built below takes over just the
    // rotation and the position.
    const Parts p = {{2, 0.5, 3}, {0.2, 0, 0}, MEulerRotation(0.1, 0.2, 0.3), MVector(7, 8, 9)};
    const MTransformationMatrix scaled(compose(p));
    double x, y, z, w;
    ASSERT_TRUE(scaled.getRotationQuaternion(x, y, z, w));
    MTransformationMatrix frame;
    frame.setRotationQuaternion(x, y, z, w);
    frame.setTranslation(scaled.getTranslation(MSpace::kWorld), MSpace::kWorld);
    // The expected frame has the bare rotation rows, of unit length, where compose(p) would have
    // scaled and sheared ones.
    MMatrix expected = p.rotation.asMatrix();
    expected[3][0] = 7;
    expected[3][1] = 8;
    expected[3][2] = 9;
    EXPECT_TRUE(MatricesNear(frame.asMatrix(), expected));
}

TEST(mayamath_TransformationMatrix, RotationOrderIsKeptAndValidated) {
    MTransformationMatrix t;
    const double angles[3] = {0.4, -0.3, 1.2};
    ASSERT_TRUE(t.setRotation(angles, MTransformationMatrix::kZYX));
    // The two classes have separate order enums. The one here begins with kInvalid, so equal names
    // do not have equal numbers and the order has to be mapped, not cast.
    EXPECT_EQ(t.rotationOrder(), MTransformationMatrix::kZYX);
    EXPECT_EQ(t.eulerRotation().order, MEulerRotation::kZYX);
    const MMatrix before = t.asMatrix();
    EXPECT_TRUE(MatricesNear(before, MEulerRotation(0.4, -0.3, 1.2, MEulerRotation::kZYX).asMatrix()));

    // Reordering works out new angles for the same rotation, while setRotation with another order
    // would keep the angles and change the rotation.
    ASSERT_TRUE(t.reorderRotation(MTransformationMatrix::kYXZ));
    EXPECT_EQ(t.eulerRotation().order, MEulerRotation::kYXZ);
    EXPECT_TRUE(MatricesNear(t.asMatrix(), before));

    EXPECT_EQ(t.setRotation(angles, MTransformationMatrix::kInvalid), MS::kInvalidParameter);
    EXPECT_EQ(t.reorderRotation(MTransformationMatrix::kLast), MS::kInvalidParameter);
    // Both rejected calls, kInvalid and the end marker kLast, must leave the rotation as it was.
    EXPECT_TRUE(MatricesNear(t.asMatrix(), before));
    EXPECT_EQ(MTransformationMatrix::identity.asMatrix(), MMatrix::identity);
}
