// The kd-tree on degenerate input: no points, one point, coincident points, points that are not finite,
// odd arguments; and the shape of the trees the rules build.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "kdTreeReference.h"
#include "mesh/KTTree.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

void setPoint(Cloud& c, int i, double x, double y, double z) {
    c.rows[i][0] = x;
    c.rows[i][1] = y;
    c.rows[i][2] = z;
}

}  // namespace

TEST(mesh_KdTreeEdge, TreeWithoutPointsFindsNothing) {
    Cloud none(0, 3);
    KTTree tree(none.rows, 0, 3, 1, kKTDefault);
    const double query[3] = {0, 0, 0};
    int index[3] = {7, 7, 7};
    double distance[3] = {0, 0, 0};
    tree.kNearestSearch(query, 3, index, distance);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(index[i], -1);
        EXPECT_EQ(distance[i], DBL_MAX);
    }
    EXPECT_EQ(tree.fixedRadiusSearch(query, 100.0, 3, index, distance), 0);
    KTStats stats;
    tree.ktTreeStats(stats);
    EXPECT_EQ(stats.dimension, 3);
    EXPECT_EQ(stats.leaves, 0);
    EXPECT_EQ(stats.depth, 0);
    EXPECT_EQ(tree.boxLow(), nullptr);

    KTTree nullPoints(nullptr, 5, 3, 1, kKTDefault);  // a count without an array holds nothing either
    tree.kNearestSearch(query, 1, index, distance);
    EXPECT_EQ(index[0], -1);
}

TEST(mesh_KdTreeEdge, OnePointIsARootLeaf) {
    Cloud one(1, 3);
    setPoint(one, 0, 1, 2, 3);
    KTTree tree(one.rows, 1, 3, 1, kKTDefault);
    const double query[3] = {1, 2, 5};
    int index = -5;
    double distance = 0;
    tree.kNearestSearch(query, 1, &index, &distance);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(distance, 4.0);
    KTStats stats;
    tree.ktTreeStats(stats);
    EXPECT_EQ(stats.leaves, 1);
    EXPECT_EQ(stats.splits, 0);
    EXPECT_EQ(stats.depth, 0);
    EXPECT_EQ(tree.ktTreePoints(), one.rows);  // referenced, not copied
    EXPECT_EQ(tree.ktTreePointCount(), 1);
    EXPECT_EQ(tree.ktTreeDim(), 3);
}

// Coincident points cannot be separated: every rule must stop on them, and a query there finds them all.
TEST(mesh_KdTreeEdge, CoincidentPointsEndAsOneLeafUnderEveryRule) {
    Cloud same(1000, 3);
    for (int i = 0; i < same.n; ++i) setPoint(same, i, 0.5, -2, 7);
    for (int rule = 0; rule <= 5; ++rule) {
        SCOPED_TRACE(rule);
        KTTree tree(same.rows, same.n, 3, 1, rule);
        const double query[3] = {0.5, -2, 7};
        EXPECT_EQ(tree.fixedRadiusSearch(query, 0.0, 0, nullptr, nullptr), same.n);
        KTStats stats;
        tree.ktTreeStats(stats);
        EXPECT_EQ(stats.leaves, 1);
    }
}

// Most of a range at the box's far end along a line: the fair rules would cut at that end with every point
// low and get the same range back.
TEST(mesh_KdTreeEdge, FairRulesStopWhereACutWouldNotSeparate) {
    const double xs[] = {0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2};
    Cloud line(11, 3);
    for (int i = 0; i < line.n; ++i) setPoint(line, i, xs[i], 4, 4);
    for (int rule : {kKTFair, kKTSlidingFair}) {
        for (int bucket : {1, 2}) {
            SCOPED_TRACE(std::to_string(rule) + "/" + std::to_string(bucket));
            KTTree tree(line.rows, line.n, 3, bucket, rule);
            const double query[3] = {1.9, 4, 4};
            int index[7];
            double distance[7];
            tree.kNearestSearch(query, 7, index, distance);
            const auto reference = bruteForce(line, query);
            for (int i = 0; i < 7; ++i) EXPECT_EQ(distance[i], reference[i].first);
        }
    }
}

