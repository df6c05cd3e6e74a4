// snapSplitPointToEdge and the visit-and-insert walk: the edge that names a vertex point, the turn
// around a vertex, and the cap on the turn.
#include <maya/MFnMesh.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>

#include <set>

#include "mesh/componentWalker.h"
#include "split/splitPoint.h"
#include "splitTestSupport.h"

using splittest::SplitTest;

namespace {

class split_splitPoint : public SplitTest {
  protected:
    // 2 x 2 plane: vertex 4 in the middle with edges 3, 5, 6, 8; faces 0 1 / 2 3 around it.
    void makeGrid() {
        eval("polyPlane -w 2 -h 2 -sx 2 -sy 2");
        mesh = shapeOf("pPlane1");
    }
    // A fan of eight triangles round vertex 0 (ring 1..8), and a quad outside it on the ring edge 1-2.
    void makeFan() {
        std::vector<double> xyz = {0, 0, 0};
        for (int k = 0; k < 8; ++k) {
            const double a = k * M_PI / 4;
            xyz.insert(xyz.end(), {std::cos(a), 0, -std::sin(a)});
        }
        xyz.insert(xyz.end(), {2, 0, -0.5, 1.5, 0, -1.8});
        std::vector<int> counts, connects;
        for (int k = 0; k < 8; ++k) {
            counts.push_back(3);
            connects.insert(connects.end(), {0, 1 + k, 1 + (k + 1) % 8});
        }
        counts.push_back(4);
        connects.insert(connects.end(), {2, 1, 9, 10});
        ASSERT_EQ(mayasim::createMesh(xyz, counts, connects, "fan"), "fan");
        mesh = shapeOf("fan");
    }

    SplitPoint vertex(int v) {
        SplitPoint p;
        p.kind = kZemVertex;
        p.index = v;
        MFnMesh(mesh).getPoint(v, p.position, MSpace::kWorld);
        return p;
    }
    SplitPoint edge(int e, double t) {
        SplitPoint p;
        p.kind = kZemEdge;
        p.index = e;
        p.t = t;
        MItMeshEdge it(mesh);
        int previous;
        it.setIndex(e, previous);
        p.position =
            it.point(0, MSpace::kWorld) + (it.point(1, MSpace::kWorld) - it.point(0, MSpace::kWorld)) * t;
        return p;
    }
    SplitPoint face(int f) {
        SplitPoint p;
        p.kind = kZemFace;
        p.index = f;
        MItMeshPolygon it(mesh);
        int previous;
        it.setIndex(f, previous);
        p.position = it.center(MSpace::kWorld);
        return p;
    }
    std::vector<int> edgesAround(int v) {
        MItMeshVertex it(mesh);
        int previous;
        it.setIndex(v, previous);
        MIntArray edges;
        it.getConnectedEdges(edges);
        return std::vector<int>(&edges[0], &edges[0] + edges.length());
    }
    std::set<int> facesOfEdge(int e) {
        MItMeshEdge it(mesh);
        int previous;
        it.setIndex(e, previous);
        MIntArray faces;
        it.getConnectedFaces(faces);
        return std::set<int>(&faces[0], &faces[0] + faces.length());
    }
    int firstOf(const std::vector<int>& order, std::set<int> among, bool last) {
        int found = -1;
        for (int e : order)
            if (among.count(e) && (found < 0 || last)) found = e;
        return found;
    }

