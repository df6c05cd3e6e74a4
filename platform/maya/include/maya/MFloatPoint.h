// Single-precision homogeneous point, the float partner of MPoint with the same row-vector conventions.
#pragma once

#include <iosfwd>
#include <maya/MFloatVector.h>
#include <maya/MPoint.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

// Represents a position as x, y, z with a weight w, the Cartesian position being x/w, y/w, z/w.
// Vector offsets and scaling are written to act on that position while leaving w as it is.
// Conversions from double precision narrow each component, and the matrix operators need only this
// forward declaration because they take references.
class MFloatMatrix;

#define MFloatPoint_kTol 1.0e-5F

class OPENMAYA_EXPORT MFloatPoint {
  public:
    constexpr MFloatPoint() : x(0.0F), y(0.0F), z(0.0F), w(1.0F) {}
    constexpr MFloatPoint(float xx, float yy, float zz = 0.0F, float ww = 1.0F)
        : x(xx), y(yy), z(zz), w(ww) {}
    MFloatPoint(const float f[4]) : x(f[0]), y(f[1]), z(f[2]), w(f[3]) {}
    MFloatPoint(const double d[4])
        : x(static_cast<float>(d[0])),
          y(static_cast<float>(d[1])),
          z(static_cast<float>(d[2])),
          w(static_cast<float>(d[3])) {}
    // A vector has no w, so the point gets 1.
    MFloatPoint(const MFloatVector& v) : x(v.x), y(v.y), z(v.z), w(1.0F) {}
    // Narrowing from double precision is spelled out.
    explicit MFloatPoint(const MPoint& p)
        : x(static_cast<float>(p.x)),
          y(static_cast<float>(p.y)),
          z(static_cast<float>(p.z)),
          w(static_cast<float>(p.w)) {}
    MFloatPoint& setCast(const MPoint& p) { return *this = MFloatPoint(p); }
    // Goes through the three-float constructor, which resets w to 1 whatever this point held
    // before.
    MFloatPoint& setCast(const MVector& v) {
        *this = MFloatPoint(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
        return *this;
    }

    MStatus get(float f[4]) const;
    MStatus get(double d[4]) const;

    // Any index above 2 gives w; there is no range check.
    float operator()(unsigned int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    // The offset is multiplied by w so that the Cartesian position moves by exactly v. With x = 2
    // and w = 2 the position is 1; adding v.x = 3 gives x = 2 + 3 * 2 = 8, and 8 / 2 = 4.
    MFloatPoint operator+(const MFloatVector& v) const {
        return MFloatPoint(x + v.x * w, y + v.y * w, z + v.z * w, w);
    }
    MFloatPoint operator-(const MFloatVector& v) const {
        return MFloatPoint(x - v.x * w, y - v.y * w, z - v.z * w, w);
    }
    MFloatPoint& operator+=(const MFloatVector& v) { return *this = *this + v; }
    MFloatPoint& operator-=(const MFloatVector& v) { return *this = *this - v; }
    MFloatVector operator-(const MFloatPoint& o) const;

    // w is left out on purpose: scaling it too would cancel out and leave the position unchanged.
    // (2, 4, 6, 2) * 3 is (6, 12, 18, 2), which moves the position from (1, 2, 3) to (3, 6, 9).
    MFloatPoint operator*(float s) const { return MFloatPoint(x * s, y * s, z * s, w); }
    MFloatPoint operator/(float s) const { return MFloatPoint(x / s, y / s, z / s, w); }
    MFloatPoint& operator*=(float s) { return *this = *this * s; }
    MFloatPoint& operator/=(float s) { return *this = *this / s; }

    MFloatPoint operator*(const MFloatMatrix& m) const;
    MFloatPoint& operator*=(const MFloatMatrix& m);

    // Compares the stored components exactly, without dividing by w: (1, 0, 0, 1) and (2, 0, 0, 2)
    // are the same position but unequal here.
    bool operator==(const MFloatPoint& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    bool operator!=(const MFloatPoint& o) const { return !(*this == o); }

    MFloatPoint& cartesianize();
    MFloatPoint& rationalize();
    MFloatPoint& homogenize();

    float distanceTo(const MFloatPoint& o) const;
    bool isEquivalent(const MFloatPoint& o, float tolerance = MFloatPoint_kTol) const;

    static const MFloatPoint origin;

    float x;
    float y;
    float z;
    float w;
};

// Same result as p * s, so w is kept here too.
inline MFloatPoint operator*(float s, const MFloatPoint& p) {
    return p * s;
}
OPENMAYA_EXPORT MFloatPoint operator*(const MFloatMatrix& m, const MFloatPoint& p);
OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MFloatPoint& p);
