// Quad Draw's Shift quads and strips in the top view (one unit 10 pixels, origin at pixel (150, 150),
// x right, -z up) over a large reference plane facing the camera: the candidate search and its build-mesh
// tests, the overlap test of queued quads, and strips laid by hand without the mode's press dispatch.
#include <gtest/gtest.h>

#include <maya/MFnDagNode.h>
#include <maya/MFnMesh.h>
#include <mayasim/scene.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../overlay/pickTestSupport.h"
#include "topology_tools/quadDrawPreview.h"
#include "topology_tools/quadDrawStrip.h"
#include "topology_tools/vLQuaDrawManipulator.h"

namespace {

class QuadDrawPreview : public picktest::PickTest {
  public:
    // The scene steps of the table cases reach these through the fixture.
    using PickTest::eval;
    using PickTest::option;

  protected:
    void SetUp() override {
        PickTest::SetUp();
        clearDots();
        eval("polyPlane -n ref -w 40 -h 40 -sx 1 -sy 1");
        quadDrawMeshes.quadDrawReference = pathOf("ref");
    }
    void TearDown() override {
        clearDots();
        PickTest::TearDown();
    }

  public:
    static void clearDots() {
        quadDrawDotPoints.clear();
        quadDrawDotNormals.clear();
    }
    // Dots on the plane, at world (x, 0, z), facing up.
    static void dots(const std::vector<std::pair<double, double>>& xz) {
        for (const auto& p : xz) {
            quadDrawDotPoints.append(MPoint(p.first, 0, p.second));
            quadDrawDotNormals.append(MVector(0, 1, 0));
        }
    }
    // A mesh of the given world (x, z) points and faces (counter-clockwise seen from above), made the
    // build mesh.
    void buildMesh(const std::vector<std::pair<double, double>>& xz,
                   const std::vector<std::vector<int>>& faces) {
        std::vector<double> xyz;
        for (const auto& p : xz) xyz.insert(xyz.end(), {p.first, 0.01, p.second});
        std::vector<int> counts, connects;
        for (const auto& face : faces) {
            counts.push_back(static_cast<int>(face.size()));
            connects.insert(connects.end(), face.begin(), face.end());
        }
        const std::string name = mayasim::createMesh(xyz, counts, connects, "build#");
        ASSERT_FALSE(name.empty());
        quadDrawMeshes.quadDrawBuild = pathOf(name);
    }

