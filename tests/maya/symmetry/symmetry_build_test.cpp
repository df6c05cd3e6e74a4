// The symmetry map built from a seam edge: pairs, sides, seam edge and seam geometry on mirrored
// meshes, and the same map on a mesh bent out of shape.
#include <maya/MFnMesh.h>
#include <maya/MItMeshEdge.h>
#include <maya/MPointArray.h>
#include <mayasim/host.h>

#include <cmath>

#include "mesh/symmetryQueries.h"
#include "mesh/topoSymmetry.h"
#include "symmetryTestSupport.h"

namespace symtest {
namespace {

// The mirror of each vertex by position (x negated), -1 when none.
std::vector<int> positionalMirrors(const MDagPath& path) {
    MPointArray points;
    MFnMesh(path).getPoints(points, MSpace::kWorld);
    std::vector<int> mirrors(points.length(), -1);
    for (unsigned int a = 0; a < points.length(); ++a)
        for (unsigned int b = 0; b < points.length(); ++b)
            if (points[b].isEquivalent(MPoint(-points[a].x, points[a].y, points[a].z), 1e-9)) mirrors[a] = b;
    return mirrors;
}

using symmetry_Build = SymmetryTest;

// What every successful build must give: involutive pairs, opposite sides, seam on side 0.
void expectConsistentMap(const MDagPath& path) {
    const zemTopoSymmetry& s = topoSymmetry;
    MFnMesh mesh(path);
    ASSERT_EQ(s.vertexCounterparts.size(), static_cast<size_t>(mesh.numVertices()));
    ASSERT_EQ(s.edgeCounterparts.size(), static_cast<size_t>(mesh.numEdges()));
    ASSERT_EQ(s.faceSides.size(), static_cast<size_t>(mesh.numPolygons()));
    for (size_t v = 0; v < s.vertexCounterparts.size(); ++v) {
        const int c = s.vertexCounterparts[v];
        ASSERT_GE(c, 0) << v;
        EXPECT_EQ(s.vertexCounterparts[c], static_cast<int>(v));
        if (c == static_cast<int>(v))
            EXPECT_EQ(s.vertexSides[v], 0) << v;
        else
            EXPECT_EQ(s.vertexSides[v] + s.vertexSides[c], 3) << v;
    }
    for (MItMeshEdge it(path); !it.isDone(); it.next()) {
        const int e = it.index(), c = s.edgeCounterparts[e];
        ASSERT_GE(c, 0) << e;
        EXPECT_EQ(s.edgeCounterparts[c], e);
        const bool seamEdge = s.vertexSides[it.index(0)] == 0 && s.vertexSides[it.index(1)] == 0;
        if (seamEdge) {
            EXPECT_EQ(c, e);
            EXPECT_EQ(s.edgeSides[e], 0);
        } else {
            EXPECT_EQ(s.edgeSides[e] + s.edgeSides[c], 3) << e;
        }
        // The mirror edge joins the mirrors of the two ends.
        int ends[2];
        mesh.getEdgeVertices(c, ends);
        const int m0 = s.vertexCounterparts[it.index(0)], m1 = s.vertexCounterparts[it.index(1)];
        EXPECT_TRUE((ends[0] == m0 && ends[1] == m1) || (ends[0] == m1 && ends[1] == m0)) << e;
    }
    // A polygon whose corners off the seam lie on one side is on that side: the side a selected face
    // makes active, where the manipulator goes and which half the mirrored edits keep.
    int wrongSides = 0, firstWrong = -1;
    for (int f = 0; f < mesh.numPolygons(); ++f) {
        MIntArray corners;
        mesh.getPolygonVertices(f, corners);
        int side = 0;
        for (unsigned k = 0; k < corners.length(); ++k) {
            const int cornerSide = s.vertexSides[corners[k]];
            if (cornerSide == 0) continue;
            side = side == 0 || side == cornerSide ? cornerSide : -1;
        }
        if (side > 0 && s.faceSides[f] != side && wrongSides++ == 0) firstWrong = f;
    }
    EXPECT_EQ(wrongSides, 0) << "polygons not on their corners' side, the first " << firstWrong;
}

TEST_F(symmetry_Build, MirroredBoxPairsEveryVertexWithItsMirror) {
    const std::string box = mirroredBox();
    ASSERT_TRUE(enable(box, seamEdge(box))) << message.asChar();
    const MDagPath path = pathOf(box);
    expectConsistentMap(path);
    const zemTopoSymmetry& s = topoSymmetry;
    const std::vector<int> mirrors = positionalMirrors(path);
    MPointArray points;
    MFnMesh(path).getPoints(points, MSpace::kWorld);
    for (size_t v = 0; v < mirrors.size(); ++v) {
        EXPECT_EQ(s.vertexCounterparts[v], mirrors[v]) << v;
        // Side 1 is the side of the first polygon of the seam edge; sides never straddle the seam.
        if (s.vertexSides[v] != 0) {
            EXPECT_NE(s.vertexSides[v] == 1, s.vertexSides[mirrors[v]] == 1);
        }
    }
    for (int side : s.faceSides) EXPECT_TRUE(side == 1 || side == 2);
    EXPECT_TRUE(s.seamIsPlanar);
    EXPECT_NEAR(std::fabs(s.seamPlaneNormal.x), 1.0, 1e-12);
    EXPECT_NEAR(s.seamPlanePoint.x, 0.0, 1e-12);
    // Eight seam vertices, each with two seam neighbours: every seam edge stored from both ends.
    EXPECT_EQ(s.seamPointPairs.length(), 2u * 2u * 8u);
    // Every seam vertex has two neighbours on each side... of which one each off the seam.
    EXPECT_EQ(s.seamNormals.size(), 8u);
    for (const auto& entry : s.seamNormals) EXPECT_NEAR(std::fabs(entry.second.x), 1.0, 1e-12);
    EXPECT_GE(s.symmetryEdge, 0);
    EXPECT_EQ(s.seamFaces.length(), 2u);
    EXPECT_TRUE(mayasim::melLog().back() == "idle: vL_setSymMesh \"|box|boxShape\"")
        << mayasim::melLog().back();
    EXPECT_TRUE(printed("Symmetry calculation took "));
}

TEST_F(symmetry_Build, BentBoxMapsLikeTheMirroredOne) {
    const std::string box = mirroredBox();
    const int edge = seamEdge(box);
    ASSERT_TRUE(enable(box, edge)) << message.asChar();
    const std::vector<int> straight = topoSymmetry.vertexCounterparts;
    const std::vector<int8_t> straightSides = topoSymmetry.vertexSides;
    const std::vector<int> straightEdges = topoSymmetry.edgeCounterparts;
    run("delete " + box);

    const std::string bent = bentBox();
    ASSERT_TRUE(enable(bent, edge)) << message.asChar();
    expectConsistentMap(pathOf(bent));
    EXPECT_EQ(topoSymmetry.vertexCounterparts, straight);
    EXPECT_EQ(topoSymmetry.vertexSides, straightSides);
    EXPECT_EQ(topoSymmetry.edgeCounterparts, straightEdges);
    EXPECT_FALSE(topoSymmetry.seamIsPlanar);
}

// A 4 x 4 plane (vertex i + 5j at (i - 2, 0, 2 - j)) as a mirrored connect leaves it: the corners
// beside the seam on the border cut off, so that the cut's ends on the border are reached only from
// the border seam vertex between them; and two 2-valent vertices on the edges beside the seam.
MeshData cornersCutBesideTheSeam() {
    MeshData m;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i) m.xyz.insert(m.xyz.end(), {i - 2.0, 0.0, 2.0 - j});
    m.xyz.insert(m.xyz.end(), {-0.5, 0, 0, 0.5, 0, 0, -0.5, 0, 2, -1, 0, 1.5, 0.5, 0, 2, 1, 0, 1.5});
    const std::vector<std::vector<int>> faces = {
        {0, 1, 28, 6, 5},     {27, 2, 7, 6, 28},     {29, 3, 30},          {3, 4, 9, 8, 30},
        {5, 6, 11, 10},       {6, 7, 12, 25, 11},    {7, 8, 13, 26, 12},   {8, 9, 14, 13},
        {10, 11, 16, 15},     {11, 25, 12, 17, 16},  {12, 26, 13, 18, 17}, {13, 14, 19, 18},
        {15, 16, 21, 20},     {16, 17, 22, 21},      {17, 18, 23, 22},     {18, 19, 24, 23},
        {28, 1, 27},          {30, 8, 7, 2, 29}};
    for (const std::vector<int>& face : faces) {
        m.counts.push_back(static_cast<int>(face.size()));
        m.connects.insert(m.connects.end(), face.begin(), face.end());
    }
    return m;
}

// A 4 x 4 plane whose vertices at (-1, 0, 0) and (1, 0, 0) are deleted: two octagons meet along the
// seam's middle two edges, and the middle vertex has no neighbour off the seam.
std::string withoutVerticesBesideTheMiddle() {
    const std::string mesh = grid(4, 4);
    EXPECT_TRUE(mayasim::executeUserCommand("select -r " + mesh + ".vtx[11] " + mesh +
                                            ".vtx[13]; performPolyDeleteElements; select -cl"));
    return mesh;
}

// The pairs beside the seam's neighbours above and below the middle row extruded as vertices: the
// middle row's vertices beside the seam and the extrusions' new points beside it then each know the
// mirror of one neighbour only, the seam vertex's, which fixes the rest of their rings by the way round.
std::string extrudedAboveAndBelowBesideTheSeam() {
    const std::string mesh = grid(4, 4);
    for (const char* pair : {"6] ", "16] "}) {
        const std::string mirror = pair[0] == '6' ? "8]" : "18]";
        EXPECT_TRUE(mayasim::executeUserCommand("polyExtrudeVertex -width 0.3 -length 0 -divisions 1 -ch true " +
                                                mesh + ".vtx[" + pair + mesh + ".vtx[" + mirror));
    }
    return mesh;
}

// Open meshes: a border seam vertex pairs the two ends of its fan; the build succeeds also where
// nothing else reaches them. On a planar seam every seam vertex has a normal across the seam, by which
// the edits hold it there: also one whose neighbours all lie on the seam (the plane's middle vertex,
// once the vertices beside it are deleted).
TEST_F(symmetry_Build, OpenMeshesMapCompletely) {
    struct Case {
        const char* what;
        std::string mesh;
        bool planar;
    };
    const Case cases[] = {
        // Its seam is one edge: straight, its plane the one the two quads face each other across.
        {"2 x 1 grid", grid(2, 1), true},
        {"4 x 4 grid", grid(4, 4), true},
        {"8-quad open tube", createMesh(openTube(8, 1), "tube"), true},
        {"triangles, quads and pentagons", createMesh(mirrorHalf(mixedHalf()), "mixed"), true},
        {"64 x 64 grid", grid(64, 64), true},
        {"tube of 40 x 50 quads", createMesh(openTube(40, 50), "bigTube"), true},
        {"corners cut beside the seam", createMesh(cornersCutBesideTheSeam(), "cut"), true},
        {"4 x 4 grid without the vertices beside its middle", withoutVerticesBesideTheMiddle(), true},
        {"4 x 4 grid extruded above and below beside the seam", extrudedAboveAndBelowBesideTheSeam(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(enable(c.mesh, seamEdge(c.mesh))) << message.asChar();
        const MDagPath path = pathOf(c.mesh);
        expectConsistentMap(path);
        EXPECT_EQ(topoSymmetry.vertexCounterparts, positionalMirrors(path));
        EXPECT_EQ(topoSymmetry.seamIsPlanar, c.planar);
        if (!topoSymmetry.seamIsPlanar) continue;
        // The plane mirrors the sides onto each other, a straight seam (the grids) included.
        const MVector n = topoSymmetry.seamPlaneNormal;
        EXPECT_NEAR(n.length(), 1.0, 1e-12);
        MPointArray points;
        MFnMesh(path).getPoints(points, MSpace::kWorld);
        const std::vector<int> mirrors = positionalMirrors(path);
        for (unsigned v = 0; v < points.length(); ++v) {
            const MPoint p = points[v] - 2.0 * ((points[v] - topoSymmetry.seamPlanePoint) * n) * n;
            EXPECT_LT(p.distanceTo(points[mirrors[v]]), 1e-9) << v;
            if (topoSymmetry.vertexSides[v] != 0) continue;
            MVector across;
            ASSERT_TRUE(seamNormal(static_cast<int>(v), across)) << v;
            EXPECT_NEAR(std::fabs(across * n), 1.0, 1e-12) << v;
        }
    }
}

TEST_F(symmetry_Build, LargeClosedBoxMapsCompletely) {
    ASSERT_TRUE(run("polyCube -sx 30 -sy 30 -sz 30 -n bigBox"));
    ASSERT_TRUE(enable("bigBox", seamEdge("bigBox"))) << message.asChar();
    EXPECT_EQ(MFnMesh(pathOf("bigBox")).numPolygons(), 5400);
    expectConsistentMap(pathOf("bigBox"));
    EXPECT_EQ(topoSymmetry.vertexCounterparts, positionalMirrors(pathOf("bigBox")));
}

// Two edges in one component: the first is used. A rebuild leaves the user's side alone.
TEST_F(symmetry_Build, FirstEdgeOfTheComponentIsUsedAndActiveSideSurvives) {
    const std::string box = mirroredBox();
    const int edge = seamEdge(box);
    topoSymmetry.activeSide = 2;
    ASSERT_TRUE(enableFromString(box + ".e[" + std::to_string(edge) + "]")) << message.asChar();
    const std::vector<int> single = topoSymmetry.vertexCounterparts;
    MSelectionList list;
    list.add((box + ".e[" + std::to_string(edge) + "]").c_str());
    list.add((box + ".e[0]").c_str());  // merged into the same component, after the seam edge
    ASSERT_EQ(list.length(), 1u);
    ASSERT_TRUE(enableSymmetryFromEdge(list, message)) << message.asChar();
    EXPECT_EQ(topoSymmetry.vertexCounterparts, single);
    EXPECT_EQ(topoSymmetry.activeSide, 2);
}

TEST_F(symmetry_Build, MatchVertexLoopsRotatesThenReverses) {
    struct Case {
        std::vector<int> ring, expected, result;
        bool found;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, true},    // already in place
        {{1, 2, 3, 4}, {3, -1, 1, -1}, {3, 4, 1, 2}, true},  // rotated twice
        {{1, 2, 3, 4}, {4, 3, -1, -1}, {4, 3, 2, 1}, true},  // reversed
        {{1, 2, 3, 4}, {2, 1, -1, -1}, {2, 1, 4, 3}, true},  // reversed, then rotated
        {{1, 2, 3}, {1, 3, 2}, {1, 3, 2}, true},             // odd length reversal
        // Unmatched: every rotation tried, reversed, every rotation tried again.
        {{1, 2, 3, 4}, {1, 3, -1, -1}, {4, 3, 2, 1}, false},
        {{1, 2, 3, 4}, {1, 2, 3}, {4, 3, 2, 1}, false},  // lengths differ
    };
    for (const Case& c : cases) {
        MIntArray ring, expected, edges;
        for (size_t k = 0; k < c.ring.size(); ++k) {
            ring.append(c.ring[k]);
            edges.append(100 + c.ring[k]);
        }
        for (int e : c.expected) expected.append(e);
        EXPECT_EQ(matchVertexLoops(ring, expected, edges), c.found);
        ASSERT_EQ(ring.length(), c.result.size());
        for (unsigned int k = 0; k < ring.length(); ++k) {
            EXPECT_EQ(ring[k], c.result[k]) << k;
            EXPECT_EQ(edges[k], 100 + ring[k]) << "the edges move with their neighbours";
        }
    }
}

TEST_F(symmetry_Build, RecordSymPairRefusesPairedVertices) {
    topoSymmetry.vertexCounterparts.assign(5, -1);
    topoSymmetry.workList.clear();
    recordSymPair(0, 1);
    recordSymPair(1, 2);  // 1 is taken
    recordSymPair(3, 0);  // 0 is taken
    recordSymPair(4, 4);  // a seam vertex
    EXPECT_EQ(topoSymmetry.vertexCounterparts, (std::vector<int>{1, 0, -1, -1, 4}));
    EXPECT_EQ(topoSymmetry.workList, (std::vector<int>{0, 4}));
}

}  // namespace
}  // namespace symtest
