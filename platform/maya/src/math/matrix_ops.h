// 4x4 matrix algebra shared by MMatrix and MFloatMatrix; float matrices are worked in double.
#pragma once

#include <cmath>
#include <utility>

namespace mayamath_detail {

// Computes products, determinants, adjugates and inverses for float and double matrices alike,
// working in double and narrowing on the final store. cofactor() picks three rows and columns with
// others() and signs their det3(); det4() and adjugate() build on it, while invert4() eliminates
// on a wider array of its own. An output array may be the same array as an input.
template <typename T>
void multiply4(const T a[4][4], const T b[4][4], T out[4][4]) {
    double t[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += double(a[r][k]) * double(b[k][c]);
            t[r][c] = sum;
        }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[r][c] = static_cast<T>(t[r][c]);
}

// Expands along row r0 of the chosen rows and columns. The indices must be in rising order, as
// swapping two of them flips the sign. One factor of each product is cast so that float input is
// multiplied in double.
template <typename T>
double det3(const T m[4][4], int r0, int r1, int r2, int c0, int c1, int c2) {
    return double(m[r0][c0]) * (double(m[r1][c1]) * m[r2][c2] - double(m[r1][c2]) * m[r2][c1]) -
           double(m[r0][c1]) * (double(m[r1][c0]) * m[r2][c2] - double(m[r1][c2]) * m[r2][c0]) +
           double(m[r0][c2]) * (double(m[r1][c0]) * m[r2][c1] - double(m[r1][c1]) * m[r2][c0]);
}

// The three indices of 0..3 other than skip, in order.
inline void others(int skip, int out[3]) {
    // Skipping 1 gives 0, 2, 3. skip must lie in 0..3, or four indices would be written into three
    // places.
    for (int i = 0, n = 0; i < 4; ++i)
        if (i != skip) out[n++] = i;
}

template <typename T>
double cofactor(const T m[4][4], int row, int col) {
    int r[3], c[3];
    others(row, r);
    others(col, c);
    const double minor = det3(m, r[0], r[1], r[2], c[0], c[1], c[2]);
    // Signs alternate like a chessboard: row 0, column 1 has the odd sum 1 and is negated.
    return ((row + col) % 2 == 0) ? minor : -minor;
}

template <typename T>
double det4(const T m[4][4]) {
    double det = 0.0;
    for (int c = 0; c < 4; ++c) det += double(m[0][c]) * cofactor(m, 0, c);
    return det;
}

template <typename T>
void adjugate(const T m[4][4], T out[4][4]) {
    double t[4][4];
    // Stored transposed: the cofactor of row 0, column 1 goes to row 1, column 0.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) t[c][r] = cofactor(m, r, c);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[r][c] = static_cast<T>(t[r][c]);
}

// Gauss-Jordan elimination with partial pivoting. A pivot that is negligible against the largest element
// of the matrix means the matrix is singular: false, out untouched.
template <typename T>
bool invert4(const T m[4][4], T out[4][4]) {
    // The left half holds the matrix and the right half the identity; the row steps that turn the
    // left into the identity turn the right into the inverse.
    double a[4][8];
    double largest = 0.0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m[r][c];
            a[r][c + 4] = r == c ? 1.0 : 0.0;
            largest = std::fmax(largest, std::fabs(a[r][c]));
        }
    if (!(largest > 0.0) || !std::isfinite(largest)) return false;
    // The limit follows the matrix's own scale, so a uniformly tiny matrix is not taken for
    // singular: a largest element of 1000 gives 1e-9.
    const double negligible = largest * 1.0e-12;
    for (int col = 0; col < 4; ++col) {
        // Dividing by the largest candidate keeps rounding errors small and gets past a zero on
        // the diagonal.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (std::fabs(a[pivot][col]) <= negligible) return false;
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
        const double inv = 1.0 / a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == col || a[r][col] == 0.0) continue;
            // The factor is copied first because the loop below changes a[r][col] itself.
            const double f = a[r][col];
            for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
        }
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[r][c] = static_cast<T>(a[r][c + 4]);
    return true;
}

template <typename T>
void homogenizeRows(const T m[4][4], T out[4][4]) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[r][c] = m[r][c];
    // Only the first three elements of rows 0 to 2 are scaled to unit length: (0, 3, 4) becomes
    // (0, 0.6, 0.8). A zero row stays zero, and row 3 and column 3 are plain copies.
    for (int r = 0; r < 3; ++r) {
        const double len =
            std::sqrt(double(m[r][0]) * m[r][0] + double(m[r][1]) * m[r][1] + double(m[r][2]) * m[r][2]);
        if (len > 0.0)
            for (int c = 0; c < 3; ++c) out[r][c] = static_cast<T>(m[r][c] / len);
    }
}

}  // namespace mayamath_detail
