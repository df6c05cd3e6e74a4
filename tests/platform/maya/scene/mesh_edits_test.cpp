// Mesh edits played as a modeller types them: each leaves a sound mesh with the counts it should
// have, undo gives the mesh back exactly and redo makes the same mesh again. Bevels at vertices of
// four or more edges and where strips of several segments meet, merges that pinch a face, face and
// object deletion (the Delete key in a tool is in delete_key_test.cpp, with a view to press it in);
// then hide and the Object Display rows.
#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "scene_test_support.h"

using scenetest::SceneTest;

namespace {

class mayascene_meshEdits : public SceneTest {
  protected:
    std::string counts(const std::string& mesh) { return eval("polyEvaluate -v -e -f " + mesh); }
};

struct EditCase {
    const char* name;
    const char* make;  // mel lines
    const char* mesh;
    const char* edit;    // mel lines
    const char* counts;  // V E F afterwards
    int euler;
};

// A 4 x 4 plane: vertex (i, j) is 5j + i; edge 19 joins 11 and 12 and edges 15, 20 and 24 are the
// others at 12, so both ends of edge 19 have four edges. Cube edges 0 and 4 meet at vertex 0.
const char* const kPlane = "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\n";
const EditCase kEdits[] = {
    {"BevelBetweenVerticesOfFourEdges", kPlane, "pPlane1",
     "mel polyBevel -offset 0.2 -segments 1 pPlane1.e[19]\n", "29 47 19", 1},
    {"BevelOfThreeSegmentsThere", kPlane, "pPlane1", "mel polyBevel -offset 0.2 -segments 3 pPlane1.e[19]\n",
     "33 53 21", 1},
    // Two strips in line through vertex 12 (sharing their points there, with no flat face between them),
    // and all four edges at it (a polygon closes the crossing).
    {"TwoEdgesInLineWithTwoSegments", kPlane, "pPlane1", "mel polyBevel -offset 0.2 -sg 2 pPlane1.e[19:20]\n",
     "33 54 22", 1},
    {"EveryEdgeAtAVertex", kPlane, "pPlane1",
     "mel polyBevel -offset 0.2 -sg 2 pPlane1.e[15] pPlane1.e[19:20] pPlane1.e[24]\n", "44 72 29", 1},
    {"TwoCubeEdgesAtACornerWithTwoSegments", "mel polyCube\n", "pCube1",
     "mel polyBevel -offset 0.2 -segments 2 pCube1.e[0] pCube1.e[4]\n", "14 22 10", 2},
    {"OneCubeEdge", "mel polyCube\n", "pCube1", "mel polyBevel -offset 0.2 -segments 1 pCube1.e[0]\n",
     "10 15 7", 2},
    {"EveryCubeEdgeWithThreeSegments", "mel polyCube\n", "pCube1", "mel polyBevel -oaf 1 -sg 3 pCube1\n",
     "72 120 50", 2},
    {"ABandAroundASphere", "mel polySphere -sx 8 -sy 6\n", "pSphere1",
     "mel polyBevel -sg 2 -o 0.05 pSphere1.e[16:23]\n", "", 2},
    // The quad 12 13 18 17 loses its diagonal: it goes, and its sides join in pairs.
    {"MergeDiagonalCornersOfAQuad", kPlane, "pPlane1",
     "mel polyMergeVertex -d 10 pPlane1.vtx[12] pPlane1.vtx[18]\n", "24 38 15", 1},
    {"MergeWithHistory", "mel polyPlane -w 4 -h 4 -sx 4 -sy 4 -ch 1\n", "pPlane1",
     "mel polyMergeVertex -d 10 -ch 1 pPlane1.vtx[12] pPlane1.vtx[18]\n", "24 38 15", 1},
    {"DeleteAFace", kPlane, "pPlane1", "mel polyDelFacet pPlane1.f[0]\n", "24 38 15", 1},
    {"DeleteInnerFacesMakesAHole", kPlane, "pPlane1", "mel polyDelFacet pPlane1.f[5:6]\n", "25 39 14", 0},
    {"DeleteSelectedFaces", kPlane, "pPlane1", "mel select -r pPlane1.f[0:3]\nmel doDelete\n", "20 31 12", 1},
    // The middle face of a strip of three deleted, then made again from its corners.
    {"AppendAFace", "mel polyPlane -w 3 -h 1 -sx 3 -sy 1\nmel polyDelFacet pPlane1.f[1]\n", "pPlane1",
     "mel polyAppendVertex -a 1 -a 2 -a 6 -a 5 pPlane1\n", "8 10 3", 1},
};

TEST_F(mayascene_meshEdits, EachEditLeavesASoundMeshAndUndoGivesItBack) {
    for (const EditCase& c : kEdits) {
        SCOPED_TRACE(c.name);
        eval("file -f -new");
        play(c.make);
        const meshcheck::MeshState before = meshcheck::meshState(c.mesh);
        play(c.edit);
        if (*c.counts) {
            EXPECT_EQ(counts(c.mesh), c.counts);
        }
        EXPECT_TRUE(meshcheck::soundMesh(c.mesh, c.euler));
        const meshcheck::MeshState after = meshcheck::meshState(c.mesh);
        EXPECT_TRUE(meshcheck::undoRestores(c.mesh, before));
        play("mel redo\n");
        EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState(c.mesh)));
    }
}

// A face appended to a mesh that history feeds stays when that history is evaluated again: a later edit
// and its undo, a value changed upstream, the append's own undo and redo. The strip of three has its
// middle face deleted (history) and made again from its corners, last, in the order given.
struct AppendCase {
    const char* name;
    const char* then;  // mel lines after the append
    const char* counts;
};

