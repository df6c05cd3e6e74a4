// MFnMesh::split: the numbering of new vertices, edges and faces, the vertex cases, and input it
// cannot follow.
#include <maya/MFloatArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>

#include <limits>

#include "../scene/scene_test_support.h"

using scenetest::SceneTest;

namespace {

class mayagraph_split : public SceneTest {};

struct Point {
    int placement;  // 0 edge, 1 face
    int edge;
    float t;
    float x, y, z;
};

std::vector<int> edgeVertices(MFnMesh& mesh, int first) {
    std::vector<int> out;
    for (int e = first; e < mesh.numEdges(); ++e) {
        int2 v;
        mesh.getEdgeVertices(e, v);
        out.push_back(v[0]);
        out.push_back(v[1]);
    }
    return out;
}

// On a 2 x 1 plane: vertices 0 1 2 along the front row, 3 4 5 along the back; edges 0, 1 along the
// front, 2 3 4 across, 5 6 along the back.
TEST_F(mayagraph_split, NewVerticesAndEdgesAreNumberedInPathOrder) {
    struct Case {
        const char* name;
        std::vector<Point> path;
        int vertices, faces;
        std::vector<int> newEdges;  // vertex pairs from edge 7 on
        std::vector<int> edge2;     // edge 2 afterwards
    };
    const Case cases[] = {
        {"across the first face", {{0, 2, 0.5f}, {0, 3, 0.5f}}, 8, 3, {6, 3, 7, 4, 6, 7}, {0, 6}},
        {"across both faces",
         {{0, 2, 0.5f}, {0, 3, 0.5f}, {0, 4, 0.5f}},
         9,
         4,
         {6, 3, 7, 4, 6, 7, 8, 5, 7, 8},
         {0, 6}},
        {"from a vertex (t 0 and 1)", {{0, 0, 0.0f}, {0, 3, 0.5f}}, 7, 3, {6, 4, 0, 6}, {0, 3}},
        {"turning round a vertex counts once",
         {{0, 2, 0.5f}, {0, 0, 1.0f}, {0, 1, 0.0f}, {0, 4, 0.5f}},
         8,
         4,
         {6, 3, 6, 1, 7, 5, 1, 7},
         {0, 6}},
        {"through a face point",
         {{0, 2, 0.5f}, {1, 0, 0, -0.25f, 0, 0}, {0, 3, 0.5f}},
         9,
         3,
         {6, 3, 6, 7, 8, 4, 7, 8},
         {0, 6}},
        {"one edge point only divides", {{0, 2, 0.25f}}, 7, 2, {6, 3}, {0, 6}},
        {"a closing repeat cuts nothing",
         {{0, 2, 0.5f}, {0, 3, 0.5f}, {0, 2, 0.5f}},
         8,
         3,
         {6, 3, 7, 4, 6, 7},
         {0, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mayasim::resetScene();
        eval("polyPlane -w 2 -h 1 -sx 2 -sy 1");
        MFnMesh mesh(pathOf("pPlane1"));
        ASSERT_EQ(mesh.numEdges(), 7);
        MIntArray placements, edges;
        MFloatArray factors;
        MFloatPointArray inside;
        for (const Point& p : c.path) {
            placements.append(p.placement);
            if (p.placement == 0) {
                edges.append(p.edge);
                factors.append(p.t);
            } else {
                inside.append(MFloatPoint(p.x, p.y, p.z));
            }
        }
        ASSERT_TRUE(mesh.split(placements, edges, factors, inside));
        EXPECT_EQ(mesh.numVertices(), c.vertices);
        EXPECT_EQ(mesh.numPolygons(), c.faces);
        EXPECT_EQ(edgeVertices(mesh, 7), c.newEdges);
        int2 e2;
        mesh.getEdgeVertices(2, e2);
        EXPECT_EQ(std::vector<int>({e2[0], e2[1]}), c.edge2);
    }
}

TEST_F(mayagraph_split, InputItCannotFollowChangesNothing) {
    struct Case {
        const char* name;
        std::vector<Point> path;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"edge out of range", {{0, 7, 0.5f}, {0, 3, 0.5f}}},
        {"negative edge", {{0, -1, 0.5f}, {0, 3, 0.5f}}},
        {"parameter above 1", {{0, 2, 1.5f}, {0, 3, 0.5f}}},
        {"parameter NaN", {{0, 2, nan}, {0, 3, 0.5f}}},
        {"no face in common", {{0, 2, 0.5f}, {0, 4, 0.5f}}},
        {"starts inside a face", {{1, 0, 0, -0.5f, 0, 0}, {0, 3, 0.5f}}},
        {"face point not finite", {{0, 2, 0.5f}, {1, 0, 0, nan, 0, 0}, {0, 3, 0.5f}}},
        {"edge divided twice", {{0, 2, 0.5f}, {0, 3, 0.5f}, {0, 2, 0.25f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mayasim::resetScene();
        eval("polyPlane -w 2 -h 1 -sx 2 -sy 1");
        MFnMesh mesh(pathOf("pPlane1"));
        MIntArray placements, edges;
        MFloatArray factors;
        MFloatPointArray inside;
        for (const Point& p : c.path) {
            placements.append(p.placement);
            if (p.placement == 0) {
                edges.append(p.edge);
                factors.append(p.t);
            } else {
                inside.append(MFloatPoint(p.x, p.y, p.z));
            }
        }
        EXPECT_FALSE(mesh.split(placements, edges, factors, inside));
        EXPECT_EQ(mesh.numVertices(), 6);
        EXPECT_EQ(mesh.numEdges(), 7);
        EXPECT_EQ(mesh.numPolygons(), 2);
    }
}

}  // namespace