TEST(mesh_KdTreeEdge, StatisticsDescribeABinaryTree) {
    Cloud c(1000, 3);
    std::mt19937 rng(7);
    fillRandom(c, rng, 0);
    for (int rule = 0; rule <= 5; ++rule) {
        for (int bucket : {1, 8}) {
            SCOPED_TRACE(std::to_string(rule) + "/" + std::to_string(bucket));
            KTTree tree(c.rows, c.n, 3, bucket, rule);
            KTStats stats;
            tree.ktTreeStats(stats);
            EXPECT_EQ(stats.pointCount, 1000);
            EXPECT_EQ(stats.bucketSize, bucket);
            EXPECT_EQ(stats.splits, stats.leaves - 1);
            EXPECT_GE(stats.leaves - stats.emptyLeaves, (c.n + bucket - 1) / bucket);
            EXPECT_GE(1 << stats.depth, stats.leaves);
            EXPECT_GE(stats.aspectAverage, 1.0f);
            EXPECT_LE(stats.aspectAverage, 1000.0f);
            EXPECT_FLOAT_EQ(stats.aspectAverage, stats.aspectSum / stats.leaves);
            // The sliding midpoint never leaves a child without points.
            if (rule == kKTSlidingMidpoint || rule == kKTDefault) {
                EXPECT_EQ(stats.emptyLeaves, 0);
                if (bucket == 1) {
                    EXPECT_EQ(stats.leaves, c.n);
                }
            }
        }
    }
}

TEST(mesh_KdTreeEdge, OddArgumentsFallBackToSoundValues) {
    Cloud c(200, 3);
    std::mt19937 rng(3);
    fillRandom(c, rng, 0);
    KTTree reference(c.rows, c.n, 3, 1, kKTDefault);
    KTStats expected;
    reference.ktTreeStats(expected);
    for (int rule : {-1, 6, 99}) {
        KTTree tree(c.rows, c.n, 3, 0, rule);  // bucket 0 is taken as 1, an unknown rule as the default
        KTStats stats;
        tree.ktTreeStats(stats);
        EXPECT_EQ(stats.leaves, expected.leaves) << rule;
        EXPECT_EQ(stats.depth, expected.depth) << rule;
    }
    const double query[3] = {0.5, 0.5, 0.5};
    int index[2] = {0, 0};
    double distance[2] = {0, 0};
    reference.kNearestSearch(query, 0, index, distance);  // k = 0 touches nothing
    EXPECT_EQ(index[0], 0);
    EXPECT_EQ(reference.fixedRadiusSearch(query, -1.0, 2, index, distance), 0);
    EXPECT_EQ(index[0], -1);
    EXPECT_EQ(reference.fixedRadiusSearch(query, kNaN, 2, nullptr, nullptr), 0);
    // Neither array: the search still works on scratch space, for large k too.
    reference.kNearestSearch(query, 500, nullptr, nullptr);
}

// Points with a coordinate that is not finite are never found and never poison a result; a query that is
// not finite finds nothing.
TEST(mesh_KdTreeEdge, PointsThatAreNotFiniteAreLeftOut) {
    Cloud c(300, 3);
    std::mt19937 rng(11);
    fillRandom(c, rng, 4);
    for (int i = 0; i < c.n; i += 5) c.rows[i][i % 3] = (i % 2) ? kNaN : (i % 3 ? kInf : -kInf);
    Cloud finiteOnly(c.n, 3);
    for (int rule = 0; rule <= 5; ++rule) {
        for (int bucket : {1, 6}) {
            SCOPED_TRACE(std::to_string(rule) + "/" + std::to_string(bucket));
            KTTree tree(c.rows, c.n, 3, bucket, rule);
            EXPECT_TRUE(std::isfinite(tree.boxLow()[0]) && std::isfinite(tree.boxHigh()[2]));
            const double query[3] = {0.3, 0.6, 0.1};
            int index[300];
            double distance[300];
            tree.kNearestSearch(query, 300, index, distance);
            for (int i = 0; i < 240; ++i) {
                ASSERT_GE(index[i], 0);
                EXPECT_NE(index[i] % 5, 0);
                EXPECT_TRUE(std::isfinite(distance[i]));
            }
            EXPECT_EQ(index[240], -1);
            EXPECT_EQ(tree.fixedRadiusSearch(query, 100.0, 0, nullptr, nullptr), 240);

            for (const double bad : {kNaN, kInf}) {
                const double badQuery[3] = {0.3, bad, 0.1};
                tree.kNearestSearch(badQuery, 3, index, distance);
                EXPECT_EQ(index[0], -1);
                EXPECT_EQ(distance[0], DBL_MAX);
                EXPECT_EQ(tree.fixedRadiusSearch(badQuery, 100.0, 3, index, distance), 0);
            }
        }
    }
    for (int i = 0; i < c.n; ++i) setPoint(c, i, kNaN, 0, 0);
    KTTree nothingFinite(c.rows, c.n, 3, 1, kKTDefault);
    const double query[3] = {0, 0, 0};
    EXPECT_EQ(nothingFinite.fixedRadiusSearch(query, 1e300, 0, nullptr, nullptr), 0);
}
