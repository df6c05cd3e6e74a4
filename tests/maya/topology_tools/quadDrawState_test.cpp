// Finding Quad Draw's meshes by name: a path for a name that matches, and an invalid one otherwise
// whatever the path held before.
#include <gtest/gtest.h>

#include "../support/sceneHostTest.h"
#include "topology_tools/quadDrawState.h"

namespace {

class QuadDrawState : public testsupport::SceneHostTest {
  public:
    QuadDrawState() : SceneHostTest("quadDrawState", true) {}
};

TEST_F(QuadDrawState, FindDagPathByName) {
    eval("polyCube -n box; polyPlane -n sheet");
    MDagPath path;
    ASSERT_TRUE(findDagPathByName("box", path));
    EXPECT_EQ(path.fullPathName(), "|box");
    ASSERT_TRUE(findDagPathByName("boxShape", path));
    EXPECT_EQ(path.fullPathName(), "|box|boxShape");
    // A pattern that matches several names still gives a path.
    ASSERT_TRUE(findDagPathByName("*Shape", path));
    EXPECT_TRUE(path.isValid());

    EXPECT_FALSE(findDagPathByName("nothing", path));
    EXPECT_FALSE(path.isValid());
    EXPECT_FALSE(findDagPathByName("", path));
    EXPECT_FALSE(path.isValid());
}

TEST_F(QuadDrawState, NoBuildMeshAndNoActionWhileQuadDrawNeverRan) {
    eval("polyCube -n box");
    EXPECT_FALSE(quadDrawBuildMeshPath().isValid());
    EXPECT_EQ(quadDrawAction(), 0);
}

}  // namespace
