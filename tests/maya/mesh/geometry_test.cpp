// Closest points on triangles and faces, and the nearest point of an array.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include <maya/MVector.h>

#include "mesh/geometry.h"

namespace {

// Checks the closest-point helpers against cases worked by hand and against a separate solution on
// random triangles. The single-triangle function reports a squared distance, which is NaN for a
// triangle without area. The searches over many triangles or points pass over NaN, keep the first
// of equal candidates, and report by false or -1 that nothing was found.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The tolerance holds for each axis on its own, and w is not compared.
void expectNear(const MPoint& a, const MPoint& b, double tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// An independent answer: the foot on the plane when it falls inside, else the nearest of the three edges.
MPoint referenceClosest(const MPoint& p, const MPoint& v0, const MPoint& v1, const MPoint& v2) {
    // In MVector, ^ is the cross product and * between vectors the dot product. The triangle must
    // have an area, as n is zero otherwise and the next line divides by n * n.
    const MVector n = (v1 - v0) ^ (v2 - v0);
    // n is not of unit length, hence the division by its square. For corners (0,0,0), (2,0,0),
    // (0,2,0), n is (0,0,4); p = (0.5,0.5,3) gives 12 / 16 = 0.75, and taking off 0.75 n leaves
    // (0.5,0.5,0).
    const MPoint foot = p - n * (((p - v0) * n) / (n * n));
    const MVector c0 = (v1 - v0) ^ (foot - v0), c1 = (v2 - v1) ^ (foot - v1), c2 = (v0 - v2) ^ (foot - v2);
    // Each product is non-negative when the foot lies on the inner side of that edge or on it. n
    // comes from the same corner order, so either winding works.
    if (c0 * n >= 0 && c1 * n >= 0 && c2 * n >= 0) return foot;
    const MPoint ends[3][2] = {{v0, v1}, {v1, v2}, {v2, v0}};
    MPoint best;
    double bestDistance = std::numeric_limits<double>::max();
    for (const auto& e : ends) {
        const MVector along = e[1] - e[0];
        // Clamping turns a foot beyond the edge into its end: for p = (3,-1,0) on the edge (0,0,0)
        // to (2,0,0), 6 / 4 = 1.5 becomes 1, the corner (2,0,0).
        const double u = std::clamp(((p - e[0]) * along) / (along * along), 0.0, 1.0);
        const MPoint q = e[0] + along * u;
        if (p.distanceTo(q) < bestDistance) {
            bestDistance = p.distanceTo(q);
            best = q;
        }
    }
    return best;
}

}  // namespace

// One query in each of the seven regions around the triangle, plus one lying on it.
TEST(mesh_Geometry, ClosestPointOnTriangleInEveryRegion) {
    const MPoint v0(0, 0, 0), v1(2, 0, 0), v2(0, 2, 0);
    struct Case {
        const char* region;
        MPoint p, closest;
        double squaredDistance;
    };
    // The last column is squared: from (2,2,1) to (1,1,0) it is 1 + 1 + 1 = 3.
    const Case cases[] = {
        {"above the inside", {0.5, 0.5, 3}, {0.5, 0.5, 0}, 9},
        {"on the face", {0.3, 0.4, 0}, {0.3, 0.4, 0}, 0},
        {"beyond corner v0", {-1, -1, 1}, {0, 0, 0}, 3},
        {"beyond corner v1", {3, -1, 0}, {2, 0, 0}, 2},
        {"beyond corner v2", {-1, 3, 0}, {0, 2, 0}, 2},
        {"beyond edge v0-v1", {1, -2, 0}, {1, 0, 0}, 4},
        {"beyond edge v0-v2", {-2, 1, 0}, {0, 1, 0}, 4},
        {"beyond edge v1-v2", {2, 2, 1}, {1, 1, 0}, 3},
        {"below v0 near edge v0-v2", {-1, -0.5, 0}, {0, 0, 0}, 1.25},
    };
    for (const Case& c : cases) {
        MPoint closest;
        // No squared distance can be -1, so a result that was never written fails the checks.
        double squaredDistance = -1;
        closestPointOnTriangle(c.p, v0, v1, v2, closest, squaredDistance);
        expectNear(closest, c.closest, 1e-12);
        EXPECT_NEAR(squaredDistance, c.squaredDistance, 1e-12) << c.region;
        EXPECT_GE(squaredDistance, 0.0) << c.region;
    }
}

TEST(mesh_Geometry, ClosestPointOnTriangleMatchesAnIndependentAnswer) {
    // The fixed seed gives the same triangles on every run of a build, so a failure can be
    // repeated.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(-3.0, 3.0);
    auto random = [&] { return MPoint(u(rng), u(rng), u(rng)); };
    for (int i = 0; i < 2000; ++i) {
        const MPoint v0 = random(), v1 = random(), v2 = random(), p = random();
        MPoint closest;
        double squaredDistance;
        closestPointOnTriangle(p, v0, v1, v2, closest, squaredDistance);
        const MPoint expected = referenceClosest(p, v0, v1, v2);
        expectNear(closest, expected, 1e-9);
        // Measured to the reference point, so the returned distance is checked independently of
        // the returned point.
        EXPECT_NEAR(squaredDistance, (p - expected) * (p - expected), 1e-9);
        // Stops at the first triangle that fails instead of reporting up to 2000 of them.
        if (HasFailure()) return;
    }
}

// Collinear or coincident corners give NaN, which no search ever takes as nearer.
TEST(mesh_Geometry, DegenerateTrianglesArePassedOver) {
    const MPoint p(0.5, 1, 0);
    const MPoint degenerate[][3] = {
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},  // collinear
        {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}},  // one point
    };
    for (const auto& t : degenerate) {
        MPoint closest;
        double squaredDistance = 0;
        closestPointOnTriangle(p, t[0], t[1], t[2], closest, squaredDistance);
        EXPECT_TRUE(std::isnan(squaredDistance));
    }

    MPointArray corners;
    for (const MPoint& c : {MPoint(0, 0, 0), MPoint(1, 0, 0), MPoint(2, 0, 0)})
        corners.append(c);  // collinear
    // The sevens are markers: a search that finds nothing must leave both outputs as they were.
    MPoint closest(7, 7, 7);
    double squaredDistance = 7;
    EXPECT_FALSE(closestPointOnTriangles(p, corners, closest, squaredDistance));
    EXPECT_EQ(closest, MPoint(7, 7, 7));
    EXPECT_EQ(squaredDistance, 7);

    // The flat triangle stays first in the array, so this shows that its NaN does not block a
    // later one. The nearest point is (0.5,5,0), 4 away, so 16 squared.
    for (const MPoint& c : {MPoint(0, 5, 0), MPoint(1, 5, 0), MPoint(0, 6, 0)}) corners.append(c);
    ASSERT_TRUE(closestPointOnTriangles(p, corners, closest, squaredDistance));
    expectNear(closest, MPoint(0.5, 5, 0), 1e-12);
    EXPECT_NEAR(squaredDistance, 16, 1e-12);
}

