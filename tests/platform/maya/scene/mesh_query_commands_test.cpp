// polyEvaluate and pointPosition: counts of named or selected meshes, and where a vertex is.
#include "scene_test_support.h"

using scenetest::SceneTest;

namespace {

// Checks the text polyEvaluate and pointPosition answer for two meshes of known size, which SetUp
// makes anew before each test: a unit cube and a 10 x 10 grid moved off the origin. The counts
// rely on both meshes, while the positions rely on the grid's offset of (1, 2, 3), so changing
// SetUp changes the expected strings in both tests.
class mayascene_mesh_queries : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        eval("polyCube");                                   // 8 vertices, 12 edges, 6 quads
        eval("polyPlane -w 10 -h 10 -sx 2 -sy 2 -n grid");  // 9 vertices, 12 edges, 4 quads
        eval("move -r 1 2 3 grid");
    }
};

TEST_F(mayascene_mesh_queries, PolyEvaluateCountsNamedOrSelectedMeshes) {
    struct {
        const char* mel;
        const char* expected;
    } cases[] = {
        {"polyEvaluate -v pCube1", "8"},
        {"polyEvaluate -vertex pCubeShape1", "8"},
        {"polyEvaluate -e pCube1", "12"},
        {"polyEvaluate -face grid", "4"},
        {"polyEvaluate -triangle grid", "8"},
        {"polyEvaluate -t pCube1", "12"},
        {"polyEvaluate -uv pCube1", "0"},  // meshes here carry no UVs
        {"polyEvaluate -f -v pCube1", "6 8"},
        {"select -r pCube1 grid; polyEvaluate -v", "17"},
        {"select -r grid.f[0]; polyEvaluate -e", "12"},  // the object's count, not the selection's
        {"select -cl; polyEvaluate -v", "Nothing counted : no polygonal object is selected."},
        {"polyEvaluate -v persp", "Nothing counted : no polygonal object is selected."},
    };
    // Totals add up over the selection: 8 + 9 = 17 vertices. A quad counts as two triangles, so
    // the grid has 8 and the cube 12.
    for (const auto& c : cases) EXPECT_EQ(eval(c.mel), c.expected) << c.mel;
    // An unknown name is an error, unlike a node that exists but is no mesh, which gets the
    // message above. Naming no count is an error too.
    EXPECT_TRUE(fails("polyEvaluate -v nothing"));
    EXPECT_TRUE(fails("polyEvaluate pCube1"));
}

TEST_F(mayascene_mesh_queries, PointPositionAnswersWorldOrLocalCoordinates) {
    // Vertex 0 is at (-5, 0, 5) in the grid's own space, and the move makes that (-4, 2, 8). The
    // local query below leaves the move out.
    EXPECT_EQ(eval("pointPosition grid.vtx[0]"), "-4 2 8");
    EXPECT_EQ(eval("pointPosition -w grid.vtx[8]"), "6 2 -2");
    EXPECT_EQ(eval("pointPosition -l gridShape.vtx[0]"), "-5 0 5");
    // Exactly one existing vertex is needed; the grid's last index is 8.
    for (const char* bad : {"pointPosition", "pointPosition grid", "pointPosition grid.vtx[0:1]",
                            "pointPosition grid.f[0]", "pointPosition grid.vtx[99]"})
        EXPECT_TRUE(fails(bad)) << bad;
}

}  // namespace
