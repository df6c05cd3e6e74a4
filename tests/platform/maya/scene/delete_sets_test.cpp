// Maya's Delete in the stand-in: doDelete on objects and faces, object sets made from the selection and
// added to, whose component members follow a face deletion, and the scene's up axis.
#include <maya/MGlobal.h>

#include "scene_test_support.h"
#include "mesh_soundness.h"

namespace {

using scenetest::SceneTest;
using Strings = std::vector<std::string>;

class mayascene_delete : public SceneTest {
  protected:
    Strings members(const std::string& set) { return run("sets -q " + set).sa; }
};

TEST_F(mayascene_delete, DoDeleteRemovesSelectedObjectsAndFacesAndEmptiesTheSelection) {
    struct Case {
        const char* selection;
        const char* cubes;  // what `ls -type mesh` finds afterwards
        int faces;          // of pCube1, when it is left
    };
    const Case cases[] = {{"select -r pCube2", "pCubeShape1", 6},
                          {"select -r pCube1.f[1] pCube1.f[3]", "pCubeShape1 pCubeShape2", 4},
                          {"select -r pCube2 pCube1.f[0]", "pCubeShape1", 5},
                          {"select -r pCube1.e[2] pCube1.vtx[0]", "pCubeShape1 pCubeShape2", 6},
                          {"select -cl", "pCubeShape1 pCubeShape2", 6}};
    for (const Case& c : cases) {
        run("file -f -new");
        run("polyCube; polyCube");
        run(c.selection);
        const meshcheck::MeshState before = meshcheck::meshState("pCube1");
        run("doDelete");
        EXPECT_EQ(eval("stringArrayToString(`ls -type mesh`, \" \")"), c.cubes) << c.selection;
        EXPECT_EQ(eval("polyEvaluate -f pCube1"), std::to_string(c.faces)) << c.selection;
        // An open box: each face gone opens a hole.
        EXPECT_TRUE(meshcheck::soundMesh("pCube1", c.faces == 4 ? 0 : c.faces == 5 ? 1 : 2)) << c.selection;
        EXPECT_TRUE(meshcheck::undoRestores("pCube1", before)) << c.selection;
        run("redo");
        EXPECT_TRUE(mayasim::activeSelectionStrings().empty()) << c.selection;
    }
    run("select -r pCube1.e[2]; performPolyDeleteElements");  // recorded only
    EXPECT_EQ(eval("polyEvaluate -e pCube1"), "12");
}

TEST_F(mayascene_delete, FacesDeletedFromAMeshWithHistoryStayDeletedWhenTheHistoryIsEvaluatedAgain) {
    struct Case {
        const char* name;
        const char* before;    // run ahead of the deletion
        const char* deletion;  // deletes faces 1 and 3 of pCube1 (top and bottom: two holes)
    };
    const Case cases[] = {
        {"doDelete", "", "select -r pCube1.f[1] pCube1.f[3]; doDelete"},
        {"polyDelFacet", "", "polyDelFacet pCube1.f[1] pCube1.f[3]"},
        // The tweak is the shape's until the deletion renumbers the vertices.
        {"doDelete, tweaked", "move -r 0 0.5 0 pCube1.vtx[7]", "select -r pCube1.f[3] pCube1.f[1]; doDelete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run("file -f -new");
        run("polyCube");
        run("polyBevel -o 0.1 pCube1.e[10]");
        if (*c.before) run(c.before);
        const meshcheck::MeshState before = meshcheck::meshState("pCube1");
        const int faces = before.faces - 2;
        run(c.deletion);
        const meshcheck::MeshState deleted = meshcheck::meshState("pCube1");
        EXPECT_EQ(deleted.faces, faces);
        EXPECT_TRUE(meshcheck::soundMesh(deleted, 0));
        // The history goes and comes back with its undo: evaluated anew, it gives the same mesh.
        run("delete -ch pCubeShape1");
        EXPECT_TRUE(meshcheck::sameMesh(deleted, meshcheck::meshState("pCube1")));
        run("undo");
        EXPECT_TRUE(meshcheck::sameMesh(deleted, meshcheck::meshState("pCube1")));
        // A change upstream: the faces stay deleted.
        run("setAttr polyBevel1.offset 0.2");
        EXPECT_EQ(eval("polyEvaluate -f pCube1"), std::to_string(faces));
        EXPECT_TRUE(meshcheck::soundMesh("pCube1", 0));
        run("undo");
        EXPECT_TRUE(meshcheck::sameMesh(deleted, meshcheck::meshState("pCube1")));
        EXPECT_TRUE(meshcheck::undoRestores("pCube1", before));
        run("redo");
        EXPECT_TRUE(meshcheck::sameMesh(deleted, meshcheck::meshState("pCube1")));
    }
}

TEST_F(mayascene_delete, SetsTakeTheSelectionAddItemsAndFollowFaceDeletions) {
    run("polyPlane -w 2 -h 2 -sx 2 -sy 2");
    run("select -r pPlane1.f[0] pPlane1.vtx[8]");
    const std::string set = eval("sets");
    EXPECT_EQ(members(set), (Strings{"pPlane1.f[0]", "pPlane1.vtx[8]"}));
    EXPECT_EQ(eval("sets -add " + set + " pPlane1.e[0] pPlane1.e[2:3] pPlane1.e[5]"), set);
    // Face 0 and its two outer edges go; its inner edges stay, found again by their end vertices; the
    // far corner vertex is renumbered.
    run("select -r pPlane1.f[0]");
    run("doDelete");
    EXPECT_EQ(members(set), (Strings{"pPlane1.vtx[7]", "pPlane1.e[3:4]"}));
    run("select -r `sets -q " + set + "`; delete " + set);
    EXPECT_EQ(eval("objExists " + set), "0");
    EXPECT_EQ(mayasim::activeSelectionStrings(), (Strings{"pPlane1.vtx[7]", "pPlane1.e[3:4]"}));
    EXPECT_TRUE(fails("sets -add nosuchset pPlane1.f[0]"));
    EXPECT_TRUE(fails("sets -q nosuchset"));
}

TEST_F(mayascene_delete, TheUpAxisIsYUntilSetToZ) {
    EXPECT_EQ(eval("upAxis -q -ax"), "y");
    EXPECT_FALSE(MGlobal::isZAxisUp());
    run("upAxis -ax z");
    EXPECT_EQ(eval("upAxis -q -ax"), "z");
    EXPECT_TRUE(MGlobal::isZAxisUp());
    EXPECT_FALSE(MGlobal::isYAxisUp());
    EXPECT_TRUE(fails("upAxis -ax x"));
    EXPECT_TRUE(MGlobal::isZAxisUp());
}

}  // namespace