TEST(mesh_Geometry, ClosestPointOnTrianglesFindsFarFacesAndKeepsTheFirstTie) {
    MPointArray corners;
    // One face far beyond the reach of any small start distance.
    for (const MPoint& c : {MPoint(1e5, 0, 0), MPoint(1e5, 1, 0), MPoint(1e5, 0, 1)}) corners.append(c);
    MPoint closest;
    double squaredDistance = 0;
    // squaredDistance comes in as 0 and goes out as 1e10, so its old value is no limit on the
    // search.
    ASSERT_TRUE(closestPointOnTriangles(MPoint(0, 0, 0), corners, closest, squaredDistance));
    EXPECT_EQ(squaredDistance, 1e10);

    // Two triangles at distance 1, above and below the query: the first given wins.
    const MPoint above[3] = {{-1, -1, 1}, {1, -1, 1}, {0, 1, 1}};
    const MPoint below[3] = {{-1, -1, -1}, {1, -1, -1}, {0, 1, -1}};
    MPointArray upFirst, downFirst;
    for (const MPoint& c : above) upFirst.append(c);
    // The comma puts both appends in the loop body: these corners go second into upFirst and first
    // into downFirst.
    for (const MPoint& c : below) upFirst.append(c), downFirst.append(c);
    for (const MPoint& c : above) downFirst.append(c);
    ASSERT_TRUE(closestPointOnTriangles(MPoint(0, 0, 0), upFirst, closest, squaredDistance));
    EXPECT_EQ(closest.z, 1);
    ASSERT_TRUE(closestPointOnTriangles(MPoint(0, 0, 0), downFirst, closest, squaredDistance));
    EXPECT_EQ(closest.z, -1);
    // A trailing pair of corners is not a triangle.
    MPointArray none;
    none.append(MPoint(0, 0, 0));
    none.append(MPoint(1, 0, 0));
    EXPECT_FALSE(closestPointOnTriangles(MPoint(0, 0, 0), none, closest, squaredDistance));
}

TEST(mesh_Geometry, NearestPointIndex) {
    MPointArray points;
    // -1 stands for no point found, both for an empty array and for one that holds only NaN.
    EXPECT_EQ(nearestPointIndex(MPoint(0, 0, 0), points), -1);
    points.append(MPoint(kNaN, 0, 0));
    EXPECT_EQ(nearestPointIndex(MPoint(0, 0, 0), points), -1);
    points.append(MPoint(5e4, 0, 0));  // farther than any small start distance
    // The NaN point is skipped but still counted, so the index is 1.
    EXPECT_EQ(nearestPointIndex(MPoint(0, 0, 0), points), 1);
    points.append(MPoint(0, 3, 0));
    points.append(MPoint(0, -3, 0));  // as near as the one before it
    // Points 2 and 3 are both 3 away, and the earlier one is kept.
    EXPECT_EQ(nearestPointIndex(MPoint(0, 0, 0), points), 2);
}
