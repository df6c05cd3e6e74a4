// MFnMesh::split: the numbering of new vertices, edges and faces, the vertex cases, and input it
// cannot follow.
#include <maya/MFloatArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <maya/MIntArray.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "../scene/scene_test_support.h"
#include "mesh_soundness.h"

using scenetest::SceneTest;

namespace {

// Drives MFnMesh::split with paths written as lists of points and checks the mesh it leaves. Two
// tests work on a 2 x 1 plane small enough to number by hand: one compares new vertices and edges
// with fixed tables, the other checks that a refused path leaves the counts as they were. The last
// splits larger meshes, some repeatedly, then builds a second mesh from the resulting points and
// faces and compares what the iterators say about both. Each path is unpacked into four arrays:
// placements has an entry for each point, edges and factors only for edge points, inside only for
// face points.
class mayagraph_split : public SceneTest {};

struct Point {
    int placement;  // 0 edge, 1 face
    // For a face point, edge and t are fillers: the loops that unpack a path read them only when
    // placement is 0.
    int edge;
    float t;
    float x = 0, y = 0, z = 0;  // a face point's place; edge points leave it out
};

// Lists the vertex pairs of the edges from `first` on, flat and in stored direction, so an edge
// that ran from 3 to 6 would not match an expected 6, 3.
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
    // New vertices count on from 6 in path order. Each edge point adds the far half of its edge,
    // then the cut leading to it. Across both faces, the point on edge 2 gives 6-3, the one on
    // edge 3 gives 7-4 and 6-7, and the one on edge 4 gives 8-5 and 7-8. A parameter of 0 or 1
    // lands on an existing vertex, so no edge is halved and no vertex is added there.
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
        // Each case needs a fresh scene: the name pPlane1 and the expected numbers hold only for
        // an uncut plane.
        mayasim::resetScene();
        eval("polyPlane -w 2 -h 1 -sx 2 -sy 1");
        MFnMesh mesh(pathOf("pPlane1"));
        // The tables count new edges from 7, so another starting count would make every later
        // comparison meaningless.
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
        // The 1 is vertices - edges + faces for an open sheet. The plane starts at 6 - 7 + 2, and
        // a cut across the first face gives 8 - 10 + 3, which is 1 again.
        EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
        EXPECT_EQ(edgeVertices(mesh, 7), c.newEdges);
        int2 e2;
        // A divided edge keeps its number for the half at its first vertex: edge 2 goes from 0-3
        // to 0-6. In the case that starts at vertex 0 it is not divided and stays 0-3.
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
    // Valid edges are 0 to 6, so 7 is the first one out of range. Edges 2 and 4 are the plane's
    // two outer sides and belong to different faces, so no single cut can join them. The last case
    // returns to edge 2 at 0.25 after 0.5; the closing repeat accepted in the test above returns
    // at the same parameter.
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
        // Several of these paths have a valid point before or after the bad one, so the counts
        // below also show that no part of a refused path was applied.
        EXPECT_FALSE(mesh.split(placements, edges, factors, inside));
        EXPECT_EQ(mesh.numVertices(), 6);
        EXPECT_EQ(mesh.numEdges(), 7);
        EXPECT_EQ(mesh.numPolygons(), 2);
    }
}

// Everything the iterators answer about a mesh, with edges named by their two vertices so that two
// numberings compare; a closed fan is turned to start at its least edge.
struct Connectivity {
    // Sides stay in the order the polygon iterator gives them, so a face that starts at another
    // corner compares as different.
    std::vector<std::vector<std::pair<int, int>>> faceSides;
    std::map<std::pair<int, int>, std::pair<std::vector<int>, bool>> edges;  // faces, on the border
    std::vector<std::vector<std::pair<std::pair<int, int>, int>>> fans;     // (edge, face after it)
    std::vector<bool> vertexBorder;
};

Connectivity connectivity(const MObject& data) {
    MFnMesh mesh(data);
    // Puts the smaller vertex first, so an edge stored as 6-3 in one mesh and 3-6 in the other
    // gets the same name.
    auto side = [&](int e) {
        int2 v;
        mesh.getEdgeVertices(e, v);
        return std::make_pair(std::min(v[0], v[1]), std::max(v[0], v[1]));
    };
    Connectivity out;
    MIntArray list, faces;
    int prev;
    MItMeshPolygon polygon(data);
    for (int f = 0; f < mesh.numPolygons(); ++f) {
        polygon.setIndex(f, prev);
        polygon.getEdges(list);
        out.faceSides.emplace_back();
        for (unsigned k = 0; k < list.length(); ++k) out.faceSides.back().push_back(side(list[k]));
    }
    MItMeshEdge edge(data);
    for (int e = 0; e < mesh.numEdges(); ++e) {
        edge.setIndex(e, prev);
        edge.getConnectedFaces(list);
        auto& entry = out.edges[side(e)];
        entry.first = std::vector<int>(&list[0], &list[0] + list.length());
        entry.second = edge.onBoundary();
    }
    MItMeshVertex vertex(data);
    for (int v = 0; v < mesh.numVertices(); ++v) {
        vertex.setIndex(v, prev);
        vertex.getConnectedEdges(list);
        vertex.getConnectedFaces(faces);
        std::vector<std::pair<std::pair<int, int>, int>> fan;
        // At a border vertex there is one more edge than faces, so the last edge has no face after
        // it and takes -1.
        for (unsigned k = 0; k < list.length(); ++k) fan.push_back({side(list[k]), k < faces.length() ? faces[k] : -1});
        const bool border = vertex.onBoundary();
        // A closed fan has no natural first edge, so it is turned without changing its cyclic
        // order: edges (3,4), (1,4), (4,5) become (1,4), (4,5), (3,4), each with its face. A
        // border fan is left alone, as its start is part of what is compared.
        if (!border && !fan.empty()) std::rotate(fan.begin(), std::min_element(fan.begin(), fan.end()), fan.end());
        out.fans.push_back(fan);
        out.vertexBorder.push_back(border);
    }
    return out;
}

