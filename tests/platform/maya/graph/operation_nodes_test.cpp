// The stand-in's operation history nodes and the MEL the interactive operations rely on: the node
// commands, their undo, undoable setAttr and delete, one undo step per executeCommand, layoutDialog,
// ConvertSelectionToEdges and filterExpand.
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <mayasim/input.h>

#include "../scene/scene_test_support.h"
#include "mesh_soundness.h"

using scenetest::SceneTest;

namespace {

class mayaoperations : public SceneTest {
  protected:
    int apiTypeOf(const std::string& name) {
        MSelectionList list;
        MObject o;
        EXPECT_TRUE(list.add(name.c_str())) << name;
        list.getDependNode(0, o);
        return o.apiType();
    }
};

struct NodeCase {
    const char* command;
    const char* node;
    int apiType;
    const char* plug;  // set by the command's flag
    const char* value;
};

const NodeCase kNodeCases[] = {
    {"polyExtrudeFacet -kft false -ch true pPlane1.f[0]", "polyExtrudeFace1", 400, "kft", "0"},
    {"polyExtrudeEdge -kft true -ch true pPlane1.e[0]", "polyExtrudeEdge1", 768, "keepFacesTogether", "1"},
    {"polyExtrudeVertex -width 0.3 -length 0 -divisions 1 -ch true pPlane1.vtx[4]", "polyExtrudeVertex1", 899,
     "w", "0.3"},
    {"polyBevel -segments 2 -mergeVertices true -angleTolerance 90 -offsetAsFraction true -ch true "
     "pPlane1.e[3]",
     "polyBevel1", 389, "sg", "2"},
    {"polyBridgeEdge -divisions 3 pPlane1.e[0:1]", "polyBridgeEdge1", 963, "dv", "3"},
};

TEST_F(mayaoperations, EachCommandPutsItsNodeInFrontOfTheMeshAsOneUndoStep) {
    for (const NodeCase& c : kNodeCases) {
        SCOPED_TRACE(c.command);
        eval("file -f -new; polyPlane -w 10 -h 10 -sx 2 -sy 2");
        const std::string points = eval("xform -q -ws -t pPlane1.vtx[*]");
        EXPECT_EQ(eval(c.command), c.node);
        EXPECT_EQ(apiTypeOf(c.node), c.apiType);
        EXPECT_EQ(eval(std::string("getAttr ") + c.node + "." + c.plug), c.value);
        EXPECT_EQ(eval("listConnections -s 1 -d 0 pPlaneShape1.inMesh"), c.node);
        eval("undo");
        // The mesh is as it was before the node.
        EXPECT_EQ(eval("xform -q -ws -t pPlane1.vtx[*]"), points);
        EXPECT_EQ(eval(std::string("objExists ") + c.node), "0");
        EXPECT_EQ(eval("listConnections -s 1 -d 0 pPlaneShape1.inMesh"), "");
        eval("redo");
        EXPECT_EQ(eval("listConnections -s 1 -d 0 pPlaneShape1.inMesh"), c.node);
    }
}

// Every operation on points moved after the mesh had history (or on a mesh without any): the points
// moved lie in the shape's tweaks, by the ids of the mesh before the operation. The operation must
// work on them as they stand, as it does on the same points made part of the mesh first; its later
// value changes too; its undo gives back the mesh and its tweaks exactly, and its redo the result.
struct TweakedCase {
    const char* name;
    const char* operation;  // on pPlane1, a 4 by 4 plane 4 wide; it makes `node`
    const char* node;
    const char* change;  // a value of the node set afterwards
    int euler;           // of the sound result
};

const TweakedCase kTweakedCases[] = {
    {"ExtrudeFaces", "polyExtrudeFacet -ltz 0.5 pPlane1.f[5:6]", "polyExtrudeFace1", "localTranslateZ 0.8", 1},
    {"ExtrudeEdges", "polyExtrudeEdge pPlane1.e[0]", "polyExtrudeEdge1", "translateZ 0.4", 1},
    {"ExtrudeVertices", "polyExtrudeVertex -w 0.3 -l 0.2 pPlane1.vtx[6]", "polyExtrudeVertex1", "length 0.5", 1},
    {"Bevel", "polyBevel -sg 2 pPlane1.f[5]", "polyBevel1", "segments 3", 1},
    {"Bridge", "polyBridgeEdge -dv 2 pPlane1.e[0] pPlane1.e[39]", "polyBridgeEdge1", "taper 0.5", 0},
    {"BridgeScript", "select -r pPlane1.e[0] pPlane1.e[39]; nPerformPolyBridgeEdge", "polyBridgeEdge1",
     "divisions 3", 0},
};

TEST_F(mayaoperations, AnOperationWorksOnThePointsAsTheShapesTweaksLeaveThem) {
    const std::string move = "move -r 0.3 0.7 -0.2 pPlane1.vtx[1] pPlane1.vtx[6] pPlane1.vtx[12]";
    for (const bool history : {true, false}) {
        for (const TweakedCase& c : kTweakedCases) {
            SCOPED_TRACE(std::string(c.name) + (history ? " with history" : " without history"));
            const std::string plane =
                std::string("file -f -new; undoInfo -fl; polyPlane -w 4 -h 4 -sx 4 -sy 4 -ch ") +
                (history ? "1" : "0");
            // The same points made part of the mesh before the operation.
            eval(plane + "; " + move + "; polyMoveVertex pPlane1.vtx[0]");
            eval(c.operation);
            const meshcheck::MeshState expected = meshcheck::meshState("pPlane1");
            eval(std::string("setAttr ") + c.node + "." + c.change);
            const meshcheck::MeshState expectedChanged = meshcheck::meshState("pPlane1");

            eval(plane + "; " + move);
            // With history the points moved are tweaks.
            const std::string tweaks = eval("getAttr pPlaneShape1.pnts[6]");
            if (history) ASSERT_EQ(tweaks, "0.3 0.7 -0.2");
            const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
            EXPECT_EQ(eval(c.operation), c.node);
            EXPECT_TRUE(meshcheck::sameMesh(expected, meshcheck::meshState("pPlane1")));
            EXPECT_TRUE(meshcheck::soundMesh("pPlane1", c.euler));
            eval(std::string("setAttr ") + c.node + "." + c.change);
            EXPECT_TRUE(meshcheck::sameMesh(expectedChanged, meshcheck::meshState("pPlane1")));
            eval("undo; undo");
            EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
            EXPECT_EQ(eval("getAttr pPlaneShape1.pnts[6]"), tweaks);
            eval("redo");
            EXPECT_TRUE(meshcheck::sameMesh(expected, meshcheck::meshState("pPlane1")));
            eval("redo");
            EXPECT_TRUE(meshcheck::sameMesh(expectedChanged, meshcheck::meshState("pPlane1")));
        }
    }
}

TEST_F(mayaoperations, ASecondNodeGoesBetweenTheFirstAndTheMesh) {
    eval("polyPlane -w 10 -h 10 -sx 2 -sy 2");
    eval("polyExtrudeFacet pPlane1.f[0]");
    eval("polyExtrudeFacet pPlane1.f[1]");
    EXPECT_EQ(eval("listConnections -s 1 -d 0 pPlaneShape1.inMesh"), "polyExtrudeFace2");
    EXPECT_EQ(eval("listConnections -s 1 -d 0 polyExtrudeFace2.inputPolymesh"), "polyExtrudeFace1");
    eval("undo");
    EXPECT_EQ(eval("listConnections -s 1 -d 0 pPlaneShape1.inMesh"), "polyExtrudeFace1");
}

TEST_F(mayaoperations, NoComponentOfTheOperationIsAnError) {
    eval("polyPlane -w 10 -h 10 -sx 2 -sy 2");
    EXPECT_FALSE(mayasim::executeUserCommand("polyExtrudeEdge pPlane1.f[0]"));
    EXPECT_FALSE(mayasim::executeUserCommand("polyExtrudeFacet -kft maybe pPlane1.f[0]"));
    EXPECT_EQ(eval("objExists polyExtrudeEdge1"), "0");
}

TEST_F(mayaoperations, SetAttrAndDeleteAreUndoSteps) {
    eval("polyPlane -w 10 -h 10 -sx 2 -sy 2; polyBevel pPlane1.e[3]");
    eval("setAttr polyBevel1.offset 0.6");
    eval("undo");
    EXPECT_EQ(eval("getAttr polyBevel1.offset"), "0.2");
    eval("delete polyBevel1");
    EXPECT_EQ(eval("objExists polyBevel1"), "0");
    eval("undo");
    EXPECT_EQ(eval("objExists polyBevel1"), "1");
}

// One undoable executeCommand, one step: named by its text when it made several, by the chunk its MEL
// opened when there is one, else its one step keeps its name.
TEST_F(mayaoperations, OneExecuteCommandIsOneUndoStep) {
    eval("polyPlane -w 10 -h 10 -sx 2 -sy 2; polyBevel pPlane1.e[3]; polyBevel pPlane1.e[5]");
    const char* both = "setAttr polyBevel1.offset 0.600000;setAttr polyBevel2.offset 0.600000;";
    ASSERT_TRUE(MGlobal::executeCommand(both, false, true));
    EXPECT_EQ(eval("undoInfo -q -un"), both);
    eval("undo");
    EXPECT_EQ(eval("getAttr polyBevel1.offset"), "0.2");
    EXPECT_EQ(eval("getAttr polyBevel2.offset"), "0.2");

    ASSERT_TRUE(MGlobal::executeCommand("setAttr polyBevel1.offset 0.5;", false, true));
    EXPECT_EQ(eval("undoInfo -q -un"), "setAttr polyBevel1.offset 0.5");

    ASSERT_TRUE(
        MGlobal::executeCommand("undoInfo -ock -cn \"named\"; setAttr polyBevel1.offset 0.1; setAttr "
                                "polyBevel2.offset 0.1; undoInfo -cck",
                                false, true));
    EXPECT_EQ(eval("undoInfo -q -un"), "named");
}

TEST_F(mayaoperations, LayoutDialogBuildsItsContentAndAnswersTheScriptedAnswer) {
    eval("global int $built = 0; global proc buildIt() { global int $built; $built++; }");
    mayasim::pushDialogAnswer("ok");
    EXPECT_EQ(eval("layoutDialog -t \"T\" -ui \"buildIt\""), "ok");
    EXPECT_EQ(eval("layoutDialog -t \"T\" -ui \"buildIt\""), "");  // closed without a choice
    EXPECT_EQ(eval("global int $built; $built"), "2");
}

TEST_F(mayaoperations, ConvertSelectionToEdgesAndTheCurveFilter) {
    eval("polyPlane -w 10 -h 10 -sx 2 -sy 2; select -r pPlane1.f[0]");
    eval("ConvertSelectionToEdges");
    EXPECT_EQ(eval("ls -sl"), "pPlane1.e[0] pPlane1.e[2:3] pPlane1.e[5]");
    eval("undo");
    EXPECT_EQ(eval("ls -sl"), "pPlane1.f[0]");
    EXPECT_EQ(eval("size(`filterExpand -sm 9 -ex false`)"), "0");
}

}  // namespace
