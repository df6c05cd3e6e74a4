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

}  // namespace
