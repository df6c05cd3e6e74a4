// Double-precision homogeneous point (x, y, z, w). Points are rows: p * M applies the whole matrix,
// translation included.
#pragma once

#include <iosfwd>
#include <maya/MMatrix.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

class MFloatPoint;
class MFloatVector;

#define MPoint_kTol 1.0e-10

class OPENMAYA_EXPORT MPoint {
  public:
    constexpr MPoint() : x(0.0), y(0.0), z(0.0), w(1.0) {}
    constexpr MPoint(double xx, double yy, double zz = 0.0, double ww = 1.0) : x(xx), y(yy), z(zz), w(ww) {}
    MPoint(const double d[4]) : x(d[0]), y(d[1]), z(d[2]), w(d[3]) {}
    MPoint(const float f[4]) : x(f[0]), y(f[1]), z(f[2]), w(f[3]) {}
    MPoint(const MVector& v) : x(v.x), y(v.y), z(v.z), w(1.0) {}
    MPoint(const MFloatPoint& p);
    MPoint(const MFloatVector& v);

    MStatus get(double d[4]) const;
    MStatus get(float f[4]) const;

    double operator()(unsigned int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    // Offsets and differences are taken between the cartesian positions, so a point with w other than 1
    // moves by the vector itself and keeps its w.
    MPoint operator+(const MVector& v) const { return MPoint(x + v.x * w, y + v.y * w, z + v.z * w, w); }
    MPoint operator-(const MVector& v) const { return MPoint(x - v.x * w, y - v.y * w, z - v.z * w, w); }
    MPoint& operator+=(const MVector& v) { return *this = *this + v; }
    MPoint& operator-=(const MVector& v) { return *this = *this - v; }
    MVector operator-(const MPoint& o) const {
        if (w == 1.0 && o.w == 1.0) return MVector(x - o.x, y - o.y, z - o.z);
        return cartesianDifference(*this, o);
    }

    // Scales the position about the origin.
    MPoint operator*(double s) const { return MPoint(x * s, y * s, z * s, w); }
    MPoint operator/(double s) const { return MPoint(x / s, y / s, z / s, w); }
    MPoint& operator*=(double s) { return *this = *this * s; }
    MPoint& operator/=(double s) { return *this = *this / s; }

    MPoint operator*(const MMatrix& m) const {
        const auto& a = m.matrix;
        return MPoint(x * a[0][0] + y * a[1][0] + z * a[2][0] + w * a[3][0],
                      x * a[0][1] + y * a[1][1] + z * a[2][1] + w * a[3][1],
                      x * a[0][2] + y * a[1][2] + z * a[2][2] + w * a[3][2],
                      x * a[0][3] + y * a[1][3] + z * a[2][3] + w * a[3][3]);
    }
    MPoint& operator*=(const MMatrix& m) { return *this = *this * m; }

    bool operator==(const MPoint& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    bool operator!=(const MPoint& o) const { return !(*this == o); }

    // (wx, wy, wz, w) -> (x, y, z, 1). A point at infinity (w = 0) is left as it is.
    MPoint& cartesianize();
    // (wx, wy, wz, w) -> (x, y, z, w). A point at infinity is left as it is.
    MPoint& rationalize();
    // (x, y, z, w) -> (wx, wy, wz, w).
    MPoint& homogenize();

    double distanceTo(const MPoint& o) const;
    // Within the tolerance when the cartesian positions are that close.
    bool isEquivalent(const MPoint& o, double tolerance = MPoint_kTol) const;

    static const MPoint origin;

    double x;
    double y;
    double z;
    double w;

  private:
    // The difference of points of which one has w other than 1.
    static MVector cartesianDifference(const MPoint& a, const MPoint& b);
};

inline MVector::MVector(const MPoint& p) : x(p.x), y(p.y), z(p.z) {}

inline MPoint operator*(double s, const MPoint& p) {
    return p * s;
}
// The matrix on the left treats the point as a column.
inline MPoint operator*(const MMatrix& m, const MPoint& p) {
    const auto& a = m.matrix;
    return MPoint(a[0][0] * p.x + a[0][1] * p.y + a[0][2] * p.z + a[0][3] * p.w,
                  a[1][0] * p.x + a[1][1] * p.y + a[1][2] * p.z + a[1][3] * p.w,
                  a[2][0] * p.x + a[2][1] * p.y + a[2][2] * p.z + a[2][3] * p.w,
                  a[3][0] * p.x + a[3][1] * p.y + a[3][2] * p.z + a[3][3] * p.w);
}
OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MPoint& p);
