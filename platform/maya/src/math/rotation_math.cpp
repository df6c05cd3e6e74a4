// Rotation conversions between Euler angles, quaternions and row-vector rotation matrices.
#include "rotation_math.h"

#include <cmath>

namespace mayamath_detail {

namespace {

// The axes of each rotation order, first applied first. The first three orders are cyclic (even)
// permutations of X, Y, Z; the last three are odd.
const int kOrderAxes[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {1, 0, 2}, {2, 1, 0}};

int validOrder(int order) {
    return order >= 0 && order < 6 ? order : 0;
}

void normalisedRows(const Mat3 m, Mat3 out) {
    for (int r = 0; r < 3; ++r) {
        double len = std::sqrt(m[r][0] * m[r][0] + m[r][1] * m[r][1] + m[r][2] * m[r][2]);
        for (int c = 0; c < 3; ++c) out[r][c] = len > 0.0 ? m[r][c] / len : m[r][c];
    }
}

}  // namespace

void axisRotation(int axis, double angle, Mat3 out) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[r][c] = r == c ? 1.0 : 0.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const int a = (axis + 1) % 3;  // the two axes that turn, in right-handed order
    const int b = (axis + 2) % 3;
    out[a][a] = c;
    out[a][b] = s;
    out[b][a] = -s;
    out[b][b] = c;
}

void multiply3(const Mat3 a, const Mat3 b, Mat3 out) {
    Mat3 t;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) t[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[r][c] = t[r][c];
}

void eulerToMatrix(const double angles[3], int order, Mat3 out) {
    const int* axes = kOrderAxes[validOrder(order)];
    Mat3 first, second, third;
    axisRotation(axes[0], angles[axes[0]], first);
    axisRotation(axes[1], angles[axes[1]], second);
    axisRotation(axes[2], angles[axes[2]], third);
    multiply3(first, second, out);
    multiply3(out, third, out);
}

void matrixToEuler(const Mat3 m, int order, double angles[3]) {
    order = validOrder(order);
    const int* p = kOrderAxes[order];
    // Relabel the axes so that the order reads as XYZ; an odd relabelling mirrors the frame, which turns
    // every rotation the other way.
    const double sign = order < 3 ? 1.0 : -1.0;
    Mat3 unit, n;
    normalisedRows(m, unit);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) n[r][c] = unit[p[r]][p[c]];
    // n = Rx(a) Ry(b) Rz(c): row 0 is (cb cc, cb sc, -sb), column 2 is (-sb, sa cb, ca cb).
    const double cb = std::hypot(n[0][0], n[0][1]);
    const double b = std::atan2(-n[0][2], cb);
    double a, c;
    if (cb > 1.0e-9) {
        a = std::atan2(n[1][2], n[2][2]);
        c = std::atan2(n[0][1], n[0][0]);
    } else {
        // Gimbal lock: only a - c (or a + c) is defined; put it all into a.
        c = 0.0;
        a = std::atan2(-n[2][1], n[1][1]);
    }
    angles[p[0]] = sign * a;
    angles[p[1]] = sign * b;
    angles[p[2]] = sign * c;
}

void quaternionToMatrix(const double q[4], Mat3 out) {
    double x = q[0], y = q[1], z = q[2], w = q[3];
    const double len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len > 0.0) {
        x /= len;
        y /= len;
        z /= len;
        w /= len;
    } else {
        w = 1.0;
    }
    out[0][0] = 1.0 - 2.0 * (y * y + z * z);
    out[0][1] = 2.0 * (x * y + z * w);
    out[0][2] = 2.0 * (x * z - y * w);
    out[1][0] = 2.0 * (x * y - z * w);
    out[1][1] = 1.0 - 2.0 * (x * x + z * z);
    out[1][2] = 2.0 * (y * z + x * w);
    out[2][0] = 2.0 * (x * z + y * w);
    out[2][1] = 2.0 * (y * z - x * w);
    out[2][2] = 1.0 - 2.0 * (x * x + y * y);
}

void matrixToQuaternion(const Mat3 m, double q[4]) {
    Mat3 u;
    normalisedRows(m, u);
    // c(i, j) is the column-vector form of the rotation.
    auto c = [&u](int i, int j) { return u[j][i]; };
    const double trace = c(0, 0) + c(1, 1) + c(2, 2);
    double x, y, z, w;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        w = 0.25 * s;
        x = (c(2, 1) - c(1, 2)) / s;
        y = (c(0, 2) - c(2, 0)) / s;
        z = (c(1, 0) - c(0, 1)) / s;
    } else if (c(0, 0) > c(1, 1) && c(0, 0) > c(2, 2)) {
        const double s = std::sqrt(1.0 + c(0, 0) - c(1, 1) - c(2, 2)) * 2.0;
        w = (c(2, 1) - c(1, 2)) / s;
        x = 0.25 * s;
        y = (c(0, 1) + c(1, 0)) / s;
        z = (c(0, 2) + c(2, 0)) / s;
    } else if (c(1, 1) > c(2, 2)) {
        const double s = std::sqrt(1.0 + c(1, 1) - c(0, 0) - c(2, 2)) * 2.0;
        w = (c(0, 2) - c(2, 0)) / s;
        x = (c(0, 1) + c(1, 0)) / s;
        y = 0.25 * s;
        z = (c(1, 2) + c(2, 1)) / s;
    } else {
        const double s = std::sqrt(1.0 + c(2, 2) - c(0, 0) - c(1, 1)) * 2.0;
        w = (c(1, 0) - c(0, 1)) / s;
        x = (c(0, 2) + c(2, 0)) / s;
        y = (c(1, 2) + c(2, 1)) / s;
        z = 0.25 * s;
    }
    // Keep w non-negative so that equal rotations give equal quaternions.
    const double sign = w < 0.0 ? -1.0 : 1.0;
    q[0] = sign * x;
    q[1] = sign * y;
    q[2] = sign * z;
    q[3] = sign * w;
}

void quaternionProduct(const double a[4], const double b[4], double out[4]) {
    // The Hamilton product b a: for column vectors it applies a first, which for rows is M(a) * M(b).
    const double x = b[3] * a[0] + a[3] * b[0] + (b[1] * a[2] - b[2] * a[1]);
    const double y = b[3] * a[1] + a[3] * b[1] + (b[2] * a[0] - b[0] * a[2]);
    const double z = b[3] * a[2] + a[3] * b[2] + (b[0] * a[1] - b[1] * a[0]);
    const double w = b[3] * a[3] - (b[0] * a[0] + b[1] * a[1] + b[2] * a[2]);
    out[0] = x;
    out[1] = y;
    out[2] = z;
    out[3] = w;
}

void upper3(const double m[4][4], Mat3 out) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[r][c] = m[r][c];
}

void toMatrix4(const Mat3 m, double out[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[r][c] = (r < 3 && c < 3) ? m[r][c] : (r == c ? 1.0 : 0.0);
}

}  // namespace mayamath_detail
