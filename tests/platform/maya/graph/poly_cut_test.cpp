// polyCut: the named faces cut along a plane, through a polyCut node with history or in place without,
// one undo step either way; bad input changes nothing.
#include <maya/MFnMesh.h>

#include "../scene/scene_test_support.h"
#include "mesh_soundness.h"

using scenetest::SceneTest;

namespace {

class mayagraph_polyCut : public SceneTest {
  protected:
    int faces() { return std::stoi(eval("polyEvaluate -f pPlane1")); }
};

// A 4 x 4 plane of 10 x 10 units; the plane x = 1 (normal: z turned 90 degrees about y) runs through
// the third column of faces, 2, 6, 10 and 14, and misses the others.
TEST_F(mayagraph_polyCut, CutsTheNamedFacesTheSplitCrossesWithHistoryOrInPlace) {
    struct Case {
        const char* history;
        bool node;
    };
    for (const Case& c : {Case{"on", true}, Case{"off", false}}) {
        eval("polyPlane -n pPlane1 -w 10 -h 10 -sx 4 -sy 4");
        const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
        eval(std::string("polyCut -ch ") + c.history + " -pc 1 0 0 -ro 0 90 0 pPlane1.f[1:2] pPlane1.f[6]");
        EXPECT_EQ(faces(), 18) << c.history;  // faces 2 and 6 divided; face 1 lies beside the plane
        EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1)) << c.history;
        EXPECT_EQ(eval("listHistory pPlane1").find("polyCut") != std::string::npos, c.node) << c.history;
        EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before)) << c.history;
        EXPECT_EQ(faces(), 16) << c.history;
        eval("redo");
        EXPECT_EQ(faces(), 18) << c.history;
        eval("delete pPlane1");
    }
}

TEST_F(mayagraph_polyCut, ANeighbourAlreadyDividedIsCutThroughTheVertexItsCutAdded) {
    eval("polyPlane -w 10 -h 10 -sx 4 -sy 4");
    // The plane z = 1 runs through the row of faces 4 to 7, each sharing a divided side with the next.
    eval("polyCut -ch on -pc 0 0 1 -ro 0 0 0 pPlane1.f[4:7]");
    EXPECT_EQ(faces(), 20);
    EXPECT_EQ(std::stoi(eval("polyEvaluate -v pPlane1")), 25 + 5);
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
}

TEST_F(mayagraph_polyCut, BadInputFailsAndChangesNothing) {
    eval("polyPlane -w 10 -h 10 -sx 4 -sy 4");
    for (const char* text :
         {"polyCut -ch on -pc 1 0 0 -ro 0 90 0", "polyCut -ch on -pc 1 x 0 -ro 0 90 0 pPlane1.f[2]",
          "polyCut -ch on -pc 1 0 0 -ro 0 90 0 pPlane1.vtx[2]"})
        EXPECT_TRUE(fails(text)) << text;
    EXPECT_EQ(faces(), 16);
}

}  // namespace