    MDagPath mesh;
};

TEST_F(split_splitPoint, AVertexPointTakesAnEdgeOfTheFaceTowardsItsNeighbourUnlessAnotherPointUsesIt) {
    makeGrid();
    const std::vector<int> around = edgesAround(4);
    struct Case {
        const char* name;
        std::vector<int> usedEdges;  // edge points elsewhere on the path
        bool last;                   // the last of the two candidates in fan order, else the first
        int onlyEdge;                // or exactly this edge
    };
    const Case cases[] = {
        {"first candidate", {}, false, -1},
        {"first used: the second", {firstOf(around, {3, 5}, false)}, true, -1},
        {"both used: the last stays", {3, 5}, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::deque<SplitPoint> points = {face(0), vertex(4)};
        for (int e : c.usedEdges) points.push_back(edge(e, 0.5));
        SplitPoint extra;
        EXPECT_FALSE(snapSplitPointToEdge(points[1], mesh, points, points[0], nullptr, extra));
        const int expected = firstOf(around, {3, 5}, c.last);
        EXPECT_TRUE(points[1].hasEdge);
        EXPECT_EQ(points[1].edge, expected);
        // t names the vertex itself: edge 3 runs 1 -> 4 and edge 5 runs 3 -> 4.
        EXPECT_EQ(points[1].t, 1.0);
        EXPECT_EQ(extra.edge, -1);
    }
}

TEST_F(split_splitPoint, PointsThatAreNotVerticesOrShareNoFaceAreLeftAlone) {
    makeGrid();
    struct Case {
        const char* name;
        SplitPoint point, neighbour;
    };
    const Case cases[] = {
        {"edge point", edge(3, 0.25), face(0)},
        {"face point", face(1), face(0)},
        {"vertex without a face of its neighbour", vertex(0), face(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::deque<SplitPoint> points = {c.neighbour, c.point, face(2)};
        SplitPoint extra;
        EXPECT_FALSE(snapSplitPointToEdge(points[1], mesh, points, points[0], &points[2], extra));
        EXPECT_FALSE(points[1].hasEdge);
        EXPECT_EQ(points[1].edge, -1);
        EXPECT_EQ(points[1].t, c.point.t);
        EXPECT_EQ(extra.kind, 0);
    }
}

TEST_F(split_splitPoint, TheTurnRoundAVertexAddsOnePointPerFaceUntilTheNextPointsFace) {
    makeFan();
    // From the triangle 0 1 2 to the triangle 0 5 6, four faces round vertex 0.
    std::deque<SplitPoint> points = {face(0), vertex(0), face(4)};
    snapPathPointsToEdges(mesh, points);
    ASSERT_GE(points.size(), 4u);
    EXPECT_EQ(points.front().index, 0);
    EXPECT_EQ(points.back().kind, kZemFace);
    std::vector<int> edges;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        EXPECT_EQ(points[i].kind, kZemVertex);
        EXPECT_EQ(points[i].index, 0);
        EXPECT_TRUE(points[i].hasEdge);
        EXPECT_TRUE(points[i].t == 0.0 || points[i].t == 1.0);
        edges.push_back(points[i].edge);
    }
    EXPECT_TRUE(facesOfEdge(edges.front()).count(0));
    EXPECT_TRUE(facesOfEdge(edges.back()).count(4));
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        std::set<int> a = facesOfEdge(edges[i]), b = facesOfEdge(edges[i + 1]);
        int shared = 0;
        for (int f : a) shared += b.count(f);
        EXPECT_EQ(shared, 1) << "edges " << edges[i] << " and " << edges[i + 1];
    }
    EXPECT_EQ(std::set<int>(edges.begin(), edges.end()).size(), edges.size());
    // The shortest way round: three steps from a spoke of face 0 to a spoke of face 4.
    EXPECT_EQ(edges.size(), 4u);

    // The last point has no next point: an edge and no extra point.
    SplitPoint extra;
    std::deque<SplitPoint> tail = {face(0), vertex(0)};
    EXPECT_FALSE(snapSplitPointToEdge(tail[1], mesh, tail, tail[0], nullptr, extra));
    EXPECT_TRUE(tail[1].hasEdge);
    EXPECT_EQ(extra.kind, 0);
}

TEST_F(split_splitPoint, ATurnThatNeverReachesTheNextPointStopsAtOnePointPerEdgeOfTheVertex) {
    makeFan();
    // The quad outside the fan shares no face with vertex 0: the turn would go round for ever.
    std::deque<SplitPoint> points = {face(0), vertex(0), face(8)};
    snapPathPointsToEdges(mesh, points);
    EXPECT_EQ(points.size(), 3u + 8u);
    EXPECT_EQ(points.back().index, 8);
}

TEST_F(split_splitPoint, TheConnectListsStartEmpty) {
    EXPECT_TRUE(connectPreviewPaths.empty());
    EXPECT_TRUE(connectPendingPaths.empty());
    const SplitPoint fresh;
    EXPECT_EQ(fresh.viaFace, -1);
    EXPECT_EQ(fresh.t, 0.5);
    EXPECT_FALSE(fresh.hasEdge);
    EXPECT_FALSE(fresh.autoInserted);
    EXPECT_EQ(fresh.edge, -1);
    EXPECT_EQ(fresh.position, MPoint(0, 0, 0, 1));
    EXPECT_EQ(fresh.triangleVertices.length(), 0u);
}

}  // namespace
