// Points, vectors and their products with matrices: row-vector conventions and zero-length edge cases.
#include <maya/MFloatMatrix.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MEulerRotation.h>
#include <maya/MQuaternion.h>

#include <cmath>

#include "math_test_support.h"

namespace {

// Turns 90 degrees about Z, scales by 2 and moves by (10, 20, 30).
MMatrix turnScaleMove() {
    // Each of the first three rows is where an axis goes, the last is the translation. For the
    // point (1, 0, 0), row 0 plus row 3 gives (10, 22, 30); as a vector it gets row 0 alone, (0,
    // 2, 0).
    const double m[4][4] = {{0, 2, 0, 0}, {-2, 0, 0, 0}, {0, 0, 2, 0}, {10, 20, 30, 1}};
    return MMatrix(m);
}

}  // namespace

TEST(mayamath_Vector, PointsTakeTheTranslationAndVectorsDoNot) {
    const MMatrix m = turnScaleMove();
    struct Case {
        MPoint in;
        MPoint point;
        MVector vector;
    };
    const Case cases[] = {
        {MPoint(1, 0, 0), MPoint(10, 22, 30), MVector(0, 2, 0)},
        {MPoint(0, 1, 0), MPoint(8, 20, 30), MVector(-2, 0, 0)},
        {MPoint(0, 0, 1), MPoint(10, 20, 32), MVector(0, 0, 2)},
        {MPoint(0, 0, 0), MPoint(10, 20, 30), MVector(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "input " << c.in);
        EXPECT_TRUE(PointsNear(c.in * m, c.point));
        EXPECT_TRUE(VectorsNear(MVector(c.in) * m, c.vector));
        MPoint p = c.in;
        // The in-place form reads and writes the same point, so the old coordinates have to last
        // until the whole product is known.
        p *= m;
        EXPECT_TRUE(PointsNear(p, c.point));
        // A point at infinity (w = 0) is a direction and ignores the translation too.
        const MPoint direction(c.in.x, c.in.y, c.in.z, 0.0);
        // The w of the result is compared too, so a direction has to remain one.
        EXPECT_TRUE(PointsNear(direction * m, MPoint(c.vector.x, c.vector.y, c.vector.z, 0.0)));
        // The matrix on the left treats its operand as a column: M * p is p * transpose(M).
        EXPECT_TRUE(PointsNear(m.transpose() * c.in, c.point));
        EXPECT_TRUE(VectorsNear(m.transpose() * MVector(c.in), c.vector));
    }
}

TEST(mayamath_Vector, HomogeneousPointsKeepTheirCartesianPosition) {
    const MPoint p(2, 4, 6, 2);  // (1, 2, 3)
    EXPECT_TRUE(p.isEquivalent(MPoint(1, 2, 3)));
    EXPECT_TRUE(VectorsNear(p - MPoint::origin, MVector(1, 2, 3)));
    EXPECT_DOUBLE_EQ(p.distanceTo(MPoint(1, 2, 4)), 1.0);
    // The vector is added to the Cartesian position. Added to the raw coordinates it would give
    // (3, 4, 6, 2), which is (1.5, 2, 3) and not (2, 2, 3).
    MPoint moved = p + MVector(1, 0, 0);
    EXPECT_TRUE(PointsNear(moved.cartesianize(), MPoint(2, 2, 3)));

    MPoint c = p;
    EXPECT_EQ(c.cartesianize(), MPoint(1, 2, 3, 1));
    MPoint r = p;
    // Rationalizing divides x, y and z but keeps w = 2, so the result no longer reads as the same
    // Cartesian point. Homogenizing multiplies them by w again and restores p.
    EXPECT_EQ(r.rationalize(), MPoint(1, 2, 3, 2));
    EXPECT_EQ(r.homogenize(), p);

    // No division by w = 0.
    MPoint infinite(1, 2, 3, 0);
    EXPECT_EQ(infinite.cartesianize(), MPoint(1, 2, 3, 0));

    // The usual case w = 1: plain arithmetic, a centroid by conversion to a vector.
    const MPoint a(1, 2, 3), b(3, 6, 9);
    EXPECT_EQ(a + (b - a) * 0.5, MPoint(2, 4, 6));
    EXPECT_EQ((a + b) / 2.0, MPoint(2, 4, 6));
}

TEST(mayamath_Vector, AngleParallelAndNormalOfDegenerateVectors) {
    const MVector x = MVector::xAxis, y = MVector::yAxis, zero = MVector::zero;
    const MVector tilted(std::cos(kPi / 6), std::sin(kPi / 6), 0);  // 30 degrees off X
    struct Case {
        MVector a, b;
        // The limit applies to how far the cosine of the angle, sign ignored, falls short of 1. It
        // is not an angle, and opposite vectors count as parallel.
        double tolerance;
        bool parallel;
        double angle;
    };
    const Case cases[] = {
        {x, x, MVector_kTol, true, 0.0},       {x, -x, MVector_kTol, true, kPi},
        {x, 2.0 * x, MVector_kTol, true, 0.0}, {x, y, MVector_kTol, false, kPi / 2},
        {x, tilted, 0.1, false, kPi / 6},  // 1 - cos 30 = 0.134
        {x, tilted, 0.2, true, kPi / 6},       {zero, x, MVector_kTol, false, 0.0},
        {x, zero, MVector_kTol, false, 0.0},   {zero, zero, 0.5, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " vs " << c.b << " tolerance " << c.tolerance);
        // A zero vector is parallel to nothing, not even to another zero vector under a wide
        // tolerance.
        EXPECT_EQ(c.a.isParallel(c.b, c.tolerance), c.parallel);
        EXPECT_NEAR(c.a.angle(c.b), c.angle, 1e-12);
        // Dividing by the lengths would give 0 / 0 for a zero vector. The angle is defined as 0
        // instead.
        EXPECT_FALSE(std::isnan(c.a.angle(c.b)));
    }
    // Tiny angles keep their precision.
    EXPECT_NEAR(x.angle(MVector(1, 1e-9, 0)), 1e-9, 1e-15);

    MVector v = zero;
    // Failure is reported and the vector is kept, while normal() has no status and simply returns
    // the zero vector.
    EXPECT_FALSE(v.normalize());
    EXPECT_EQ(v, zero);
    EXPECT_EQ(zero.normal(), zero);
    EXPECT_EQ(MVector(3, 4, 0).normal(), MVector(0.6, 0.8, 0));
    EXPECT_DOUBLE_EQ(MVector(3, 4, 12).length(), 13.0);
    // These two lines place the default tolerance between 1e-11 and 1e-9.
    EXPECT_TRUE(zero.isEquivalent(MVector(1e-11, 0, 0)));
    EXPECT_FALSE(zero.isEquivalent(MVector(1e-9, 0, 0)));
}

TEST(mayamath_Vector, RotationsTurnCounterClockwiseLookingDownTheAxis) {
    struct Case {
        MVector::Axis axis;
        MVector from, to;
    };
    const Case cases[] = {
        {MVector::kXaxis, MVector::yAxis, MVector::zAxis},
        {MVector::kYaxis, MVector::zAxis, MVector::xAxis},
        {MVector::kZaxis, MVector::xAxis, MVector::yAxis},
        {MVector::kWaxis, MVector::xAxis, MVector::xAxis},
    };
    // Indexed by the axis enum. It has no entry for kWaxis, which stands for no turn here, so the
    // loop has to leave that case before the array is used.
    const MVector axes[] = {MVector::xAxis, MVector::yAxis, MVector::zAxis};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "axis " << c.axis);
        EXPECT_TRUE(VectorsNear(c.from.rotateBy(c.axis, kPi / 2), c.to));
        if (c.axis == MVector::kWaxis) continue;
        EXPECT_TRUE(VectorsNear(c.from.rotateBy(MQuaternion(kPi / 2, axes[c.axis])), c.to));
        double angles[3] = {0, 0, 0};
        angles[c.axis] = kPi / 2;
        EXPECT_TRUE(VectorsNear(c.from.rotateBy(MEulerRotation(angles[0], angles[1], angles[2])), c.to));
        // The right-hand rule ties rotation and cross product together.
        EXPECT_TRUE(VectorsNear(axes[c.axis] ^ c.from, c.to));
    }
    // A quarter turn about the view's Z takes (a, b) to (-b, a).
    EXPECT_TRUE(VectorsNear(MVector(3, 1, 0).rotateBy(MEulerRotation(0, 0, kPi / 2)), MVector(-1, 3, 0)));
}

