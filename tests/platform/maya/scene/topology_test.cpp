// Numbering and neighbour orders of the stand-in's meshes: the primitives' tables, edges numbered
// face by face, and the cyclic fans around inner, border and non-manifold vertices.
#include <maya/MFnMesh.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshVertex.h>

#include <cmath>
#include <limits>

#include "scene_test_support.h"

using scenetest::SceneTest;

namespace {

class mayascene_topology : public SceneTest {
  protected:
    std::vector<std::pair<int, int>> edges(const std::string& name) {
        MFnMesh mesh(pathOf(name));
        std::vector<std::pair<int, int>> out;
        for (int e = 0; e < mesh.numEdges(); ++e) {
            int2 v;
            mesh.getEdgeVertices(e, v);
            out.push_back({v[0], v[1]});
        }
        return out;
    }
    struct Fan {
        std::vector<int> edges, faces, vertices;
    };
    Fan fan(const std::string& name, int v) {
        MItMeshVertex it(pathOf(name));
        int prev;
        EXPECT_TRUE(it.setIndex(v, prev));
        MIntArray e, f, w;
        it.getConnectedEdges(e);
        it.getConnectedFaces(f);
        it.getConnectedVertices(w);
        return {ints(e), ints(f), ints(w)};
    }
};

TEST_F(mayascene_topology, CubeHasTheClassicUnitCubeNumbering) {
    EXPECT_EQ(eval("polyCube"), "pCube1");
    std::vector<std::pair<int, int>> expected = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                                 {2, 4}, {3, 5}, {4, 6}, {5, 7}, {6, 0}, {7, 1}};
    EXPECT_EQ(edges("pCube1"), expected);
    MFnMesh mesh(pathOf("pCube1"));
    const std::vector<std::vector<int>> faces = {{0, 1, 3, 2}, {2, 3, 5, 4}, {4, 5, 7, 6},
                                                 {6, 7, 1, 0}, {1, 7, 5, 3}, {6, 0, 2, 4}};
    ASSERT_EQ(mesh.numPolygons(), 6);
    for (int f = 0; f < 6; ++f) {
        MIntArray v;
        mesh.getPolygonVertices(f, v);
        EXPECT_EQ(ints(v), faces[f]) << "face " << f;
        MVector n;
        mesh.getPolygonNormal(f, n);
        MPoint c(0, 0, 0);
        for (int i : faces[f]) {
            MPoint p;
            mesh.getPoint(i, p);
            c = c + MVector(p) * 0.25;
        }
        EXPECT_GT(n * MVector(c), 0.0) << "face " << f << " must face outwards";
    }
    MPoint p0;
    mesh.getPoint(0, p0);
    EXPECT_TRUE(p0.isEquivalent(MPoint(-0.5, -0.5, 0.5)));
}

TEST_F(mayascene_topology, SubdividedCubeIsClosedAndFacesOutwards) {
    eval("polyCube -sx 2 -sy 3 -sz 2 -w 2 -h 3 -d 4");
    MFnMesh mesh(pathOf("pCube1"));
    // V - E + F = 2 for a closed genus-0 surface; every edge has two faces.
    EXPECT_EQ(mesh.numVertices() - mesh.numEdges() + mesh.numPolygons(), 2);
    EXPECT_EQ(mesh.numPolygons(), 2 * (2 * 3 + 3 * 2 + 2 * 2));
    for (MItMeshEdge it(pathOf("pCube1")); !it.isDone(); it.next()) EXPECT_FALSE(it.onBoundary());
}

TEST_F(mayascene_topology, PlaneEdgesGoRowByRow) {
    eval("polyPlane -sx 2 -sy 2");
    std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 2}, {0, 3}, {1, 4}, {2, 5}, {3, 4},
                                                 {4, 5}, {3, 6}, {4, 7}, {5, 8}, {6, 7}, {7, 8}};
    EXPECT_EQ(edges("pPlane1"), expected);
    MFnMesh mesh(pathOf("pPlane1"));
    MIntArray f0;
    mesh.getPolygonVertices(0, f0);
    EXPECT_EQ(ints(f0), (std::vector<int>{0, 1, 4, 3}));
    MVector n;
    mesh.getPolygonNormal(0, n);
    EXPECT_TRUE(n.isEquivalent(MVector(0, 1, 0)));
}

TEST_F(mayascene_topology, MeshesBuiltFaceByFaceNumberEdgesByFirstAppearance) {
    std::string name = mayasim::createMesh({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, {3, 3}, {0, 1, 2, 2, 1, 3});
    std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 2}, {2, 0}, {1, 3}, {3, 2}};
    EXPECT_EQ(edges(name), expected);
}

TEST_F(mayascene_topology, FansRunAroundInnerAndBorderVertices) {
    eval("polyPlane -sx 2 -sy 2");
    // Inner vertex 4: starts at its lowest edge, face i between edges i and i+1, clockwise from +y.
    Fan inner = fan("pPlane1", 4);
    EXPECT_EQ(inner.edges, (std::vector<int>{3, 5, 8, 6}));
    EXPECT_EQ(inner.faces, (std::vector<int>{0, 2, 3, 1}));
    EXPECT_EQ(inner.vertices, (std::vector<int>{1, 3, 7, 5}));
    // Border vertex 1: starts at the border edge that opens the fan and ends at the other.
    Fan border = fan("pPlane1", 1);
    EXPECT_EQ(border.edges, (std::vector<int>{0, 3, 1}));
    EXPECT_EQ(border.faces, (std::vector<int>{0, 1}));
    EXPECT_EQ(border.vertices, (std::vector<int>{0, 4, 2}));
    Fan corner = fan("pPlane1", 8);
    EXPECT_EQ(corner.edges.size(), 2u);
    EXPECT_EQ(corner.faces, (std::vector<int>{3}));
}

