// Rotation quaternion (x, y, z, w). Products compose like the matrices they stand for:
// (a * b).asMatrix() == a.asMatrix() * b.asMatrix(), that is a applied first.
#pragma once

#include <iosfwd>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

class MMatrix;
class MEulerRotation;

#define MQuaternion_kTol 1.0e-10

class OPENMAYA_EXPORT MQuaternion {
  public:
    constexpr MQuaternion() : x(0.0), y(0.0), z(0.0), w(1.0) {}
    constexpr MQuaternion(double xx, double yy, double zz, double ww) : x(xx), y(yy), z(zz), w(ww) {}
    MQuaternion(const double q[4]) : x(q[0]), y(q[1]), z(q[2]), w(q[3]) {}
    // The shortest rotation that turns a onto b; the identity when either is zero.
    MQuaternion(const MVector& a, const MVector& b);
    // That rotation with its angle scaled by the factor.
    MQuaternion(const MVector& a, const MVector& b, double angleFactor);
    // Counter-clockwise about the axis, looking down it towards the origin.
    MQuaternion(double angle, const MVector& axis);

    MQuaternion& operator=(const MMatrix& rotation);
    MQuaternion& operator=(const MEulerRotation& rotation);

    MStatus get(double dest[4]) const {
        dest[0] = x;
        dest[1] = y;
        dest[2] = z;
        dest[3] = w;
        return MS::kSuccess;
    }
    double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    MMatrix asMatrix() const;
    // Angles in order kXYZ.
    MEulerRotation asEulerRotation() const;

    // A zero axis gives the identity.
    MQuaternion& setAxisAngle(const MVector& axis, double theta);
    // The unit axis and the angle (0 to 2 pi). The identity answers angle 0 about +Z. False only for the
    // zero quaternion, which is no rotation.
    bool getAxisAngle(MVector& axis, double& theta) const;
    MQuaternion& setToXAxis(double theta);
    MQuaternion& setToYAxis(double theta);
    MQuaternion& setToZAxis(double theta);

    MQuaternion operator+(const MQuaternion& o) const {
        return MQuaternion(x + o.x, y + o.y, z + o.z, w + o.w);
    }
    MQuaternion operator-(const MQuaternion& o) const {
        return MQuaternion(x - o.x, y - o.y, z - o.z, w - o.w);
    }
    MQuaternion operator-() const { return MQuaternion(-x, -y, -z, -w); }
    MQuaternion operator*(const MQuaternion& o) const;
    MQuaternion& operator*=(const MQuaternion& o) { return *this = *this * o; }

    bool operator==(const MQuaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    bool operator!=(const MQuaternion& o) const { return !(*this == o); }
    // Component by component: q and -q, the same rotation, are not equivalent.
    bool isEquivalent(const MQuaternion& o, double tolerance = MQuaternion_kTol) const;

    MQuaternion& scaleIt(double s);
    MQuaternion normal() const;
    MQuaternion& normalizeIt();
    MQuaternion conjugate() const { return MQuaternion(-x, -y, -z, w); }
    MQuaternion& conjugateIt() { return *this = conjugate(); }
    // The zero quaternion has no inverse and is answered unchanged.
    MQuaternion inverse() const;
    MQuaternion& invertIt() { return *this = inverse(); }
    MQuaternion& negateIt() { return *this = -*this; }

    static const MQuaternion identity;

    double x;
    double y;
    double z;
    double w;
};

inline MQuaternion operator*(double s, const MQuaternion& q) {
    return MQuaternion(q.x * s, q.y * s, q.z * s, q.w * s);
}
// Spherical interpolation from p (t = 0) to q (t = 1) along the shorter arc; each spin adds a full turn.
OPENMAYA_EXPORT MQuaternion slerp(const MQuaternion& p, const MQuaternion& q, double t, short spin = 0);
OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MQuaternion& q);
