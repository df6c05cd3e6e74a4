// Shared helpers of the math tests: closeness checks and reproducible random values.
#pragma once

#include <gtest/gtest.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

#include <random>

// Gives the math tests closeness checks that print both values on failure, and a seeded generator
// of test input. The checks return an AssertionResult, so they belong inside EXPECT_TRUE or
// ASSERT_TRUE.
inline ::testing::AssertionResult MatricesNear(const MMatrix& a, const MMatrix& b, double tolerance = 1e-9) {
    if (a.isEquivalent(b, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << "\n  differs from\n" << b;
}

inline ::testing::AssertionResult VectorsNear(const MVector& a, const MVector& b, double tolerance = 1e-9) {
    if (a.isEquivalent(b, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " differs from " << b;
}

inline ::testing::AssertionResult PointsNear(const MPoint& a, const MPoint& b, double tolerance = 1e-9) {
    // Point equivalence compares Cartesian positions, so (2, 4, 6, 2) would pass for (1, 2, 3, 1).
    // Comparing w as well tells such points apart.
    if (a.isEquivalent(b, tolerance) && std::fabs(a.w - b.w) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " differs from " << b;
}

// Fixed seed: a failure reproduces.
class RandomSource {
  public:
    explicit RandomSource(unsigned seed = 20080101u) : engine_(seed) {}
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine_); }
    MVector vector(double range) {
        return MVector(uniform(-range, range), uniform(-range, range), uniform(-range, range));
    }
    MMatrix matrix(double range) {
        MMatrix m;
        // All sixteen elements are random, the last column too, so the result is a general matrix
        // and not an affine transform.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) m[r][c] = uniform(-range, range);
        return m;
    }

  private:
    std::mt19937 engine_;
};

// Defined here because the standard headers do not guarantee a pi constant before C++20.
constexpr double kPi = 3.14159265358979323846;