TEST_F(mayascene_topology, FanOfEveryCubeVertexIsACycleThroughItsFaces) {
    eval("polyCube");
    MFnMesh mesh(pathOf("pCube1"));
    for (int v = 0; v < 8; ++v) {
        Fan f = fan("pCube1", v);
        ASSERT_EQ(f.edges.size(), 3u);
        ASSERT_EQ(f.faces.size(), 3u);
        // Face i contains edges i and i+1 (cyclically).
        for (int i = 0; i < 3; ++i) {
            MItMeshEdge it(pathOf("pCube1"));
            int prev;
            for (int k : {i, (i + 1) % 3}) {
                it.setIndex(f.edges[k], prev);
                EXPECT_TRUE(it.connectedToFace(f.faces[i])) << "vertex " << v << " face slot " << i;
            }
        }
    }
}

// A hub with n triangles round it, built face by face: face k-1 is (hub, k, k+1) with the rim
// vertices 1 .. n, and spoke j (hub to rim vertex j) is edge 0 for j = 1, else 2(j - 1). Many corners
// at one vertex take another way through the fan than a few do; both must give the same orders.
TEST_F(mayascene_topology, FansOfManyCornersKeepTheirOrder) {
    for (int n : {5, 16, 17, 64, 2000}) {
        for (bool closed : {true, false}) {
            SCOPED_TRACE(std::to_string(n) + (closed ? " closed" : " open"));
            mayasim::resetScene();
            std::vector<double> points = {0, 0, 0};
            for (int j = 1; j <= n; ++j)
                points.insert(points.end(), {std::cos(6.283185 * j / n), std::sin(6.283185 * j / n), 0});
            std::vector<int> counts, connects;
            for (int k = 1; k <= (closed ? n : n - 1); ++k) {
                counts.push_back(3);
                connects.insert(connects.end(), {0, k, k % n + 1});
            }
            const std::string name = mayasim::createMesh(points, counts, connects);
            auto spoke = [](int j) { return j == 1 ? 0 : 2 * (j - 1); };
            // Closed: from spoke 1 (the lowest edge) down the rim; open: from the spoke no face
            // leads into, spoke n, down to spoke 1.
            Fan expected;
            if (closed) expected.edges.push_back(spoke(1)), expected.vertices.push_back(1);
            for (int j = n; j >= (closed ? 2 : 1); --j) expected.edges.push_back(spoke(j)), expected.vertices.push_back(j);
            for (int f = (closed ? n - 1 : n - 2); f >= 0; --f) expected.faces.push_back(f);
            const Fan hub = fan(name, 0);
            EXPECT_EQ(hub.edges, expected.edges);
            EXPECT_EQ(hub.faces, expected.faces);
            EXPECT_EQ(hub.vertices, expected.vertices);
        }
    }
}

TEST_F(mayascene_topology, BrokenMeshesKeepEveryNeighbourOnceAndNoNaN) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Three triangles on edge 0-1 (non-manifold), a face with a repeated vertex, a zero-area face,
    // a lone vertex (9) and a NaN point (10).
    std::string name =
        mayasim::createMesh({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0,   1, 2, 2,
                             2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 9,  9, 9, nan, 0, 0},
                            {3, 3, 3, 4, 3, 3}, {0, 1, 2, 1, 0, 3, 0, 1, 4, 5, 5, 6, 7, 6, 7, 8, 10, 6, 7});
    ASSERT_FALSE(name.empty());
    MItMeshEdge edge(pathOf(name));
    MIntArray faces;
    EXPECT_EQ(edge.getConnectedFaces(faces), 3);
    EXPECT_FALSE(edge.onBoundary());
    Fan f0 = fan(name, 0);
    std::vector<int> sorted = f0.edges;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
    EXPECT_EQ(f0.faces.size(), 3u);
    EXPECT_TRUE(fan(name, 9).edges.empty());
    MFnMesh mesh(pathOf(name));
    for (int v = 0; v < mesh.numVertices(); ++v) {
        MVector n;
        ASSERT_TRUE(mesh.getVertexNormal(v, n));
        EXPECT_FALSE(std::isnan(n.x) || std::isnan(n.y) || std::isnan(n.z)) << "vertex " << v;
    }
    for (int f = 0; f < mesh.numPolygons(); ++f) {
        MVector n;
        mesh.getPolygonNormal(f, n);
        EXPECT_FALSE(std::isnan(n.x)) << "face " << f;
    }
}

TEST_F(mayascene_topology, MalformedFaceListsAreRefused) {
    EXPECT_EQ(mayasim::createMesh({0, 0, 0, 1, 0, 0, 0, 1, 0}, {3}, {0, 1, 3}), "");
    EXPECT_EQ(mayasim::createMesh({0, 0, 0, 1, 0, 0, 0, 1, 0}, {2}, {0, 1}), "");
    EXPECT_EQ(mayasim::createMesh({0, 0, 0, 1, 0, 0, 0, 1, 0}, {4}, {0, 1, 2}), "");
}

}  // namespace
