// A Quad Draw vertex grab that a mode change interrupts: what the grab moved is its own undo step, and
// the rest of the gesture moves nothing.
#include <gtest/gtest.h>

#include <maya/MFnMesh.h>
#include <maya/MPointArray.h>

#include <string>

#include "mesh_soundness.h"
#include "quadDrawTestSupport.h"

namespace {

class QuadDrawGrabEnd : public quaddrawtest::QuadDrawTest {};

TEST_F(QuadDrawGrabEnd, AModeChangeDuringAGrabKeepsWhatItMovedAsOneStep) {
    // A build mesh of one quad over x -2..0, z -1..1 (pixels 130..150, 140..160) on the plane.
    enterQuadDraw("pPlane1");
    queueSquare(-2, 1, 2);
    manip().createBuildMesh(true, true);
    eval("select -cl");
    const std::string build = quadDrawMeshes.quadDrawBuild.fullPathName().asChar();
    const meshcheck::MeshState before = meshcheck::meshState(build);
    const size_t steps = undoSteps();

    play("press 130 140 middle\ndrag 125 135\ndrag 120 130\n");
    const meshcheck::MeshState grabbed = meshcheck::meshState(build);
    ASSERT_FALSE(meshcheck::sameMesh(before, grabbed));
    setOptionString(zemOptionSlot::manipType, "move");
    EXPECT_EQ(undoSteps(), steps + 1);
    play("drag 110 120\nrelease 110 120\n");
    EXPECT_TRUE(meshcheck::sameMesh(grabbed, meshcheck::meshState(build)));
    EXPECT_EQ(undoSteps(), steps + 1);

    EXPECT_TRUE(meshcheck::soundMesh(build, 1));
    EXPECT_TRUE(meshcheck::undoRestores(build, before));
}

}  // namespace
