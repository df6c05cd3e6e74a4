// A Ctrl+Shift strip stroke through an input script in the top view over pPlane1 (the reference, x -5..5
// at pixels 100..200): quads join only past the strip width, not back over the strip, and the release
// builds them.
#include <gtest/gtest.h>

#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MPointArray.h>

#include "mesh_soundness.h"
#include "quadDrawTestSupport.h"

namespace {

class QuadDrawStripGesture : public quaddrawtest::QuadDrawTest {
  protected:
    void SetUp() override {
        QuadDrawTest::SetUp();
        enterQuadDraw("pPlane1");
        gOptionTable[zemOptionSlot::quaDrawStripSize].intValue = 20;
        // The hover before the press went right.
        manip().strokeDirections = MVectorArray(10, MVector::zero);
        manip().strokeDirections[0] = MVector(1, 0, 0);
    }
    unsigned int queued() { return manip().pendingQuads.length() / 4; }
};

TEST_F(QuadDrawStripGesture, QuadsJoinPastTheStripWidthAndTheReleaseBuildsThem) {
    play("press 125 150 left shift ctrl\n");
    EXPECT_EQ(quadDrawAction(), 4);
    EXPECT_EQ(queued(), 1u);
    struct {
        short x;
        unsigned int quads;
        const char* what;
    } steps[] = {
        {145, 1, "20 pixels from the anchor"},
        {146, 2, "21 pixels"},
        {115, 2, "back over the strip"},
        {160, 2, "14 pixels on"},
        {170, 3, "24 pixels on"},
    };
    for (const auto& s : steps) {
        play("drag " + std::to_string(s.x) + " 150\n");
        EXPECT_EQ(queued(), s.quads) << s.what;
    }
    play("release 170 150\n");
    ASSERT_EQ(quadDrawMeshes.quadDrawBuild.partialPathName(), "polySurface1");
    MFnMesh built(shapePath("polySurface1"));
    EXPECT_EQ(built.numPolygons(), 3);
    EXPECT_EQ(built.numVertices(), 8) << "each quad after the first shares its trailing edge";
    EXPECT_EQ(quadDrawDotPoints.length(), 0u);
}

// The strip's first quad would reach past the plane: nothing is queued at the press, and the strip
// starts at the first drag step whose quad lands.
TEST_F(QuadDrawStripGesture, AStripWhoseFirstQuadMissedStartsAfresh) {
    // An earlier strip's edge, on the other side of the plane.
    manip().stripLeadingEdge.append(MPoint(4, 0, -1));
    manip().stripLeadingEdge.append(MPoint(4, 0, 1));
    play("press 105 150 left shift ctrl\n");
    EXPECT_EQ(queued(), 0u);
    play("drag 130 150\n");
    ASSERT_EQ(queued(), 1u);
    for (unsigned int k = 0; k < 4; ++k)
        EXPECT_LT(manip().pendingQuads[k].x, -1.9) << "not from the old edge";
    play("drag 155 150\nrelease 155 150\n");
    EXPECT_EQ(faces("polySurface1"), 2);
}

// A strip width set below what the size drag gives (zemOpt and the drag share the setter) is held to its
// narrowest: a width of 1 pixel built quads of no area, and 0 or -5 built nothing at all.
class quadDraw_StripWidthFromMel : public QuadDrawStripGesture, public ::testing::WithParamInterface<int> {};

TEST_P(quadDraw_StripWidthFromMel, IsHeldToTheNarrowestStripAndBuildsQuadsOfArea) {
    setOptionInt(zemOptionSlot::quaDrawStripSize, GetParam());
    EXPECT_EQ(gOptionTable[zemOptionSlot::quaDrawStripSize].intValue, 4);
    play("press 125 150 left shift ctrl\ndrag 130 150\ndrag 135 150\nrelease 135 150\n");
    ASSERT_EQ(quadDrawMeshes.quadDrawBuild.partialPathName(), "polySurface1");
    MFnMesh built(shapePath("polySurface1"));
    ASSERT_GE(built.numPolygons(), 1);
    MPointArray points;
    built.getPoints(points);
    for (int f = 0; f < built.numPolygons(); ++f) {
        MIntArray corners;
        built.getPolygonVertices(f, corners);
        ASSERT_EQ(corners.length(), 4u);
        const MVector diagonals =
            (points[corners[2]] - points[corners[0]]) ^ (points[corners[3]] - points[corners[1]]);
        EXPECT_GT(diagonals.length() / 2, 0.1) << "face " << f;  // 4 pixels wide: 0.4 units
    }
    EXPECT_TRUE(meshcheck::soundMesh("polySurface1", 1));
}

INSTANTIATE_TEST_SUITE_P(Widths, quadDraw_StripWidthFromMel, ::testing::Values(1, 0, -5),
                         [](const auto& info) {
                             return info.param < 0 ? "Minus" + std::to_string(-info.param)
                                                   : std::to_string(info.param);
                         });

}  // namespace
