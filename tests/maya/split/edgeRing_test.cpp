// The edge-ring walk: closed and open rings, edges that run the other way, the cut's snapping and the
// centre, and an edge without a ring.
#include <maya/MFnMesh.h>
#include <win32sim/driver.h>
#include <windows.h>

#include <cmath>
#include <set>

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/topoSymmetry.h"
#include "split/edgeRing.h"
#include "splitTestSupport.h"

using splittest::SplitTest;

namespace {

// The fixture drives walkEdgeRing from hit records made by hand, with no view or cursor involved.
// Each case builds its mesh, walks from one picked edge and compares the arrays that come back.
// The walk takes the tool mode, the snap step and the Shift key from global state, so the fixture
// keeps the option values it found and puts them back.
class split_edgeRing : public SplitTest {
  protected:
    // Symmetry, the simulated keys and the option table outlive a case, so a value left here would
    // change the result of the next one.
    void TearDown() override {
        clearSymmetry();
        win32sim::clearKeyState();
        gOptionTable[zemOptionSlot::manipType].stringValue = savedManipType;
        gOptionTable[zemOptionSlot::cutSnapAngle].intValue = savedSnap;
        SplitTest::TearDown();
    }
    // One walk's result. Entry i of t, edges and points describes the same split, while edgeLine
    // holds the picked edge's own two ends and is filled even when found is false.
    struct Ring {
        bool found = false;
        MFloatArray t;
        MIntArray edges;
        MPointArray points, edgeLine;
    };
    Ring walk(const std::string& mesh, int edge, float param, bool centre = false) {
        zemHitRecord record;
        record.meshPath = shapeOf(mesh);
        record.index = edge;
        record.edgeParam = param;
        record.valid = true;
        Ring r;
        r.found = walkEdgeRing(record, r.t, r.edges, r.points, r.edgeLine, centre);
        return r;
    }
    // Quads round the y axis between y 0 and 1, without caps: vertex k at the bottom, 8 + k above it.
    void makeOpenCylinder() {
        // The bottom circle is written first, so vertex 8 + k stands straight above vertex k.
        std::vector<double> xyz;
        for (int ring = 0; ring < 2; ++ring)
            for (int k = 0; k < 8; ++k)
                xyz.insert(xyz.end(), {std::cos(k * M_PI / 4), double(ring), std::sin(k * M_PI / 4)});
        std::vector<int> counts(8, 4), connects;
        // The modulo closes the tube: face 7 joins vertices 7, 0, 8 and 15.
        for (int k = 0; k < 8; ++k) connects.insert(connects.end(), {k, (k + 1) % 8, 8 + (k + 1) % 8, 8 + k});
        ASSERT_EQ(mayasim::createMesh(xyz, counts, connects, "tube"), "tube");
    }