    vLQuaDrawManipulator manip;
};

struct SearchCase {
    const char* what;
    std::function<void(QuadDrawPreview&)> scene;
    double x, z;  // the cursor, world
    bool found;
    std::vector<std::pair<double, double>> corners = {};  // expected corners, any order (none when not found)
};

bool lessPoint(const MPoint& a, const MPoint& b) {
    return a.x != b.x ? a.x < b.x : a.z < b.z;
}

TEST_F(QuadDrawPreview, FindPreviewQuad) {
    using XZ = std::vector<std::pair<double, double>>;
    const XZ square = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // A kite whose short diagonal, from (0, 0) to (2, 0), is no edge of it; two dots inside it next to
    // that diagonal. Four check points keep the search to the quad of the two dots and the diagonal's
    // ends: with more, the kite's far corner would make another quad.
    const XZ kite = {{0, 0}, {1, -3}, {2, 0}, {1, 3}};
    const XZ besideDiagonal = {{0.5, 0.3}, {1.5, 0.3}};
    const std::vector<SearchCase> cases = {
        {"three dots are too few",
         [&](QuadDrawPreview& t) {
             t.dots({{-1, -1}, {1, -1}, {1, 1}});
         },
         0, 0, false},
        {"four dots around the cursor", [&](QuadDrawPreview& t) { t.dots(square); }, 0, 0, true, square},
        {"four dots, the cursor outside them", [&](QuadDrawPreview& t) { t.dots(square); }, 1.5, 0, false},
        {"dots facing away are no candidates",
         [&](QuadDrawPreview& t) {
             t.dots(square);
             quadDrawDotNormals[2] = MVector(0, -1, 0);
         },
         0, 0, false},
        {"check points 2 act as 4",
         [&](QuadDrawPreview& t) {
             t.option(zemOptionSlot::quadDrawCheckPoints, 2);
             t.dots(square);
         },
         0, 0, true, square},
        {"a huge check-point count still searches",
         [&](QuadDrawPreview& t) {
             t.option(zemOptionSlot::quadDrawCheckPoints, 2000000000);
             t.dots(square);
         },
         0, 0, true, square},
        {"a tie for the fourth place keeps the dot offered first",
         [&](QuadDrawPreview& t) {
             t.option(zemOptionSlot::quadDrawCheckPoints, 4);
             t.dots(square);
             t.dots({{1.4, 0.2}});  // 200 square pixels away, as far as every corner
         },
         0, 0, true, square},
        {"a later, nearer dot comes first and the quad of the four nearest wins",
         [&](QuadDrawPreview& t) {
             t.dots(square);
             t.dots({{-1.2, 0}});
         },
         0, 0, true, XZ{{-1.2, 0}, {-1, -1}, {1, -1}, {1, 1}}},
        {"the cursor over a back face",
         [&](QuadDrawPreview& t) {
             t.dots(square);
             t.eval("setAttr ref.rotateX 180");
         },
         0, 0, false},
        {"an empty build mesh leaves the dots to decide",
         [&](QuadDrawPreview& t) {
             const MObject made = MFnMesh().create(0, 0, MPointArray(), MIntArray(), MIntArray());
             MFnDagNode(made).getPath(quadDrawMeshes.quadDrawBuild);
             ASSERT_TRUE(quadDrawBuildMeshPath().isValid());
             t.dots(square);
         },
         0, 0, true, square},
        {"the four vertices of an existing face",
         [&](QuadDrawPreview& t) {
             t.buildMesh(square, {{0, 3, 2, 1}});
         },
         0, 0, false},
        {"the same four points as dots", [&](QuadDrawPreview& t) { t.dots(square); }, 0, 0, true, square},
        {"a side across a face between corners no edge joins",
         [&](QuadDrawPreview& t) {
             t.option(zemOptionSlot::quadDrawCheckPoints, 4);
             t.buildMesh(kite, {{0, 3, 2, 1}});
             t.dots(besideDiagonal);
         },
         1, 0.2, false},
        {"sides touching the face's edges only at shared corners",
         [&](QuadDrawPreview& t) {
             t.option(zemOptionSlot::quadDrawCheckPoints, 4);
             t.buildMesh(kite, {{0, 2, 1}, {0, 3, 2}});
             t.dots(besideDiagonal);
         },
         1, 0.2, true, XZ{{0, 0}, {2, 0}, {0.5, 0.3}, {1.5, 0.3}}},
        {"border vertices behind their own face are hidden",
         [&](QuadDrawPreview& t) {
             // Seen from the cursor, the square's two far corners lie behind its near edge; were they
             // candidates, the four nearest would be the square itself.
             t.option(zemOptionSlot::quadDrawCheckPoints, 4);
             t.buildMesh({{0, 0}, {2, 0}, {2, -2}, {0, -2}}, {{3, 0, 1, 2}});
             t.dots({{0, 3}, {2, 3}});
         },
         1, 0.1, true, XZ{{0, 0}, {2, 0}, {2, 3}, {0, 3}}},
        {"an edge of a face at a corner crossing a side",
         [&](QuadDrawPreview& t) {
             // The triangle's edge from (0, 0) to (0.6, 1.5) leaves through the quad's top side.
             t.buildMesh({{0, 0}, {0.6, 1.5}, {-0.5, 1.5}}, {{0, 2, 1}});
             t.dots({{1, 0}, {1, 1}, {0, 1}});
         },
         0.5, 0.5, false},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.what);
        clearDots();
        quadDrawMeshes.quadDrawBuild = MDagPath();
        option(zemOptionSlot::quadDrawCheckPoints, 6);
        eval("setAttr ref.rotateX 0");
        c.scene(*this);
        MPointArray corners;
        MIntArray dotIndices;
        EXPECT_EQ(findPreviewQuad(manip, px(c.x), py(c.z), corners, dotIndices), c.found);
        if (!c.found) continue;
        ASSERT_EQ(corners.length(), 4u);
        std::set<MPoint, bool (*)(const MPoint&, const MPoint&)> got(lessPoint), expected(lessPoint);
        for (unsigned int k = 0; k < 4; ++k) got.insert(MPoint(corners[k].x, 0, corners[k].z));
        for (const auto& p : c.corners) expected.insert(MPoint(p.first, 0, p.second));
        EXPECT_TRUE(got == expected);
        // The corners wind so that the quad faces up, towards the camera.
        const MVector n = (corners[1] - corners[0]) ^ (corners[2] - corners[1]);
        EXPECT_GT(n.y, 0);
        // Each dot index names a dot at one of the corners; build-mesh corners are -1.
        ASSERT_EQ(dotIndices.length(), 4u);
        for (unsigned int k = 0; k < 4; ++k) {
            if (dotIndices[k] < 0) continue;
            const MPoint& dot = quadDrawDotPoints[dotIndices[k]];
            EXPECT_EQ(got.count(MPoint(dot.x, 0, dot.z)), 1u);
        }
    }
}

