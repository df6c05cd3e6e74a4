// Building queued quads into the build mesh: the new mesh of the first quad, the dots it uses, the
// undo grouping by the step options, the strip's unmerged first quad, and the edge loop.
#include <gtest/gtest.h>

#include <maya/MFnMesh.h>
#include <mayasim/input.h>
#include <mayasim/scene.h>

#include "quadDrawTestSupport.h"

namespace {

class QuadDrawBuild : public quaddrawtest::QuadDrawTest {};

TEST_F(QuadDrawBuild, FirstQuadMakesTheShadedSelectedMeshAndUsesItsDots) {
    enterQuadDraw("pPlane1");
    // Four dots at the square's corners and one elsewhere, which stays.
    addDot(0, 0);
    addDot(7, 7);
    addDot(2, 0);
    addDot(2, -2);
    addDot(0, -2);
    queueSquare(0, 0, 2, {0, 2, 3, 4});
    const size_t before = undoSteps();
    manip().createBuildMesh(true, true);

    ASSERT_EQ(quadDrawMeshes.quadDrawBuild.partialPathName(), "polySurface1");
    EXPECT_EQ(faces("polySurface1"), 1);
    EXPECT_NE(eval("sets -q initialShadingGroup").find("polySurface1"), std::string::npos);
    EXPECT_EQ(mayasim::activeSelectionStrings(), std::vector<std::string>{"polySurface1"});
    ASSERT_EQ(quadDrawDotPoints.length(), 1u);
    EXPECT_EQ(quadDrawDotPoints[0], MPoint(7, 0, 7));
    EXPECT_EQ(undoSteps(), before + 1);

    // The mesh goes with the undo of its first quad, and the dots come back.
    lines.clear();
    eval("undo");
    EXPECT_FALSE(printed("ZEM: There must be at least one face present"));
    EXPECT_EQ(eval("objExists polySurface1"), "0");
    EXPECT_EQ(quadDrawDotPoints.length(), 5u);
}

TEST_F(QuadDrawBuild, UndoStepsFollowTheStepOptions) {
    struct Case {
        int useSteps, steps;
        size_t undoSteps;  // for six quads
    };
    // Steps of 3 hold quads {0, 1}, {2, 3, 4}, {5}; a step size of 0 acts as 1.
    const Case cases[] = {{0, 3, 1}, {1, 1, 6}, {1, 3, 3}, {1, 0, 6}};
    enterQuadDraw("pPlane1");
    for (const Case& c : cases) {
        gOptionTable[zemOptionSlot::quaDrawUseUndoSteps].intValue = c.useSteps;
        gOptionTable[zemOptionSlot::quaDrawUndoSteps].intValue = c.steps;
        quadDrawMeshes.quadDrawBuild = MDagPath();
        manip().pendingQuads.clear();
        manip().pendingQuadDots.clear();
        for (int q = 0; q < 6; ++q) queueSquare(-4 + q, 3, 1);
        const size_t before = undoSteps();
        manip().createBuildMesh(true, true);
        EXPECT_EQ(undoSteps() - before, c.undoSteps) << c.useSteps << " " << c.steps;
        EXPECT_EQ(faces(quadDrawMeshes.quadDrawBuild.fullPathName().asChar()), 6);
        EXPECT_EQ(gOptionTable[zemOptionSlot::quaDrawUndoSteps].intValue, c.steps);
    }
}

TEST_F(QuadDrawBuild, StripFirstQuadStaysASeparateShellAndTheRestMerge) {
    enterQuadDraw("pPlane1");
    queueSquare(0, 0, 1);
    manip().createBuildMesh(true, true);
    const std::string build = quadDrawMeshes.quadDrawBuild.fullPathName().asChar();
    ASSERT_EQ(MFnMesh(shapePath(build)).numVertices(), 4);
    // Two strip quads touching the first one and each other.
    manip().pendingQuads.clear();
    manip().pendingQuadDots.clear();
    queueSquare(1, 0, 1);
    queueSquare(2, 0, 1);
    manip().createBuildMesh(false, false);
    EXPECT_EQ(faces(build), 3);
    // 4 of the first quad, 4 of the unmerged strip start, 2 more for the merged second strip quad.
    EXPECT_EQ(MFnMesh(shapePath(build)).numVertices(), 10);
}

TEST_F(QuadDrawBuild, EdgeLoopThroughTheMiddlesOfTheRingUnderTheCursor) {
    enterQuadDraw("pPlane1");
    queueSquare(-2, 1, 2);
    queueSquare(0, 1, 2);
    manip().createBuildMesh(true, true);
    const std::string build = quadDrawMeshes.quadDrawBuild.fullPathName().asChar();
    ASSERT_EQ(faces(build), 2);
    const int vertices = MFnMesh(shapePath(build)).numVertices();
    const size_t before = undoSteps();
    // The shared edge runs along z at x = 0: pixel (150, 155) is on it.
    trackCursor(150, 155);
    EXPECT_TRUE(insertEdgeLoop(150, 155, true));
    MFnMesh mesh(shapePath(build));
    EXPECT_EQ(mesh.numPolygons(), 4);
    ASSERT_EQ(mesh.numVertices(), vertices + 3);
    for (int v = vertices; v < vertices + 3; ++v) {
        MPoint p;
        mesh.getPoint(v, p, MSpace::kWorld);
        EXPECT_NEAR(p.y, 0.0, 1e-9);
        EXPECT_NEAR(p.z, 0.0, 1e-6);  // the middles of edges running from z = 1 to z = -1
    }
    EXPECT_EQ(undoSteps(), before + 1);
}

}  // namespace
