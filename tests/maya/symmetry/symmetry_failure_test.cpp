// Every way the symmetry map can refuse a mesh or a selection, each from a mesh that causes it.
#include <maya/MFnMesh.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include <functional>

#include "mesh/symmetryQueries.h"
#include "mesh/topoSymmetry.h"
#include "symmetryTestSupport.h"

namespace symtest {
namespace {

using symmetry_Failures = SymmetryTest;

// The polygon vertex lists of two faces, handed straight to the build.
bool buildFrom(const std::string& mesh, int faceA, int faceB, MString& message) {
    MFnMesh fn(pathOf(mesh));
    MIntArray a, b;
    fn.getPolygonVertices(faceA, a);
    fn.getPolygonVertices(faceB, b);
    return buildSymmetryMap(pathOf(mesh), a, b, message);
}

TEST_F(symmetry_Failures, EachFailureComesFromAMeshThatCausesIt) {
    struct Case {
        const char* text;
        std::function<bool(SymmetryTest&, MString&)> attempt;
        bool timed;  // the propagation ran, so its timing line was shown
    };
    const Case cases[] = {
        {"Selection must consist of 1 edge",
         [](SymmetryTest& t, MString&) { return t.enableFromString(mirroredBox() + ".f[0]"); }, false},
        {"Selected edge must have 2 connected polygons",
         [](SymmetryTest& t, MString&) { return t.enable(grid(4, 4), 0); }, false},
        {"Topology Mismatch",
         [](SymmetryTest&, MString& message) {
             const std::string box = mirroredBox();
             MIntArray a, b;
             MFnMesh(pathOf(box)).getPolygonVertices(0, a);
             MFnMesh(pathOf(box)).getPolygonVertices(1, b);
             b[2] = MFnMesh(pathOf(box)).numVertices();
             return buildSymmetryMap(pathOf(box), a, b, message);
         },
         false},
        {"The two selected polygons must share 2 points",
         [](SymmetryTest&, MString& message) { return buildFrom(grid(4, 4), 0, 5, message); }, false},
        {"The mesh must have an even number of polygons",
         [](SymmetryTest& t, MString&) {
             const std::string seven = grid(7, 1);
             return t.enable(seven, t.edgeBetween(seven, 1, 9));
         },
         false},
        {"The two selected polygons must have the same number of unshared points",
         [](SymmetryTest& t, MString&) {
             MeshData m = quadGrid(2, 1);
             splitFace(m, 1, 0);  // a triangle next to the quad across the middle edge
             addLooseQuad(m);
             const std::string mesh = createMesh(m, "triangleNextToQuad");
             return t.enable(mesh, t.edgeBetween(mesh, 1, 4));
         },
         false},
        {"Topology mismatch (2)",
         [](SymmetryTest& t, MString&) {
             MeshData m = quadGrid(4, 4);
             splitFace(m, 7, 0);  // one more edge on one side: valence 5 against 4
             addLooseQuad(m);
             const std::string mesh = createMesh(m, "halvesDifferByOneEdge");
             return t.enable(mesh, t.edgeBetween(mesh, 2, 7));
         },
         false},
        {"Topology mismatch (7)",
         [](SymmetryTest& t, MString&) {
             MeshData m = quadGrid(4, 4);
             // Seam vertex (2, 2) loses its edge to (3, 2), which gets one to (2, 3) instead: every
             // vertex off the seam keeps the valence of its mirror.
             mergeFaces(m, 6, 10);
             splitFace(m, 6, 2, 4);
             const std::string mesh = createMesh(m, "innerSeamValence3");
             return t.enable(mesh, t.edgeBetween(mesh, 2, 7));
         },
         false},
        {"Topology mismatch (8)",
         [](SymmetryTest& t, MString&) {
             // Seam edge 0-1 between quad (2 0 1 3) and quad (1 0 4 5); vertex 0 also lies in the
             // triangle (0 6 4), so it has 4 edges on the border. The neighbours of the seed pairs
             // have equal valences, so nothing fails before the seam vertex 0 is visited.
             MeshData m;
             m.xyz = {0, 0, 0,  0, 1, 0, -1, 0,  0, -1, 1, 0, 1, 0, 0, 1, 1,
                      0, 1, -1, 0, 0, 0, 0,  -2, 1, 0,  0, 2, 0, 0, 0, 0};
             m.counts = {4, 4, 3, 3, 3};
             m.connects = {2, 0, 1, 3, /**/ 1, 0, 4, 5, /**/ 0, 6, 4, /**/ 2, 3, 8, /**/ 1, 5, 10};
             addLooseQuad(m);
             const std::string mesh = createMesh(m, "borderSeamValence4");
             return t.enable(mesh, t.edgeBetween(mesh, 0, 1));
         },
         false},
        {"Invalid topology",
         [](SymmetryTest& t, MString&) {
             MeshData m = quadGrid(4, 2);
             addLooseQuad(m);
             addLooseQuad(m);  // never reached from the seam: no counterparts
             const std::string mesh = createMesh(m, "withLooseParts");
             return t.enable(mesh, t.edgeBetween(mesh, 2, 7));
         },
         true},
        {"Could not find common symmetry edge",
         [](SymmetryTest&, MString& message) {
             // Two quads meeting at two opposite corners: the shared vertices are no neighbours.
             MeshData m;
             m.xyz = {0, 0, 0, 1, 1, 0, 0, 2, 0, -1, 1, 0, 1, 1, 1, -1, 1, 1};
             m.counts = {4, 4};
             m.connects = {0, 1, 2, 3, 0, 5, 2, 4};
             return buildFrom(createMesh(m, "quadsMeetAtCorners"), 0, 1, message);
         },
         true},
        {"Invalid symmetry edge",
         [](SymmetryTest&, MString& message) {
             // Seam vertex 0 lies below the seed edge 1-2 in a triangle of seam vertices, so both its
             // seam edges have one face or three; a triangle across the top keeps the count even.
             MeshData m;
             m.xyz = {0, 0, -1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1, 0, 0, -1, 1, 0, 1, 1, 0, 0, 2, 0};
             m.counts = {4, 4, 3, 3, 3, 3};
             m.connects = {3, 1,      2, 5, /**/ 1, 4, 6, 2,      /**/ 3, 0,
                           1, /**/ 1, 0, 4, /**/ 2, 1, 0, /**/ 5, 6,      7};
             return buildFrom(createMesh(m, "seamTriangle"), 0, 1, message);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        mayasim::resetScene();
        lines.clear();
        mayasim::clearLogs();
        message = "";
        MString direct;
        EXPECT_FALSE(c.attempt(*this, direct));
        const MString got = direct.length() > 0 ? direct : message;
        EXPECT_STREQ(got.asChar(), c.text);
        EXPECT_EQ(printed("Symmetry calculation took "), c.timed);
        EXPECT_FALSE(symmetryActive());
    }
}

}  // namespace
}  // namespace symtest

namespace symtest {
namespace {

using symmetry_Failures = SymmetryTest;

// Refused selections leave symmetry off and tell the MEL side there is no symmetry mesh.
TEST_F(symmetry_Failures, RefusedSelectionsTurnSymmetryOff) {
    const std::string box = mirroredBox();
    const std::string other = grid(2, 2);
    const int edge = seamEdge(box);
    const std::string edgeText = box + ".e[" + std::to_string(edge) + "]";
    ASSERT_TRUE(enableFromString(edgeText));
    MSelectionList twoMeshes;
    twoMeshes.add(edgeText.c_str());
    twoMeshes.add((other + ".e[1]").c_str());
    MSelectionList wholeObject;
    wholeObject.add(box.c_str());
    MSelectionList empty;
    for (const MSelectionList* list : {&twoMeshes, &wholeObject, &empty}) {
        mayasim::clearLogs();
        EXPECT_FALSE(enableSymmetryFromEdge(*list, message));
        EXPECT_STREQ(message.asChar(), "Selection must consist of 1 edge");
        EXPECT_FALSE(symmetryActive());
        EXPECT_EQ(topoSymmetry.topologyCallbackId, 0u);
        ASSERT_FALSE(mayasim::melLog().empty());
        EXPECT_EQ(mayasim::melLog().back(), "idle: vL_setSymMesh \"\"");
    }
}

// Checks before any table is touched leave the last map as it was.
TEST_F(symmetry_Failures, EarlyRefusalsLeaveTheTablesAlone) {
    const std::string box = mirroredBox();
    ASSERT_TRUE(enable(box, seamEdge(box)));
    const std::vector<int> vertices = topoSymmetry.vertexCounterparts, edges = topoSymmetry.edgeCounterparts;
    const std::vector<int8_t> faces = topoSymmetry.faceSides;
    const std::string seven = grid(7, 1);
    EXPECT_FALSE(enable(seven, edgeBetween(seven, 1, 9)));
    EXPECT_STREQ(message.asChar(), "The mesh must have an even number of polygons");
    EXPECT_EQ(topoSymmetry.vertexCounterparts, vertices);
    EXPECT_EQ(topoSymmetry.edgeCounterparts, edges);
    EXPECT_EQ(topoSymmetry.faceSides, faces);
}

}  // namespace
}  // namespace symtest
