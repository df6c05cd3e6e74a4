// The corner geometry of Quad Draw's quads in the top view (one unit 10 pixels, origin at pixel
// (150, 150), x right, -z up): candidate lists, the even-odd screen test and the corner walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../overlay/pickTestSupport.h"
#include "topology_tools/quadDrawQuads.h"

namespace {

// Checks the three geometry helpers with tables of literal cases, calling each helper directly,
// without running the tool. The candidate test carries one pair of arrays from row to row, so its
// rows depend on their order; the polygon and corner tests build fresh input for each row. The
// corner tests pass an index array along with the points, which shows whether both are permuted
// together. The fixture adds nothing to its base.
class QuadDrawQuads : public picktest::PickTest {};

struct CandidateCase {
    const char* what;
    MPoint point;
    MVector normal;
    MVector direction;  // of the reference ray
    bool taken;
    // Index the candidate must land at; -1 marks a refused row, where the slot is not compared.
    int slot;
};

// One list that every case offers its candidate to in turn, so that order, ties and the four compared
// entries show together.
TEST_F(QuadDrawQuads, InsertQuadCandidate) {
    // A candidate faces the viewer when its normal and the ray direction have a negative dot
    // product: up against down gives -1 and passes, down against down gives 1, and an edge-on
    // normal gives 0, which is refused. A zero normal or zero direction also gives 0, yet is
    // accepted.
    const MVector down(0, -1, 0), up(0, 1, 0);
    // The rows must stay in this order. The first four accepted ones leave squared distances 1, 4,
    // 4, 9, so 4 pixels (16) is refused against the fourth entry, 9. The offset (0.1, 0, 0.2) is 1
    // and 2 pixels, 1 + 4 = 5, and goes in ahead of the 9; the next 5 only equals the new fourth
    // entry and is refused.
    const std::vector<CandidateCase> cases = {
        {"facing the viewer, 2 px", MPoint(0.2, 0, 0), up, down, true, 0},
        {"facing away from the viewer", MPoint(0.1, 0, 0), down, down, false, -1},
        {"edge-on normal is not facing", MPoint(0.1, 0, 0), MVector(1, 0, 0), down, false, -1},
        {"zero normal qualifies, 1 px", MPoint(0, 0, -0.1), MVector::zero, down, true, 0},
        {"zero ray direction qualifies, 3 px", MPoint(0.3, 0, 0), down, MVector::zero, true, 2},
        {"tie with the 2 px one stays behind it", MPoint(0, 0, 0.2), up, down, true, 2},
        {"not nearer than the fourth entry", MPoint(0.4, 0, 0), up, down, false, -1},
        {"nearer than the fourth entry", MPoint(0.1, 0, 0.2), up, down, true, 3},
        {"equal to the fourth entry", MPoint(0.2, 0, 0.1), up, down, false, -1},
        {"999999 or farther is never taken", MPoint(100, 0, 0), up, down, false, -1},
    };
    MPointArray points;
    // The fillers keep the fourth entry at 999999 until four candidates are in, so early ones have
    // a limit to beat. The points start empty, as accepted candidates fill both arrays from the
    // front.
    MDoubleArray distances(6, 999999);
    const MPoint hit(0, 0, 0);
    for (const CandidateCase& c : cases) {
        SCOPED_TRACE(c.what);
        const unsigned int before = distances.length();
        int slot = -1;
        EXPECT_EQ(insertQuadCandidate(hit, c.direction, c.point, c.normal, points, distances, slot), c.taken);
        if (c.taken) {
            EXPECT_EQ(slot, c.slot);
            EXPECT_EQ(distances.length(), before + 1);
            EXPECT_EQ(points[slot], c.point);
        } else {
            EXPECT_EQ(distances.length(), before);
        }
    }
    // Nothing is dropped: the list keeps everything that was ever among the four nearest.
    const std::vector<double> expected = {1, 4, 4, 5, 9, 999999, 999999, 999999, 999999, 999999, 999999};
    // Six fillers plus five accepted candidates make eleven entries; the 9 pushed out of the
    // nearest four is still there at index 4.
    ASSERT_EQ(distances.length(), expected.size());
    for (unsigned int i = 0; i < expected.size(); ++i) EXPECT_EQ(distances[i], expected[i]) << i;
    EXPECT_EQ(points[1], MPoint(0.2, 0, 0));
    EXPECT_EQ(points[2], MPoint(0, 0, 0.2));
}

struct PolygonCase {
    const char* what;
    std::vector<MPoint> polygon;
    MPoint point;
    bool inside;
};

TEST_F(QuadDrawQuads, PointInScreenPolygon) {
    // Points on the low x and low y sides count as inside and those on the high sides as outside,
    // so two squares sharing a side would not both claim a point on it.
    const std::vector<MPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // A U whose notch runs from x 10 to 20 above y 10.
    const std::vector<MPoint> u = {{0, 0},   {30, 0},  {30, 30}, {20, 30},
                                   {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    const std::vector<PolygonCase> cases = {
        {"inside", square, MPoint(5, 5), true},
        {"outside", square, MPoint(15, 5), false},
        {"on the lower edge", square, MPoint(5, 0), true},
        {"on the upper edge", square, MPoint(5, 10), false},
        {"on the left edge", square, MPoint(0, 5), true},
        {"on the right edge", square, MPoint(10, 5), false},
        {"z is not read", square, MPoint(5, 5, 1000), true},
        {"inside an arm of the U", u, MPoint(5, 20), true},
        {"in the notch of the U", u, MPoint(15, 20), false},
        {"below the notch", u, MPoint(15, 5), true},
        {"empty polygon", {}, MPoint(0, 0), false},
    };
    for (const PolygonCase& c : cases) {
        MPointArray polygon;
        for (const MPoint& p : c.polygon) polygon.append(p);
        EXPECT_EQ(pointInScreenPolygon(polygon, c.point), c.inside) << c.what;
    }
}

struct OrderCase {
    const char* what;
    std::string input;  // corner names of the square, A (0,0,0), B (1,0,0), C (1,0,1), D (0,0,1)
    MVector normal;
    std::string expected;
};

TEST_F(QuadDrawQuads, OrderQuadCorners) {
    const auto corner = [](char name) {
        switch (name) {
            case 'A':
                return MPoint(0, 0, 0);
            case 'B':
                return MPoint(1, 0, 0);
            case 'C':
                return MPoint(1, 0, 1);
            default:
                return MPoint(0, 0, 1);
        }
    };
    const MVector up(0, 1, 0), down(0, -1, 0);
    // ABCD has the normal AB x BC = (0, -1, 0), so it is kept for down and reversed for up. The
    // order is kept only when its normal has a positive dot product with the given one; zero
    // reverses it. A kept walk starts with the first input corner, a reversed one ends with it.
    const std::vector<OrderCase> cases = {
        {"cyclic, turned to face up", "ABCD", up, "DCBA"},
        {"cyclic, already facing down", "ABCD", down, "ABCD"},
        {"crossed order comes back cyclic, ending with the first", "ACBD", up, "DCBA"},
        {"crossed order comes back cyclic, starting with the first", "ACBD", down, "ABCD"},
        {"another crossing", "BDAC", up, "BADC"},
        {"a normal in the quad's plane counts as disagreement", "ABCD", MVector(1, 0, 0), "DCBA"},
        {"a zero normal counts as disagreement", "ABCD", MVector::zero, "DCBA"},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.what);
        MPointArray corners;
        MIntArray indices;
        for (char name : c.input) {
            corners.append(corner(name));
            // The letter's character code serves as the index, so the reordered indices read back
            // as a string of corner names.
            indices.append(name);
        }
        EXPECT_TRUE(orderQuadCorners(corners, c.normal, &indices));
        std::string got, gotIndices;
        for (unsigned int k = 0; k < 4; ++k) {
            // The four corners are distinct, so each position adds one letter; a point that is
            // none of them would leave the string short.
            for (char name : std::string("ABCD"))
                if (corners[k] == corner(name)) got += name;
            gotIndices += static_cast<char>(indices[k]);
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(gotIndices, c.expected);  // each index stays with its corner
        if (c.normal == up) {               // anticlockwise seen from +Y
            const MVector n = (corners[1] - corners[0]) ^ (corners[2] - corners[1]);
            EXPECT_GT(n.y, 0);
        }
    }
}

// Corners that fall on one pixel, or that no walk can order, still come back as the same four.
TEST_F(QuadDrawQuads, OrderQuadCornersDegenerate) {
    // Four identical points, four within 0.1 pixel of each other, and four on a line, where every
    // cross product is zero and gives no winding.
    const std::vector<std::vector<MPoint>> inputs = {
        {MPoint(0, 0, 0), MPoint(0, 0, 0), MPoint(0, 0, 0), MPoint(0, 0, 0)},
        {MPoint(0, 0, 0), MPoint(0.01, 0, 0), MPoint(0, 0, 0.01), MPoint(0.01, 0, 0.01)},
        {MPoint(0, 0, 0), MPoint(1, 0, 0), MPoint(2, 0, 0), MPoint(3, 0, 0)},
    };
    for (const auto& input : inputs) {
        MPointArray corners;
        for (const MPoint& p : input) corners.append(p);
        MIntArray indices;
        for (int k = 0; k < 4; ++k) indices.append(k);
        EXPECT_TRUE(orderQuadCorners(corners, MVector(0, 1, 0), &indices));
        ASSERT_EQ(corners.length(), 4u);
        std::vector<bool> seen(4, false);
        for (unsigned int k = 0; k < 4; ++k) {
            // The range is asserted before the index is used on the vector below. With no repeats
            // among four values in 0..3, the indices are a permutation, which is the only way to
            // tell the identical points of the first input apart.
            ASSERT_GE(indices[k], 0);
            ASSERT_LT(indices[k], 4);
            EXPECT_FALSE(seen[indices[k]]);
            seen[indices[k]] = true;
            EXPECT_EQ(corners[k], input[indices[k]]);
        }
    }
}

}  // namespace
