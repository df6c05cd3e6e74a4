// Rotation conversions shared by the vector, quaternion, Euler and transformation-matrix types.
// Matrices here are 3x3 rotations for row vectors (v * R).
#pragma once

namespace mayamath_detail {

using Mat3 = double[3][3];

// R(axis, angle) for a row vector, counter-clockwise looking down the axis.
void axisRotation(int axis, double angle, Mat3 out);
void multiply3(const Mat3 a, const Mat3 b, Mat3 out);
// angles[0..2] are about X, Y, Z; order is an MEulerRotation::RotationOrder.
void eulerToMatrix(const double angles[3], int order, Mat3 out);
// Rows are normalised first, so a scaled rotation reads as the rotation.
void matrixToEuler(const Mat3 m, int order, double angles[3]);
// q is (x, y, z, w); a non-unit quaternion is normalised first.
void quaternionToMatrix(const double q[4], Mat3 out);
void matrixToQuaternion(const Mat3 m, double q[4]);
// The quaternion product whose matrix is M(a) * M(b): a applied first.
void quaternionProduct(const double a[4], const double b[4], double out[4]);
void upper3(const double m[4][4], Mat3 out);
void toMatrix4(const Mat3 m, double out[4][4]);

}  // namespace mayamath_detail
