// MFloatMatrix: single-precision 4x4 matrix for row vectors.
#include <maya/MFloatMatrix.h>

#include "matrix_ops.h"

using namespace mayamath_detail;

// Supplies single-precision 4x4 algebra, leaving products, determinants, adjugate and inverse to
// templates that compute in double and round to float at the end. The plain operators for sums,
// differences and scaling copy the left side and apply the compound form to the copy. inverse()
// and isSingular() rest on the same elimination, so they agree on which matrices have no inverse.
const MFloatMatrix MFloatMatrix::identity;

MFloatMatrix::MFloatMatrix(const double m[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) matrix[r][c] = static_cast<float>(m[r][c]);
}

MFloatMatrix::MFloatMatrix(const float m[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) matrix[r][c] = m[r][c];
}

MStatus MFloatMatrix::get(double dest[4][4]) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) dest[r][c] = matrix[r][c];
    return MS::kSuccess;
}

MStatus MFloatMatrix::get(float dest[4][4]) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) dest[r][c] = static_cast<float>(matrix[r][c]);
    return MS::kSuccess;
}

MFloatMatrix MFloatMatrix::transpose() const {
    MFloatMatrix t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t.matrix[r][c] = matrix[c][r];
    return t;
}

MFloatMatrix& MFloatMatrix::setToIdentity() {
    // Relies on the default constructor producing the identity, as inverse() does for its
    // fallback.
    return *this = MFloatMatrix();
}

MFloatMatrix& MFloatMatrix::setToProduct(const MFloatMatrix& left, const MFloatMatrix& right) {
    // The product is finished in a local array before it is stored, so left or right may be this
    // very matrix.
    multiply4(left.matrix, right.matrix, matrix);
    return *this;
}

MFloatMatrix MFloatMatrix::operator+(const MFloatMatrix& o) const {
    MFloatMatrix t(*this);
    return t += o;
}

MFloatMatrix& MFloatMatrix::operator+=(const MFloatMatrix& o) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) matrix[r][c] += o.matrix[r][c];
    return *this;
}

MFloatMatrix MFloatMatrix::operator-(const MFloatMatrix& o) const {
    MFloatMatrix t(*this);
    return t -= o;
}

MFloatMatrix& MFloatMatrix::operator-=(const MFloatMatrix& o) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) matrix[r][c] -= o.matrix[r][c];
    return *this;
}

MFloatMatrix MFloatMatrix::operator*(const MFloatMatrix& o) const {
    MFloatMatrix t;
    multiply4(matrix, o.matrix, t.matrix);
    return t;
}

MFloatMatrix& MFloatMatrix::operator*=(const MFloatMatrix& o) {
    multiply4(matrix, o.matrix, matrix);
    return *this;
}

MFloatMatrix MFloatMatrix::operator*(float s) const {
    MFloatMatrix t(*this);
    return t *= s;
}

MFloatMatrix& MFloatMatrix::operator*=(float s) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) matrix[r][c] *= s;
    return *this;
}

// Exact comparison: 0 equals -0, and a matrix holding a NaN is not equal even to itself. Use
// isEquivalent() for computed values.
bool MFloatMatrix::operator==(const MFloatMatrix& o) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (matrix[r][c] != o.matrix[r][c]) return false;
    return true;
}

MFloatMatrix MFloatMatrix::inverse() const {
    MFloatMatrix t;
    // A singular matrix yields the identity, which looks like a valid answer; callers that must
    // tell the two apart ask isSingular().
    if (!invert4(matrix, t.matrix)) return MFloatMatrix();
    return t;
}

MFloatMatrix MFloatMatrix::adjoint() const {
    MFloatMatrix t;
    // Needs no division, so unlike the inverse it also has a result for singular matrices.
    adjugate(matrix, t.matrix);
    return t;
}

MFloatMatrix MFloatMatrix::homogenize() const {
    MFloatMatrix t;
    homogenizeRows(matrix, t.matrix);
    return t;
}

float MFloatMatrix::det4x4() const {
    return static_cast<float>(det4(matrix));
}

float MFloatMatrix::det3x3() const {
    // Uses rows and columns 0 to 2 only, so the translation in row 3 has no effect.
    return static_cast<float>(det3(matrix, 0, 1, 2, 0, 1, 2));
}

bool MFloatMatrix::isEquivalent(const MFloatMatrix& o, float tolerance) const {
    // The test is written as a negated <= so that a NaN difference counts as not equivalent; a
    // plain > would let it pass.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(matrix[r][c] - o.matrix[r][c]) <= tolerance)) return false;
    return true;
}

bool MFloatMatrix::isSingular() const {
    // The computed inverse is thrown away; only the success flag matters.
    float scratch[4][4];
    return !invert4(matrix, scratch);
}
