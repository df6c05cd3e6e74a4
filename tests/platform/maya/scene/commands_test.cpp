// The scene's MEL: attributes, positions, relatives, deletion and OBJ import.
#include <maya/MFnMesh.h>
#include <maya/MGlobal.h>

#include <fstream>

#include "mesh_soundness.h"
#include "scene_test_support.h"

using scenetest::SceneTest;

namespace {

// Runs MEL commands in a scene and compares the text they answer, checking meshes through MFnMesh
// and meshcheck and undo through the step names. Within a test the scene, the selection and the
// undo queue carry over from one eval to the next, so the order of the lines matters: a bare move
// or rename acts on whatever was selected last. The copy and camera tests further down work the
// same way, and those that loop over cases reset the scene each time so that automatic names start
// again at 1.
class mayascene_commands : public SceneTest {};

TEST_F(mayascene_commands, TransformsMoveAndReportWorldPositions) {
    eval("polyCube");
    eval("setAttr pCube1.translate 1 2 3");
    EXPECT_EQ(eval("getAttr pCube1.translate"), "1 2 3");
    EXPECT_EQ(eval("getAttr pCube1.tx"), "1");
    eval("move -r 1 0 0 pCube1");
    EXPECT_EQ(eval("xform -q -ws -t pCube1"), "2 2 3");
    eval("move 5 5 5");  // absolute, on the selection (the new cube)
    EXPECT_EQ(eval("xform -q -ws -t pCube1"), "5 5 5");
    eval("setAttr pCube1.rotateY 90");
    EXPECT_EQ(eval("getAttr pCube1.ry"), "90");
    // Corner 0 of the unit cube is (-0.5, -0.5, 0.5); a quarter turn about y takes (x, y, z) to
    // (z, y, -x), here (0.5, -0.5, 0.5), and the translation adds 5 to each coordinate.
    EXPECT_EQ(eval("xform -q -ws -t pCube1.vtx[0]"), "5.5 4.5 5.5");
    EXPECT_TRUE(fails("setAttr pCube1.translate 1 2"));
    EXPECT_TRUE(fails("getAttr pCube1.nothing"));
    EXPECT_TRUE(fails("move 1 2"));
}

TEST_F(mayascene_commands, MoveIsOneUndoStepThatPutsPositionsBack) {
    eval("polyCube");
    eval("polyPlane -w 2 -h 2 -sx 1 -sy 1");
    eval("move -r 1 2 3 pCube1 pPlane1.vtx[0]");
    EXPECT_EQ(mayasim::undoStepNames().back(), "move -r 1 2 3 pCube1 pPlane1.vtx[0]");
    eval("select -r pPlane1.e[0]; move -a 0 5 0");
    // An absolute move puts both ends of the edge on the same point; it does not carry the edge
    // along as a whole.
    EXPECT_EQ(eval("xform -q -ws -t pPlane1.vtx[0:1]"), "0 5 0 0 5 0");
    eval("undo");
    // Only the absolute move is undone, so vertex 0 keeps the first move, (-1, 0, 1) + (1, 2, 3) =
    // (0, 2, 4), and vertex 1 is back where the plane was made.
    EXPECT_EQ(eval("xform -q -ws -t pPlane1.vtx[0:1]"), "0 2 4 1 0 1");
    eval("undo; undo");  // the select, then the first move
    EXPECT_EQ(eval("xform -q -ws -t pCube1"), "0 0 0");
    EXPECT_EQ(eval("xform -q -ws -t pPlane1.vtx[0]"), "-1 0 1");
    eval("redo");
    EXPECT_EQ(eval("xform -q -ws -t pCube1"), "1 2 3");
    // Moves the plug-in makes without undo stay out of the queue.
    size_t steps = mayasim::undoStepNames().size();
    // The undo argument of executeCommand defaults to false, and that is what keeps this move out
    // of the queue.
    ASSERT_TRUE(MGlobal::executeCommand("move -r 1 0 0 pCube1"));
    EXPECT_EQ(mayasim::undoStepNames().size(), steps);
}

// The counts follow from the subdivisions. The 4 by 2 plane has 5 * 3 = 15 vertices and 4 * 3 + 5
// * 2 = 22 edges. The cylinder has 3 rings of 8 and 2 cap centres, 26 vertices, with 16 side quads
// and 16 cap triangles. The sphere has 5 rings of 8 and 2 poles, 42 vertices. On the cube, -sx 2
// splits four of the six faces, which gives 10.
TEST_F(mayascene_commands, PrimitivesTakeTheirSizeAndSubdivisionFlags) {
    struct Case {
        const char* mel;
        int vertices, edges, faces;
    } cases[] = {
        {"polyPlane -w 4 -h 2 -sx 4 -sy 2", 15, 22, 8},
        {"polyCylinder -r 2 -h 4 -sx 8 -sy 2", 26, 56, 32},
        {"polySphere -r 3 -sx 8 -sy 6", 42, 88, 48},
        {"polyCube -sx 2", 12, 20, 10},
    };
    for (const Case& c : cases) {
        std::string name = eval(c.mel);
        MFnMesh mesh(pathOf(name));
        EXPECT_EQ(mesh.numVertices(), c.vertices) << c.mel;
        EXPECT_EQ(mesh.numEdges(), c.edges) << c.mel;
        EXPECT_EQ(mesh.numPolygons(), c.faces) << c.mel;
    }
    MFnMesh sphere(pathOf("pSphere1"));
    MPoint p;
    sphere.getPoint(0, p);
    EXPECT_NEAR(MVector(p).length(), 3.0, 1e-12);
}

// Making a primitive is one undo step: undo takes the object (and its creator node) out and gives the
// selection back, redo brings the same mesh back selected. A rename is one step too.
TEST_F(mayascene_commands, PrimitivesAndRenameAreOneUndoStepEach) {
    struct Case {
        const char* mel;
        const char* name;
        const char* creator;  // the history node, or ""
        // Vertices - edges + faces: 2 for a closed surface, 1 for an open sheet. The 3 by 2 plane
        // gives 12 - 17 + 6 = 1.
        int euler;
    } cases[] = {
        {"polyCube", "pCube1", "", 2},
        {"polyPlane -sx 3 -sy 2", "pPlane2", "", 1},
        {"polyCylinder", "pCylinder1", "", 2},
        {"polySphere -sx 6 -sy 4", "pSphere1", "", 2},
        {"polyCube -ch 1 -n box", "box", "polyCube1", 2},
    };
    // This plane takes the name pPlane1, so the plane in the table becomes pPlane2. Its selected
    // vertex is what each undo has to bring back.
    eval("polyPlane; select -r pPlane1.vtx[3]");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mel);
        const size_t steps = mayasim::undoStepNames().size();
        EXPECT_EQ(eval(c.mel), c.name);
        ASSERT_EQ(mayasim::undoStepNames().size(), steps + 1);
        EXPECT_EQ(mayasim::undoStepNames().back(), c.mel);
        // Taken before the undo, so that the mesh redo brings back can be compared with the one
        // first made.
        const meshcheck::MeshState made = meshcheck::meshState(c.name);
        EXPECT_TRUE(meshcheck::soundMesh(made, c.euler));
        eval("undo");
        EXPECT_EQ(eval(std::string("objExists ") + c.name), "0");
        if (*c.creator) {
            EXPECT_EQ(eval(std::string("objExists ") + c.creator), "0");
        }
        EXPECT_EQ(eval("ls -sl"), "pPlane1.vtx[3]");
        eval("redo");
        EXPECT_EQ(eval("ls -sl"), c.name);
        EXPECT_TRUE(meshcheck::sameMesh(made, meshcheck::meshState(c.name)));
        if (*c.creator) {
            const std::string shape = eval(std::string("listRelatives -s ") + c.name);
            // With -s 1 -d 0 only incoming connections are listed, so this shows that redo has
            // also wired the creator back into the shape.
            EXPECT_EQ(eval("listConnections -s 1 -d 0 " + shape + ".inMesh"), c.creator);
        }
        // Redo has just brought the object back; it has to go again before the next case.
        eval(std::string("undo; select -r pPlane1.vtx[3]"));
    }

    const std::string cube = eval("polyCube");
    const size_t steps = mayasim::undoStepNames().size();
    EXPECT_EQ(eval("rename " + cube + " crate"), "crate");
    EXPECT_EQ(eval("rename ball"), "ball");  // the selection: the new cube
    EXPECT_EQ(mayasim::undoStepNames().size(), steps + 2);
    eval("undo");
    EXPECT_EQ(eval("ls -sl"), "crate");
    eval("undo");
    EXPECT_EQ(eval("objExists " + cube), "1");
    EXPECT_EQ(eval("objExists crate"), "0");
    eval("redo; redo");
    EXPECT_EQ(eval("ls -sl"), "ball");
}

