// Bounding boxes: the empty state, growth, transformation and the inclusive tests.
#include <maya/MBoundingBox.h>
#include <maya/MEulerRotation.h>

#include <cmath>

#include "math_test_support.h"

// Checks MBoundingBox through its public calls alone. A box starts empty, takes its extent from
// the points and boxes added to it, and goes back to empty on clear. The tests follow that cycle,
// then the bounds after a matrix is applied, then containment and overlap, where faces count as
// part of the box. Emptiness is a state of its own and not a zero-size box at the origin, and
// several checks exist to tell the two apart.
TEST(mayamath_BoundingBox, EmptyBoxHoldsNothingUntilTheFirstPoint) {
    MBoundingBox box;
    EXPECT_EQ(box.width(), 0.0);
    EXPECT_FALSE(box.contains(MPoint::origin));
    // The tolerance of 10 would bridge the gap if the empty box were taken for a point at the
    // origin.
    EXPECT_FALSE(box.intersects(MBoundingBox(MPoint(-1, -1, -1), MPoint(1, 1, 1)), 10.0));

    box.expand(MBoundingBox());  // nothing to add
    box.expand(MPoint(4, 5, 6));
    EXPECT_EQ(box.min(), MPoint(4, 5, 6));  // the origin was never part of it
    EXPECT_EQ(box.max(), MPoint(4, 5, 6));
    EXPECT_TRUE(box.contains(MPoint(4, 5, 6)));

    // A homogeneous point is divided by its w before it can widen the box, so 2, 10, 6 over 2
    // lowers the minimum to (1, 5, 3) and leaves the maximum alone.
    box.expand(MPoint(2, 10, 6, 2));  // (1, 5, 3)
    EXPECT_EQ(box.min(), MPoint(1, 5, 3));
    EXPECT_EQ(box.max(), MPoint(4, 5, 6));
    EXPECT_EQ(box.center(), MPoint(2.5, 5, 4.5));

    box.clear();
    EXPECT_FALSE(box.contains(MPoint(4, 5, 6)));
    EXPECT_EQ(box.depth(), 0.0);

    // Any two opposite corners.
    const MBoundingBox swapped(MPoint(1, -2, 3), MPoint(-1, 2, -3));
    // The corners are sorted axis by axis, since neither argument is the smaller one in all three
    // coordinates.
    EXPECT_EQ(swapped.min(), MPoint(-1, -2, -3));
    EXPECT_EQ(swapped.max(), MPoint(1, 2, 3));
    EXPECT_EQ(swapped.width(), 2.0);
    EXPECT_EQ(swapped.height(), 4.0);
    EXPECT_EQ(swapped.depth(), 6.0);
}

TEST(mayamath_BoundingBox, TransformUsingBoundsTheTransformedCorners) {
    MMatrix move, mirror;
    move[3][0] = 5;
    mirror[0][0] = -2;
    // Turned by 45 degrees, (1, 0) lands on (h, h), (0, 1) on (-h, h) and (1, 1) on (0, 2h).
    // Carrying over just the minimum and maximum corners would give a box of zero width in X.
    const double h = std::sqrt(0.5);
    struct Case {
        const char* name;
        MMatrix m;
        MPoint min, max;
    };
    const Case cases[] = {
        {"move", move, MPoint(5, 0, 0), MPoint(6, 1, 1)},
        {"turn 45 about Z", MEulerRotation(0, 0, kPi / 4).asMatrix(), MPoint(-h, 0, 0), MPoint(h, 2 * h, 1)},
        {"mirror and stretch X", mirror, MPoint(-2, 0, 0), MPoint(0, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MBoundingBox box(MPoint(0, 0, 0), MPoint(1, 1, 1));
        box.transformUsing(c.m);
        EXPECT_TRUE(PointsNear(box.min(), c.min));
        EXPECT_TRUE(PointsNear(box.max(), c.max));
    }
    // An empty box has no corners to move. Treated as the origin, it would now contain (5, 0, 0).
    MBoundingBox empty;
    empty.transformUsing(move);
    EXPECT_FALSE(empty.contains(MPoint(5, 0, 0)));
}

TEST(mayamath_BoundingBox, ContainsAndIntersectsIncludeTheFaces) {
    const MBoundingBox unit(MPoint(0, 0, 0), MPoint(1, 1, 1));
    EXPECT_TRUE(unit.contains(MPoint(1, 1, 1)));
    EXPECT_TRUE(unit.contains(MPoint(0, 0.5, 0)));
    // Containment has no slack: a point 1e-7 beyond the face is already outside.
    EXPECT_FALSE(unit.contains(MPoint(1.0000001, 0.5, 0.5)));

    struct Case {
        MBoundingBox other;
        // The largest gap still counted as contact, itself included: boxes ending at 1 and
        // starting at 1.5 meet with 0.5 but not with 0.
        double tolerance;
        bool intersects;
    };
    const Case cases[] = {
        {MBoundingBox(MPoint(0.5, 0.5, 0.5), MPoint(2, 2, 2)), 0.0, true},
        {MBoundingBox(MPoint(1, 0, 0), MPoint(2, 1, 1)), 0.0, true},  // touching faces
        {MBoundingBox(MPoint(1.5, 0, 0), MPoint(2, 1, 1)), 0.0, false},
        {MBoundingBox(MPoint(1.5, 0, 0), MPoint(2, 1, 1)), 0.5, true},
        {MBoundingBox(MPoint(0.2, 0.2, 3), MPoint(0.8, 0.8, 4)), 0.0, false},     // apart along Z only
        {MBoundingBox(MPoint(0.2, 0.2, 0.2), MPoint(0.8, 0.8, 0.8)), 0.0, true},  // inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.other.min() << " to " << c.other.max() << " tolerance " << c.tolerance);
        EXPECT_EQ(unit.intersects(c.other, c.tolerance), c.intersects);
        // Swapping the two boxes must not change the answer.
        EXPECT_EQ(c.other.intersects(unit, c.tolerance), c.intersects);
    }
}