// A Shift stroke over two quads side by side, the first passed twice: each quad is queued once, and the
// two dots they share are listed with the first only.
TEST_F(QuadDrawPreview, QueuePreviewQuads) {
    dots({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {3, -1}, {3, 1}});
    EXPECT_TRUE(hoverPreviewQuad(manip, px(0), py(0)));
    EXPECT_FALSE(hoverPreviewQuad(manip, px(5), py(0)));

    EXPECT_TRUE(queuePreviewQuad(manip, px(0), py(0)));
    EXPECT_FALSE(queuePreviewQuad(manip, px(0.2), py(0.1))) << "the same quad again";
    EXPECT_TRUE(queuePreviewQuad(manip, px(2), py(0)));
    ASSERT_EQ(manip.pendingQuads.length(), 8u);
    ASSERT_EQ(manip.pendingQuadDots.length(), 8u);
    std::multiset<int> first, second;
    for (unsigned int k = 0; k < 4; ++k) {
        first.insert(manip.pendingQuadDots[k]);
        second.insert(manip.pendingQuadDots[k + 4]);
    }
    EXPECT_EQ(first, (std::multiset<int>{0, 1, 2, 3}));
    EXPECT_EQ(second, (std::multiset<int>{-1, -1, 4, 5}));
}

struct OverlapCase {
    const char* what;
    std::vector<std::pair<double, double>> quad;
    bool overlaps;
};

TEST_F(QuadDrawPreview, StripQuadOverlaps) {
    const auto points = [](const std::vector<std::pair<double, double>>& xz) {
        MPointArray result;
        for (const auto& p : xz) result.append(MPoint(p.first, 0, p.second));
        return result;
    };
    EXPECT_FALSE(stripQuadOverlaps(manip, points({{0, 0}, {1, 0}, {1, 1}, {0, 1}}))) << "nothing queued";

    manip.pendingQuads = points({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {5, 0}, {6, 0}, {6, 1}, {5, 1}});
    const std::vector<OverlapCase> cases = {
        {"the same corners", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"the same corners in another order", {{1, 1}, {0, 1}, {0, 0}, {1, 0}}, true},
        {"a shared side", {{1, 0}, {2, 0}, {2, 1}, {1, 1}}, false},
        {"a shared corner only: its vertex would have two fans", {{1, 1}, {2, 1}, {2, 2}, {1, 2}}, true},
        {"three equal corners and one on the diagonal", {{0, 0}, {1, 0}, {1, 1}, {0.5, 0.5}}, false},
        {"shifted half a side", {{0.5, 0}, {1.5, 0}, {1.5, 1}, {0.5, 1}}, true},
        {"inside, crossing only the diagonals", {{0.5, 0.2}, {0.8, 0.5}, {0.5, 0.8}, {0.2, 0.5}}, true},
        {"across the second queued quad", {{5.5, -1}, {5.6, -1}, {5.6, 2}, {5.5, 2}}, true},
        {"apart from both", {{2, 2}, {3, 2}, {3, 3}, {2, 3}}, false},
    };
    for (const OverlapCase& c : cases)
        EXPECT_EQ(stripQuadOverlaps(manip, points(c.quad)), c.overlaps) << c.what;
}

