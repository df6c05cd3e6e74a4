// MTransformationMatrix: a matrix kept as scale, shear, rotation and translation.
#include <maya/MTransformationMatrix.h>

#include <cmath>

#include "rotation_math.h"

using namespace mayamath_detail;

// Splits a matrix into scale, shear, Euler rotation and translation, lets callers edit each part
// alone, and multiplies them together again on request. Assigning a matrix fills all the parts at
// once; the setters then change one part and leave the others as they were. The space argument is
// checked for range, and only the relative rotation also uses it to choose the side on which the
// turn is multiplied. Rotation is held as Euler angles with their order, so quaternion and matrix
// input is decomposed into angles first.
const MTransformationMatrix MTransformationMatrix::identity;

namespace {

// A range test, so it depends on the enum listing the accepted spaces between these two values.
bool validSpace(MSpace::Space space) {
    return space >= MSpace::kTransform && space <= MSpace::kWorld;
}

bool aboutOwnAxes(MSpace::Space space) {
    return space == MSpace::kTransform || space == MSpace::kPreTransform;
}

// kInvalid and kLast are bounds and not orders themselves, hence the strict comparisons.
bool validOrder(MTransformationMatrix::RotationOrder order) {
    return order > MTransformationMatrix::kInvalid && order < MTransformationMatrix::kLast;
}

// The two enums start at different values, so an offset converts between them. This needs both to
// list the orders in the same sequence.
MEulerRotation::RotationOrder toEulerOrder(MTransformationMatrix::RotationOrder order) {
    return static_cast<MEulerRotation::RotationOrder>(order - MTransformationMatrix::kXYZ);
}

MTransformationMatrix::RotationOrder fromEulerOrder(MEulerRotation::RotationOrder order) {
    return static_cast<MTransformationMatrix::RotationOrder>(order + MTransformationMatrix::kXYZ);
}

// Hands the value back so that callers can store it and test it in one expression; a null status
// is allowed.
MStatus report(MStatus* status, MStatus value) {
    if (status) *status = value;
    return value;
}

// A unit vector across v: v crossed with the world axis that lies most across it.
MVector across(const MVector& v) {
    // The axis with the smallest component of v is far from parallel to it, which keeps the cross
    // product away from zero. For (0, 0, 5) the helper is X and the result is (0, 1, 0).
    const MVector helper = std::fabs(v.x) <= std::fabs(v.y) && std::fabs(v.x) <= std::fabs(v.z)
                               ? MVector::xAxis
                               : (std::fabs(v.y) <= std::fabs(v.z) ? MVector::yAxis : MVector::zAxis);
    return (v ^ helper).normal();
}

}  // namespace

MTransformationMatrix::MTransformationMatrix(const MMatrix& m) : MTransformationMatrix() {
    *this = m;
}

// Replaces all the parts, and the rotation order becomes XYZ whatever it was before. The fourth
// column is not read.
MTransformationMatrix& MTransformationMatrix::operator=(const MMatrix& m) {
    const MVector a0(m[0][0], m[0][1], m[0][2]);
    const MVector a1(m[1][0], m[1][1], m[1][2]);
    const MVector a2(m[2][0], m[2][1], m[2][2]);
    const double tiny = 1.0e-12;
    // Rows are S * SH * R: Gram-Schmidt in row order gives the rotation rows, the scales and the shears.
    // Zero scales leave rows undefined; they are completed to a right-handed frame.
    MVector r0 = a0.normal();
    if (a0.length() <= tiny) {
        // Row 0 has no direction of its own, so take one across the other two rows. If those are
        // parallel or zero, the next step falls back to a direction across whichever has length,
        // or to X.
        MVector c = a1 ^ a2;
        if (c.length() <= tiny)
            c = a1.length() > tiny ? across(a1) : (a2.length() > tiny ? across(a2) : MVector::xAxis);
        r0 = c.normal();
    }
    // Takes out the part of row 1 along r0; what is left gives r1, and the removed part is kept as
    // shear.
    MVector u1 = a1 - (a1 * r0) * r0;
    MVector r1 = u1.length() > tiny ? u1.normal() : across(r0);
    if (u1.length() <= tiny) {
        const MVector u2 = a2 - (a2 * r0) * r0;
        // Choosing r1 this way makes r0 ^ r1 point along what is left of row 2, so that row keeps
        // a positive scale.
        if (u2.length() > tiny) r1 = (u2 ^ r0).normal();
    }
    // A cross product keeps the frame right-handed, so a mirror can show only in the last scale.
    // For diag(-1, 1, 1) the rows are -X, Y and -Z: a half turn about Y with scales 1, 1, -1.
    const MVector r2 = r0 ^ r1;

    scale_[0] = a0 * r0;
    scale_[1] = a1 * r1;
    scale_[2] = a2 * r2;  // negative for a reflection
    // Shears are stored relative to the scale of their own row, and a zero scale gives 0 to avoid
    // dividing by it. Rows (1, 0, 0) and (2, 4, 0) give scale 4 and shear 2 / 4 = 0.5.
    shear_[0] = scale_[1] != 0.0 ? (a1 * r0) / scale_[1] : 0.0;
    shear_[1] = scale_[2] != 0.0 ? (a2 * r0) / scale_[2] : 0.0;
    shear_[2] = scale_[2] != 0.0 ? (a2 * r1) / scale_[2] : 0.0;

    MMatrix r;
    for (int c = 0; c < 3; ++c) {
        r[0][c] = r0[c];
        r[1][c] = r1[c];
        r[2][c] = r2[c];
    }
    rotation_ = MEulerRotation::decompose(r, MEulerRotation::kXYZ);
    translation_ = MVector(m[3][0], m[3][1], m[3][2]);
    return *this;
}