// A ring of edges across quads, from side `side` of face `face`: each next edge the side opposite
// the one the ring came in by, in the face beyond it, until the border, the start or `steps` faces.
std::vector<int> ringFrom(const MObject& data, int face, int side, int steps) {
    MItMeshPolygon polygon(data);
    MItMeshEdge edge(data);
    MIntArray sides, faces;
    int prev;
    polygon.setIndex(face, prev);
    polygon.getEdges(sides);
    const int first = sides[static_cast<unsigned>(side)];
    std::vector<int> ring = {first};
    for (int step = 0; step < steps && face >= 0; ++step) {
        polygon.setIndex(face, prev);
        polygon.getEdges(sides);
        unsigned at = 0;
        while (at < sides.length() && sides[at] != ring.back()) ++at;
        // Only a quad has a single opposite side, so the ring ends at any other face, such as one
        // that gained a corner when a neighbour was cut.
        if (sides.length() != 4 || at == sides.length()) break;
        // Two sides on is the opposite one, wrapping past the end: in by side 3, out by (3 + 2) %
        // 4 = 1.
        const int next = sides[(at + 2) % 4];
        ring.push_back(next);
        // A closed ring keeps its first edge at both ends. The caller gives both the same
        // parameter, so the split sees a closing repeat and not a second division.
        if (next == first) break;
        edge.setIndex(next, prev);
        edge.getConnectedFaces(faces);
        int beyond = -1;
        for (unsigned k = 0; k < faces.length(); ++k)
            if (faces[k] != face) beyond = faces[k];
        // On a border edge this is -1, which ends the loop with that edge already in the ring.
        face = beyond;
    }
    return ring;
}

// The split changes the tables of the faces it divides and carries the rest over: what it leaves
// must be what a mesh built whole from the same faces answers.
TEST_F(mayagraph_split, LeavesTheConnectivityOfAMeshBuiltWhole) {
    struct Case {
        const char* name;
        const char* make;
        int face, side, steps;  // the ring; or, with steps 0, a face point across face `face`
        int splits;             // times in a row, each on the result of the last
        int euler;
    };
    const Case cases[] = {
        {"open ring across a grid", "polyPlane -sx 5 -sy 4", 5, 3, 20, 1, 1},
        {"closed ring round a cube", "polyCube", 0, 0, 20, 1, 2},
        {"closed ring round a cylinder", "polyCylinder -sx 8 -sy 3", 9, 1, 20, 2, 2},
        {"part of a ring, then again", "polyPlane -sx 6 -sy 6", 14, 0, 3, 3, 1},
        {"through a face point", "polyPlane -sx 3 -sy 3", 4, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mayasim::resetScene();
        run(std::string(c.make) + " -n m");
        MDagPath shape = pathOf("m");
        shape.extendToShape();
        MFnMeshData dataFn;
        MObject data = dataFn.create();
        MFnMesh mesh;
        // The splits run on a copy held in a data object, which the iterators and the soundness
        // check can read directly; the shape in the scene stays as it was made.
        mesh.copy(shape.node(), data);
        mesh.setObject(data);
        for (int round = 0; round < c.splits; ++round) {
            MIntArray placements, edges;
            MFloatArray factors;
            MFloatPointArray inside;
            if (c.steps > 0) {
                // Each round a ring from the next face, at another parameter.
                for (int e : ringFrom(data, c.face + round, c.side, c.steps)) {
                    placements.append(0);
                    edges.append(e);
                    // Rounds use 0.25, 0.45 and 0.65, which all lie strictly inside the edge, so
                    // no point falls on an existing vertex.
                    factors.append(0.25f + 0.2f * static_cast<float>(round));
                }
            } else {
                MIntArray sides;
                int prev;
                MItMeshPolygon polygon(data);
                polygon.setIndex(c.face, prev);
                polygon.getEdges(sides);
                const MPoint centre = polygon.center();
                // The path goes from the middle of side 0 through the centre to the middle of side
                // 2, the opposite side of the quad.
                placements.append(0), edges.append(sides[0]), factors.append(0.5f);
                placements.append(1), inside.append(MFloatPoint(centre));
                placements.append(0), edges.append(sides[2]), factors.append(0.5f);
            }
            ASSERT_TRUE(mesh.split(placements, edges, factors, inside)) << "round " << round;
            EXPECT_TRUE(meshcheck::soundMesh(meshcheck::meshState(data), c.euler)) << "round " << round;
        }
        MFloatPointArray points;
        MIntArray counts, connects;
        mesh.getPoints(points);
        mesh.getVertices(counts, connects);
        MObject whole = dataFn.create();
        // Building from the split mesh's own points and face lists keeps vertex and face numbers
        // equal, so those compare directly. Edge numbers may differ, which is why edges go by
        // their vertices.
        MFnMesh().create(mesh.numVertices(), mesh.numPolygons(), points, counts, connects, whole);
        const Connectivity split = connectivity(data), built = connectivity(whole);
        EXPECT_EQ(split.faceSides, built.faceSides);
        EXPECT_EQ(split.edges, built.edges);
        EXPECT_EQ(split.fans, built.fans);
        EXPECT_EQ(split.vertexBorder, built.vertexBorder);
        // The edge map folds edges with the same two vertices into one entry, so a doubled edge
        // would show only in this count.
        EXPECT_EQ(mesh.numEdges(), MFnMesh(whole).numEdges());
    }
}

}  // namespace