// The screen extent of a quad's corners, in pixels.
void screenExtent(const MPointArray& quad, int& width, int& height) {
    short minX = 32767, maxX = -32768, minY = 32767, maxY = -32768;
    for (unsigned int k = 0; k < quad.length(); ++k) {
        short x = 0, y = 0;
        redrawManager().trackedView.worldToView(quad[k], x, y);
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    width = maxX - minX;
    height = maxY - minY;
}

TEST_F(QuadDrawPreview, StripQuadSize) {
    struct {
        int size;
        int across, along;
    } cases[] = {{5, 4, 5}, {20, 20, 20}, {21, 20, 21}};
    for (const auto& c : cases) {
        option(zemOptionSlot::quaDrawStripSize, c.size);
        MPointArray quad, leading;
        ASSERT_TRUE(buildStripQuad(100, 150, MVector(1, 0, 0), quad, &leading)) << c.size;
        int width = 0, height = 0;
        screenExtent(quad, width, height);
        EXPECT_EQ(height, c.across) << c.size;  // across a stroke to the right
        EXPECT_EQ(width, c.along) << c.size;
        ASSERT_EQ(leading.length(), 2u);
        // The edge across the cursor's pixel (its centre lies at x -4.95).
        for (unsigned int k = 0; k < 2; ++k) EXPECT_NEAR(leading[k].x, -4.95, 1e-6);
    }
    MPointArray quad;
    EXPECT_FALSE(buildStripQuad(100, 150, MVector::zero, quad)) << "a zero direction makes no quad";
}

TEST_F(QuadDrawPreview, StripAlongAStroke) {
    option(zemOptionSlot::quaDrawStripSize, 20);
    manip.strokeDirections = MVectorArray(10, MVector::zero);
    manip.strokeDirections[0] = MVector(3, 0, 0);
    manip.pressPoint[0] = 100;
    manip.pressPoint[1] = 150;
    beginStrip(manip);
    ASSERT_EQ(manip.pendingQuads.length(), 4u);
    EXPECT_EQ(manip.pendingQuadDots.length(), 0u);
    const MPointArray firstEdge = manip.stripLeadingEdge;
    ASSERT_EQ(firstEdge.length(), 2u);

    extendStrip(manip, 120, 150);
    EXPECT_EQ(manip.pendingQuads.length(), 4u) << "20 pixels from the anchor";
    extendStrip(manip, 121, 150);
    ASSERT_EQ(manip.pendingQuads.length(), 8u) << "21 pixels from the anchor";
    // The new quad starts at the first one's leading edge.
    int shared = 0;
    for (unsigned int k = 4; k < 8; ++k)
        for (unsigned int e = 0; e < 2; ++e) shared += manip.pendingQuads[k] == firstEdge[e];
    EXPECT_EQ(shared, 2);
    EXPECT_EQ(manip.stripAnchor, MPoint(121, 150, 0));

    extendStrip(manip, 90, 150);
    EXPECT_EQ(manip.pendingQuads.length(), 8u) << "back over the strip";
    EXPECT_EQ(manip.stripAnchor, MPoint(121, 150, 0));
    extendStrip(manip, 150, 150);
    EXPECT_EQ(manip.pendingQuads.length(), 12u) << "on along the stroke";
    EXPECT_EQ(manip.stripAnchor, MPoint(150, 150, 0));
}

// A strip whose first quad missed starts afresh at the first quad that lands, whatever edge an earlier
// strip left behind.
TEST_F(QuadDrawPreview, StripWhoseFirstQuadMissed) {
    option(zemOptionSlot::quaDrawStripSize, 20);
    manip.stripLeadingEdge.append(MPoint(-10, 0, -10));
    manip.stripLeadingEdge.append(MPoint(-10, 0, 10));
    manip.strokeDirections = MVectorArray(10, MVector::zero);
    manip.strokeDirections[0] = MVector(-1, 0, 0);
    eval("setAttr ref.scaleX 0.3");  // the plane now ends at x = 6 (pixel 210)
    manip.pressPoint[0] = 295;
    manip.pressPoint[1] = 150;
    beginStrip(manip);
    EXPECT_EQ(manip.pendingQuads.length(), 0u);
    EXPECT_EQ(manip.stripLeadingEdge.length(), 0u);

    extendStrip(manip, 180, 150);
    ASSERT_EQ(manip.pendingQuads.length(), 4u);
    // From the cursor back towards the anchor, nowhere near the old edge at x -10.
    for (unsigned int k = 0; k < 4; ++k) EXPECT_GT(manip.pendingQuads[k].x, 2.9);
    EXPECT_EQ(manip.stripAnchor, MPoint(180, 150, 0));
    EXPECT_EQ(manip.stripLeadingEdge.length(), 2u);

    // A zero stroke queues nothing either.
    manip.strokeDirections = MVectorArray(10, MVector::zero);
    manip.pressPoint[0] = 150;
    beginStrip(manip);
    EXPECT_EQ(manip.pendingQuads.length(), 0u);
}

TEST_F(QuadDrawPreview, StripHoverAndWidthDrag) {
    stripHoverLastPoint() = MPoint(0, 0, 0);
    hoverStripPreview(manip, 100, 120);
    hoverStripPreview(manip, 104, 121);
    ASSERT_EQ(manip.strokeDirections.length(), 10u);
    EXPECT_EQ(manip.strokeDirections[0], MVector(4, 1, 0));
    EXPECT_EQ(manip.strokeDirections[1], MVector(100, 120, 0)) << "the first from the view's corner";
    for (unsigned int i = 2; i < 10; ++i) EXPECT_EQ(manip.strokeDirections[i], MVector::zero);
    for (int i = 0; i < 12; ++i) hoverStripPreview(manip, static_cast<short>(105 + i), 121);
    EXPECT_EQ(manip.strokeDirections.length(), 10u);

    option(zemOptionSlot::quaDrawStripSize, 20);
    dragStripSize(manip, 150, 150, true);
    dragStripSize(manip, 160, 170, false);
    EXPECT_EQ(gOptionTable[zemOptionSlot::quaDrawStripSize].intValue, 30) << "horizontal motion only";
    struct {
        short x;
        int size;
    } steps[] = {{2000, 200}, {1990, 190}, {-2000, 4}, {-1998, 6}};
    for (const auto& s : steps) {
        dragStripSize(manip, s.x, 150, false);
        EXPECT_EQ(gOptionTable[zemOptionSlot::quaDrawStripSize].intValue, s.size) << s.x;
    }
}

}  // namespace
