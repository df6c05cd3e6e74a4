// 4x4 matrices: inversion, singularity, determinants and the order of products.
#include <maya/MEulerRotation.h>
#include <maya/MFloatMatrix.h>

#include <cmath>

#include "math_test_support.h"

namespace {

// Checks MMatrix, and MFloatMatrix for inversion, against algebraic identities and hand-computed
// results. Two small builders supply scales and translations, and the random source supplies
// general matrices. Points are row vectors multiplied from the left, so translation sits in row 3
// and the leftmost factor of a product acts first. Singular input has a defined result, the
// identity, which is why the inversion test asks isSingular before it trusts an inverse.
MMatrix scaleMatrix(double sx, double sy, double sz) {
    MMatrix m;
    m[0][0] = sx;
    m[1][1] = sy;
    m[2][2] = sz;
    return m;
}

MMatrix translation(double x, double y, double z) {
    // A default-constructed MMatrix is the identity, so just the elements that differ are set.
    MMatrix m;
    m[3][0] = x;
    m[3][1] = y;
    m[3][2] = z;
    return m;
}

}  // namespace

TEST(mayamath_Matrix, InverseTimesMatrixIsIdentityOnRandomMatrices) {
    RandomSource random;
    for (int i = 0; i < 200; ++i) {
        const MMatrix m = random.matrix(10.0);
        SCOPED_TRACE(::testing::Message() << "matrix " << m);
        // Stops here on a singular matrix, because its inverse would be the identity and the
        // checks below would fail for a misleading reason.
        ASSERT_FALSE(m.isSingular());
        EXPECT_TRUE(MatricesNear(m.inverse() * m, MMatrix::identity, 1e-8));
        EXPECT_TRUE(MatricesNear(m * m.inverse(), MMatrix::identity, 1e-8));
        EXPECT_NEAR(m.det4x4() * m.inverse().det4x4(), 1.0, 1e-8);

        // Single precision carries about seven digits, hence the much wider tolerance.
        const MFloatMatrix f(m.matrix);
        const MFloatMatrix product = f.inverse() * f;
        EXPECT_TRUE(product.isEquivalent(MFloatMatrix::identity, 1e-3F)) << product;
    }
    // A small but regular transform (determinant 1e-18) is not mistaken for a singular one.
    const MMatrix tiny = scaleMatrix(1e-6, 1e-6, 1e-6) * translation(1e-6, 0, 0);
    // Singularity has to be judged relative to the size of the elements. A fixed cutoff on the
    // determinant would reject this matrix and accept the large dependent rows of the next test.
    EXPECT_FALSE(tiny.isSingular());
    EXPECT_TRUE(MatricesNear(tiny.inverse() * tiny, MMatrix::identity));
}

TEST(mayamath_Matrix, SingularMatricesAreReportedAndInvertToIdentity) {
    MMatrix duplicateRow;
    duplicateRow[1][0] = 1.0;
    duplicateRow[1][1] = 0.0;  // row 1 equals row 0
    // Dependent rows whose elimination leaves rounding noise rather than an exact zero.
    const double dependent[4][4] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {0.1, 0.2, 0.3, 1}};
    struct Case {
        const char* name;
        MMatrix m;
        double scale;  // of the elements, for the determinant's rounding noise
    };
    const Case cases[] = {
        {"zero", MMatrix::identity * 0.0, 1.0},
        {"duplicate row", duplicateRow, 1.0},
        {"flattened", scaleMatrix(1, 1, 0) * translation(3, 4, 5), 5.0},
        {"dependent rows", MMatrix(dependent), 9.0},
        {"large dependent rows", MMatrix(dependent) * 1e8, 9e8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.m.isSingular());
        // The identity returned here looks like a normal result, so callers have to ask isSingular
        // to notice the failure.
        EXPECT_EQ(c.m.inverse(), MMatrix::identity);
        // A 4x4 determinant grows with the fourth power of its elements. For the large case the
        // noise is divided by 9e8 to the fourth, about 6.6e35, before it is compared with zero.
        EXPECT_NEAR(c.m.det4x4() / std::pow(c.scale, 4), 0.0, 1e-12);
    }
}

TEST(mayamath_Matrix, ProductsApplyTheLeftMatrixFirst) {
    const MMatrix turn = MEulerRotation(0, 0, kPi / 2).asMatrix();
    const MMatrix move = translation(5, 0, 0);
    // Turn then move, versus move then turn.
    EXPECT_TRUE(PointsNear(MPoint(1, 0, 0) * (turn * move), MPoint(5, 1, 0)));
    // Moving first gives (6, 0, 0), and the quarter turn then swings that onto (0, 6, 0).
    EXPECT_TRUE(PointsNear(MPoint(1, 0, 0) * (move * turn), MPoint(0, 6, 0)));

    RandomSource random(7);
    const MMatrix a = random.matrix(2.0), b = random.matrix(2.0);
    const MPoint p(0.3, -1.2, 2.5);
    EXPECT_TRUE(PointsNear(p * (a * b), (p * a) * b, 1e-9));
    MMatrix product;
    product.setToProduct(a, b);
    EXPECT_EQ(product, a * b);
    MMatrix accumulated = a;
    // The left operand is also the destination, so no element may be overwritten while it is still
    // needed for the product.
    accumulated *= b;
    EXPECT_EQ(accumulated, a * b);
    EXPECT_NEAR((a * b).det4x4(), a.det4x4() * b.det4x4(), 1e-9);
    EXPECT_TRUE(MatricesNear(a.adjoint(), a.inverse() * a.det4x4()));
    EXPECT_EQ(a.transpose().transpose(), a);
    EXPECT_EQ(a.transpose()(2, 1), a[1][2]);
}

TEST(mayamath_Matrix, DeterminantsAndHomogenizeReadTheTransform) {
    const MMatrix m =
        scaleMatrix(2, 3, -4) * MEulerRotation(0.4, 1.0, -2.0).asMatrix() * translation(7, 8, 9);
    // The scales give 2 * 3 * -4 = -24. Rotation contributes a factor of 1 and translation
    // nothing, so the 3x3 and 4x4 determinants agree.
    EXPECT_NEAR(m.det4x4(), -24.0, 1e-12);
    EXPECT_NEAR(m.det3x3(), -24.0, 1e-12);

    const MMatrix h = m.homogenize();
    for (int r = 0; r < 3; ++r)
        EXPECT_NEAR(MVector(h[r][0], h[r][1], h[r][2]).length(), 1.0, 1e-12) << "row " << r;
    EXPECT_TRUE(VectorsNear(MVector(h[0][0], h[0][1], h[0][2]), MVector(m[0][0], m[0][1], m[0][2]).normal()));
    // The translation row is left as it was; the three axis rows are the ones brought to unit
    // length.
    EXPECT_EQ(MVector(h[3][0], h[3][1], h[3][2]), MVector(7, 8, 9));
}
