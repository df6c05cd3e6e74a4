// Allocation of kd-tree points and point arrays.
#include <gtest/gtest.h>

#include "mesh/KTPoints.h"

TEST(mesh_KdPoints, ArraysAreRowsOverOneBlock) {
    for (int n : {0, 1, 5}) {
        kdPointArray points = ktAllocPoints(n, 3);
        ASSERT_NE(points, nullptr);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(points[i], points[0] + 3 * i);
            for (int d = 0; d < 3; ++d) points[i][d] = i + d;  // every coordinate is writable
        }
        ktFreePoints(points);
        EXPECT_EQ(points, nullptr);
        ktFreePoints(points);  // freeing twice through the reset pointer is harmless
    }
}

TEST(mesh_KdPoints, SinglePointsAreSetCopiedAndFreed) {
    kdPoint filled = ktAllocPoint(4, 2.5);
    for (int d = 0; d < 4; ++d) EXPECT_EQ(filled[d], 2.5);
    filled[2] = -1;
    kdPoint copy = ktCopyPoint(4, filled);
    filled[0] = 9;
    EXPECT_EQ(copy[0], 2.5);
    EXPECT_EQ(copy[2], -1);
    ktFreePoint(filled);
    ktFreePoint(copy);
    EXPECT_EQ(filled, nullptr);
    EXPECT_EQ(copy, nullptr);
}