TEST_F(mayascene_meshEdits, AFaceAppendedUnderHistoryStaysWhenTheHistoryIsEvaluatedAgain) {
    const AppendCase cases[] = {
        {"NothingMore", "", "8 10 3"},
        {"AFaceDeletedAndTheDeletionUndone", "mel polyDelFacet pPlane1.f[0]\nmel undo\n", "8 10 3"},
        {"AFaceDeletedAfter", "mel polyDelFacet pPlane1.f[0]\n", "6 7 2"},
        {"TheAppendUndoneAndRedone", "mel undo\nmel redo\n", "8 10 3"},
        {"TheWidthChangedUpstream", "mel setAttr polyPlane1.width 6\n", "8 10 3"},
    };
    for (const AppendCase& c : cases) {
        SCOPED_TRACE(c.name);
        eval("file -f -new");
        play("mel polyPlane -w 3 -h 1 -sx 3 -sy 1\nmel polyDelFacet pPlane1.f[1]\n");
        const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
        play(std::string("mel polyAppendVertex -a 1 -a 2 -a 6 -a 5 pPlane1\n") + c.then);
        EXPECT_EQ(counts("pPlane1"), c.counts);
        EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));
        const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
        ASSERT_GE(after.connects.size(), 4u);
        const std::vector<int> last(after.connects.end() - 4, after.connects.end());
        if (std::string(c.name) != "AFaceDeletedAfter") EXPECT_EQ(last, (std::vector<int>{1, 2, 6, 5}));
        // The append's own undo gives the strip back as it was, and its redo the same face again.
        if (!*c.then) {
            EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
            play("mel redo\n");
            EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
        }
    }
}

// doDelete takes whole objects out with the faces, and empties the selection; one undo brings both
// back with the selection, one redo takes them again.
TEST_F(mayascene_meshEdits, DoDeleteOfObjectsAndFacesIsOneUndoStep) {
    eval("undoInfo -fl");  // a queue at its length would not grow
    play("mel polyCube\nmel polyPlane -w 4 -h 4 -sx 4 -sy 4\nmel select -r pCube1 pPlane1.f[5]\n");
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    const size_t steps = mayasim::undoIndex();
    play("mel doDelete\n");
    EXPECT_EQ(mayasim::undoIndex(), steps + 1);
    EXPECT_EQ(eval("objExists pCube1"), "0");
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 0));
    EXPECT_TRUE(mayasim::activeSelectionStrings().empty());
    play("mel undo\n");
    EXPECT_EQ(eval("objExists pCube1"), "1");
    EXPECT_TRUE(meshcheck::sameMesh(plane, meshcheck::meshState("pPlane1")));
    EXPECT_TRUE(meshcheck::soundMesh("pCube1", 2));
    EXPECT_EQ(mayasim::activeSelectionStrings(), (std::vector<std::string>{"pCube1", "pPlane1.f[5]"}));
    play("mel redo\n");
    EXPECT_EQ(eval("objExists pCube1"), "0");
    EXPECT_EQ(eval("polyEvaluate -f pPlane1"), "15");
}

// The members of an object set follow a face deletion and come back with its undo.
TEST_F(mayascene_meshEdits, SetMembersComeBackWithTheFaces) {
    play("mel polyPlane -w 2 -h 2 -sx 2 -sy 2\n");
    const std::string set = eval("sets pPlane1.vtx[8] pPlane1.f[3]");
    play("mel polyDelFacet pPlane1.f[0]\n");
    EXPECT_EQ(eval("stringArrayToString(`sets -q " + set + "`, \" \")"), "pPlane1.vtx[7] pPlane1.f[2]");
    play("mel undo\n");
    EXPECT_EQ(eval("stringArrayToString(`sets -q " + set + "`, \" \")"), "pPlane1.vtx[8] pPlane1.f[3]");
}

// The Object Display rows run hide, displaySurface and polyOptions with a selection: hide turns the
// objects' visibility off as one undo step, the other two are recorded with their text.
TEST_F(mayascene_meshEdits, TheObjectDisplayCommandsRun) {
    play("mel polyCube\nmel polyPlane\nmel select -r pCube1 pPlane1.f[0]\nmel hide\n");
    EXPECT_EQ(eval("getAttr pCube1.visibility"), "0");
    EXPECT_EQ(eval("getAttr pPlane1.visibility"), "0");
    play("mel undo\n");
    EXPECT_EQ(eval("getAttr pCube1.visibility"), "1");
    EXPECT_EQ(eval("getAttr pPlane1.visibility"), "1");
    play("mel hide pPlane1\n");
    EXPECT_EQ(eval("getAttr pCube1.visibility"), "1");
    EXPECT_EQ(eval("getAttr pPlane1.visibility"), "0");

    mayasim::interpreter().clearRecordedCommands();
    play("mel displaySurface -xRay 1 pCube1\nmel polyOptions -dt 1\n");
    EXPECT_EQ(mayasim::interpreter().recordedCommands(),
              (std::vector<std::string>{"displaySurface -xRay 1 pCube1", "polyOptions -dt 1"}));
    EXPECT_EQ(eval("size(`displaySurface -q -xRay pCube1`)"), "0");
    EXPECT_TRUE(mayasim::allCommandsSucceeded());
}

TEST_F(mayascene_meshEdits, BadInputToHideFailsAndChangesNothing) {
    eval("polyCube -ch 1");
    EXPECT_TRUE(fails("select -cl; hide"));
    EXPECT_TRUE(fails("hide nosuchobject"));
    EXPECT_TRUE(fails("hide -bogus pCube1"));
    EXPECT_TRUE(fails("hide pCube1 polyCube1"));  // the creator node is no DAG object
    EXPECT_EQ(eval("getAttr pCube1.visibility"), "1");
}

}  // namespace
