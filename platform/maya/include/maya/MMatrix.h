// Double-precision 4x4 matrix for row vectors: p * M, with the translation in row 3.
#pragma once

#include <iosfwd>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#define MMatrix_kTol 1.0e-10

class OPENMAYA_EXPORT MMatrix {
  public:
    // The identity.
    constexpr MMatrix()
        : matrix{{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}} {}
    MMatrix(const double m[4][4]);
    MMatrix(const float m[4][4]);

    MStatus get(double dest[4][4]) const;
    MStatus get(float dest[4][4]) const;

    double operator()(unsigned int row, unsigned int col) const { return matrix[row][col]; }
    double& operator()(unsigned int row, unsigned int col) { return matrix[row][col]; }
    const double* operator[](unsigned int row) const { return matrix[row]; }
    double* operator[](unsigned int row) { return matrix[row]; }

    MMatrix transpose() const;
    MMatrix& setToIdentity();
    MMatrix& setToProduct(const MMatrix& left, const MMatrix& right);

    MMatrix operator+(const MMatrix& o) const;
    MMatrix& operator+=(const MMatrix& o);
    MMatrix operator-(const MMatrix& o) const;
    MMatrix& operator-=(const MMatrix& o);
    // this applied first, then o.
    MMatrix operator*(const MMatrix& o) const;
    MMatrix& operator*=(const MMatrix& o);
    MMatrix operator*(double s) const;
    MMatrix& operator*=(double s);

    bool operator==(const MMatrix& o) const;
    bool operator!=(const MMatrix& o) const { return !(*this == o); }

    // A singular matrix has no inverse: the identity is answered (test isSingular() first).
    MMatrix inverse() const;
    // The classical adjoint (adjugate): inverse() times the determinant.
    MMatrix adjoint() const;
    // Rows 0 to 2 scaled to unit length; the translation row and column 3 are kept.
    MMatrix homogenize() const;
    double det4x4() const;
    // Determinant of the upper-left 3x3 part.
    double det3x3() const;
    // Every element within the tolerance.
    bool isEquivalent(const MMatrix& o, double tolerance = MMatrix_kTol) const;
    bool isSingular() const;

    static const MMatrix identity;

    double matrix[4][4];
};

inline MMatrix operator*(double s, const MMatrix& m) {
    return m * s;
}
OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MMatrix& m);
