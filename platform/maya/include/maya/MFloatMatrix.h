// Single-precision 4x4 matrix for row vectors, the float partner of MMatrix.
#pragma once

#include <iosfwd>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

// Stores a 4x4 float matrix as a public array indexed by row, then column, and offers products,
// inverse, determinants and comparison on it. Points are row vectors multiplied from the left, so
// in a product the left matrix acts first. The tolerance defined here is the default for
// isEquivalent.
#define MFloatMatrix_kTol 1.0e-5F

class OPENMAYA_EXPORT MFloatMatrix {
  public:
    // The identity.
    constexpr MFloatMatrix()
        : matrix{{1.0F, 0.0F, 0.0F, 0.0F},
                 {0.0F, 1.0F, 0.0F, 0.0F},
                 {0.0F, 0.0F, 1.0F, 0.0F},
                 {0.0F, 0.0F, 0.0F, 1.0F}} {}
    MFloatMatrix(const float m[4][4]);
    MFloatMatrix(const double m[4][4]);

    MStatus get(float dest[4][4]) const;
    MStatus get(double dest[4][4]) const;

    // Neither index is checked; both must be 0 to 3.
    float operator()(unsigned int row, unsigned int col) const { return matrix[row][col]; }
    float& operator()(unsigned int row, unsigned int col) { return matrix[row][col]; }
    // Returns a pointer to the row's four floats, so m[3][0] reads row 3, column 0. The pointer is
    // valid only as long as the matrix lives.
    const float* operator[](unsigned int row) const { return matrix[row]; }
    float* operator[](unsigned int row) { return matrix[row]; }

    MFloatMatrix transpose() const;
    MFloatMatrix& setToIdentity();
    // For row vectors p * (left * right) equals (p * left) * right, so left is the transform
    // applied first.
    MFloatMatrix& setToProduct(const MFloatMatrix& left, const MFloatMatrix& right);

    MFloatMatrix operator+(const MFloatMatrix& o) const;
    MFloatMatrix& operator+=(const MFloatMatrix& o);
    MFloatMatrix operator-(const MFloatMatrix& o) const;
    MFloatMatrix& operator-=(const MFloatMatrix& o);
    MFloatMatrix operator*(const MFloatMatrix& o) const;
    MFloatMatrix& operator*=(const MFloatMatrix& o);
    MFloatMatrix operator*(float s) const;
    MFloatMatrix& operator*=(float s);

    bool operator==(const MFloatMatrix& o) const;
    bool operator!=(const MFloatMatrix& o) const { return !(*this == o); }

    // A singular matrix has no inverse: the identity is answered (test isSingular() first).
    MFloatMatrix inverse() const;
    MFloatMatrix adjoint() const;
    MFloatMatrix homogenize() const;
    float det4x4() const;
    float det3x3() const;
    bool isEquivalent(const MFloatMatrix& o, float tolerance = MFloatMatrix_kTol) const;
    bool isSingular() const;

    static const MFloatMatrix identity;

    // For an affine transform of row vectors the translation sits in the bottom row, matrix[3][0]
    // to matrix[3][2].
    float matrix[4][4];
};

inline MFloatMatrix operator*(float s, const MFloatMatrix& m) {
    return m * s;
}
OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MFloatMatrix& m);
