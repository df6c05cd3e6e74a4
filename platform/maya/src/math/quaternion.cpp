// MQuaternion: rotations as unit quaternions, composed in row-vector order.
#include <maya/MEulerRotation.h>
#include <maya/MMatrix.h>
#include <maya/MQuaternion.h>

#include <cmath>

#include "rotation_math.h"

using namespace mayamath_detail;

// Turns axes, angles, pairs of directions and matrices into quaternions and back. Conversions
// through matrices go to the shared helpers in arrays ordered x, y, z, w, while the axis-based
// setters build on one half-angle formula. Components can be set or scaled freely, so the code
// that needs unit length normalises for itself. A product applies its left operand first, as the
// matrix products do.
const MQuaternion MQuaternion::identity(0.0, 0.0, 0.0, 1.0);

namespace {

const double kPi = 3.14159265358979323846;

MQuaternion fromAxisAngle(const MVector& unitAxis, double theta) {
    // Half the angle goes into the quaternion: a quarter turn about Z gives (0, 0, 0.7071,
    // 0.7071). The axis must already be unit length, or the result is not a unit quaternion.
    const double s = std::sin(0.5 * theta);
    return MQuaternion(unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(0.5 * theta));
}

// The shortest rotation from a onto b with its angle scaled; the identity when either is zero.
MQuaternion between(const MVector& a, const MVector& b, double factor) {
    MVector u(a), v(b);
    if (!u.normalize() || !v.normalize()) return MQuaternion();
    MVector axis = u ^ v;
    // For vectors, ^ is the cross product and * the dot product, so this angle lies in 0 to pi.
    const double angle = std::atan2(axis.length(), u * v);
    // A cross product of zero length means that the directions are parallel or opposite, and the
    // dot product tells which.
    if (!axis.normalize()) {
        if (u * v > 0.0) return MQuaternion();
        // Opposite directions: any axis across u turns it onto v; take the one from the world axis that
        // lies most across u.
        const MVector helper = std::fabs(u.x) <= std::fabs(u.y) && std::fabs(u.x) <= std::fabs(u.z)
                                   ? MVector::xAxis
                                   : (std::fabs(u.y) <= std::fabs(u.z) ? MVector::yAxis : MVector::zAxis);
        // For u = (1, 0, 0) the helper is Y and the axis becomes Z; the angle is already pi from
        // atan2.
        axis = u ^ helper;
        axis.normalize();
    }
    return fromAxisAngle(axis, angle * factor);
}

}  // namespace

MQuaternion::MQuaternion(const MVector& a, const MVector& b) {
    *this = between(a, b, 1.0);
}

MQuaternion::MQuaternion(const MVector& a, const MVector& b, double angleFactor) {
    *this = between(a, b, angleFactor);
}

MQuaternion::MQuaternion(double angle, const MVector& axis) {
    setAxisAngle(axis, angle);
}

// Reads only the upper 3x3 part and normalises its rows, so translation and positive row scales
// drop out.
MQuaternion& MQuaternion::operator=(const MMatrix& rotation) {
    Mat3 m;
    upper3(rotation.matrix, m);
    double q[4];
    matrixToQuaternion(m, q);
    return *this = MQuaternion(q);
}

MQuaternion& MQuaternion::operator=(const MEulerRotation& rotation) {
    return *this = rotation.asQuaternion();
}

// The helper normalises a copy, so a non-unit quaternion still gives a pure rotation, and a zero
// one gives the identity matrix.
MMatrix MQuaternion::asMatrix() const {
    const double q[4] = {x, y, z, w};
    Mat3 m;
    quaternionToMatrix(q, m);
    MMatrix result;
    toMatrix4(m, result.matrix);
    return result;
}

MEulerRotation MQuaternion::asEulerRotation() const {
    return MEulerRotation::decompose(asMatrix(), MEulerRotation::kXYZ);
}

