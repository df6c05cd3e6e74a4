// polyMergeVertex: selected vertices within the distance become one, faces that collapse go, with a
// history node (-ch 1) or straight into the mesh (-ch 0), as one undo step.
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <mayasim/input.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "scene_test_support.h"
#include "mesh_soundness.h"

using scenetest::SceneTest;

namespace {

class mayascene_mergeVertices : public SceneTest {};

struct MergeCase {
    const char* name;
    const char* setup;  // after "polyPlane -w 2 -h 2 -sx 2 -sy 2" (9 vertices, 4 faces)
    const char* merge;
    int vertices, faces, edges;
    bool history;  // the plane is made with history
    bool node;     // a polyMergeVert joins the history
};

// Vertex 4 is the centre; 0, 1 and 3 are the corners of face 0 around (-1, 0, 1).
const MergeCase kCases[] = {
    {"TwoTouching", "move -a -1 0 1 pPlane1.vtx[1]", "polyMergeVertex -d 0.0001 -ch 1 pPlane1.vtx[0:1]", 8, 4,
     11, true, true},
    {"NoHistory", "move -a -1 0 1 pPlane1.vtx[1]", "polyMergeVertex -d 0.0001 -ch 0 pPlane1.vtx[0:1]", 8, 4,
     11, false, false},
    {"TooFarApart", "", "polyMergeVertex -d 0.0001 -ch 1 pPlane1.vtx[0:1]", 9, 4, 12, true, true},
    {"OnlySelectedOnesMerge", "move -a -1 0 1 pPlane1.vtx[1]", "polyMergeVertex -d 0.0001 pPlane1.vtx[1:2]",
     9, 4, 12, true, true},
    // Both ends of the first two sides: face 0 keeps two corners and goes.
    {"AFaceCollapses", "move -a -1 0 1 pPlane1.vtx[1] pPlane1.vtx[4]",
     "polyMergeVertex -d 0.0001 pPlane1.vtx[0:1] pPlane1.vtx[3:4]", 7, 3, 9, true, true},
    {"HistoryOnAShapeWithout", "move -a -1 0 1 pPlane1.vtx[1]",
     "polyMergeVertex -d 0.0001 -ch 1 pPlane1.vtx[0:1]", 8, 4, 11, false, true},
    // Every face collapses, and the one vertex left lies on none: nothing is left.
    {"WholeObjectWithinReach", "", "polyMergeVertex -d 1.01 -ch 0 pPlane1", 0, 0, 0, false, false},
};

TEST_F(mayascene_mergeVertices, MergesWithinTheDistanceAndUndoesInOneStep) {
    for (const MergeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        eval("file -f -new; undoInfo -fl");  // a queue at its length would not grow
        eval("polyPlane -w 2 -h 2 -sx 2 -sy 2 -ch " + std::string(c.history ? "1" : "0"));
        if (*c.setup) eval(c.setup);
        const size_t steps = mayasim::undoStepNames().size();
        const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
        eval(c.merge);
        EXPECT_EQ(eval("polyEvaluate -v pPlane1"), std::to_string(c.vertices));
        EXPECT_EQ(eval("polyEvaluate -f pPlane1"), std::to_string(c.faces));
        EXPECT_EQ(eval("polyEvaluate -e pPlane1"), std::to_string(c.edges));
        if (c.faces > 0) {  // a whole plane merged leaves nothing to check
            EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
        }
        EXPECT_EQ(eval("objExists polyMergeVert1"), c.node ? "1" : "0");
        EXPECT_EQ(mayasim::undoStepNames().size(), steps + 1);
        EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
        EXPECT_EQ(eval("polyEvaluate -v pPlane1"), "9");
        EXPECT_EQ(eval("polyEvaluate -f pPlane1"), "4");
        eval("redo");
        EXPECT_EQ(eval("polyEvaluate -v pPlane1"), std::to_string(c.vertices));
    }
}

// The merged vertex takes the group's average position and the lowest id; the ids after it move down.
TEST_F(mayascene_mergeVertices, TheMergedVertexSitsAtTheAverage) {
    eval("polyPlane -w 2 -h 2 -sx 2 -sy 2");
    eval("move -a 0.5 0 0.5 pPlane1.vtx[4]; move -a 0.5 0 0.5001 pPlane1.vtx[5]");
    MFnMesh mesh(pathOf("pPlaneShape1"));
    MPoint sixth, p;
    mesh.getPoint(6, sixth);
    eval("polyMergeVertex -d 0.001 pPlane1.vtx[4:5]");
    ASSERT_EQ(mesh.numVertices(), 8);
    mesh.getPoint(4, p);
    EXPECT_NEAR(p.z, 0.50005, 1e-9);
    mesh.getPoint(5, p);
    EXPECT_NEAR(p.distanceTo(sixth), 0, 1e-12);
}

// The merged face keeps its corners in order, without the repeat the merge made: beside each other,
// or around the end of the face's list (its last corner onto its first).
TEST_F(mayascene_mergeVertices, AMergedFaceKeepsItsCornersInOrder) {
    struct FaceCase {
        const char* name;
        const char* setup;
        const char* vertices;
        std::vector<int> face0;  // (0, 1, 4, 3) before, with the ids after the merged one moved down
    };
    const FaceCase cases[] = {
        {"a side", "move -a -1 0 1 pPlane1.vtx[1]", "pPlane1.vtx[0:1]", {0, 3, 2}},
        {"around the end", "move -a -1 0 1 pPlane1.vtx[3]", "pPlane1.vtx[0] pPlane1.vtx[3]", {0, 1, 3}},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        eval("file -f -new");
        eval("polyPlane -w 2 -h 2 -sx 2 -sy 2 -ch 0");
        MFnMesh mesh(pathOf("pPlaneShape1"));
        MIntArray before;
        mesh.getPolygonVertices(0, before);
        ASSERT_EQ(before.length(), 4u);
        EXPECT_EQ(std::vector<int>({before[0], before[1], before[2], before[3]}), std::vector<int>({0, 1, 4, 3}));
        eval(c.setup);
        eval(std::string("polyMergeVertex -d 0.0001 -ch 0 ") + c.vertices);
        MIntArray after;
        mesh.getPolygonVertices(0, after);
        std::vector<int> face;
        for (unsigned int i = 0; i < after.length(); ++i) face.push_back(after[i]);
        EXPECT_EQ(face, c.face0);
        EXPECT_EQ(mesh.numPolygons(), 4);
        EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
    }
}

// A merge undone and then cut off by a new command can no longer come back; its node lets go of its
// meshes once the step is gone. The scene goes on as before: the same merge again, its undo and redo.
TEST_F(mayascene_mergeVertices, AnUndoneMergeCutOffByANewCommandLeavesTheSceneWhole) {
    eval("polyPlane -w 2 -h 2 -sx 2 -sy 2 -ch 0");
    eval("move -a -1 0 1 pPlane1.vtx[1]");
    eval("polyMergeVertex -d 0.0001 -ch 1 pPlane1.vtx[0:1]");
    eval("undo");
    eval("select -clear");
    mayasim::inputIdle();  // the steps cut off are deleted at the idle
    EXPECT_EQ(eval("polyEvaluate -v pPlane1"), "9");
    EXPECT_EQ(eval("polyMergeVertex -d 0.0001 -ch 1 pPlane1.vtx[0:1]"), "polyMergeVert1");
    EXPECT_EQ(eval("polyEvaluate -v pPlane1"), "8");
    eval("undo");
    mayasim::inputIdle();
    EXPECT_EQ(eval("polyEvaluate -v pPlane1"), "9");
    eval("redo");
    EXPECT_EQ(eval("polyEvaluate -v pPlane1"), "8");
    EXPECT_EQ(eval("polyEvaluate -f pPlane1"), "4");
}

// Merges that would break the mesh: the group stays apart with a warning naming its vertices, the
// other groups of the same command still merge, the mesh stays sound, and the command is one undo step.
struct RefusedCase {
    const char* name;
    const char* setup;  // builds pPlane1 or pCube1 and moves vertices together
    const char* merge;
    const char* mesh;
    int vertices;        // after the merge
    const char* warned;  // the vertices the warning names
    int euler;
};

const RefusedCase kRefusedCases[] = {
    // Vertices 12 and 14 of the 4 x 4 plane share the neighbour 13 and no face.
    {"NeighboursOfOneVertex", "polyPlane -w 10 -h 10 -sx 4 -sy 4 -ch 0; move -ws -a 5 0 0 pPlane1.vtx[12]",
     "polyMergeVertex -d 0.0001 -ch 0 pPlane1.vtx[14] pPlane1.vtx[12]", "pPlane1", 25,
     "pPlane1.vtx[12] pPlane1.vtx[14]", 1},
    {"NeighboursOfOneVertexWithHistory",
     "polyPlane -w 10 -h 10 -sx 4 -sy 4 -ch 1; move -ws -a 5 0 0 pPlane1.vtx[12]",
     "polyMergeVertex -d 0.0001 -ch 1 pPlane1.vtx[14] pPlane1.vtx[12]", "pPlane1", 25,
     "pPlane1.vtx[12] pPlane1.vtx[14]", 1},
    // The border neighbours 0 and 1 merge; 12 onto 14 is refused in the same command.
    {"OnlyTheBreakingGroupStaysApart",
     "polyPlane -w 10 -h 10 -sx 4 -sy 4 -ch 0; move -ws -a 5 0 0 pPlane1.vtx[12]; "
     "move -ws -a -2.5 0 5 pPlane1.vtx[0]",
     "polyMergeVertex -d 0.0001 -ch 0 pPlane1.vtx[0:1] pPlane1.vtx[12] pPlane1.vtx[14]", "pPlane1", 24,
     "pPlane1.vtx[12] pPlane1.vtx[14]", 1},
    // A cube corner's extruded tip (it keeps the corner's id 0) onto the corner's neighbour 1.
    {"ExtrudedTipOntoANeighbourOfItsBase",
     "polyCube -ch 0; polyExtrudeVertex -length 1 pCube1.vtx[0]; "
     "float $p[] = `xform -q -ws -t pCube1.vtx[1]`; move -ws -a $p[0] $p[1] $p[2] pCube1.vtx[0]",
     "polyMergeVertex -d 0.0001 -ch 0 pCube1.vtx[0:1]", "pCube1", 11, "pCube1.vtx[0:1]", 2},
};

TEST_F(mayascene_mergeVertices, AMergeThatWouldBreakTheMeshLeavesItsVerticesApart) {
    for (const RefusedCase& c : kRefusedCases) {
        SCOPED_TRACE(c.name);
        eval("file -f -new; undoInfo -fl");
        eval(c.setup);
        const meshcheck::MeshState before = meshcheck::meshState(c.mesh);
        const size_t steps = mayasim::undoStepNames().size();
        lines.clear();
        eval(c.merge);
        EXPECT_EQ(eval(std::string("polyEvaluate -v ") + c.mesh), std::to_string(c.vertices));
        EXPECT_TRUE(meshcheck::soundMesh(c.mesh, c.euler));
        bool warned = false;
        for (const std::string& line : lines)
            warned = warned || (line.find("Warning: polyMergeVertex: " + std::string(c.warned) +
                                          " were left unmerged") != std::string::npos);
        EXPECT_TRUE(warned) << ::testing::PrintToString(lines);
        EXPECT_EQ(mayasim::undoStepNames().size(), steps + 1);
        EXPECT_TRUE(meshcheck::undoRestores(c.mesh, before));
        eval("redo");
        EXPECT_EQ(eval(std::string("polyEvaluate -v ") + c.mesh), std::to_string(c.vertices));
        EXPECT_TRUE(meshcheck::soundMesh(c.mesh, c.euler));
    }
}

// Two fans of faces at the merged vertex itself are sound: the merge was aimed there, and it is the step
// between two merges that join two pieces. V - E + F drops by one.
TEST_F(mayascene_mergeVertices, AMergeMayLeaveTwoFansAtTheMergedVertex) {
    struct Case {
        const char* name;
        const char* setup;
        const char* merge;
    };
    const Case cases[] = {
        // The corner 0 onto the centre 12: they share no face and no neighbour.
        {"CornerOntoTheCentre", "polyPlane -w 10 -h 10 -sx 4 -sy 4 -ch 0; move -ws -a 0 0 0 pPlane1.vtx[0]",
         "polyMergeVertex -d 0.0001 -ch 0 pPlane1.vtx[0] pPlane1.vtx[12]"},
        {"CornerOntoTheCentreWithHistory",
         "polyPlane -w 10 -h 10 -sx 4 -sy 4 -ch 1; move -ws -a 0 0 0 pPlane1.vtx[0]",
         "polyMergeVertex -d 0.0001 -ch 1 pPlane1.vtx[0] pPlane1.vtx[12]"},
        // Two corners of a border that share nothing: the plane touches itself at one point.
        {"BorderCornersTouching", "polyPlane -w 10 -h 10 -sx 4 -sy 4 -ch 0; move -ws -a 5 0 5 pPlane1.vtx[0]",
         "polyMergeVertex -d 0.0001 -ch 0 pPlane1.vtx[0] pPlane1.vtx[4]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eval("file -f -new; undoInfo -fl");
        eval(c.setup);
        const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
        lines.clear();
        eval(c.merge);
        const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
        EXPECT_EQ(after.vertices, 24);
        EXPECT_EQ(meshcheck::pinchedVertices(after), std::vector<int>{0});
        EXPECT_TRUE(meshcheck::soundMesh(after, 0, {0}));
        for (const std::string& line : lines) EXPECT_EQ(line.find("were left unmerged"), std::string::npos) << line;
        EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
        eval("redo");
        EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
    }
}

TEST_F(mayascene_mergeVertices, BadInputFailsAndChangesNothing) {
    eval("polyPlane -w 2 -h 2 -sx 2 -sy 2");
    EXPECT_TRUE(fails("polyMergeVertex -d fast pPlane1.vtx[0:1]"));
    EXPECT_TRUE(fails("polyMergeVertex -d -1 pPlane1.vtx[0:1]"));
    EXPECT_TRUE(fails("polyMergeVertex -ch maybe pPlane1.vtx[0:1]"));
    EXPECT_TRUE(fails("select -clear; polyMergeVertex -d 1"));
    EXPECT_EQ(eval("polyEvaluate -v pPlane1"), "9");
}

// The checker itself: faces at a vertex must make one fan, closed inside and open at the border. Two
// fans that meet at a vertex only pass every edge check, so they need their own.
TEST(meshcheck_soundMesh, AVertexWhoseFacesMakeTwoFansIsNotSound) {
    auto mesh = [](int vertices, std::vector<int> counts, std::vector<int> connects) {
        meshcheck::MeshState m;
        m.vertices = vertices;
        m.faces = static_cast<int>(counts.size());
        m.xyz.assign(3 * static_cast<size_t>(vertices), 0.0);
        m.counts = std::move(counts);
        m.connects = std::move(connects);
        std::set<std::pair<int, int>> edges;
        for (size_t f = 0, start = 0; f < m.counts.size(); start += m.counts[f], ++f)
            for (int k = 0; k < m.counts[f]; ++k) {
                const int a = m.connects[start + k], b = m.connects[start + (k + 1) % m.counts[f]];
                edges.insert({std::min(a, b), std::max(a, b)});
            }
        m.edges = static_cast<int>(edges.size());
        return m;
    };
    const struct {
        const char* name;
        meshcheck::MeshState mesh;
        int euler;
        bool sound;
    } cases[] = {
        // Two triangles that meet at vertex 0 only (a bow tie).
        {"BowTie", mesh(5, {3, 3}, {0, 1, 2, 0, 3, 4}), 1, false},
        // A fan of four triangles around an inner vertex, and the same fan open at the border.
        {"ClosedFan", mesh(5, {3, 3, 3, 3}, {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}), 1, true},
        {"OpenFan", mesh(5, {3, 3, 3}, {0, 1, 2, 0, 2, 3, 0, 3, 4}), 1, true},
        // A closed fan and an open one at the same vertex (a cone touching a strip).
        {"ClosedFanAndOpenFan", mesh(7, {3, 3, 3, 3, 3}, {0, 1, 2, 0, 2, 3, 0, 3, 1, 0, 4, 5, 0, 5, 6}), 1,
         false},
        // A tetrahedron: every vertex has one closed fan.
        {"Tetrahedron", mesh(4, {3, 3, 3, 3}, {0, 2, 1, 0, 1, 3, 1, 2, 3, 0, 3, 2}), 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ::testing::AssertionResult sound = meshcheck::soundMesh(c.mesh, c.euler);
        EXPECT_EQ(static_cast<bool>(sound), c.sound) << sound.message();
        if (!c.sound) {
            EXPECT_NE(std::string(sound.message()).find("vertex 0 joins faces that make more than one fan"),
                      std::string::npos)
                << sound.message();
        }
    }
}

}  // namespace
