// MEulerRotation: conversions to and from matrices and quaternions, composition and reordering.
#include <maya/MEulerRotation.h>
#include <maya/MMatrix.h>
#include <maya/MQuaternion.h>

#include <cmath>

#include "rotation_math.h"

using namespace mayamath_detail;

// Converts rotations held as three angles in radians plus an axis order to and from matrices and
// quaternions. decompose() is the way back to angles: assignment from a matrix or quaternion, the
// products and reorder() end there, each passing the order wanted. Sums and differences work on
// the angles themselves once both sides share the left operand's order.
const MEulerRotation MEulerRotation::identity;

namespace {

// Indexed by the order's enumeration value, so the entries must stay in the sequence noted beside
// them.
const MEulerRotation::RotationOrder kReversed[6] = {
    MEulerRotation::kZYX,  // kXYZ
    MEulerRotation::kXZY,  // kYZX
    MEulerRotation::kYXZ,  // kZXY
    MEulerRotation::kYZX,  // kXZY
    MEulerRotation::kZXY,  // kYXZ
    MEulerRotation::kXYZ,  // kZYX
};

// An order outside the enumeration reads as kXYZ rather than indexing past the tables.
int orderIndex(MEulerRotation::RotationOrder order) {
    return order >= 0 && order < 6 ? order : 0;
}

}  // namespace

MEulerRotation& MEulerRotation::setValue(double xx, double yy, double zz, RotationOrder ord) {
    return *this = MEulerRotation(xx, yy, zz, ord);
}

MEulerRotation& MEulerRotation::setValue(const MVector& v, RotationOrder ord) {
    return *this = MEulerRotation(v, ord);
}

MEulerRotation& MEulerRotation::operator=(const MQuaternion& q) {
    // The target's own order is read before it is overwritten, so assignment changes the angles
    // but keeps the order.
    return *this = decompose(q.asMatrix(), order);
}

MEulerRotation& MEulerRotation::operator=(const MMatrix& m) {
    return *this = decompose(m, order);
}

MEulerRotation& MEulerRotation::operator=(const MVector& v) {
    x = v.x;
    y = v.y;
    z = v.z;
    return *this;
}

MMatrix MEulerRotation::asMatrix() const {
    const double angles[3] = {x, y, z};
    Mat3 m;
    eulerToMatrix(angles, order, m);
    MMatrix result;
    toMatrix4(m, result.matrix);
    return result;
}

MQuaternion MEulerRotation::asQuaternion() const {
    // Built from the three axis turns directly, which is exact where a matrix round trip is not.
    static const int kAxes[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {1, 0, 2}, {2, 1, 0}};
    const double angles[3] = {x, y, z};
    const MVector axes[3] = {MVector::xAxis, MVector::yAxis, MVector::zAxis};
    MQuaternion q;
    for (int i = 0; i < 3; ++i) {
        // Each row of kAxes lists the axes in the sequence they are turned: index 1, kYZX, holds
        // 1, 2, 0 and so turns about y, then z, then x.
        const int a = kAxes[orderIndex(order)][i];
        q *= MQuaternion(angles[a], axes[a]);
    }
    return q;
}

MEulerRotation MEulerRotation::operator+(const MEulerRotation& o) const {
    // Angles can be added one by one only when both sides use the same order.
    const MEulerRotation b = o.order == order ? o : o.reorder(order);
    return MEulerRotation(x + b.x, y + b.y, z + b.z, order);
}

MEulerRotation MEulerRotation::operator-(const MEulerRotation& o) const {
    const MEulerRotation b = o.order == order ? o : o.reorder(order);
    return MEulerRotation(x - b.x, y - b.y, z - b.z, order);
}

MEulerRotation MEulerRotation::operator*(const MEulerRotation& o) const {
    return decompose(asMatrix() * o.asMatrix(), order);
}

MEulerRotation MEulerRotation::operator*(const MQuaternion& q) const {
    return decompose(asMatrix() * q.asMatrix(), order);
}

// Compares angles, not the rotations they produce: x = 0 and x = 2 pi differ, and so do any two
// values with unlike orders.
bool MEulerRotation::isEquivalent(const MEulerRotation& o, double tolerance) const {
    return order == o.order && std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance &&
           std::fabs(z - o.z) <= tolerance;
}

bool MEulerRotation::isZero(double tolerance) const {
    return std::fabs(x) <= tolerance && std::fabs(y) <= tolerance && std::fabs(z) <= tolerance;
}

MEulerRotation MEulerRotation::inverse() const {
    // Undoing x, then y, then z means turning back z first, hence negated angles in the reversed
    // order. No matrix is involved, so whole turns survive.
    return MEulerRotation(-x, -y, -z, kReversed[orderIndex(order)]);
}

MEulerRotation MEulerRotation::reorder(RotationOrder ord) const {
    // Returning early keeps the angles exactly; a trip through a matrix would lose whole turns.
    if (ord == order) return *this;
    return decompose(asMatrix(), ord);
}

MEulerRotation MEulerRotation::bound() const {
    const double twoPi = 6.28318530717958647692;
    // std::remainder subtracts the nearest multiple of a full turn, which leaves each angle within
    // -pi..pi: 3 pi / 2 becomes -pi / 2. The rotation stays the same.
    return MEulerRotation(std::remainder(x, twoPi), std::remainder(y, twoPi), std::remainder(z, twoPi),
                          order);
}

MEulerRotation MEulerRotation::decompose(const MMatrix& m, RotationOrder ord) {
    Mat3 r;
    upper3(m.matrix, r);
    double angles[3];
    matrixToEuler(r, ord, angles);
    return MEulerRotation(angles[0], angles[1], angles[2], ord);
}
