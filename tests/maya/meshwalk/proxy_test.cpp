// The smooth-preview proxy's index layout at levels 1 and 2, checked against the smoothed mesh itself,
// and the walker's drawing through a proxy.
#include <maya/MFnMesh.h>

#include "mesh/componentWalker.h"
#include "mesh/smoothProxy.h"
#include "meshWalkTestSupport.h"

using meshwalk::MeshTest;

namespace {

// A quad (polygon 0) and a triangle (polygon 1) sharing base edge 1. Base edges: 0 (0-1), 1 (1-2),
// 2 (2-3), 3 (3-0), 4 (1-4), 5 (4-2).
class meshwalk_proxy : public MeshTest {
  protected:
    void SetUp() override {
        MeshTest::SetUp();
        path = mesh({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 2, 0.5, 0}, {4, 3}, {0, 1, 2, 3, 1, 4, 2});
    }
    void build(int level) {
        eval("setAttr " + std::string(path.partialPathName().asChar()) + ".smoothLevel " +
             std::to_string(level));
        proxy.meshPath = path;
        buildSmoothProxy(proxy);
        ASSERT_TRUE(smoothProxyHasMesh(proxy));
    }
    void TearDown() override {
        releaseSmoothProxy(proxy);
        MeshTest::TearDown();
    }
    MDagPath path;
    zemSmoothProxy proxy;
};

TEST_F(meshwalk_proxy, LevelTwoLayout) {
    build(2);
    EXPECT_EQ(proxy.level, 2);
    EXPECT_EQ(proxy.displayValue, 2);
    ASSERT_EQ(proxy.faceRanges.size(), 2u);
    EXPECT_EQ(proxy.faceRanges[0], std::make_pair(0, 15));
    EXPECT_EQ(proxy.faceRanges[1], std::make_pair(16, 27));
    MFnMesh smooth(proxy.smoothedMesh);
    EXPECT_EQ(smooth.numPolygons(), 28);
    struct FaceCase {
        int smoothFace, polygon;
    } faces[] = {{0, 0}, {15, 0}, {16, 1}, {27, 1}, {28, -1}, {-1, -1}};
    for (const FaceCase& c : faces)
        EXPECT_EQ(originalFaceOfSmoothFace(proxy, c.smoothFace), c.polygon) << c.smoothFace;
    struct EdgeCase {
        int smoothEdge, baseEdge;
    } edges[] = {{20, 5}, {23, 5}, {24, 6}, {0, 0}, {3, 0}, {4, 1}};
    for (const EdgeCase& c : edges) EXPECT_EQ(originalEdgeOfSmoothEdge(proxy, c.smoothEdge), c.baseEdge);

    // Base edge e's four sub-edges run from its vertex 0 to its vertex 1 on the smoothed mesh.
    MFnMesh base(path);
    for (int e = 0; e < base.numEdges(); ++e) {
        int2 baseEnds, first, last;
        base.getEdgeVertices(e, baseEnds);
        smooth.getEdgeVertices(4 * e, first);
        smooth.getEdgeVertices(4 * e + 3, last);
        EXPECT_EQ(first[0], baseEnds[0]) << e;
        EXPECT_EQ(last[1], baseEnds[1]) << e;
    }
    MIntArray polygonEdges;
    smoothEdgesOfPolygon(proxy, 1, polygonEdges);  // base edges 4, 5, 1
    EXPECT_EQ(ints(polygonEdges), (std::vector<int>{16, 17, 18, 19, 20, 21, 22, 23, 4, 5, 6, 7}));
}

TEST_F(meshwalk_proxy, LevelOneLayoutAndWorldPoints) {
    build(1);
    EXPECT_EQ(proxy.faceRanges[0], std::make_pair(0, 3));
    EXPECT_EQ(proxy.faceRanges[1], std::make_pair(4, 6));
    EXPECT_EQ(originalEdgeOfSmoothEdge(proxy, 11), 5);
    EXPECT_EQ(originalEdgeOfSmoothEdge(proxy, -1), -1);

    eval("move 0 0 5 " + std::string(path.partialPathName().asChar()));
    MFnMesh smooth(proxy.smoothedMesh);
    MPoint object, world;
    smooth.getPoint(2, object);
    smoothVertexPoint(proxy, 2, world);
    EXPECT_TRUE(world.isEquivalent(object + MVector(0, 0, 5)));
    world = MPoint(7, 7, 7);
    smoothVertexPoint(proxy, 1000, world);  // no such vertex: left alone
    EXPECT_EQ(world, MPoint(7, 7, 7));

    MPointArray points;
    smoothEdgePoints(proxy, 1, points);
    ASSERT_EQ(points.length(), 4u);
    int2 ends;
    smooth.getEdgeVertices(3, ends);
    smooth.getPoint(ends[1], object);
    EXPECT_TRUE(points[3].isEquivalent(object + MVector(0, 0, 5)));
    points.clear();
    smoothFacePoints(proxy, 0, points);
    EXPECT_EQ(points.length(), 4u * 2 * 3);  // four quads of two triangles
    points.clear();
    smoothFacePoints(proxy, 2, points);
    edgePointsWorld(proxy, 1000, points);
    EXPECT_EQ(points.length(), 0u);
}

TEST_F(meshwalk_proxy, WalkerDrawsAlongTheSmoothedSurface) {
    build(1);
    zemComponentWalker edge(kZemEdge, path);
    edge.smoothProxy = &proxy;
    edge.setComponentIndex(1);
    MPointArray points;
    MIntArray ids;
    ids.append(3);
    ASSERT_TRUE(edge.getComponentDrawPoints(points, &ids, false));
    EXPECT_EQ(points.length(), 4u);
    EXPECT_EQ(ids.length(), 0u);
    // The centre of a smoothed edge is the point in the middle of its list: the shared edge point.
    MPoint centre;
    edge.componentCenter(centre);
    EXPECT_TRUE(centre.isEquivalent(points[2]));

    zemComponentWalker face(kZemFace, path);
    face.smoothProxy = &proxy;
    face.setComponentIndex(1);
    points.clear();
    ASSERT_TRUE(face.getComponentDrawPoints(points, &ids, true));
    EXPECT_EQ(points.length(), 3u * 2 * 3);
    points.clear();
    ASSERT_TRUE(face.getComponentDrawPoints(points, &ids, false));
    EXPECT_EQ(points.length(), 3u * 4);  // three base edges, two sub-edges each, as line pairs

    zemComponentWalker vertex(kZemVertex, path);
    vertex.smoothProxy = &proxy;
    vertex.setComponentIndex(4);
    points.clear();
    ASSERT_TRUE(vertex.getComponentDrawPoints(points, &ids, false));
    MPoint smoothed;
    smoothVertexPoint(proxy, 4, smoothed);
    ASSERT_EQ(points.length(), 1u);
    EXPECT_EQ(points[0], smoothed);
    EXPECT_FALSE(points[0].isEquivalent(MPoint(2, 0.5, 0)));  // the corner moved when smoothed
    EXPECT_EQ(ints(ids), (std::vector<int>{4}));
}

}  // namespace