TEST_F(mayascene_commands, DeleteAndQueriesOnMissingObjects) {
    eval("polyCube");
    eval("polyPlane");
    eval("select -r pCube1");
    eval("delete");
    EXPECT_EQ(eval("objExists pCube1"), "0");
    EXPECT_EQ(eval("objExists pPlane1.vtx[3]"), "1");
    // A component exists only when its index is within the mesh, even though the object itself is
    // there.
    EXPECT_EQ(eval("objExists pPlane1.vtx[999]"), "0");
    EXPECT_TRUE(fails("delete"));  // nothing selected
    EXPECT_TRUE(fails("delete pCube1"));
    EXPECT_TRUE(fails("nodeType pCube1"));
    EXPECT_EQ(eval("objectType pPlaneShape1"), "mesh");
}

TEST_F(mayascene_commands, ObjFilesImportAsOneMesh) {
    std::string file = dir + "/quad.obj";
    // Negative indices count back from the last vertex read: with six vertices, -5 is vertex 2 and
    // -4 is vertex 3. The second quad is thus 2 5 6 3 and shares edge 2-3 with the first, which
    // leaves 4 + 4 - 1 = 7 edges.
    std::ofstream(file) << "# two quads\no strip\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 0 0\nv 2 1 0\n"
                           "vn 0 0 1\nf 1//1 2//1 3//1 4//1\nf -5 5 6 -4\n";
    EXPECT_EQ(eval("file -import \"" + file + "\""), "strip");
    MFnMesh mesh(pathOf("strip"));
    EXPECT_EQ(mesh.numPolygons(), 2);
    EXPECT_EQ(mesh.numEdges(), 7);
    std::string bad = dir + "/bad.obj";
    // The face names vertices 2 and 3 where the file has only one.
    std::ofstream(bad) << "v 0 0 0\nf 1 2 3\n";
    std::string name, error;
    EXPECT_FALSE(mayasim::importObj(bad, &name, &error));
    EXPECT_NE(error.find("out of range"), std::string::npos) << error;
    EXPECT_TRUE(fails("file -import \"" + dir + "/missing.obj\""));
}