// The product S * SH, which is lower triangular. Each row carries its own scale, undoing the
// division made on assignment: scale 4 and shear 0.5 give row 1 = (2, 4, 0).
MMatrix MTransformationMatrix::asScaleMatrix() const {
    MMatrix s;
    s[0][0] = scale_[0];
    s[1][0] = scale_[1] * shear_[0];
    s[1][1] = scale_[1];
    s[2][0] = scale_[2] * shear_[1];
    s[2][1] = scale_[2] * shear_[2];
    s[2][2] = scale_[2];
    return s;
}

MMatrix MTransformationMatrix::asRotateMatrix() const {
    return rotation_.asMatrix();
}

MMatrix MTransformationMatrix::asMatrix() const {
    // With row vectors the left factor acts first: scale and shear, then rotation. Translation is
    // written in afterwards, so neither of them affects it.
    MMatrix m = asScaleMatrix() * asRotateMatrix();
    m[3][0] = translation_.x;
    m[3][1] = translation_.y;
    m[3][2] = translation_.z;
    return m;
}

MMatrix MTransformationMatrix::asMatrixInverse() const {
    return asMatrix().inverse();
}

// All accepted spaces return the same stored vector; a rejected one returns zero and reports the
// failure.
MVector MTransformationMatrix::getTranslation(MSpace::Space space, MStatus* status) const {
    if (!validSpace(space)) {
        report(status, MS::kInvalidParameter);
        return MVector::zero;
    }
    report(status, MS::kSuccess);
    return translation_;
}

MStatus MTransformationMatrix::setTranslation(const MVector& t, MSpace::Space space) {
    if (!validSpace(space)) return MS::kInvalidParameter;
    translation_ = t;
    return MS::kSuccess;
}

MStatus MTransformationMatrix::translateBy(const MVector& t, MSpace::Space space) {
    if (!validSpace(space)) return MS::kInvalidParameter;
    // Added as given, without being turned by the rotation or multiplied by the scale.
    translation_ += t;
    return MS::kSuccess;
}

MStatus MTransformationMatrix::getScale(double scale[3], MSpace::Space space) const {
    // On failure the caller's array is left untouched.
    if (!validSpace(space)) return MS::kInvalidParameter;
    for (int i = 0; i < 3; ++i) scale[i] = scale_[i];
    return MS::kSuccess;
}

MStatus MTransformationMatrix::setScale(const double scale[3], MSpace::Space space) {
    if (!validSpace(space)) return MS::kInvalidParameter;
    for (int i = 0; i < 3; ++i) scale_[i] = scale[i];
    return MS::kSuccess;
}

MStatus MTransformationMatrix::scaleBy(const double scale[3], MSpace::Space space) {
    if (!validSpace(space)) return MS::kInvalidParameter;
    // Multiplies into the current factors, so scale 2 scaled by 3 becomes 6.
    for (int i = 0; i < 3; ++i) scale_[i] *= scale[i];
    return MS::kSuccess;
}

MStatus MTransformationMatrix::getShear(double shear[3], MSpace::Space space) const {
    if (!validSpace(space)) return MS::kInvalidParameter;
    for (int i = 0; i < 3; ++i) shear[i] = shear_[i];
    return MS::kSuccess;
}

MStatus MTransformationMatrix::setShear(const double shear[3], MSpace::Space space) {
    if (!validSpace(space)) return MS::kInvalidParameter;
    for (int i = 0; i < 3; ++i) shear_[i] = shear[i];
    return MS::kSuccess;
}