    // These initialisers run when gtest constructs the fixture, anew for each test, so they hold
    // the values from before the test body changes them.
    MString savedManipType = gOptionTable[zemOptionSlot::manipType].stringValue;
    int savedSnap = gOptionTable[zemOptionSlot::cutSnapAngle].intValue;
};

TEST_F(split_edgeRing, AClosedRingIsCoveredOnceAndEndsWithItsFirstEntry) {
    makeOpenCylinder();
    const int picked = edgeBetween("tube", 2, 10);
    Ring r = walk("tube", picked, 0.5f);
    ASSERT_TRUE(r.found);
    // Eight upright edges, and the first again to close the loop.
    ASSERT_EQ(r.edges.length(), 9u);
    EXPECT_EQ(r.edges[8], r.edges[0]);
    EXPECT_EQ(r.t[8], r.t[0]);
    std::set<int> distinct;
    for (unsigned i = 0; i < 8; ++i) distinct.insert(r.edges[i]);
    EXPECT_EQ(distinct.size(), 8u);
    EXPECT_TRUE(distinct.count(picked));
    // At one half an edge's direction does not matter: 0.5 from either end is y = 0.5.
    for (unsigned i = 0; i < r.points.length(); ++i) EXPECT_NEAR(r.points[i].y, 0.5, 1e-9);
    ASSERT_EQ(r.edgeLine.length(), 2u);
}

TEST_F(split_edgeRing, AnOpenRingRunsFromBorderToBorderThroughThePickedEdge) {
    eval("polyPlane -w 4 -h 4 -sx 4 -sy 4");
    // The crossing edges of the second row of faces: vertex (i, 1) to (i, 2), i = 0..4.
    std::vector<int> row;
    for (int i = 0; i <= 4; ++i) row.push_back(edgeBetween("pPlane1", 5 + i, 10 + i));
    Ring r = walk("pPlane1", row[1], 0.3f);
    ASSERT_TRUE(r.found);
    ASSERT_EQ(r.edges.length(), 5u);
    // The length check above must come first, as this reads five entries straight from the array's
    // storage.
    std::vector<int> got(&r.edges[0], &r.edges[0] + 5);
    std::vector<int> reversed(row.rbegin(), row.rend());
    EXPECT_TRUE(got == row || got == reversed) << "the ring runs along the row";
    // The walk may start at either border. Turned round, the row reads 4, 3, 2, 1, 0, which puts
    // row[1] at entry 3.
    const unsigned at = got == row ? 1 : 3;
    EXPECT_EQ(r.edges[at], row[1]);
    EXPECT_FLOAT_EQ(r.t[at], 0.3f);
}

TEST_F(split_edgeRing, OnEdgesThatAlternateDirectionTheSplitStaysOnOneLine) {
    makeAlternatingStrip();
    const int picked = edgeBetween("strip", 1, 8);
    Ring r = walk("strip", picked, 0.25f);
    ASSERT_TRUE(r.found);
    ASSERT_EQ(r.edges.length(), 7u);
    // The picked edge runs from the top, so 25 % along it is three quarters of the way up.
    bool low = false, high = false;
    for (unsigned i = 0; i < r.points.length(); ++i) {
        EXPECT_NEAR(r.points[i].z, 0.75, 1e-6) << "entry " << i;
        // Exact comparison is sound here, because 0.25 and 0.75 are both exact in binary floating
        // point.
        low = low || r.t[i] == 0.25f;
        high = high || r.t[i] == 0.75f;
    }
    // Both values must occur, or the strip's edges would all run one way and the case would prove
    // nothing about direction.
    EXPECT_TRUE(low && high);
}

TEST_F(split_edgeRing, TheCutSnapsWithShiftAndTheCentreSplitsAtTheMiddle) {
    eval("polyPlane -w 4 -h 4 -sx 4 -sy 4");
    const int picked = edgeBetween("pPlane1", 6, 11);
    struct Case {
        const char* name;
        const char* mode;
        bool shift;
        int snap;
        bool centre;
        float expected;
    };
    // 37 % lies nearer to 40 %, so the expected 30 % shows that the snap steps down and does not
    // round. The last row keeps Shift and the step on, to show that the centre wins over them.
    const Case cases[] = {
        {"cut with Shift: 37 % snaps to 30 %", "cut", true, 10, false, 0.3f},
        {"cut without Shift", "cut", false, 10, false, 0.37f},
        {"another mode with Shift", "move", true, 10, false, 0.37f},
        {"a step of 0 leaves t as picked", "cut", true, 0, false, 0.37f},
        {"a negative step too", "cut", true, -5, false, 0.37f},
        {"centre", "cut", true, 10, true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gOptionTable[zemOptionSlot::manipType].stringValue = c.mode;
        gOptionTable[zemOptionSlot::cutSnapAngle].intValue = c.snap;
        // Set for every row, released as well as pressed, so that no row inherits the key from the
        // one before.
        win32sim::setKeyState(VK_SHIFT, c.shift);
        Ring r = walk("pPlane1", picked, 0.37f, c.centre);
        ASSERT_TRUE(r.found);
        for (unsigned i = 0; i < r.t.length(); ++i) {
            EXPECT_FALSE(std::isnan(r.t[i]));
            // Edges of the ring may run opposite ways, so 0.3 on one can be 0.7 on the next.
            // Folding both to the smaller share makes them compare equal.
            EXPECT_NEAR(std::min(r.t[i], 1 - r.t[i]), std::min(c.expected, 1 - c.expected), 1e-6);
        }
    }
}

TEST_F(split_edgeRing, AnEdgeWithoutARingGivesOnlyItsLine) {
    // A lone triangle has no edge opposite the picked one, so there is no face to carry a ring
    // across.
    ASSERT_EQ(mayasim::createMesh({0, 0, 0, 1, 0, 0, 0, 0, 1}, {3}, {0, 1, 2}, "tri"), "tri");
    Ring r = walk("tri", 0, 0.5f);
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.edges.length(), 0u);
    EXPECT_EQ(r.t.length(), 0u);
    EXPECT_EQ(r.points.length(), 0u);
    EXPECT_EQ(r.edgeLine.length(), 2u);
}

TEST_F(split_edgeRing, AMirrorIsWalkedOnlyForARingWhollyOnOneSide) {
    // A 4 x 4 plane mirrored about x = 0: its middle column of vertices is the seam.
    eval("polyPlane -w 4 -h 4 -sx 4 -sy 4");
    // The second plane lies exactly on the first with the same numbering, so only the mesh path
    // can tell the two apart.
    eval("polyPlane -w 4 -h 4 -sx 4 -sy 4");
    MSelectionList seam;
    // Vertices 2 and 7 are both in the middle column, x = 0.
    seam.add(("pPlane1.e[" + std::to_string(edgeBetween("pPlane1", 2, 7)) + "]").c_str());
    MString message;
    ASSERT_TRUE(enableSymmetryFromEdge(seam, message)) << message.asChar();

    struct Case {
        const char* name;
        const char* mesh;
        int a, b;  // the picked edge's vertices
        bool mirrored;
    };
    const Case cases[] = {
        {"a ring on one side", "pPlane1", 5, 6, true},  // runs down the column left of the seam
        {"a ring across the seam", "pPlane1", 6, 11, false},
        {"another mesh", "pPlane2", 5, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zemHitRecord record;
        record.meshPath = shapeOf(c.mesh);
        record.index = edgeBetween(c.mesh, c.a, c.b);
        record.edgeParam = 0.25f;
        Ring r;
        ASSERT_TRUE(walkEdgeRing(record, r.t, r.edges, r.points, r.edgeLine, false));
        // The mirror call writes into the same arrays, so the walked points are copied first.
        const MPointArray before = r.points;
        EXPECT_EQ(mirrorEdgeRing(record, r.t, r.edges, r.points, r.edgeLine, false), c.mirrored);
        ASSERT_EQ(r.points.length(), before.length());
        for (unsigned i = 0; i < before.length(); ++i) {
            if (c.mirrored) {
                // The same split points on the other side: x turned over, z kept.
                EXPECT_NEAR(r.points[i].x, -before[i].x, 1e-6);
                EXPECT_NEAR(r.points[i].z, before[i].z, 1e-6);
            } else {
                // A refused mirror must leave the points exactly as walked, hence no tolerance.
                EXPECT_EQ(r.points[i], before[i]);
            }
        }
    }
}

}  // namespace
