// MMatrix: double-precision 4x4 matrix for row vectors.
#include <maya/MMatrix.h>

#include "matrix_ops.h"

using namespace mayamath_detail;

// Supplies double-precision 4x4 algebra for row vectors, with the same division of work as the
// float matrix: element-wise operators are written here, and the shared templates do the rest.
// Compound operators change the matrix in place, and the plain ones return a new value. Where no
// inverse exists, inverse() falls back to the identity and isSingular() reports true.
const MMatrix MMatrix::identity;

MMatrix::MMatrix(const double m[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) matrix[r][c] = m[r][c];
}

MMatrix::MMatrix(const float m[4][4]) {
    // Widening from float to double is exact.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) matrix[r][c] = m[r][c];
}

MStatus MMatrix::get(double dest[4][4]) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) dest[r][c] = matrix[r][c];
    return MS::kSuccess;
}

MStatus MMatrix::get(float dest[4][4]) const {
    // Narrowing rounds to the nearest float: 16777217 comes back as 16777216.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) dest[r][c] = static_cast<float>(matrix[r][c]);
    return MS::kSuccess;
}

MMatrix MMatrix::transpose() const {
    // A separate result is needed, since swapping in place this way would read elements already
    // overwritten.
    MMatrix t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t.matrix[r][c] = matrix[c][r];
    return t;
}

MMatrix& MMatrix::setToIdentity() {
    return *this = MMatrix();
}

MMatrix& MMatrix::setToProduct(const MMatrix& left, const MMatrix& right) {
    multiply4(left.matrix, right.matrix, matrix);
    return *this;
}

MMatrix MMatrix::operator+(const MMatrix& o) const {
    MMatrix t(*this);
    return t += o;
}

MMatrix& MMatrix::operator+=(const MMatrix& o) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) matrix[r][c] += o.matrix[r][c];
    return *this;
}

MMatrix MMatrix::operator-(const MMatrix& o) const {
    MMatrix t(*this);
    return t -= o;
}

MMatrix& MMatrix::operator-=(const MMatrix& o) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) matrix[r][c] -= o.matrix[r][c];
    return *this;
}

MMatrix MMatrix::operator*(const MMatrix& o) const {
    MMatrix t;
    // With row vectors the left matrix acts first: p * (A * B) equals (p * A) * B.
    multiply4(matrix, o.matrix, t.matrix);
    return t;
}

MMatrix& MMatrix::operator*=(const MMatrix& o) {
    // This matrix is both input and output, which works because multiply4() stores nothing until
    // the whole product is known.
    multiply4(matrix, o.matrix, matrix);
    return *this;
}

MMatrix MMatrix::operator*(double s) const {
    MMatrix t(*this);
    return t *= s;
}

MMatrix& MMatrix::operator*=(double s) {
    // All sixteen elements are scaled, w column included, so a nonzero factor leaves the cartesian
    // position of a transformed point unchanged.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) matrix[r][c] *= s;
    return *this;
}

bool MMatrix::operator==(const MMatrix& o) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (matrix[r][c] != o.matrix[r][c]) return false;
    return true;
}

MMatrix MMatrix::inverse() const {
    MMatrix t;
    if (!invert4(matrix, t.matrix)) return MMatrix();
    return t;
}

MMatrix MMatrix::adjoint() const {
    MMatrix t;
    // The matrix times its adjoint gives the determinant times the identity.
    adjugate(matrix, t.matrix);
    return t;
}

MMatrix MMatrix::homogenize() const {
    MMatrix t;
    homogenizeRows(matrix, t.matrix);
    return t;
}

double MMatrix::det4x4() const {
    return det4(matrix);
}

double MMatrix::det3x3() const {
    // A negative value means that the upper 3x3 part mirrors.
    return det3(matrix, 0, 1, 2, 0, 1, 2);
}

bool MMatrix::isEquivalent(const MMatrix& o, double tolerance) const {
    // The tolerance applies to each element separately and is inclusive; one element outside it,
    // or a NaN, is enough to fail.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(matrix[r][c] - o.matrix[r][c]) <= tolerance)) return false;
    return true;
}

bool MMatrix::isSingular() const {
    double scratch[4][4];
    return !invert4(matrix, scratch);
}