TEST(mayamath_Vector, NormalsStayPerpendicularUnderNonUniformScale) {
    // Squash along X, turn, and move: a 45-degree plane's normal must not simply follow the matrix.
    MMatrix m;
    m[0][0] = 0.25;
    m[1][1] = 3.0;
    m = m * MEulerRotation(0.3, -0.7, 1.1).asMatrix();
    // Set after the product so that the rotation does not turn it. Neither a normal nor a tangent
    // may be affected by it.
    m[3][0] = 100;
    m[3][1] = -50;
    const MVector tangent(1, -1, 0), normal(1, 1, 0);
    const MVector movedTangent = tangent * m;
    // Before the turn, the squash takes the tangent to (0.25, -3, 0). Treating the normal alike
    // gives (0.25, 3, 0) and a dot product of about -8.9. The inverse transpose gives (4, 1/3, 0),
    // and 1 - 1 = 0.
    const MVector movedNormal = normal.transformAsNormal(m);
    EXPECT_NEAR(movedTangent * movedNormal, 0.0, 1e-12);
    // Z is the plane's second direction. Two tangents are needed to pin the normal down.
    EXPECT_NEAR((MVector(0, 0, 1) * m) * movedNormal, 0.0, 1e-12);
    EXPECT_NEAR(movedNormal.length(), 1.0, 1e-12);
    // Perpendicularity alone would also accept the flipped normal.
    EXPECT_GT(movedNormal * (normal * m), 0.0);  // same side
}

TEST(mayamath_Vector, FloatTypesFollowTheSameConventions) {
    const MFloatMatrix m(turnScaleMove().matrix);
    // Exact comparison works because these small whole numbers have no rounding in float.
    EXPECT_EQ(MFloatPoint(1, 0, 0) * m, MFloatPoint(10, 22, 30));
    EXPECT_EQ(MFloatVector(1, 0, 0) * m, MFloatVector(0, 2, 0));
    EXPECT_EQ(MFloatPoint(1, 2, 3) - MFloatPoint(1, 1, 1), MFloatVector(0, 1, 2));
    EXPECT_TRUE(MFloatVector(0, 0, 0).isParallel(MFloatVector(0, 0, 0), 0.5F) == false);
    // Float rounding calls for a wider margin than the 1e-12 used for doubles.
    EXPECT_NEAR(MFloatVector(1, 0, 0).angle(MFloatVector(0, 0, 2)), kPi / 2, 1e-6);
    // Widening is implicit, narrowing spelled out.
    const MPoint wide = MFloatPoint(1.5F, 2.5F, 3.5F);
    EXPECT_EQ(wide, MPoint(1.5, 2.5, 3.5));
    MFloatPoint narrow;
    // The chosen values are sums of powers of two, so the cast to float loses nothing.
    narrow.setCast(MPoint(0.25, 0.5, 0.75));
    EXPECT_EQ(narrow, MFloatPoint(0.25F, 0.5F, 0.75F));
}