MQuaternion MTransformationMatrix::rotation() const {
    return rotation_.asQuaternion();
}

MStatus MTransformationMatrix::getRotation(double angles[3], RotationOrder& order,
                                           MSpace::Space space) const {
    if (!validSpace(space)) return MS::kInvalidParameter;
    // Angles are listed by axis X, Y, Z whatever the order, which is returned separately.
    angles[0] = rotation_.x;
    angles[1] = rotation_.y;
    angles[2] = rotation_.z;
    order = fromEulerOrder(rotation_.order);
    return MS::kSuccess;
}

MStatus MTransformationMatrix::setRotation(const double angles[3], RotationOrder order, MSpace::Space space) {
    // Both arguments are checked before anything is written, so a failure keeps the old rotation.
    if (!validSpace(space) || !validOrder(order)) return MS::kInvalidParameter;
    rotation_ = MEulerRotation(angles[0], angles[1], angles[2], toEulerOrder(order));
    return MS::kSuccess;
}

MStatus MTransformationMatrix::getRotationQuaternion(double& x, double& y, double& z, double& w,
                                                     MSpace::Space space) const {
    if (!validSpace(space)) return MS::kInvalidParameter;
    const MQuaternion q = rotation();
    x = q.x;
    y = q.y;
    z = q.z;
    w = q.w;
    return MS::kSuccess;
}

MStatus MTransformationMatrix::setRotationQuaternion(double x, double y, double z, double w,
                                                     MSpace::Space space) {
    if (!validSpace(space)) return MS::kInvalidParameter;
    // Passing through a matrix normalises the quaternion, and decomposing with the current order
    // means that only the angles change.
    rotation_ = MEulerRotation::decompose(MQuaternion(x, y, z, w).asMatrix(), rotation_.order);
    return MS::kSuccess;
}

MTransformationMatrix& MTransformationMatrix::rotateTo(const MQuaternion& q, MSpace::Space space,
                                                       MStatus* status) {
    // An MStatus tests true on success, so the rotation changes only for an accepted space.
    if (report(status, validSpace(space) ? MS::kSuccess : MS::kInvalidParameter))
        rotation_ = MEulerRotation::decompose(q.asMatrix(), rotation_.order);
    return *this;
}

MTransformationMatrix& MTransformationMatrix::rotateTo(const MEulerRotation& r, MSpace::Space space,
                                                       MStatus* status) {
    // Takes over the order of r as well, unlike the quaternion overload, which keeps the current
    // one.
    if (report(status, validSpace(space) ? MS::kSuccess : MS::kInvalidParameter)) rotation_ = r;
    return *this;
}

MTransformationMatrix& MTransformationMatrix::rotateBy(const MQuaternion& q, MSpace::Space space,
                                                       MStatus* status) {
    if (!report(status, validSpace(space) ? MS::kSuccess : MS::kInvalidParameter)) return *this;
    const MMatrix turn = q.asMatrix();
    const MMatrix current = rotation_.asMatrix();
    // With row vectors the left factor acts first, so turn * current turns about the object's own
    // axes and current * turn about the outer ones. With a quarter turn about Z in place and one
    // about X added, Y ends on Z in the first case and on -X in the second.
    rotation_ =
        MEulerRotation::decompose(aboutOwnAxes(space) ? turn * current : current * turn, rotation_.order);
    return *this;
}

MTransformationMatrix& MTransformationMatrix::rotateBy(const MEulerRotation& r, MSpace::Space space,
                                                       MStatus* status) {
    // The order of r only shapes the added turn; the stored order stays.
    return rotateBy(r.asQuaternion(), space, status);
}

MTransformationMatrix::RotationOrder MTransformationMatrix::rotationOrder(MStatus* status) const {
    report(status, MS::kSuccess);
    return fromEulerOrder(rotation_.order);
}

MStatus MTransformationMatrix::reorderRotation(const RotationOrder& order) {
    if (!validOrder(order)) return MS::kInvalidParameter;
    // Recomputes the angles so that the rotation stays the same under the new order, whereas
    // setRotation takes its angles as given.
    rotation_ = rotation_.reorder(toEulerOrder(order));
    return MS::kSuccess;
}

bool MTransformationMatrix::isEquivalent(const MTransformationMatrix& o, double tolerance) const {
    // Compares the composed matrices, so different angles or orders that give the same transform
    // count as equal.
    return asMatrix().isEquivalent(o.asMatrix(), tolerance);
}