// Each listed vertex goes to the mean of its edge neighbours as they were before the iteration; one
// undo step per call.
TEST_F(mayascene_commands, PolyAverageVertexMovesToTheNeighboursMeanPerIteration) {
    eval("polyPlane -w 4 -h 4 -sx 4 -sy 4 -n p");  // vertex (i, j) = 5j + i at x = i - 2, z = 2 - j
    // Vertex 12 is the centre of the grid and vertex 11 its neighbour towards -x. Raising both to
    // different heights shows whether one average already sees the result of the other.
    eval("move -r 0 1 0 p.vtx[12]; move -r 0 2 0 p.vtx[11]");
    const size_t steps = mayasim::undoStepNames().size();
    eval("polyAverageVertex -i 1 {\"p.vtx[11:12]\"}");
    EXPECT_EQ(mayasim::undoStepNames().size(), steps + 1);
    EXPECT_EQ(mayasim::undoStepNames().back(), "polyAverageVertex -i 1 {\"p.vtx[11:12]\"}");
    // Vertex 11 has neighbours at heights 0, 1, 0, 0 and goes to 0.25; vertex 12 has 2, 0, 0, 0
    // and goes to 0.5. Had vertex 12 read the new height of vertex 11, it would have ended at
    // 0.0625.
    EXPECT_EQ(eval("xform -q -ws -t p.vtx[11:12]"), "-1 0.25 0 0 0.5 0");
    eval("polyAverageVertex -i 2 p.vtx[12]");
    // Vertex 11 is not listed and stays at 0.25, so each of the two iterations gives 0.25 / 4 =
    // 0.0625.
    EXPECT_EQ(eval("xform -q -ws -t p.vtx[12]"), "0 0.0625 0");
    eval("undo; undo");
    EXPECT_EQ(eval("xform -q -ws -t p.vtx[11:12]"), "-1 2 0 0 1 0");
    eval("polyAverageVertex -i 0 p.vtx[12]");
    EXPECT_EQ(eval("xform -q -ws -t p.vtx[12]"), "0 1 0");
    EXPECT_TRUE(fails("polyAverageVertex -i 1 p"));
    EXPECT_TRUE(fails("polyAverageVertex -i -1 p.vtx[12]"));
}

}  // namespace

