// Dots through input scripts: placed on the reference surface with its face normals, slid by a drag,
// refused on faces turned away, on the ground plane without a reference, one undo step per click,
// drawn as points in the add colour, and cleared without an undo step.
#include <gtest/gtest.h>

#include <maya/MFnMesh.h>
#include <mayasim/input.h>
#include <mayasim/scene.h>

#include <cmath>

#include "quadDrawTestSupport.h"

namespace {

class QuadDrawDots : public quaddrawtest::QuadDrawTest {
  protected:
    void sphereInPersp() {
        play("view persp 800 600\nmel polySphere -r 2 -n ball\n");
        enterQuadDraw("ball");
    }
};

TEST_F(QuadDrawDots, ClicksPlaceDotsOnTheSurfaceWithTheHitFaceNormals) {
    sphereInPersp();
    const size_t before = undoSteps();
    play("press 400 300 left\n");
    play("release 400 300\npress 420 310 left\nrelease 420 310\n");
    ASSERT_EQ(quadDrawDotPoints.length(), 2u);
    EXPECT_EQ(undoSteps(), before + 2);
    MFnMesh ball(shapePath("ball"));
    for (unsigned i = 0; i < 2; ++i) {
        MPoint closest;
        int face = -1;
        ball.getClosestPoint(quadDrawDotPoints[i], closest, MSpace::kWorld, &face);
        EXPECT_LT(closest.distanceTo(quadDrawDotPoints[i]), 1e-4);
        MVector normal;
        ball.getPolygonNormal(face, normal, MSpace::kWorld);
        EXPECT_LT((normal - quadDrawDotNormals[i]).length(), 1e-4);
    }

    // A click-drag places one dot and slides it.
    const MPoint placed = [&] {
        play("press 380 290 left\n");
        return quadDrawDotPoints[2];
    }();
    play("drag 390 295\nrelease 390 295\n");
    ASSERT_EQ(quadDrawDotPoints.length(), 3u);
    EXPECT_GT(quadDrawDotPoints[2].distanceTo(placed), 1e-3);
    EXPECT_EQ(undoSteps(), before + 3);

    // Undo takes the last click's dot away; zemCtx -qcd clears the rest without a step.
    eval("undo");
    EXPECT_EQ(quadDrawDotPoints.length(), 2u);
    const size_t steps = mayasim::undoStepNames().size();
    eval("zemCtx -qcd");
    EXPECT_EQ(quadDrawDotPoints.length(), 0u);
    EXPECT_EQ(mayasim::undoStepNames().size(), steps);
}

TEST_F(QuadDrawDots, FacesTurnedAwayAndMissesPlaceNone) {
    // The sheet's faces look down; the camera looks from above.
    play("view persp 800 600\nmel polyPlane -w 40 -h 40 -n sheet\nmel setAttr sheet.rotateX 180\n");
    enterQuadDraw("sheet");
    const size_t before = undoSteps();
    play("press 400 300 left\nrelease 400 300\n");
    EXPECT_EQ(quadDrawDotPoints.length(), 0u);
    // The missed cast still makes the click's step, with equal dots before and after.
    EXPECT_EQ(undoSteps(), before + 1);
}

TEST_F(QuadDrawDots, WithoutAReferenceDotsLandOnTheGroundPlane) {
    play("view persp 800 600\n");
    enterQuadDraw("");
    play("press 400 300 left\nrelease 400 300\npress 300 200 left\nrelease 300 200\n");
    ASSERT_EQ(quadDrawDotPoints.length(), 2u);
    for (unsigned i = 0; i < 2; ++i) {
        EXPECT_NEAR(quadDrawDotPoints[i].y, 0.0, 1e-6);
        EXPECT_LT((quadDrawDotNormals[i] - MVector(0, 1, 0)).length(), 1e-9);
    }
}

TEST_F(QuadDrawDots, AddPointOnlyInQuadDrawWithAReference) {
    play("view persp 800 600\nmel polySphere -r 2 -n ball\n");
    struct Case {
        const char* mode;
        const char* reference;
        unsigned dots;
    };
    const Case cases[] = {{"quadraw", "ball", 1}, {"move", "ball", 0}, {"quadraw", "", 0}};
    for (const Case& c : cases) {
        quadDrawDotPoints.clear();
        quadDrawDotNormals.clear();
        if (!tool) enterTool();
        gOptionTable[zemOptionSlot::manipType].stringValue = c.mode;
        eval(std::string("zemCtx -e -crm \"") + c.reference + "\"");
        eval("zemCtx -qap 0 5 0");
        ASSERT_EQ(quadDrawDotPoints.length(), c.dots) << c.mode << " " << c.reference;
        if (c.dots) {
            EXPECT_NEAR(quadDrawDotPoints[0].y, 2.0, 1e-6);
        }
    }
}

// Every cast would miss a camera: clicks would place nothing and Shift clicks build nothing, silently.
TEST_F(QuadDrawDots, ACameraIsRefusedAsTheReferenceAndTheMeshStays) {
    enterQuadDraw("pPlane1");
    lines.clear();
    play("mel zemCtx -e -crm persp\npress 150 150 left\nrelease 150 150\n");
    EXPECT_TRUE(printed("\"persp\" is not a polygon mesh"));
    EXPECT_EQ(eval("catch(`zemCtx -e -crm persp`)"), "1");
    EXPECT_EQ(eval("zemCtx -q -crm"), "|pPlane1");
    EXPECT_EQ(quadDrawDotPoints.length(), 1u);  // the click still lands on the plane
}

}  // namespace
