// Rotation as three angles in radians about X, Y and Z, applied in the named order: kXYZ turns about X
// first, then Y, then Z, so its matrix for row vectors is Rx * Ry * Rz.
#pragma once

#include <iosfwd>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

class MMatrix;
class MQuaternion;

#define MEulerRotation_kTol 1.0e-10

class OPENMAYA_EXPORT MEulerRotation {
  public:
    enum RotationOrder { kXYZ, kYZX, kZXY, kXZY, kYXZ, kZYX };

    constexpr MEulerRotation() : x(0.0), y(0.0), z(0.0), order(kXYZ) {}
    constexpr MEulerRotation(double xx, double yy, double zz, RotationOrder ord = kXYZ)
        : x(xx), y(yy), z(zz), order(ord) {}
    MEulerRotation(const MVector& v, RotationOrder ord = kXYZ) : x(v.x), y(v.y), z(v.z), order(ord) {}

    MEulerRotation& setValue(double xx, double yy, double zz, RotationOrder ord = kXYZ);
    MEulerRotation& setValue(const MVector& v, RotationOrder ord = kXYZ);
    // Keep this rotation's order.
    MEulerRotation& operator=(const MQuaternion& q);
    MEulerRotation& operator=(const MMatrix& m);
    MEulerRotation& operator=(const MVector& v);

    double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

    MMatrix asMatrix() const;
    MQuaternion asQuaternion() const;
    MVector asVector() const { return MVector(x, y, z); }

    // Angle by angle; a rotation of another order is first reordered to this one's.
    MEulerRotation operator+(const MEulerRotation& o) const;
    MEulerRotation& operator+=(const MEulerRotation& o) { return *this = *this + o; }
    MEulerRotation operator-(const MEulerRotation& o) const;
    MEulerRotation& operator-=(const MEulerRotation& o) { return *this = *this - o; }
    // Every angle negated, order kept; this is not the inverse rotation (see inverse()).
    MEulerRotation operator-() const { return MEulerRotation(-x, -y, -z, order); }
    // This rotation followed by the other, in this rotation's order.
    MEulerRotation operator*(const MEulerRotation& o) const;
    MEulerRotation operator*(const MQuaternion& q) const;
    MEulerRotation& operator*=(const MEulerRotation& o) { return *this = *this * o; }
    MEulerRotation& operator*=(const MQuaternion& q) { return *this = *this * q; }
    // Every angle scaled, order kept.
    MEulerRotation operator*(double s) const { return MEulerRotation(x * s, y * s, z * s, order); }
    MEulerRotation& operator*=(double s) { return *this = *this * s; }

    bool operator==(const MEulerRotation& o) const {
        return x == o.x && y == o.y && z == o.z && order == o.order;
    }
    bool operator!=(const MEulerRotation& o) const { return !(*this == o); }
    // Same order and every angle within the tolerance.
    bool isEquivalent(const MEulerRotation& o, double tolerance = MEulerRotation_kTol) const;
    bool isZero(double tolerance = MEulerRotation_kTol) const;

    // Negated angles applied in the reverse order: exactly undoes this rotation.
    MEulerRotation inverse() const;
    MEulerRotation& invertIt() { return *this = inverse(); }
    // The same rotation expressed in another order.
    MEulerRotation reorder(RotationOrder ord) const;
    MEulerRotation& reorderIt(RotationOrder ord) { return *this = reorder(ord); }
    // Every angle brought into -pi to pi.
    MEulerRotation bound() const;
    MEulerRotation& boundIt() { return *this = bound(); }

    // The angles of a rotation matrix (its upper 3x3 part, which must be orthonormal) in the given order.
    static MEulerRotation decompose(const MMatrix& m, RotationOrder ord);

    static const MEulerRotation identity;

    double x;
    double y;
    double z;
    RotationOrder order;
};

inline MEulerRotation operator*(double s, const MEulerRotation& r) {
    return r * s;
}
OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MEulerRotation& r);
