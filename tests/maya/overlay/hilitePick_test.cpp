// The picker's rules on a plane in the top view: the selection type, the pick modes and mixed mode,
// back faces, the ring search beside the cursor, wireframe, weld targets and the border rule.
#include <gtest/gtest.h>

#include <maya/MFnMesh.h>
#include <mayasim/scene.h>

#include <vector>

#include "pickTestSupport.h"

namespace {

class overlay_Pick : public picktest::PickTest {};

struct RuleCase {
    const char* manip;
    const char* selType;
    const char* pickMode;
    short x, y;
    bool result;
    const char* vertex;  // expected "vtx[n]" or "f[n]" of pPlane1, or ""
    int edgeA, edgeB;    // or the edge between these vertices
};

class overlay_PickRules : public picktest::PickTest, public ::testing::WithParamInterface<RuleCase> {};

// A 10 x 10 plane of 2 x 2 faces: vertex 0 at pixel (100, 100), 4 at (150, 150), 8 at (200, 200); face 0
// between (100, 100) and (150, 150).
TEST_P(overlay_PickRules, TheSelectionTypePickModeAndMixedModeChooseTheComponent) {
    const RuleCase& c = GetParam();
    eval("polyPlane -w 10 -h 10 -sx 2 -sy 2; hilite pPlane1");
    option(zemOptionSlot::manipType, c.manip);
    option(zemOptionSlot::selType, c.selType);
    EXPECT_EQ(pick(c.x, c.y, c.pickMode), c.result);
    const std::string expected = c.edgeA >= 0 ? edgeBetween("pPlane1", c.edgeA, c.edgeB)
                                 : *c.vertex  ? std::string("pPlane1.") + c.vertex
                                              : "";
    EXPECT_EQ(picked(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, overlay_PickRules,
    ::testing::Values(RuleCase{"move", "vertex", nullptr, 145, 140, true, "vtx[4]", -1, -1},
                      RuleCase{"move", "edge", nullptr, 140, 103, true, "", 0, 1},
                      RuleCase{"move", "face", nullptr, 140, 103, true, "f[0]", -1, -1},
                      // Nothing to pick without a selection type, outside Quad Draw.
                      RuleCase{"select", "", nullptr, 140, 103, false, "", -1, -1},
                      RuleCase{"move", "vertex", "edgeOnly", 140, 103, true, "", 0, 1},
                      RuleCase{"move", "edge", "vertexOnly", 140, 103, true, "vtx[1]", -1, -1},
                      RuleCase{"move", "face", "faceOnly", 140, 103, true, "f[0]", -1, -1},
                      RuleCase{"move", "face", "deleteFace", 140, 103, true, "f[0]", -1, -1},
                      RuleCase{"move", "vertex", "noFaceHilite", 145, 140, true, "vtx[4]", -1, -1},
                      // Mixed mode (the pivot's): a vertex within a quarter of the 50-pixel gaps, else an
                      // edge within that, else the face; "vertexOnly" turns it off.
                      RuleCase{"pivot", "face", nullptr, 146, 104, true, "vtx[1]", -1, -1},
                      RuleCase{"pivot", "face", nullptr, 130, 103, true, "", 0, 1},
                      RuleCase{"pivot", "face", nullptr, 125, 125, true, "f[0]", -1, -1},
                      RuleCase{"pivot", "face", "vertexOnly", 130, 103, true, "vtx[1]", -1, -1},
                      // Far from the plane the ring search of 4 pixels finds nothing.
                      RuleCase{"move", "vertex", nullptr, 20, 20, false, "", -1, -1}));

struct SnapCase {
    short x, y;
    const char* expected;  // "vtx[4]", "f[3]" or "" for the edge from vertex 4 to 5
};

class overlay_PickSnap : public picktest::PickTest, public ::testing::WithParamInterface<SnapCase> {};

// Vertices 20 pixels apart in mixed mode: the vertex snap radius is 5 pixels.
TEST_P(overlay_PickSnap, VerticesTwentyPixelsApartSnapWithinFivePixels) {
    eval("polyPlane -w 4 -h 4 -sx 2 -sy 2; hilite pPlane1");
    option(zemOptionSlot::manipType, "pivot");
    const SnapCase& c = GetParam();
    ASSERT_TRUE(pick(c.x, c.y));
    EXPECT_EQ(picked(), *c.expected ? std::string("pPlane1.") + c.expected : edgeBetween("pPlane1", 4, 5));
}

INSTANTIATE_TEST_SUITE_P(Cases, overlay_PickSnap,
                         ::testing::Values(SnapCase{153, 152, "vtx[4]"},  // 3.6 pixels from vertex 4
                                           SnapCase{156, 151, ""},        // 6 pixels away, on the edge
                                           SnapCase{160, 160, "f[3]"}));  // the middle of a face

struct BackCase {
    int highlightBackfacing, culling;
    bool result, valid;
};

class overlay_PickBackFaces : public picktest::PickTest, public ::testing::WithParamInterface<BackCase> {};

// A plane turned over, seen from behind with nothing in front of it.
TEST_P(overlay_PickBackFaces, ABackFaceIsPickedOnlyWhenAllowedAndNeverWhenCulled) {
    const BackCase& c = GetParam();
    eval("polyPlane -w 10 -h 10 -sx 1 -sy 1; setAttr pPlane1.rotateX 180; hilite pPlane1");
    eval("setAttr pPlaneShape1.backfaceCulling " + std::to_string(c.culling));
    option(zemOptionSlot::highlightBackfacing, c.highlightBackfacing);
    EXPECT_EQ(pick(145, 140), c.result);
    EXPECT_EQ(current().valid, c.valid);
}

INSTANTIATE_TEST_SUITE_P(Cases, overlay_PickBackFaces,
                         ::testing::Values(BackCase{1, 0, true, true}, BackCase{0, 0, false, false},
                                           BackCase{1, 1, true, false}, BackCase{1, 3, true, false}));

// Rays cast per pick with the cursor far from the only mesh: the cursor's own, then each ring of
// radius 1, 2, 3, 4, 5, 7, 9, 12 ... below the radius, with 8, 17, 24, 33, 40, 60 and then 30 samples.
TEST_F(overlay_Pick, TheRingSearchCastsItsSamplesPerRadius) {
    eval("polyPlane -w 1 -h 1 -sx 1 -sy 1; move 14 0 0 pPlane1; hilite pPlane1");
    option(zemOptionSlot::manipType, "select");
    const std::vector<std::pair<int, unsigned long long>> cases = {
        {0, 1},   {1, 1},   {2, 9},   {3, 26},   {4, 50},   {5, 83},   {6, 123},
        {7, 123}, {8, 183}, {9, 183}, {10, 213}, {13, 243}, {120, 543}};
    for (const auto& [radius, rays] : cases) {
        option(zemOptionSlot::selectDeadSpaceRange, radius);
        const unsigned long long before = mayasim::intersectionQueries();
        EXPECT_FALSE(pick(150, 150));
        EXPECT_EQ(mayasim::intersectionQueries() - before, rays) << "radius " << radius;
    }
}

struct RadiusCase {
    const char* manip;
    const char* pickMode;
    int key;  // a virtual key held, or 0
    unsigned long long rays;
};

class overlay_PickRadius : public picktest::PickTest, public ::testing::WithParamInterface<RadiusCase> {};

// The pick radius by mode, pick mode and keys, seen in the rays a miss casts: radius 4 gives 50, 10
// gives 213, 16 gives 273, 120 gives 543 and 0 only the cursor's own ray.
TEST_P(overlay_PickRadius, FollowsTheModeThePickModeAndTheKeys) {
    const RadiusCase& c = GetParam();
    eval("polyPlane -w 1 -h 1 -sx 1 -sy 1; move 14 0 0 pPlane1; hilite pPlane1");
    quadDrawMeshes.quadDrawBuild = pathOf("pPlane1");
    option(zemOptionSlot::manipType, c.manip);
    if (c.key) win32sim::setKeyState(c.key, true);
    const unsigned long long before = mayasim::intersectionQueries();
    EXPECT_FALSE(pick(150, 150, c.pickMode));
    EXPECT_EQ(mayasim::intersectionQueries() - before, c.rays);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, overlay_PickRadius,
    ::testing::Values(RadiusCase{"cut", nullptr, 0, 50}, RadiusCase{"quadraw", nullptr, 0, 213},
                      RadiusCase{"quadraw", nullptr, VK_SHIFT, 1},
                      RadiusCase{"quadraw", nullptr, VK_CONTROL, 543},
                      RadiusCase{"quadraw", "faceOnly", 0, 273}, RadiusCase{"pivot", nullptr, 0, 273},
                      RadiusCase{"move", "edgeOnly", 0, 273}, RadiusCase{"move", "vertexOnly", 0, 273},
                      // No tool in tweak mode: the select radius, also for weld.
                      RadiusCase{"weld", nullptr, 0, 50}, RadiusCase{"move", nullptr, 0, 50},
                      RadiusCase{"weld", "weldQuadraw", 0, 50}));

// "near" lies 6.5 pixels right of the cursor, 2 units up; "far" lies under the cursor on the ground;
// "nearer" 8.5 pixels left of it, 3 units up.
struct RingCase {
    const char* hiliteOrder;
    const char* mesh;
    bool nearMiss;
};

class overlay_PickRing : public picktest::PickTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(overlay_PickRing, TheSmallestRingWinsAndADirectHitReplacesANearMiss) {
    const RingCase& c = GetParam();
    eval("polyPlane -w 2 -h 2 -sx 1 -sy 1 -n near; move 1.65 2 0 near");
    eval("polyPlane -w 2 -h 2 -sx 1 -sy 1 -n far; move -0.5 0 0 far");
    eval("polyPlane -w 2 -h 2 -sx 1 -sy 1 -n nearer; move -1.8 3 0 nearer");
    eval(std::string("select -cl; hilite -r ") + c.hiliteOrder);
    option(zemOptionSlot::manipType, "select");
    option(zemOptionSlot::selectDeadSpaceRange, 10);
    // Twice: the smallest accepted radius starts afresh with each pick.
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(pick(150, 150));
        ASSERT_TRUE(current().valid);
        EXPECT_EQ(current().meshPath.partialPathName(), c.mesh);
        EXPECT_EQ(current().nearMiss, c.nearMiss);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, overlay_PickRing,
    ::testing::Values(
        RingCase{"near", "near",
                 true},  // found at radius 7
                         // A later direct hit replaces it, although it lies farther along its ray.
        RingCase{"near far", "far", false},
        // A direct hit first leaves no ring search for the others.
        RingCase{"far near", "far", false},
        // Radius 9 is abandoned after radius 7 was accepted ...
        RingCase{"near nearer", "near", true},
        // ... while radius 7 after 9 is accepted, but lies behind the nearer hit.
        RingCase{"nearer near", "nearer", true}));

// One mesh of two quads along the cursor's ray: the upper one's nearest vertex lies 14 pixels from the
// cursor, the lower one's first vertex 4 pixels.
TEST_F(overlay_Pick, WireframeExaminesEveryHitAndTakesTheVertexNearestOnScreen) {
    const std::string name = mayasim::createMesh(
        {-1, 2, 1, 3, 2, 1, 3, 2, -1.2, -1, 2, -1.2, -0.3, 0, 0.3, 2, 0, 0.3, 2, 0, -2, -0.3, 0, -2}, {4, 4},
        {0, 1, 2, 3, 4, 5, 6, 7}, "stack");
    eval("hilite " + name);
    EXPECT_TRUE(pick(150, 150));
    EXPECT_EQ(picked(), "stack.vtx[0]");  // the upper quad's, at (140, 140)
    redrawManager().trackedView.setDisplayStyle(M3dView::kWireFrame);
    EXPECT_TRUE(pick(150, 150));
    EXPECT_EQ(picked(), "stack.vtx[4]");  // the lower quad's, at (147, 147)
}

struct WeldCase {
    int pressedKind, pressedIndex;
    short x, y;
    const char* expected;  // "" for nothing; "edge" for an edge of pPlane1
};

class overlay_PickWeld : public picktest::PickTest, public ::testing::WithParamInterface<WeldCase> {};

TEST_P(overlay_PickWeld, TheTargetIsOnTheSourcesObjectOfItsKindAndNotTheSourceItself) {
    const WeldCase& c = GetParam();
    eval("polyPlane -w 10 -h 10 -sx 2 -sy 2; polyPlane -w 4 -h 4 -sx 1 -sy 1; move 12 0 0 pPlane2");
    eval("hilite pPlane1 pPlane2");
    option(zemOptionSlot::manipType, "weld");
    zemHitRecord& pressed = getHiliteRedraw()->pressed;
    pressed.valid = true;
    pressed.kind = c.pressedKind;
    pressed.index = c.pressedIndex;
    pressed.meshPath = pathOf("pPlane1");
    EXPECT_TRUE(pick(c.x, c.y));
    const std::string got = picked();
    if (std::string(c.expected) == "edge")
        EXPECT_EQ(got.find("pPlane1.e["), 0u) << got;
    else
        EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, overlay_PickWeld,
    ::testing::Values(WeldCase{541, 4, 270, 150, ""},                // on the other object
                      WeldCase{541, 4, 152, 151, "pPlane1.vtx[5]"},  // the source is skipped
                      WeldCase{541, 0, 152, 151, "pPlane1.vtx[4]"},  // another source: the nearest
                      WeldCase{538, 0, 145, 140, "edge"}));          // an edge source wants an edge

struct BorderCase {
    const char* selType;
    short x, y;
    const char* expected;
};

class overlay_PickBorder : public picktest::PickTest, public ::testing::WithParamInterface<BorderCase> {};

// A 9 x 9 plane of 3 x 3 faces, 30 pixels each: its inner vertices and its middle face are off the border.
TEST_P(overlay_PickBorder, TheBorderRuleTakesOnlyBoundaryComponents) {
    const BorderCase& c = GetParam();
    eval("polyPlane -w 9 -h 9 -sx 3 -sy 3; hilite pPlane1");
    option(zemOptionSlot::selType, c.selType);
    option(zemOptionSlot::useSpecialSelType, 1);
    option(zemOptionSlot::specialSelType, "border");
    pick(c.x, c.y);
    EXPECT_EQ(picked(), c.expected);
    option(zemOptionSlot::specialSelType, "shell");
    pick(c.x, c.y);
    EXPECT_NE(picked(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, overlay_PickBorder,
                         ::testing::Values(
                             // Near inner vertex 5 (at (135, 135)) on face 3: its nearest boundary
                             // vertex, 4 at (105, 135).
                             BorderCase{"vertex", 131, 136, "pPlane1.vtx[4]"},
                             // The middle face is inner: nothing.
                             BorderCase{"face", 150, 150, ""}));

struct PaintCase {
    bool continuingStroke, painting;
    int useLimit, threshold;
    bool edge;  // the edge 3 pixels from the cursor is picked
};

class overlay_PickPaint : public picktest::PickTest, public ::testing::WithParamInterface<PaintCase> {};

// The samples of a paint stroke after its first take an edge only within the threshold.
TEST_P(overlay_PickPaint, AStrokeTakesOnlyEdgesWithinItsThreshold) {
    const PaintCase& c = GetParam();
    eval("polyPlane -w 10 -h 10 -sx 2 -sy 2; hilite pPlane1");
    option(zemOptionSlot::selType, "edge");
    option(zemOptionSlot::useSpecialEdgePaint, c.useLimit);
    option(zemOptionSlot::specialEdgePaintThresh, c.threshold);
    getHiliteRedraw()->painting = c.painting;
    EXPECT_TRUE(pick(140, 103, nullptr, c.continuingStroke));
    EXPECT_EQ(picked(), c.edge ? edgeBetween("pPlane1", 0, 1) : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, overlay_PickPaint,
                         ::testing::Values(PaintCase{true, true, 1, 2, false},
                                           PaintCase{true, true, 1, 4, true},
                                           PaintCase{false, true, 1, 2, true},
                                           PaintCase{true, true, 0, 2, true},
                                           PaintCase{true, false, 1, 2, true}));

// In Quad Draw the build mesh alone is a candidate, and mixed mode picks without a selection type.
TEST_F(overlay_Pick, QuadDrawPicksOnTheBuildMeshInMixedMode) {
    eval("polyPlane -w 10 -h 10 -sx 2 -sy 2; polyPlane -w 10 -h 10 -sx 2 -sy 2; move 0 1 0 pPlane2");
    eval("hilite pPlane2");
    option(zemOptionSlot::manipType, "quadraw");
    option(zemOptionSlot::selType, "");
    EXPECT_FALSE(pick(125, 125));  // no build mesh yet
    quadDrawMeshes.quadDrawBuild = pathOf("pPlane1");
    EXPECT_TRUE(pick(125, 125));
    EXPECT_EQ(picked(), "pPlane1.f[0]");
    EXPECT_TRUE(pick(149, 149));
    EXPECT_EQ(picked(), "pPlane1.vtx[4]");
}

}  // namespace
