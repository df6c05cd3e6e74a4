// Deleting selected vertices (performPolyDeleteElements): the faces around a vertex become one face,
// a vertex with two neighbours only leaves its faces, and a vertex no face uses any longer goes; one
// undo step brings them back.
#include "scene_test_support.h"
#include "mesh_soundness.h"

using scenetest::SceneTest;

namespace {

class mayascene_deleteVertices : public SceneTest {};

struct DeleteCase {
    const char* name;
    const char* make;
    const char* vertices;
    int faces, verticesLeft, facesBefore, verticesBefore;
    const char* history;  // objExists of the history node afterwards
    int euler;
};

const DeleteCase kCases[] = {
    {"InteriorVertexJoinsItsFour", "polyPlane -w 2 -h 2 -sx 2 -sy 2 -n m", "m.vtx[4]", 1, 8, 4, 9, "1", 1},
    {"CubeCornerJoinsItsThree", "polyCube -n m", "m.vtx[0]", 4, 7, 6, 8, "1", 2},
    {"CornerOfAPlaneLeavesItsFace", "polyPlane -w 2 -h 2 -sx 2 -sy 2 -n m", "m.vtx[0]", 4, 8, 4, 9, "1", 1},
    {"OnAShapeWithoutHistory", "polyPlane -w 2 -h 2 -sx 2 -sy 2 -ch 0 -n m", "m.vtx[4]", 1, 8, 4, 9, "1", 1},
    {"TwoAtOnce", "polyPlane -w 3 -h 1 -sx 3 -sy 1 -n m", "m.vtx[1:2]", 1, 6, 3, 8, "1", 1},
    // The quad loses two corners and goes: its other two corners, on no face now, go with it.
    {"AFaceThatGoesTakesItsOtherCorners", "polyPlane -w 1 -h 1 -sx 1 -sy 1 -n m", "m.vtx[0:1]", 0, 0, 1, 4, "1",
     0},
};

TEST_F(mayascene_deleteVertices, TheFacesAroundBecomeOneAndUndoBringsThemBack) {
    for (const DeleteCase& c : kCases) {
        SCOPED_TRACE(c.name);
        eval("file -f -new");
        eval(c.make);
        eval(std::string("select -r ") + c.vertices);
        const meshcheck::MeshState before = meshcheck::meshState("m");
        eval("performPolyDeleteElements");
        EXPECT_EQ(eval("polyEvaluate -f m"), std::to_string(c.faces));
        EXPECT_EQ(eval("polyEvaluate -v m"), std::to_string(c.verticesLeft));
        EXPECT_TRUE(meshcheck::soundMesh("m", c.euler));
        EXPECT_EQ(eval("objExists polyDelVertex1"), c.history);
        EXPECT_TRUE(meshcheck::undoRestores("m", before));
        EXPECT_EQ(eval("polyEvaluate -f m"), std::to_string(c.facesBefore));
        EXPECT_EQ(eval("polyEvaluate -v m"), std::to_string(c.verticesBefore));
    }
}

// Two quads apart and a triangle joining a corner of the first to the second: the triangle runs from
// vertex 0 to vertex 5 the way the first quad would once vertex 1, between them, went. The quads and
// the triangle meet at corners only, so those corners hold two fans each.
const char* const kTriangleAlongACorner =
    "polyPlane -w 3 -h 1 -sx 3 -sy 1 -ch 0 -n m; polyDelFacet m.f[1]; polyAppendVertex -a 0 -a 5 -a 2 m";

struct StayCase {
    const char* name;
    const char* vertices;
    int faces, verticesLeft;
    std::vector<int> pinched;  // the corners with two fans afterwards
    const char* warning;       // what the warning names, or "" for none
};

TEST_F(mayascene_deleteVertices, AVertexStaysWhereItsFacesWouldRunAnEdgeAnotherFaceRunsTheSameWay) {
    const StayCase cases[] = {
        {"TheVertexAloneStays", "m.vtx[1]", 3, 8, {0, 2, 5}, "m.vtx[1]"},
        {"AnotherSelectedWithItGoes", "m.vtx[1] m.vtx[3]", 3, 7, {0, 2, 4}, "m.vtx[1]"},
        {"AVertexOfNoClashGoesWithoutAWarning", "m.vtx[3]", 3, 7, {0, 2, 4}, ""},
    };
    for (const StayCase& c : cases) {
        SCOPED_TRACE(c.name);
        eval("file -f -new");
        eval(kTriangleAlongACorner);
        ASSERT_TRUE(meshcheck::soundMesh("m", 0, {0, 2, 5}));
        eval(std::string("select -r ") + c.vertices);
        const meshcheck::MeshState before = meshcheck::meshState("m");
        lines.clear();
        eval("performPolyDeleteElements");
        EXPECT_EQ(eval("polyEvaluate -f m"), std::to_string(c.faces));
        EXPECT_EQ(eval("polyEvaluate -v m"), std::to_string(c.verticesLeft));
        EXPECT_TRUE(meshcheck::soundMesh("m", 0, c.pinched));
        std::string warned;
        for (const std::string& line : lines)
            if (line.find("polyDelVertex:") != std::string::npos) warned += line;
        if (*c.warning)
            EXPECT_NE(warned.find(std::string("polyDelVertex: ") + c.warning + " were left"), std::string::npos)
                << warned;
        else
            EXPECT_EQ(warned, "");
        const meshcheck::MeshState after = meshcheck::meshState("m");
        EXPECT_TRUE(meshcheck::undoRestores("m", before));
        eval("redo");
        EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("m")));
    }
}

}  // namespace
