// generateSmoothMesh: Catmull-Clark positions and the index layout the smooth-preview proxy relies
// on (base vertices keep their ids, edge e owns a run of F edges along it, each polygon a run of faces).
#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <maya/MItMeshPolygon.h>

#include <cmath>

#include "scene_test_support.h"

using scenetest::SceneTest;

namespace {

class mayascene_smooth : public SceneTest {
  protected:
    // A flat quad (0..3) with a triangle (1, 4, 2) beside it, in the z = 0 plane.
    std::string quadAndTriangle() {
        return mayasim::createMesh({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 2, 0.5, 0}, {4, 3},
                                   {0, 1, 2, 3, 1, 4, 2});
    }
    MObject smooth(const std::string& name, int level) {
        MDagPath shape = pathOf(name);
        shape.extendToShape();
        EXPECT_TRUE(MFnDependencyNode(shape.node()).findPlug("lev").setValue(level));
        MFnMeshData data;
        MObject out = data.create();
        MStatus s;
        MFnMesh(pathOf(name)).generateSmoothMesh(out, nullptr, &s);
        EXPECT_TRUE(s);
        return out;
    }
};

TEST_F(mayascene_smooth, CubeCornersMoveAsCatmullClarkPutsThem) {
    eval("polyCube");
    MObject data = smooth("pCube1", 1);
    MFnMesh mesh(data);
    EXPECT_EQ(mesh.numVertices(), 8 + 12 + 6);
    EXPECT_EQ(mesh.numEdges(), 2 * 12 + 24);
    EXPECT_EQ(mesh.numPolygons(), 24);
    // Corner (q + 2r) / 3 with q the mean face point and r the mean edge midpoint: 5/18 per axis.
    MPoint p;
    mesh.getPoint(0, p);
    EXPECT_TRUE(p.isEquivalent(MPoint(-5.0 / 18, -5.0 / 18, 5.0 / 18), 1e-9)) << p;
}

TEST_F(mayascene_smooth, LayoutAtLevelsOneAndTwo) {
    std::string name = quadAndTriangle();
    MFnMesh base(pathOf(name));
    for (int level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const int F = 1 << level, K = level == 1 ? 1 : 4;
        MObject data = smooth(name, level);
        MFnMesh mesh(data);
        ASSERT_EQ(base.numEdges(), 6);
        ASSERT_EQ(mesh.numEdges(), level == 1 ? 2 * 6 + 7 : 2 * 19 + 28);
        ASSERT_EQ(mesh.numPolygons(), K * 7);
        // Border vertices keep their id and stay on their corner's curve; edge children lie along the edge
        // in order from its vertex 0, the first starting there and the last ending at vertex 1.
        for (int e = 0; e < base.numEdges(); ++e) {
            int2 bv;
            base.getEdgeVertices(e, bv);
            int2 first, last;
            mesh.getEdgeVertices(e * F, first);
            mesh.getEdgeVertices(e * F + F - 1, last);
            EXPECT_EQ(first[0], bv[0]) << "edge " << e;
            EXPECT_EQ(last[1], bv[1]) << "edge " << e;
            for (int k = 0; k + 1 < F; ++k) {
                int2 a, b;
                mesh.getEdgeVertices(e * F + k, a);
                mesh.getEdgeVertices(e * F + k + 1, b);
                EXPECT_EQ(a[1], b[0]) << "edge " << e << " child " << k;
            }
        }
        // Polygon 0 (a quad) owns faces 0 .. 4K-1, the triangle the next 3K; their centres lie in them.
        MItMeshPolygon it(data);
        int prev;
        for (int s = 0; s < 7 * K; ++s) {
            it.setIndex(s, prev);
            MPoint c = it.center();
            bool inQuad = c.x > 0 && c.x < 1 && c.y > 0 && c.y < 1;
            EXPECT_EQ(inQuad, s < 4 * K) << "smoothed face " << s << " centre " << c;
        }
    }
}

TEST_F(mayascene_smooth, LevelZeroStillSmoothsOnceAndMeshDataIsFilledInPlace) {
    eval("polyPlane -sx 1 -sy 1");
    MObject data = smooth("pPlane1", 0);
    EXPECT_EQ(MFnMesh(data).numPolygons(), 4);
    // Without an owner the smooth mesh becomes a new object in the scene.
    MObject made = MFnMesh(pathOf("pPlane1")).generateSmoothMesh();
    EXPECT_FALSE(made.isNull());
    EXPECT_EQ(eval("objExists polySurface1"), "1");
}

}  // namespace
