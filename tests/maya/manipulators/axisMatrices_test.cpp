// The axis-row helpers beside the aligned frame: one row negated, and the unit-axes test.
#include <gtest/gtest.h>

#include "manipulators/alignedAxisFrame.h"

namespace {

TEST(AxisMatrices, NegatedAxisMatrixNegatesOnlyThatRow) {
    const double values[4][4] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {10, 11, 12, 1}};
    const MMatrix source(values);
    for (int row = 0; row < 3; ++row) {
        MMatrix out;
        EXPECT_EQ(&negatedAxisMatrix(out, source, row), &out);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(out[r][c], r == row ? -source[r][c] : source[r][c]) << r << " " << c;
    }
}

struct UnitCase {
    double scaleOfRow1;
    bool unit;
};

class HasUnitAxes : public ::testing::TestWithParam<UnitCase> {};

// A turned frame with its translation far away; only the length of the axis rows counts.
TEST_P(HasUnitAxes, ByTheLengthOfEachAxisRow) {
    MMatrix m;
    alignedAxisFrame(m, MVector(1, 2, -3));
    m[3][0] = 50;
    m[3][1] = -7;
    for (int c = 0; c < 3; ++c) m[1][c] *= GetParam().scaleOfRow1;
    EXPECT_EQ(hasUnitAxes(m), GetParam().unit);
}

INSTANTIATE_TEST_SUITE_P(Lengths, HasUnitAxes,
                         ::testing::Values(UnitCase{1, true}, UnitCase{1 + 0.9e-4, true},
                                           UnitCase{1 - 0.9e-4, true}, UnitCase{1 + 1.1e-4, false},
                                           UnitCase{2, false}, UnitCase{0, false}, UnitCase{-1, true}));

}  // namespace
