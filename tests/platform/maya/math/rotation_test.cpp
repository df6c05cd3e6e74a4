// Euler rotations and quaternions: axis conventions, order of application and conversions.
#include <maya/MEulerRotation.h>
#include <maya/MQuaternion.h>

#include <cmath>

#include "math_test_support.h"

namespace {

// Written out by hand from the row-vector, counter-clockwise convention, independently of the library.
MMatrix rx(double a) {
    // Row i is the image of axis i. At 90 degrees the second row becomes (0, 0, 1), so Y turns
    // onto Z.
    const double m[4][4] = {{1, 0, 0, 0}, {0, cos(a), sin(a), 0}, {0, -sin(a), cos(a), 0}, {0, 0, 0, 1}};
    return MMatrix(m);
}
MMatrix ry(double a) {
    // The sine signs are swapped compared with the other two, because a positive turn about Y
    // takes Z onto X and X onto -Z.
    const double m[4][4] = {{cos(a), 0, -sin(a), 0}, {0, 1, 0, 0}, {sin(a), 0, cos(a), 0}, {0, 0, 0, 1}};
    return MMatrix(m);
}
MMatrix rz(double a) {
    const double m[4][4] = {{cos(a), sin(a), 0, 0}, {-sin(a), cos(a), 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    return MMatrix(m);
}

// The tables of expected products and middle axes below are indexed in step with this array. The
// round-trip test indexes its axis table with the enum value itself, so the sequence here also has
// to match the numbering of the enum.
const MEulerRotation::RotationOrder kOrders[] = {MEulerRotation::kXYZ, MEulerRotation::kYZX,
                                                 MEulerRotation::kZXY, MEulerRotation::kXZY,
                                                 MEulerRotation::kYXZ, MEulerRotation::kZYX};

// q and -q describe the same rotation, so a comparison of rotations has to accept either sign.
bool sameRotation(const MQuaternion& a, const MQuaternion& b, double tolerance = 1e-9) {
    return a.isEquivalent(b, tolerance) || a.isEquivalent(-b, tolerance);
}

}  // namespace

TEST(mayamath_Rotation, EulerOrdersApplyTheirFirstAxisFirst) {
    // The angles belong to the X, Y and Z axes whatever the order is; the order changes just the
    // sequence in which they are applied.
    const double a = 0.3, b = -1.1, c = 2.2;
    const MMatrix x = rx(a), y = ry(b), z = rz(c);
    // With row vectors the leftmost factor acts first, so x * y * z turns about X, then Y, then Z.
    const MMatrix expected[] = {x * y * z, y * z * x, z * x * y, x * z * y, y * x * z, z * y * x};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(::testing::Message() << "order " << kOrders[i]);
        const MEulerRotation e(a, b, c, kOrders[i]);
        EXPECT_TRUE(MatricesNear(e.asMatrix(), expected[i]));
        // The same rotation by way of a quaternion, which has to honour the order as well.
        EXPECT_TRUE(MatricesNear(e.asQuaternion().asMatrix(), expected[i]));
    }
    // kXYZ is the default order, and positive angles turn counter-clockwise.
    EXPECT_EQ(MEulerRotation().order, MEulerRotation::kXYZ);
    EXPECT_TRUE(VectorsNear(MVector::xAxis * MEulerRotation(0, 0, kPi / 2).asMatrix(), MVector::yAxis));
}

TEST(mayamath_Rotation, EulerMatrixQuaternionEulerRoundTrips) {
    RandomSource random(11);
    for (MEulerRotation::RotationOrder order : kOrders) {
        for (int i = 0; i < 50; ++i) {
            // The middle angle within +-90 degrees and the outer ones within +-180 are the canonical answers.
            const MEulerRotation e(random.uniform(-3.1, 3.1), random.uniform(-3.1, 3.1),
                                   random.uniform(-3.1, 3.1), order);
            MEulerRotation canonical = e;
            // Each row lists the axes in their order of application, so element 1 is the middle
            // axis: for kYZX the row is 1, 2, 0 and the middle angle is z.
            const int axes[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {1, 0, 2}, {2, 1, 0}};
            // A limit of 1.5 stays below 90 degrees (1.5708), clear of gimbal lock, where the
            // angles stop being unique. The outer angles stop at 3.1, just short of the wrap at
            // 180 degrees. Within these ranges a decomposition has to return the very angles that
            // went in.
            canonical[axes[order][1]] = random.uniform(-1.5, 1.5);
            SCOPED_TRACE(::testing::Message() << "rotation " << canonical);

            const MMatrix m = canonical.asMatrix();
            MQuaternion q;
            q = m;
            EXPECT_TRUE(MatricesNear(q.asMatrix(), m));
            EXPECT_TRUE(sameRotation(q, canonical.asQuaternion()));
            const MEulerRotation back = MEulerRotation::decompose(q.asMatrix(), order);
            EXPECT_TRUE(back.isEquivalent(canonical, 1e-9)) << back;
            // The order is set beforehand because assigning a quaternion keeps the order of the
            // target and works out the angles for it.
            MEulerRotation assigned(0, 0, 0, order);
            assigned = q;
            EXPECT_TRUE(assigned.isEquivalent(canonical, 1e-9)) << assigned;
            // Any rotation survives a trip through another order.
            EXPECT_TRUE(MatricesNear(e.reorder(MEulerRotation::kZXY).asMatrix(), e.asMatrix()));
        }
    }
    const MEulerRotation xyz(0.5, -0.25, 1.5);
    EXPECT_TRUE(xyz.asQuaternion().asEulerRotation().isEquivalent(xyz, 1e-12));
}

TEST(mayamath_Rotation, GimbalLockStillRebuildsTheSameMatrix) {
    // Index of the axis applied second, for each entry of kOrders: Y for kXYZ, Z for kYZX, X for
    // kZXY and so on.
    const int middle[6] = {1, 2, 0, 2, 0, 1};
    for (int i = 0; i < 6; ++i) {
        for (double lock : {kPi / 2, -kPi / 2}) {
            MEulerRotation e(0.7, -0.4, 1.3, kOrders[i]);
            // At +-90 degrees the first and last axes line up, and just a combination of their
            // angles still matters. For kXYZ at +90 degrees that is z - x = 1.3 - 0.7 = 0.6, so
            // any pair with this difference gives the same matrix. The angles that come back may
            // therefore differ from e.
            e[middle[i]] = lock;
            SCOPED_TRACE(::testing::Message() << "rotation " << e);
            const MEulerRotation back = MEulerRotation::decompose(e.asMatrix(), kOrders[i]);
            // Rounding can leave a sine slightly above 1, and the arcsine of that would be NaN.
            EXPECT_FALSE(std::isnan(back.x) || std::isnan(back.y) || std::isnan(back.z));
            EXPECT_TRUE(MatricesNear(back.asMatrix(), e.asMatrix()));
        }
    }
}

TEST(mayamath_Rotation, QuaternionProductsComposeLikeMatrices) {
    RandomSource random(3);
    for (int i = 0; i < 20; ++i) {
        // The random axis is not of unit length; the constructor takes just its direction.
        const MQuaternion a(random.uniform(-3, 3), random.vector(1.0));
        const MQuaternion b(random.uniform(-3, 3), random.vector(1.0));
        const MVector v = random.vector(5.0);
        EXPECT_TRUE(MatricesNear((a * b).asMatrix(), a.asMatrix() * b.asMatrix()));
        // The left quaternion acts first, as with matrices.
        EXPECT_TRUE(VectorsNear(v.rotateBy(a * b), v.rotateBy(a).rotateBy(b)));
        EXPECT_TRUE(VectorsNear(v.rotateBy(a).rotateBy(a.inverse()), v));
        // This holds for unit quaternions, which the angle and axis constructor produces. In
        // general the inverse is the conjugate divided by the squared length.
        EXPECT_TRUE(sameRotation(a.conjugate(), a.inverse()));
        EXPECT_TRUE(sameRotation(a * MQuaternion::identity, a));
    }
    // A non-unit quaternion still stands for its rotation.
    const MQuaternion q(kPi / 2, MVector::zAxis);
    // The factor must cancel out. A plain q * v * conjugate(q) would stretch the vector by 3
    // squared, that is 9.
    EXPECT_TRUE(VectorsNear(MVector::xAxis.rotateBy(3.0 * q), MVector::yAxis));
    // A zero quaternion has no inverse. It comes back unchanged, without a division by its zero
    // length.
    EXPECT_EQ(MQuaternion(0, 0, 0, 0).inverse(), MQuaternion(0, 0, 0, 0));
}

TEST(mayamath_Rotation, AxisAngleRoundTripsAndSpecialCases) {
    struct Case {
        MVector axis;
        double angle;
        // Kept apart from the input because the answer is normalized: a unit axis and an angle
        // that is not negative. A turn of -0.5 about X reads back as 0.5 about -X, while 270
        // degrees about Y stays 270 degrees and is not shortened to 90 about -Y.
        MVector expectedAxis;
        double expectedAngle;
    };
    const Case cases[] = {
        {MVector::zAxis, 0.3, MVector::zAxis, 0.3},
        {MVector(1, 2, 3), 2.0, MVector(1, 2, 3).normal(), 2.0},
        {MVector::xAxis, kPi, MVector::xAxis, kPi},
        {MVector::yAxis, 1.5 * kPi, MVector::yAxis, 1.5 * kPi},
        {MVector::xAxis, -0.5, MVector::xNegAxis, 0.5},
        {MVector::yAxis, 0.0, MVector::zAxis, 0.0},  // no turn: any axis, +Z by choice
        {MVector::zero, 1.0, MVector::zAxis, 0.0},   // no axis: no turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "axis " << c.axis << " angle " << c.angle);
        MQuaternion q;
        q.setAxisAngle(c.axis, c.angle);
        EXPECT_TRUE(q.isEquivalent(MQuaternion(c.angle, c.axis)));
        MVector axis;
        // A value that no case expects, so an angle left unwritten is noticed.
        double angle = -1.0;
        EXPECT_TRUE(q.getAxisAngle(axis, angle));
        EXPECT_TRUE(VectorsNear(axis, c.expectedAxis));
        EXPECT_NEAR(angle, c.expectedAngle, 1e-12);
    }
    MVector axis;
    double angle;
    // Without a rotation to report the call returns failure, yet it still sets the angle to 0.
    EXPECT_FALSE(MQuaternion(0, 0, 0, 0).getAxisAngle(axis, angle));
    EXPECT_EQ(angle, 0.0);
}

TEST(mayamath_Rotation, RotateToTurnsOntoTheTargetTheShortWay) {
    struct Case {
        MVector from, to;
    };
    const Case cases[] = {
        {MVector::xAxis, MVector::yAxis},        {MVector(2, 0, 0), MVector(0, 0, -5)},
        {MVector(1, 2, 3), MVector(-3, 1, 0.5)}, {MVector::zAxis, MVector::zAxis},
        {MVector::zAxis, MVector::zNegAxis},     {MVector(1, 1, 0), MVector(-2, -2, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " onto " << c.to);
        const MQuaternion q = c.from.rotateTo(c.to);
        // A rotation keeps the length, so (2, 0, 0) cannot become (0, 0, -5). Just the directions
        // can agree.
        EXPECT_TRUE(VectorsNear(c.from.rotateBy(q).normal(), c.to.normal()));
        MVector axis;
        double angle;
        ASSERT_TRUE(q.getAxisAngle(axis, angle));
        // The turn is as large as the angle between the vectors, hence at most 180 degrees.
        EXPECT_NEAR(angle, c.from.angle(c.to), 1e-9);
        // Opposite vectors have a zero cross product, so it gives no axis and normalizing it would
        // yield NaN. Some perpendicular axis has to be chosen instead.
        EXPECT_FALSE(std::isnan(axis.x) || std::isnan(axis.y) || std::isnan(axis.z));
        // Half the way with a factor.
        const MQuaternion half(c.from, c.to, 0.5);
        EXPECT_NEAR(c.from.rotateBy(half).angle(c.to), c.from.angle(c.to) / 2, 1e-9);
    }
    // A zero vector has no direction to turn from or to, and the answer is no turn.
    EXPECT_EQ(MVector::zero.rotateTo(MVector::xAxis), MQuaternion::identity);
    EXPECT_EQ(MVector::xAxis.rotateTo(MVector::zero), MQuaternion::identity);
}

TEST(mayamath_Rotation, EulerInverseDifferenceScaleAndBound) {
    RandomSource random(5);
    const MVector v(0.3, -2.0, 1.7);
    for (MEulerRotation::RotationOrder order : kOrders) {
        const MEulerRotation e(random.uniform(-3, 3), random.uniform(-3, 3), random.uniform(-3, 3), order);
        SCOPED_TRACE(::testing::Message() << "rotation " << e);
        EXPECT_TRUE(VectorsNear(v.rotateBy(e).rotateBy(e.inverse()), v));
        // Undoing the turns means taking the axes in reverse, so the inverse is judged by its
        // matrix and not by its angles.
        EXPECT_TRUE(MatricesNear(e.asMatrix() * e.inverse().asMatrix(), MMatrix::identity));
        EXPECT_TRUE(MatricesNear((e * e.inverse()).asMatrix(), MMatrix::identity));
        EXPECT_EQ((e * 0.5).order, order);
        // Scaling works on the stored angles and is not a composition of rotations.
        EXPECT_DOUBLE_EQ((e * 0.5).y, e.y * 0.5);
    }
    // Negating the angles keeps the order, so it undoes only single-axis turns.
    const MEulerRotation e(kPi / 2, kPi / 2, 0);
    EXPECT_FALSE(MatricesNear((-e).asMatrix(), e.inverse().asMatrix()));

    // The difference is taken angle by angle, in the first rotation's order.
    const MEulerRotation a(1.0, 2.0, 3.0), b(0.5, 0.25, -1.0);
    EXPECT_TRUE((a - b).isEquivalent(MEulerRotation(0.5, 1.75, 4.0)));
    // Rewritten as kZYX, the same rotation has other angles. Subtracting them directly would be
    // wrong, so b has to be brought back to the order of a first.
    const MEulerRotation bOther = b.reorder(MEulerRotation::kZYX);
    EXPECT_TRUE((a - bOther).isEquivalent(MEulerRotation(0.5, 1.75, 4.0), 1e-9));

    const MEulerRotation wound(3 * kPi, -1.5 * kPi, 0.5, MEulerRotation::kYZX);
    const MEulerRotation bounded = wound.bound();
    // 3 pi less one full turn is pi, and -pi is the same angle, so either sign is accepted. For y,
    // -1.5 pi plus a full turn gives 0.5 pi.
    EXPECT_NEAR(std::fabs(bounded.x), kPi, 1e-12);
    EXPECT_NEAR(bounded.y, 0.5 * kPi, 1e-12);
    EXPECT_EQ(bounded.z, 0.5);
    EXPECT_EQ(bounded.order, MEulerRotation::kYZX);
    EXPECT_TRUE(MatricesNear(bounded.asMatrix(), wound.asMatrix()));
}

TEST(mayamath_Rotation, SlerpFollowsTheShorterArc) {
    const MQuaternion quarter(kPi / 2, MVector::zAxis);
    EXPECT_TRUE(sameRotation(slerp(MQuaternion::identity, quarter, 0.0), MQuaternion::identity));
    EXPECT_TRUE(sameRotation(slerp(MQuaternion::identity, quarter, 1.0), quarter));
    EXPECT_TRUE(
        sameRotation(slerp(MQuaternion::identity, quarter, 0.5), MQuaternion(kPi / 4, MVector::zAxis)));
    // -q is the same rotation: the interpolation must not take the long way round.
    EXPECT_TRUE(
        sameRotation(slerp(MQuaternion::identity, -quarter, 0.5), MQuaternion(kPi / 4, MVector::zAxis)));
    // Equal ends have a zero angle between them, and the usual slerp weights divide by its sine.
    EXPECT_TRUE(sameRotation(slerp(quarter, quarter, 0.3), quarter));
}