namespace {

class mayascene_copies : public SceneTest {};

TEST_F(mayascene_copies, DuplicateAndInstanceCopyWholeObjectsAsOneUndoStepEach) {
    struct Case {
        const char* command;
        bool sharesPoints;  // an instance's shape shows the source's points
    } cases[] = {{"duplicate", false}, {"instance", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        mayasim::resetScene();
        eval("polyCube");
        eval("move -r 1 2 3 pCube1");
        eval("select -r pCube1.vtx[0] pCube1");  // components do not count
        EXPECT_EQ(eval(c.command), "pCube2");
        EXPECT_EQ(eval("ls -sl"), "pCube2");
        EXPECT_EQ(eval("listRelatives -s pCube2"), "pCubeShape2");
        EXPECT_EQ(eval("xform -q -ws -t pCube2"), "1 2 3");
        EXPECT_EQ(mayasim::undoStepNames().back(), c.command);

        eval("move -r 0 1 0 pCube2.vtx[0]");
        // Corner 0 stands at (-0.5, -0.5, 0.5) + (1, 2, 3) = (0.5, 1.5, 3.5). Raising it on the
        // copy raises it on the source only when the two share points.
        EXPECT_EQ(eval("xform -q -ws -t pCube1.vtx[0]"), c.sharesPoints ? "0.5 2.5 3.5" : "0.5 1.5 3.5");
        // The first undo takes back the vertex move, the second the copy itself.
        eval("undo; undo");
        EXPECT_EQ(eval("objExists pCube2"), "0");
        EXPECT_EQ(eval("ls -sl"), "pCube1.vtx[0] pCube1");
        eval("redo");
        EXPECT_EQ(eval("ls -sl"), "pCube2");
        EXPECT_EQ(eval("xform -q -ws -t pCube2"), "1 2 3");
    }
    EXPECT_TRUE(fails("select -cl; duplicate"));
    EXPECT_TRUE(fails("instance pCube1.vtx[0]"));
}

// The first copy is plain and is then given a step by hand; the two smart copies after it must
// each apply that step to the copy before. Translation and rotation add up, 30 then 60 then 90,
// while scale multiplies, 2 then 4 then 8, where adding would give 2, 3, 4.
TEST_F(mayascene_copies, SmartTransformRepeatsTheStepFromTheLastCopy) {
    struct Case {
        const char* name;
        const char* stepOfFirstCopy;  // MEL on the first copy, the one selected
        const char* attribute;
        const char* values;  // of pCube1 to pCube4
    } cases[] = {
        {"Translate", "move -r 2 0 1", "translate", "0 0 0|2 0 1|4 0 2|6 0 3"},
        {"Rotate", "setAttr pCube2.rotateY 30", "rotateY", "0|30|60|90"},
        {"Scale", "setAttr pCube2.scaleX 2", "scaleX", "1|2|4|8"},
        {"NoStep", "", "translate", "0 0 0|0 0 0|0 0 0|0 0 0"},
    };
    for (const char* copy : {"duplicate", "instance"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(copy) + " " + c.name);
            mayasim::resetScene();
            eval("polyCube");
            eval(copy);
            if (*c.stepOfFirstCopy) eval(c.stepOfFirstCopy);
            eval(std::string(copy) + " -smartTransform");
            eval(std::string(copy) + " -st");
            std::string values;
            for (int i = 1; i <= 4; ++i)
                values += (i > 1 ? "|" : "") + eval("getAttr pCube" + std::to_string(i) + "." + c.attribute);
            EXPECT_EQ(values, c.values);
        }
    }
    // Without a copy made before, a smart duplicate is a plain one.
    mayasim::resetScene();
    eval("polyCube; move -r 5 0 0");
    eval("duplicate -st");
    // The move was made on the original before any copy, so it is no step; repeating it would give
    // 10 0 0.
    EXPECT_EQ(eval("xform -q -ws -t pCube2"), "5 0 0");
}

TEST_F(mayascene_copies, UserMadeCamerasArePerspectiveWithATumblePivot) {
    EXPECT_EQ(eval("createNode camera"), "cameraShape1");
    EXPECT_EQ(eval("listRelatives -p cameraShape1"), "camera1");
    // The name given goes to the shape; its parent transform still takes the next automatic name,
    // camera2.
    EXPECT_EQ(eval("createNode camera -n shotShape"), "shotShape");
    EXPECT_EQ(eval("listRelatives -p shotShape"), "camera2");
    for (const char* camera : {"cameraShape1", "shotShape", "perspShape"})
        EXPECT_EQ(eval(std::string("getAttr ") + camera + ".orthographic"), "0") << camera;
    for (const char* camera : {"topShape", "frontShape", "sideShape"})
        EXPECT_EQ(eval(std::string("getAttr ") + camera + ".orthographic"), "1") << camera;
    eval("setAttr shotShape.tumblePivot 1 2 3");
    EXPECT_EQ(eval("getAttr shotShape.tumblePivot"), "1 2 3");
    EXPECT_EQ(eval("getAttr shotShape.tpy"), "2");
    EXPECT_TRUE(fails("createNode transform"));
}

}  // namespace
