// MVector and MFloatVector: the operations that need matrices, rotations or care with zero length.
#include <maya/MEulerRotation.h>
#include <maya/MFloatMatrix.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MQuaternion.h>
#include <maya/MVector.h>

#include <cmath>

#include "rotation_math.h"

using namespace mayamath_detail;

// Supplies the named constant vectors and the operations on directions: turning, normalising,
// comparing and transforming. Vectors are rows multiplied by a matrix on their right, unless the
// matrix is written first. Normalising reports failure instead of dividing by an unusable length,
// and the parallel test depends on that status. The float class does much of its work by widening
// to the double class and narrowing the result.
const MVector MVector::zero(0.0, 0.0, 0.0);
const MVector MVector::one(1.0, 1.0, 1.0);
const MVector MVector::xAxis(1.0, 0.0, 0.0);
const MVector MVector::yAxis(0.0, 1.0, 0.0);
const MVector MVector::zAxis(0.0, 0.0, 1.0);
const MVector MVector::xNegAxis(-1.0, 0.0, 0.0);
const MVector MVector::yNegAxis(0.0, -1.0, 0.0);
const MVector MVector::zNegAxis(0.0, 0.0, -1.0);

// w is dropped and not divided out.
MVector::MVector(const MFloatPoint& p) : x(p.x), y(p.y), z(p.z) {}
MVector::MVector(const MFloatVector& v) : x(v.x), y(v.y), z(v.z) {}


MVector MVector::rotateBy(Axis axis, double angle) const {
    // W is no axis of 3D space, so the vector is returned unchanged; the other values serve as
    // indices 0 to 2 into the rotation helper.
    if (axis == kWaxis) return *this;
    Mat3 r;
    axisRotation(static_cast<int>(axis), angle, r);
    // Row vector times matrix: (1, 0, 0) turned a quarter turn about Z gives (0, 1, 0).
    return MVector(x * r[0][0] + y * r[1][0] + z * r[2][0], x * r[0][1] + y * r[1][1] + z * r[2][1],
                   x * r[0][2] + y * r[1][2] + z * r[2][2]);
}

MVector MVector::rotateBy(const MQuaternion& q) const {
    return *this * q.asMatrix();
}

MVector MVector::rotateBy(const MEulerRotation& r) const {
    return *this * r.asMatrix();
}

MQuaternion MVector::rotateTo(const MVector& target) const {
    return MQuaternion(*this, target);
}

// The status is dropped, so a zero vector comes back as zero.
MVector MVector::normal() const {
    MVector n(*this);
    n.normalize();
    return n;
}

MStatus MVector::normalize() {
    const double len = length();
    // Written as a negation so that a NaN length fails too. On failure the components are left as
    // they were.
    if (!(len > 0.0) || !std::isfinite(len)) return MS::kFailure;
    x /= len;
    y /= len;
    z /= len;
    return MS::kSuccess;
}

double MVector::angle(const MVector& o) const {
    // atan2 keeps full precision near 0 and pi, where acos of the dot product loses it.
    return std::atan2((*this ^ o).length(), *this * o);
}

bool MVector::isEquivalent(const MVector& o, double tolerance) const {
    const MVector d = *this - o;
    // Comparing squares avoids a square root; the tolerance limits the distance between the tips,
    // not each component.
    return d * d <= tolerance * tolerance;
}

bool MVector::isParallel(const MVector& o, double tolerance) const {
    MVector a(*this), b(o);
    if (!a.normalize() || !b.normalize()) return false;
    // The outer fabs lets opposite directions count as parallel. The tolerance applies to the
    // cosine, so 0.005 already accepts about 0.1 radian.
    return std::fabs(std::fabs(a * b) - 1.0) <= tolerance;
}

MVector MVector::transformAsNormal(const MMatrix& m) const {
    // v times the transpose of the inverse, on the 3x3 part.
    const MMatrix inv = m.inverse();
    // The inverse transpose keeps a normal perpendicular to its surface under uneven scale.
    // Scaling X by 2 takes (1, 1, 0) to (0.5, 1, 0) before normalising.
    MVector n(x * inv.matrix[0][0] + y * inv.matrix[0][1] + z * inv.matrix[0][2],
              x * inv.matrix[1][0] + y * inv.matrix[1][1] + z * inv.matrix[1][2],
              x * inv.matrix[2][0] + y * inv.matrix[2][1] + z * inv.matrix[2][2]);
    n.normalize();
    return n;
}

const MFloatVector MFloatVector::zero(0.0F, 0.0F, 0.0F);
const MFloatVector MFloatVector::one(1.0F, 1.0F, 1.0F);
const MFloatVector MFloatVector::xAxis(1.0F, 0.0F, 0.0F);
const MFloatVector MFloatVector::yAxis(0.0F, 1.0F, 0.0F);
const MFloatVector MFloatVector::zAxis(0.0F, 0.0F, 1.0F);
const MFloatVector MFloatVector::xNegAxis(-1.0F, 0.0F, 0.0F);
const MFloatVector MFloatVector::yNegAxis(0.0F, -1.0F, 0.0F);
const MFloatVector MFloatVector::zNegAxis(0.0F, 0.0F, -1.0F);

MFloatVector::MFloatVector(const MFloatPoint& p) : x(p.x), y(p.y), z(p.z) {}

// Uses only the 3x3 part, so translation does not move a direction.
MFloatVector MFloatVector::operator*(const MFloatMatrix& m) const {
    return MFloatVector(x * m.matrix[0][0] + y * m.matrix[1][0] + z * m.matrix[2][0],
                        x * m.matrix[0][1] + y * m.matrix[1][1] + z * m.matrix[2][1],
                        x * m.matrix[0][2] + y * m.matrix[1][2] + z * m.matrix[2][2]);
}

MFloatVector& MFloatVector::operator*=(const MFloatMatrix& m) {
    // The product is complete before the assignment, so no component is overwritten while still
    // needed.
    return *this = *this * m;
}

// Treats v as a column, which equals v times the transposed matrix; for a pure rotation that turns
// the opposite way from v * m.
MFloatVector operator*(const MFloatMatrix& m, const MFloatVector& v) {
    return MFloatVector(m.matrix[0][0] * v.x + m.matrix[0][1] * v.y + m.matrix[0][2] * v.z,
                        m.matrix[1][0] * v.x + m.matrix[1][1] * v.y + m.matrix[1][2] * v.z,
                        m.matrix[2][0] * v.x + m.matrix[2][1] * v.y + m.matrix[2][2] * v.z);
}

MFloatVector MFloatVector::normal() const {
    MFloatVector n(*this);
    n.normalize();
    return n;
}

MStatus MFloatVector::normalize() {
    // Squares are taken in double: a component of 1e30 would overflow float when squared.
    MVector d(*this);
    const MStatus status = d.normalize();
    // Narrowed back only on success, so a failed call leaves the float vector unchanged.
    if (status) setCast(d);
    return status;
}

double MFloatVector::angle(const MFloatVector& o) const {
    return MVector(*this).angle(MVector(o));
}

bool MFloatVector::isEquivalent(const MFloatVector& o, float tolerance) const {
    return MVector(*this).isEquivalent(MVector(o), tolerance);
}

bool MFloatVector::isParallel(const MFloatVector& o, float tolerance) const {
    return MVector(*this).isParallel(MVector(o), tolerance);
}

MFloatVector MFloatVector::transformAsNormal(const MFloatMatrix& m) const {
    double d[4][4];
    // Widens the matrix to double so that the inverse is also computed in double.
    m.get(d);
    return MFloatVector(MVector(*this).transformAsNormal(MMatrix(d)));
}