MQuaternion& MQuaternion::setAxisAngle(const MVector& axis, double theta) {
    MVector unit(axis);
    if (!unit.normalize()) return *this = MQuaternion();
    return *this = fromAxisAngle(unit, theta);
}

// The angle comes out in 0 to 2 pi, above pi when w is negative. False means a quaternion without
// usable length, with Z and 0 as the outputs.
bool MQuaternion::getAxisAngle(MVector& axis, double& theta) const {
    const double len = std::sqrt(x * x + y * y + z * z + w * w);
    if (!(len > 0.0)) {
        axis = MVector::zAxis;
        theta = 0.0;
        return false;
    }
    MVector v(x / len, y / len, z / len);
    const double s = v.length();
    theta = 2.0 * std::atan2(s, w / len);
    // With no vector part the axis is undefined. Angle 0 is set explicitly because w = -1 would
    // otherwise give 2 pi.
    if (s > 0.0) {
        axis = v / s;
    } else {
        axis = MVector::zAxis;
        theta = 0.0;
    }
    return true;
}

MQuaternion& MQuaternion::setToXAxis(double theta) {
    return *this = fromAxisAngle(MVector::xAxis, theta);
}
MQuaternion& MQuaternion::setToYAxis(double theta) {
    return *this = fromAxisAngle(MVector::yAxis, theta);
}
MQuaternion& MQuaternion::setToZAxis(double theta) {
    return *this = fromAxisAngle(MVector::zAxis, theta);
}

MQuaternion MQuaternion::operator*(const MQuaternion& o) const {
    const double a[4] = {x, y, z, w};
    const double b[4] = {o.x, o.y, o.z, o.w};
    double r[4];
    quaternionProduct(a, b, r);
    return MQuaternion(r);
}

// Compares component by component, so q and -q count as different although they turn vectors
// alike.
bool MQuaternion::isEquivalent(const MQuaternion& o, double tolerance) const {
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance &&
           std::fabs(z - o.z) <= tolerance && std::fabs(w - o.w) <= tolerance;
}

MQuaternion& MQuaternion::scaleIt(double s) {
    return *this = s * *this;
}

MQuaternion MQuaternion::normal() const {
    MQuaternion n(*this);
    return n.normalizeIt();
}

MQuaternion& MQuaternion::normalizeIt() {
    const double len = std::sqrt(x * x + y * y + z * z + w * w);
    // A zero quaternion stays as it is, which avoids a division by zero.
    if (len > 0.0) scaleIt(1.0 / len);
    return *this;
}

// Dividing the conjugate by the squared length makes this hold for non-unit values too: (0, 0, 0,
// 2) gives (0, 0, 0, 0.5). A zero quaternion is returned unchanged.
MQuaternion MQuaternion::inverse() const {
    const double norm = x * x + y * y + z * z + w * w;
    if (!(norm > 0.0)) return *this;
    return (1.0 / norm) * conjugate();
}

MQuaternion slerp(const MQuaternion& p, const MQuaternion& q, double t, short spin) {
    MQuaternion a = p.normal(), b = q.normal();
    double cosOmega = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so flipping one end picks the shorter arc and keeps omega
    // within 0 to pi/2.
    if (cosOmega < 0.0) {
        b = -b;
        cosOmega = -cosOmega;
    }
    // Rounding can push the dot product just above 1, where acos returns NaN.
    if (cosOmega > 1.0) cosOmega = 1.0;
    const double omega = std::acos(cosOmega);
    const double sinOmega = std::sin(omega);
    if (sinOmega < 1.0e-9) {
        // Nearly the same rotation: the straight blend is exact enough and avoids dividing by ~0.
        return ((1.0 - t) * a + t * b).normal();
    }
    // Each spin adds a half turn to the path. At t = 1 the weight of a is still about 0 and that
    // of b is 1 or -1, so the path ends on the same rotation.
    const double phi = omega + spin * kPi;
    const double wa = std::sin(omega - t * phi) / sinOmega;
    const double wb = std::sin(t * phi) / sinOmega;
    return (wa * a + wb * b).normal();
}
