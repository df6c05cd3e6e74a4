// Text output of the value types, as shown in logs and test failures.
#include <maya/MColor.h>
#include <maya/MEulerRotation.h>
#include <maya/MFloatArray.h>
#include <maya/MFloatMatrix.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFloatVectorArray.h>
#include <maya/MMatrix.h>
#include <maya/MPointArray.h>
#include <maya/MQuaternion.h>
#include <maya/MVectorArray.h>

#include <ostream>

namespace {

// Prints each value as a bracketed, comma-separated list, with matrices as lists of rows. The
// operators copy named components into a small array and pass it to one shared writer, while the
// array classes go through a second writer that needs only length() and indexing. Numbers follow
// the precision and flags already set on the stream, so with the defaults 1.23456789 appears as
// 1.23457.
template <typename T>
std::ostream& writeList(std::ostream& os, const T* values, int count) {
    os << '[';
    for (int i = 0; i < count; ++i) os << (i ? ", " : "") << values[i];
    return os << ']';
}

// An empty array prints as []. Points and vectors are written by their own operators below, so an
// array of them nests its brackets, as in [[0, 0, 0], [1, 0, 0]].
template <typename Array>
std::ostream& writeArray(std::ostream& os, const Array& array) {
    os << '[';
    for (unsigned int i = 0; i < array.length(); ++i) os << (i ? ", " : "") << array[i];
    return os << ']';
}

// Taking the matrix by reference to a 4x4 array fixes its size at compile time and lets double and
// float share the code.
template <typename T>
std::ostream& writeMatrix(std::ostream& os, const T (&m)[4][4]) {
    os << '[';
    // The separator is written while the argument is evaluated, so it lands before the row's
    // opening bracket.
    for (int r = 0; r < 4; ++r) writeList(os << (r ? ", " : ""), m[r], 4);
    return os << ']';
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const MVector& v) {
    const double d[3] = {v.x, v.y, v.z};
    return writeList(os, d, 3);
}

std::ostream& operator<<(std::ostream& os, const MFloatVector& v) {
    const float f[3] = {v.x, v.y, v.z};
    return writeList(os, f, 3);
}

// w is printed as stored and x, y, z are not divided by it.
std::ostream& operator<<(std::ostream& os, const MPoint& p) {
    const double d[4] = {p.x, p.y, p.z, p.w};
    return writeList(os, d, 4);
}

std::ostream& operator<<(std::ostream& os, const MFloatPoint& p) {
    const float f[4] = {p.x, p.y, p.z, p.w};
    return writeList(os, f, 4);
}

std::ostream& operator<<(std::ostream& os, const MColor& c) {
    const float f[4] = {c.r, c.g, c.b, c.a};
    return writeList(os, f, 4);
}

std::ostream& operator<<(std::ostream& os, const MQuaternion& q) {
    const double d[4] = {q.x, q.y, q.z, q.w};
    return writeList(os, d, 4);
}

std::ostream& operator<<(std::ostream& os, const MEulerRotation& r) {
    // Indexed by the rotation order's value, in the same sequence as the axis table in
    // rotation_math.cpp.
    static const char* const kOrders[6] = {"XYZ", "YZX", "ZXY", "XZY", "YXZ", "ZYX"};
    const double d[3] = {r.x, r.y, r.z};
    writeList(os, d, 3);
    // The order follows the angles, as in [0, 0, 1.5] XYZ; a value outside the table prints ?
    // instead of reading past its end.
    return os << ' ' << (r.order >= 0 && r.order < 6 ? kOrders[r.order] : "?");
}

std::ostream& operator<<(std::ostream& os, const MMatrix& m) {
    return writeMatrix(os, m.matrix);
}

std::ostream& operator<<(std::ostream& os, const MFloatMatrix& m) {
    return writeMatrix(os, m.matrix);
}

std::ostream& operator<<(std::ostream& os, const MPointArray& a) {
    return writeArray(os, a);
}
std::ostream& operator<<(std::ostream& os, const MFloatPointArray& a) {
    return writeArray(os, a);
}
std::ostream& operator<<(std::ostream& os, const MVectorArray& a) {
    return writeArray(os, a);
}
std::ostream& operator<<(std::ostream& os, const MFloatVectorArray& a) {
    return writeArray(os, a);
}
std::ostream& operator<<(std::ostream& os, const MFloatArray& a) {
    return writeArray(os, a);
}
