// MPoint and MFloatPoint: homogeneous coordinates, distances and matrix products.
#include <maya/MFloatMatrix.h>
#include <maya/MFloatPoint.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>

#include <cmath>

// Handles points stored as x, y, z and a weight w, with conversions between raw and divided
// coordinates. Differences divide by the weight first, so points with unlike weights compare by
// position. The float type converts to the double one for differences, distances, comparisons and
// weight changes and rounds the result back, but does its matrix products directly in float.
const MPoint MPoint::origin(0.0, 0.0, 0.0, 1.0);

MPoint::MPoint(const MFloatPoint& p) : x(p.x), y(p.y), z(p.z), w(p.w) {}
// A vector has no weight; w = 1 makes it a position whose coordinates are the vector's.
MPoint::MPoint(const MFloatVector& v) : x(v.x), y(v.y), z(v.z), w(1.0) {}

MStatus MPoint::get(double d[4]) const {
    d[0] = x;
    d[1] = y;
    d[2] = z;
    d[3] = w;
    return MS::kSuccess;
}

MStatus MPoint::get(float f[4]) const {
    f[0] = static_cast<float>(x);
    f[1] = static_cast<float>(y);
    f[2] = static_cast<float>(z);
    f[3] = static_cast<float>(w);
    return MS::kSuccess;
}

namespace {

// The cartesian position; a point at infinity keeps its raw coordinates.
MPoint cartesian(const MPoint& p) {
    // Works on a copy because cartesianize() changes the point it is called on.
    MPoint c(p);
    return c.cartesianize();
}

}  // namespace

MVector MPoint::cartesianDifference(const MPoint& p, const MPoint& o) {
    // (2, 4, 6, 2) minus (1, 1, 1, 1) is (1, 2, 3) minus (1, 1, 1), so (0, 1, 2).
    const MPoint a = cartesian(p), b = cartesian(o);
    return MVector(a.x - b.x, a.y - b.y, a.z - b.z);
}

MPoint& MPoint::cartesianize() {
    // Division by 0 is impossible and by 1 pointless, so both leave the point as it is. (2, 4, 6,
    // 2) becomes (1, 2, 3, 1).
    if (w != 0.0 && w != 1.0) {
        x /= w;
        y /= w;
        z /= w;
        w = 1.0;
    }
    return *this;
}

MPoint& MPoint::rationalize() {
    // Unlike cartesianize(), this keeps w: (2, 4, 6, 2) becomes (1, 2, 3, 2). A second call would
    // therefore divide again.
    if (w != 0.0 && w != 1.0) {
        x /= w;
        y /= w;
        z /= w;
    }
    return *this;
}

MPoint& MPoint::homogenize() {
    // Undoes rationalize() for a nonzero w; with w = 0 the coordinates collapse to 0 and cannot be
    // recovered.
    x *= w;
    y *= w;
    z *= w;
    return *this;
}

double MPoint::distanceTo(const MPoint& o) const {
    return (*this - o).length();
}

bool MPoint::isEquivalent(const MPoint& o, double tolerance) const {
    // A point at infinity has no position to subtract, so all four raw components are compared, by
    // squared distance to spare the root.
    if (w == 0.0 || o.w == 0.0) {
        const double dx = x - o.x, dy = y - o.y, dz = z - o.z, dw = w - o.w;
        return dx * dx + dy * dy + dz * dz + dw * dw <= tolerance * tolerance;
    }
    return (*this - o).isEquivalent(MVector::zero, tolerance);
}

const MFloatPoint MFloatPoint::origin(0.0F, 0.0F, 0.0F, 1.0F);

MStatus MFloatPoint::get(float f[4]) const {
    f[0] = x;
    f[1] = y;
    f[2] = z;
    f[3] = w;
    return MS::kSuccess;
}

MStatus MFloatPoint::get(double d[4]) const {
    d[0] = x;
    d[1] = y;
    d[2] = z;
    d[3] = w;
    return MS::kSuccess;
}

MFloatVector MFloatPoint::operator-(const MFloatPoint& o) const {
    return MFloatVector(MPoint(*this) - MPoint(o));
}

MFloatPoint MFloatPoint::operator*(const MFloatMatrix& m) const {
    const auto& a = m.matrix;
    // Each result component combines one column of the matrix. Row 3, the translation, is scaled
    // by w, so a point with w = 0 is not moved by it.
    return MFloatPoint(x * a[0][0] + y * a[1][0] + z * a[2][0] + w * a[3][0],
                       x * a[0][1] + y * a[1][1] + z * a[2][1] + w * a[3][1],
                       x * a[0][2] + y * a[1][2] + z * a[2][2] + w * a[3][2],
                       x * a[0][3] + y * a[1][3] + z * a[2][3] + w * a[3][3]);
}

MFloatPoint& MFloatPoint::operator*=(const MFloatMatrix& m) {
    // The product is complete before it is assigned, so no component is computed from one already
    // replaced.
    return *this = *this * m;
}

MFloatPoint operator*(const MFloatMatrix& m, const MFloatPoint& p) {
    const auto& a = m.matrix;
    // The point stands as a column here, so each component combines one row; the result equals the
    // point times the transposed matrix.
    return MFloatPoint(a[0][0] * p.x + a[0][1] * p.y + a[0][2] * p.z + a[0][3] * p.w,
                       a[1][0] * p.x + a[1][1] * p.y + a[1][2] * p.z + a[1][3] * p.w,
                       a[2][0] * p.x + a[2][1] * p.y + a[2][2] * p.z + a[2][3] * p.w,
                       a[3][0] * p.x + a[3][1] * p.y + a[3][2] * p.z + a[3][3] * p.w);
}

MFloatPoint& MFloatPoint::cartesianize() {
    return *this = MFloatPoint(MPoint(*this).cartesianize());
}

MFloatPoint& MFloatPoint::rationalize() {
    return *this = MFloatPoint(MPoint(*this).rationalize());
}

MFloatPoint& MFloatPoint::homogenize() {
    return *this = MFloatPoint(MPoint(*this).homogenize());
}

float MFloatPoint::distanceTo(const MFloatPoint& o) const {
    return static_cast<float>(MPoint(*this).distanceTo(MPoint(o)));
}

bool MFloatPoint::isEquivalent(const MFloatPoint& o, float tolerance) const {
    return MPoint(*this).isEquivalent(MPoint(o), tolerance);
}
