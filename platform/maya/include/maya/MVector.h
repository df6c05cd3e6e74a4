// Double-precision 3D vector. Vectors are rows: a matrix multiplies them from the right and only its
// upper 3x3 part acts on them, so translations never move a vector.
#pragma once

#include <cmath>
#include <iosfwd>
#include <maya/MMatrix.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

class MPoint;
class MFloatPoint;
class MFloatVector;
class MQuaternion;
class MEulerRotation;

#define MVector_kTol 1.0e-10

class OPENMAYA_EXPORT MVector {
  public:
    enum Axis { kXaxis, kYaxis, kZaxis, kWaxis };

    constexpr MVector() : x(0.0), y(0.0), z(0.0) {}
    constexpr MVector(double xx, double yy, double zz = 0.0) : x(xx), y(yy), z(zz) {}
    MVector(const double d[3]) : x(d[0]), y(d[1]), z(d[2]) {}
    MVector(const float f[3]) : x(f[0]), y(f[1]), z(f[2]) {}
    // A point becomes the vector from the origin to it; w is not divided out.
    inline MVector(const MPoint& p);  // defined in MPoint.h
    MVector(const MFloatPoint& p);
    MVector(const MFloatVector& v);

    MStatus get(double d[3]) const {
        d[0] = x;
        d[1] = y;
        d[2] = z;
        return MS::kSuccess;
    }

    double operator()(unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

    MVector operator+(const MVector& o) const { return MVector(x + o.x, y + o.y, z + o.z); }
    MVector operator-(const MVector& o) const { return MVector(x - o.x, y - o.y, z - o.z); }
    MVector operator-() const { return MVector(-x, -y, -z); }
    MVector& operator+=(const MVector& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    MVector& operator-=(const MVector& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    MVector operator*(double s) const { return MVector(x * s, y * s, z * s); }
    MVector operator/(double s) const { return MVector(x / s, y / s, z / s); }
    MVector& operator*=(double s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    MVector& operator/=(double s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Dot product.
    double operator*(const MVector& o) const { return x * o.x + y * o.y + z * o.z; }
    // Cross product. Mind the precedence of ^: parenthesise it inside larger expressions.
    MVector operator^(const MVector& o) const {
        return MVector(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
    }
    // Rotation and scale of the matrix only.
    MVector operator*(const MMatrix& m) const {
        const auto& a = m.matrix;
        return MVector(x * a[0][0] + y * a[1][0] + z * a[2][0], x * a[0][1] + y * a[1][1] + z * a[2][1],
                       x * a[0][2] + y * a[1][2] + z * a[2][2]);
    }
    MVector& operator*=(const MMatrix& m) { return *this = *this * m; }

    bool operator==(const MVector& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const MVector& o) const { return !(*this == o); }

    // Positive angles turn counter-clockwise when looking down the axis towards the origin.
    MVector rotateBy(Axis axis, double angle) const;
    MVector rotateBy(const MQuaternion& q) const;
    MVector rotateBy(const MEulerRotation& r) const;
    // The shortest rotation that turns this vector onto the other one.
    MQuaternion rotateTo(const MVector& target) const;

    double length() const { return std::sqrt(x * x + y * y + z * z); }
    // The zero vector has no direction: normal() answers it unchanged and normalize() fails.
    MVector normal() const;
    MStatus normalize();
    // Angle in radians, 0 to pi; 0 when either vector is zero.
    double angle(const MVector& o) const;
    bool isEquivalent(const MVector& o, double tolerance = MVector_kTol) const;
    // Parallel or anti-parallel. A zero vector has no direction and is parallel to nothing.
    bool isParallel(const MVector& o, double tolerance = MVector_kTol) const;
    // Transforms by the inverse transpose, so a surface normal stays normal to the transformed
    // surface; the result is of unit length.
    MVector transformAsNormal(const MMatrix& m) const;

    static const MVector zero;
    static const MVector one;
    static const MVector xAxis;
    static const MVector yAxis;
    static const MVector zAxis;
    static const MVector xNegAxis;
    static const MVector yNegAxis;
    static const MVector zNegAxis;

    double x;
    double y;
    double z;
};

inline MVector operator*(double s, const MVector& v) {
    return v * s;
}
// The matrix on the left treats the vector as a column.
inline MVector operator*(const MMatrix& m, const MVector& v) {
    const auto& a = m.matrix;
    return MVector(a[0][0] * v.x + a[0][1] * v.y + a[0][2] * v.z, a[1][0] * v.x + a[1][1] * v.y + a[1][2] * v.z,
                   a[2][0] * v.x + a[2][1] * v.y + a[2][2] * v.z);
}
OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MVector& v);
