// A Quad Draw strip stroked over a cube with the tool on the cube (an edge of it selected): the stroke
// doubles back across the cube's edges, so that the surface normals under its quads turn over. Every
// quad the release builds runs along the sides it shares in the winding of the quad beside it, the
// release is one undo step that puts the cube back exactly, and redo builds the same mesh again.
#include <gtest/gtest.h>

#include <mayasim/host.h>

#include <string>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

class QuadDrawStripWinding : public PluginScriptTest {
  protected:
    // A 2 x 2 x 2 cube in a 400 x 400 perspective view, the tool in Quad Draw with the cube hilited.
    void SetUp() override {
        PluginScriptTest::SetUp();
        if (!started) return;  // the case ran in a process of its own
        play(
            "mel undoInfo -l 1000\nmel polyCube -w 2 -h 2 -d 2\n"
            "view top 400 400\nmel select -r pCube1; FrameSelected\n"
            "view front 400 400\nmel select -r pCube1; FrameSelected\n"
            "view side 400 400\nmel select -r pCube1; FrameSelected\n"
            "view persp 400 400\nmel select -r pCube1; FrameSelected; select -cl\n"
            "mel selectMode -component; selectType -edge true; zemOpt -e selType edge\n"
            "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType scale\nidle\nmel hilite pCube1\nidle\n"
            "mel undoInfo -fl\nmel select -r pCube1.e[7]\nmel zemOpt -e manipType quadraw\nidle\n");
    }
};

TEST_F(QuadDrawStripWinding, AStripThatDoublesBackKeepsOneWindingAndUndoesExactly) {
    const meshcheck::MeshState before = meshcheck::meshState("pCube1");
    const size_t start = mayasim::undoIndex();
    play("press 198 301 left shift\nrelease 312 242 left\n"
         "press 302 278 left shift ctrl\nrelease 302 278 left\n"
         "press 345 201 left shift ctrl\n"
         "drag 286 159\ndrag 289 149\ndrag 199 240\ndrag 131 318\n"
         "drag 257 156\ndrag 199 242\ndrag 202 303\ndrag 163 322\n"
         "release 178 293 left\n");
    const meshcheck::MeshState after = meshcheck::meshState("pCube1");
    // The closed cube and the strip, a disc of its own.
    EXPECT_TRUE(meshcheck::soundMesh(after, 3));
    const size_t end = mayasim::undoIndex();
    ASSERT_GT(end, start) << "the strip built nothing";

    while (mayasim::undoIndex() > start) play("mel undo\n");
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pCube1")));
    while (mayasim::undoIndex() < end) play("mel redo\n");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pCube1")));
}

}  // namespace
