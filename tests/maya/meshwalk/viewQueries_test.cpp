// The walker's face queries: the nearest point on a face, the screen-space edge and vertex picks with
// and without a smooth proxy, and the nearest point on the slide surface of a mesh record.
#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>

#include <cmath>
#include <limits>

#include "mesh/componentWalker.h"
#include "mesh/meshRecord.h"
#include "mesh/smoothProxy.h"
#include "meshWalkTestSupport.h"

using meshwalk::MeshTest;

namespace {

class meshwalk_viewQueries : public MeshTest {};

TEST_F(meshwalk_viewQueries, ClosestPointOnPolygonByRegion) {
    // A triangle and, beside it, a quad whose second triangle is the nearer one.
    MDagPath path =
        mesh({0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 0, 3, 0, 0, 3, 1, 0, 2, 1, 0}, {3, 4}, {0, 1, 2, 3, 4, 5, 6});
    zemComponentWalker face(kZemFace, path);
    face.setComponentIndex(0);
    struct Case {
        MPoint p, closest;
        double squared;
    } cases[] = {
        {MPoint(0.2, 0.2, 3), MPoint(0.2, 0.2, 0), 9},  // above the interior: the foot
        {MPoint(2, -1, 0), MPoint(1, 0, 0), 2},         // beyond a corner: the corner
        {MPoint(0.3, 0.3, 0), MPoint(0.3, 0.3, 0), 0},  // on the face
        {MPoint(20001, 0, 0), MPoint(1, 0, 0), 4e8},    // farther than any fixed start distance
    };
    for (const Case& c : cases) {
        MPoint closest;
        double squared = -1;
        ASSERT_TRUE(face.closestPointOnPolygon(c.p, closest, squared));
        EXPECT_TRUE(closest.isEquivalent(c.closest, 1e-9)) << c.p;
        EXPECT_NEAR(squared, c.squared, 1e-9 * (1 + c.squared)) << c.p;
    }
    face.setComponentIndex(1);
    MPoint closest;
    double squared;
    ASSERT_TRUE(face.closestPointOnPolygon(MPoint(2.1, 0.9, 1), closest, squared));
    EXPECT_TRUE(closest.isEquivalent(MPoint(2.1, 0.9, 0)));
    EXPECT_NEAR(squared, 1, 1e-12);
}

// A 10 x 10 single-quad plane seen from the top view. Vertices 0 (-5, 5), 1 (5, 5), 2 (-5, -5), 3 (5, -5)
// in x and z; the face's edges in side order are 0 (0-1), 2 (1-3), 3 (3-2), 1 (2-0).
class meshwalk_picks : public MeshTest {
  protected:
    void SetUp() override {
        MeshTest::SetUp();
        eval("polyPlane -sx 1 -sy 1 -w 10 -h 10");
        plane = shapeOf("pPlane1");
        trackView("modelPanel1");
    }
    MDagPath plane;
};

TEST_F(meshwalk_picks, EdgesRankByScreenDistance) {
    zemComponentWalker face(kZemFace, plane);
    face.setComponentIndex(0);
    std::vector<edgePickCandidate> picks(3);
    ASSERT_TRUE(face.closestEdgeInView(MPoint(0, 0, 4), picks));
    ASSERT_EQ(picks.size(), 4u);
    EXPECT_EQ(picks.front().edge, 0);
    EXPECT_EQ(picks.back().edge, 3);
    for (size_t i = 1; i < picks.size(); ++i) EXPECT_LE(picks[i - 1].screenDistance, picks[i].screenDistance);
    EXPECT_TRUE(picks[0].closest.isEquivalent(MPoint(0, 0, 5)));
    EXPECT_FLOAT_EQ(picks[0].positionAlong, 0.5f);
    EXPECT_GT(picks[0].screenLength, 10.0f);
    EXPECT_NEAR(picks[0].screenLength, picks[1].screenLength, 1.5f);

    // At a corner both edges there are at distance 0 and keep the face's edge order.
    ASSERT_TRUE(face.closestEdgeInView(MPoint(5, 0, 5), picks));
    EXPECT_EQ(picks[0].edge, 0);
    EXPECT_EQ(picks[1].edge, 2);
    EXPECT_EQ(picks[0].screenDistance, 0.0f);
    EXPECT_EQ(picks[1].screenDistance, 0.0f);

    // Behind the first end of edge 0: the position and the point come out on the edge's side.
    ASSERT_TRUE(face.closestEdgeInView(MPoint(-7, 0, 5), picks));
    const edgePickCandidate* edge0 = nullptr;
    for (const edgePickCandidate& c : picks)
        if (c.edge == 0) edge0 = &c;
    ASSERT_NE(edge0, nullptr);
    EXPECT_FLOAT_EQ(edge0->positionAlong, 0.2f);
    EXPECT_TRUE(edge0->closest.isEquivalent(MPoint(-3, 0, 5)));

    // Beyond its far end: the edge is no nearer than that end (in a concave face the edge's line runs on
    // through the face).
    ASSERT_TRUE(face.closestEdgeInView(MPoint(17, 0, 5), picks));
    edge0 = nullptr;
    for (const edgePickCandidate& c : picks)
        if (c.edge == 0) edge0 = &c;
    ASSERT_NE(edge0, nullptr);
    EXPECT_FLOAT_EQ(edge0->positionAlong, 1.0f);
    EXPECT_TRUE(edge0->closest.isEquivalent(MPoint(5, 0, 5)));
}

TEST_F(meshwalk_picks, VerticesRankByScreenDistance) {
    zemComponentWalker face(kZemFace, plane);
    face.setComponentIndex(0);
    std::vector<vertexPickCandidate> picks;
    ASSERT_TRUE(face.closestVertexInView(MPoint(4, 0, 4), picks));
    ASSERT_EQ(picks.size(), 4u);
    EXPECT_EQ(picks[0].vertex, 1);
    EXPECT_EQ(picks[3].vertex, 2);
    EXPECT_EQ(picks[0].screenPoint.z, 0.0);
    EXPECT_EQ(picks[0].screenPoint.w, 1.0);
    short x, y;
    redrawManager().trackedView.worldToView(MPoint(5, 0, 5), x, y);
    EXPECT_EQ(picks[0].screenPoint.x, x);
    EXPECT_EQ(picks[0].screenPoint.y, y);
    for (size_t i = 1; i < picks.size(); ++i) EXPECT_LE(picks[i - 1].screenDistance, picks[i].screenDistance);
}

TEST_F(meshwalk_picks, NothingIsPickedWithoutAViewOrAPoint) {
    zemComponentWalker face(kZemFace, plane);
    face.setComponentIndex(0);
    std::vector<edgePickCandidate> edges(2);
    std::vector<vertexPickCandidate> vertices(2);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(face.closestEdgeInView(MPoint(nan, 0, 0), edges));
    EXPECT_TRUE(face.closestVertexInView(MPoint(0, nan, 0), vertices));
    EXPECT_TRUE(edges.empty());
    EXPECT_TRUE(vertices.empty());
    redrawManager().viewTracked = 0;
    edges.resize(2);
    EXPECT_TRUE(face.closestEdgeInView(MPoint(0, 0, 0), edges));
    EXPECT_TRUE(edges.empty());
}

TEST_F(meshwalk_picks, ASmoothedQuadOffersOneCandidatePerBaseEdge) {
    zemSmoothProxy proxy;
    proxy.meshPath = plane;
    buildSmoothProxy(proxy);  // level 2: four smoothed edges per base edge
    ASSERT_TRUE(smoothProxyHasMesh(proxy));
    zemComponentWalker face(kZemFace, plane);
    face.smoothProxy = &proxy;
    face.setComponentIndex(0);
    MIntArray smoothed;
    smoothEdgesOfPolygon(proxy, 0, smoothed);
    EXPECT_EQ(smoothed.length(), 16u);
    std::vector<edgePickCandidate> picks;
    ASSERT_TRUE(face.closestEdgeInView(MPoint(3, 0, 4), picks));
    ASSERT_EQ(picks.size(), 4u);
    EXPECT_EQ(picks[0].edge, 0);
    std::vector<int> edges;
    for (const edgePickCandidate& c : picks) edges.push_back(c.edge);
    std::sort(edges.begin(), edges.end());
    EXPECT_EQ(edges, (std::vector<int>{0, 1, 2, 3}));
    for (size_t i = 1; i < picks.size(); ++i) EXPECT_LE(picks[i - 1].screenDistance, picks[i].screenDistance);
    // The position is measured along the base edge.
    EXPECT_NEAR(picks[0].positionAlong, 0.8f, 1e-6);
    releaseSmoothProxy(proxy);
}

// A record whose mesh was a plane at y = 0 when loaded and has since moved up by 10.
class meshwalk_slideSurface : public MeshTest {
  protected:
    void SetUp() override {
        MeshTest::SetUp();
        eval("polyPlane -sx 2 -sy 2 -w 4 -h 4");
        record.recordKind = zemMeshRecord::kMesh;
        record.path = shapeOf("pPlane1");
        MFnMesh fn(record.path);
        MFnMeshData data;
        record.referenceMesh = data.create();
        record.referenceMeshFn.copy(record.path.node(), record.referenceMesh);
        record.referenceMeshFn.setObject(record.referenceMesh);
        fn.getPoints(record.startPoints, MSpace::kWorld);
        record.points = record.startPoints;
        const unsigned n = record.startPoints.length();
        for (unsigned i = 0; i < n; ++i) record.points[i].y += 10;
        record.slidePoints = ktAllocPoints(n, 3);
        for (unsigned i = 0; i < n; ++i) {
            record.slidePoints[i][0] = record.startPoints[i].x;
            record.slidePoints[i][1] = record.startPoints[i].y;
            record.slidePoints[i][2] = record.startPoints[i].z;
            record.slideTreeVertex.append(i);
        }
        record.slideTree = std::make_unique<KTTree>(record.slidePoints, n, 3);
    }
    void TearDown() override {
        slideTargetMeshPath = MDagPath();
        MeshTest::TearDown();
    }
    zemMeshRecord record;
};

TEST_F(meshwalk_slideSurface, TheSurfaceIsTheMeshAsTheDragFoundIt) {
    MItMeshVertex vertices(record.referenceMesh);
    MPoint closest;
    ASSERT_TRUE(record.closestPointOnReferenceMesh(vertices, MPoint(0.6, 5, 0.3), closest));
    EXPECT_TRUE(closest.isEquivalent(MPoint(0.6, 0, 0.3)));
    zemMeshRecord empty;
    EXPECT_FALSE(empty.closestPointOnReferenceMesh(vertices, MPoint(0, 0, 0), closest));
}

TEST_F(meshwalk_slideSurface, ASlideTargetReplacesTheReferenceMesh) {
    eval("polyPlane -sx 2 -sy 2 -w 4 -h 4");
    eval("move 0 3 0 pPlane2");
    slideTargetMeshPath = shapeOf("pPlane2");
    MItMeshVertex vertices(record.referenceMesh);
    MPoint closest;
    ASSERT_TRUE(record.closestPointOnReferenceMesh(vertices, MPoint(0.6, 5, 0.3), closest));
    EXPECT_TRUE(closest.isEquivalent(MPoint(0.6, 3, 0.3)));
}

TEST_F(meshwalk_slideSurface, ACopyCarriesOnlyTheUndoState) {
    zemMeshRecord copy(record);
    EXPECT_TRUE(copy.holdsMesh());
    EXPECT_TRUE(copy.path == record.path);
    EXPECT_EQ(copy.startPoints.length(), record.startPoints.length());
    EXPECT_EQ(copy.points[0], record.points[0]);
    EXPECT_EQ(copy.slideTree, nullptr);
    EXPECT_EQ(copy.slidePoints, nullptr);
    EXPECT_EQ(copy.slideTreeVertex.length(), 0u);
    zemMeshRecord assigned;
    assigned.movedVertices.append(3);
    assigned = record;
    EXPECT_EQ(assigned.points.length(), record.points.length());
    EXPECT_EQ(assigned.slideTree, nullptr);
    EXPECT_EQ(assigned.movedVertices.length(), 0u);
}

}  // namespace
