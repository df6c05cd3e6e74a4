// Single-precision 3D vector, the float partner of MVector with the same row-vector conventions.
#pragma once

#include <cmath>
#include <iosfwd>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

// Three public floats with inline arithmetic on them: the compound operators change the vector in
// place and return it, while the plain ones build a new one. MVector input is narrowed component
// by component. Functions taking MFloatPoint or MFloatMatrix are just declared, because a forward
// declaration is enough for a reference parameter, so callers that pass one need its own header.
class MFloatPoint;
class MFloatMatrix;

#define MFloatVector_kTol 1.0e-5F

class OPENMAYA_EXPORT MFloatVector {
  public:
    // Being constexpr, it lets a static vector with constant arguments be set before any start-up
    // code runs.
    constexpr MFloatVector() : x(0.0F), y(0.0F), z(0.0F) {}
    constexpr MFloatVector(float xx, float yy, float zz = 0.0F) : x(xx), y(yy), z(zz) {}
    // The 3 in the parameter is not enforced: f is a plain pointer and must lead to three readable
    // floats.
    MFloatVector(const float f[3]) : x(f[0]), y(f[1]), z(f[2]) {}
    MFloatVector(const double d[3])
        : x(static_cast<float>(d[0])), y(static_cast<float>(d[1])), z(static_cast<float>(d[2])) {}
    MFloatVector(const MFloatPoint& p);
    // Narrowing from double precision is spelled out.
    explicit MFloatVector(const MVector& v)
        : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)), z(static_cast<float>(v.z)) {}
    MFloatVector& setCast(const MVector& v) {
        x = static_cast<float>(v.x);
        y = static_cast<float>(v.y);
        z = static_cast<float>(v.z);
        return *this;
    }

    MStatus get(float f[3]) const {
        f[0] = x;
        f[1] = y;
        f[2] = z;
        return MS::kSuccess;
    }

    // Any index other than 0 or 1 selects z, so 2 and 7 read the same component.
    float operator()(unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    // Returns a reference into the vector, so v[2] = 5 writes z; so does any higher index.
    float& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

    MFloatVector operator+(const MFloatVector& o) const { return MFloatVector(x + o.x, y + o.y, z + o.z); }
    MFloatVector operator-(const MFloatVector& o) const { return MFloatVector(x - o.x, y - o.y, z - o.z); }
    MFloatVector operator-() const { return MFloatVector(-x, -y, -z); }
    MFloatVector& operator+=(const MFloatVector& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    MFloatVector& operator-=(const MFloatVector& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    MFloatVector operator*(float s) const { return MFloatVector(x * s, y * s, z * s); }
    MFloatVector operator/(float s) const { return MFloatVector(x / s, y / s, z / s); }
    MFloatVector& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // s is a copy, so v /= v.x divides all three by the old x: (2, 4, 6) becomes (1, 2, 3).
    MFloatVector& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    float operator*(const MFloatVector& o) const { return x * o.x + y * o.y + z * o.z; }
    // Cross product; swapping the operands flips the sign. (1, 0, 0) ^ (0, 1, 0) gives (0, 0, 1).
    // In C++ ^ binds more loosely than + and ==, so put it in parentheses within larger
    // expressions.
    MFloatVector operator^(const MFloatVector& o) const {
        return MFloatVector(y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x);
    }
    MFloatVector operator*(const MFloatMatrix& m) const;
    MFloatVector& operator*=(const MFloatMatrix& m);

    // Exact comparison, without the tolerance isEquivalent takes: 0 equals -0, and a vector
    // holding a NaN differs even from itself.
    bool operator==(const MFloatVector& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const MFloatVector& o) const { return !(*this == o); }

    // The squares are summed in float: (3, 4, 0) gives the root of 25, 5, but a component of 1e20
    // overflows to infinity.
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    MFloatVector normal() const;
    MStatus normalize();
    double angle(const MFloatVector& o) const;
    bool isEquivalent(const MFloatVector& o, float tolerance = MFloatVector_kTol) const;
    bool isParallel(const MFloatVector& o, float tolerance = MFloatVector_kTol) const;
    MFloatVector transformAsNormal(const MFloatMatrix& m) const;

    static const MFloatVector zero;
    static const MFloatVector one;
    static const MFloatVector xAxis;
    static const MFloatVector yAxis;
    static const MFloatVector zAxis;
    static const MFloatVector xNegAxis;
    static const MFloatVector yNegAxis;
    static const MFloatVector zNegAxis;

    float x;
    float y;
    float z;
};

inline MFloatVector operator*(float s, const MFloatVector& v) {
    return v * s;
}
OPENMAYA_EXPORT MFloatVector operator*(const MFloatMatrix& m, const MFloatVector& v);
OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MFloatVector& v);
