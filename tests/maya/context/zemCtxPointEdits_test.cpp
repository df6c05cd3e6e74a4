// Direct point edits and their undo: vL_zemCmd on its own, zemCtx -straighten (Maya's averaging, then
// back onto the surface as it was) and zemCtx -shrinkWrap (onto the slide target).
#include <gtest/gtest.h>

#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <mayasim/host.h>
#include <mayasim/tools.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "context/selectionUndoCommands.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "topology_tools/quadDrawState.h"
#include "mesh_soundness.h"
#include "zemCtxActionTestSupport.h"

namespace actiontest {
namespace {

MPointArray scaled(const MPointArray& points, double factor, const MVector& offset) {
    MPointArray out = points;
    for (unsigned int i = 0; i < out.length(); ++i) out[i] = MPoint(out[i] * factor) + offset;
    return out;
}

struct HandOverCase {
    const char* name;
    int mode;
    bool withMesh;
    bool restores;
};

void PrintTo(const HandOverCase& c, std::ostream* out) {
    *out << c.name;
}

class PointEditUndo : public ZemCtxActionTest, public ::testing::WithParamInterface<HandOverCase> {};

const HandOverCase kHandOvers[] = {
    {"RestoresEveryPointOfTheMesh", 1, true, true},
    {"AnEmptyMeshPathDoesNothing", 1, false, false},
    {"AnotherModeDoesNothing", 2, true, false},
};

// The producer has made its edit (every point of the plane moved) and hands both states over.
TEST_P(PointEditUndo, UndoAndRedoSetTheStoredPoints) {
    const HandOverCase& c = GetParam();
    const MPointArray before = worldPoints("pPlane1");
    MPointArray after = scaled(before, 1.5, MVector(0, 2, 0));
    MFnMesh(shapeOf("pPlane1")).setPoints(after, MSpace::kWorld);
    gZemCmdMode = c.mode;
    gZemCmdMesh = c.withMesh ? shapeOf("pPlane1") : MDagPath();
    gZemCmdPointsBefore = before;
    gZemCmdPointsAfter = after;
    runZemCmd();
    ASSERT_FALSE(mayasim::undoStepNames().empty());
    EXPECT_EQ(mayasim::undoStepNames().back(), "zemCmd");  // the command string the command sets

    MPointArray current = after;  // what a command that restores nothing leaves
    for (int round = 0; round < 2; ++round) {
        eval("undo");
        expectPointsNear(worldPoints("pPlane1"), c.restores ? before : current);
        // Another edit in between: the stored points are absolute.
        current = scaled(before, 0.5 + round, MVector());
        MFnMesh(shapeOf("pPlane1")).setPoints(current, MSpace::kWorld);
        eval("redo");
        expectPointsNear(worldPoints("pPlane1"), c.restores ? after : current);
    }
    gZemCmdMesh = MDagPath();
}

INSTANTIATE_TEST_SUITE_P(HandOvers, PointEditUndo, ::testing::ValuesIn(kHandOvers),
                         [](const ::testing::TestParamInfo<HandOverCase>& info) { return info.param.name; });

// A 4 x 4 grid whose middle row waves; its inner vertices 11 to 13 are straightened. Maya's averaging
// and the return to the surface are one undo step.
TEST_F(ZemCtxActionTest, StraightenAveragesThenReturnsToTheSurfaceAsOneUndoStep) {
    eval("polyPlane -w 4 -h 4 -sx 4 -sy 4 -n grid");
    eval("move -r 0 0.4 0 grid.vtx[11]");
    eval("move -r 0 -0.3 0.2 grid.vtx[12]");
    eval("move -r 0 0.5 0 grid.vtx[13] grid.vtx[7]");
    gOptionTable[zemOptionSlot::numAvgForStraighten].intValue = 3;
    eval("select -r grid.vtx[11:13]");
    const MPointArray start = worldPoints("grid");
    const meshcheck::MeshState before = meshcheck::meshState("grid");
    // The surface as it was, to measure against.
    MFnMeshData data;
    MObject reference = data.create();
    MFnMesh().copy(shapeOf("grid").node(), reference);
    MFnMesh surface(reference);
    const size_t steps = undoSteps();

    play("mel zemCtx -straighten\n");
    ASSERT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(mayasim::undoStepNames().back(), "zemCtx -straighten");
    EXPECT_EQ(eval("ls -sl"), "grid.vtx[11:13]");

    const MPointArray straightened = worldPoints("grid");
    const meshcheck::MeshState after = meshcheck::meshState("grid");
    for (int v = 0; v < 25; ++v) {
        if (v < 11 || v > 13) {
            EXPECT_TRUE(straightened[v] == start[v]) << v;
            continue;
        }
        MPoint closest;
        surface.getClosestPoint(straightened[v], closest);
        EXPECT_LT(closest.distanceTo(straightened[v]), 1e-9) << v;
        EXPECT_GT(straightened[v].distanceTo(start[v]), 1e-3) << v;
    }
    EXPECT_TRUE(meshcheck::soundMesh("grid", 1));
    // One undo takes the whole edit back; redo makes it again.
    EXPECT_TRUE(meshcheck::undoRestores("grid", before));
    eval("redo");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("grid")));
}

// The cube, lifted above the plane, is pressed onto it; undo puts every vertex back where it started.
TEST_F(ZemCtxActionTest, ShrinkWrapProjectsOntoTheSlideTargetAndUndoRestoresEveryStart) {
    eval("move -r 0 2 0 pCube1");
    eval("select -r pCube1");
    const MPointArray start = worldPoints("pCube1");

    // No target: nothing happens, and the tool is left again.
    ASSERT_TRUE(zemCtx("-shrinkWrap"));
    expectPointsNear(worldPoints("pCube1"), start);
    EXPECT_EQ(mayasim::currentTool(), "selectSuperContext");

    ASSERT_TRUE(zemCtx("-e -curSlideMesh pPlane1"));
    std::string target;
    ASSERT_TRUE(zemCtx("-q -curSlideMesh", &target));
    EXPECT_EQ(target, "|pPlane1");
    const size_t steps = undoSteps();
    play("mel zemCtx -shrinkWrap\n");
    EXPECT_EQ(mayasim::currentTool(), "selectSuperContext");
    const MPointArray wrapped = worldPoints("pCube1");
    for (unsigned int v = 0; v < wrapped.length(); ++v)
        EXPECT_LT(wrapped[v].distanceTo(MPoint(start[v].x, 0, start[v].z)), 1e-9) << v;

    // The tool's step and the point edit's own are one: one undo puts the start back.
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(mayasim::undoStepNames().back(), "zemCtx -shrinkWrap");
    eval("undo");
    EXPECT_EQ(undoSteps(), steps);
    expectPointsNear(worldPoints("pCube1"), start);
    eval("redo");
    expectPointsNear(worldPoints("pCube1"), wrapped);
}

// The direct point edits on a mesh under a transform that moves, turns and scales it: the way back
// from world space rounds there, yet undo must give back exactly the points before the edit and redo
// exactly those after it, however often.
struct TransformedEditCase {
    const char* name;
    const char* mesh;
    const char* setup;  // MEL before the edit, the transform included
    const char* edit;   // the input script line of the edit
};

void PrintTo(const TransformedEditCase& c, std::ostream* out) {
    *out << c.name;
}

class TransformedPointEdit : public ZemCtxActionTest,
                             public ::testing::WithParamInterface<TransformedEditCase> {};

const TransformedEditCase kTransformedEdits[] = {
    {"Straighten", "grid",
     "polyPlane -w 4 -h 4 -sx 4 -sy 4 -n grid; move -r 0 0.4 0 grid.vtx[11]; move -r 0 -0.3 0.2 "
     "grid.vtx[12]; "
     "move -r 0 0.5 0 grid.vtx[13] grid.vtx[7]; move -r 1 0.5 1 grid; setAttr grid.rotateY 31; "
     "setAttr grid.rotateX 7; setAttr grid.scaleX 1.3; setAttr grid.scaleY 0.7; select -r grid.vtx[11:13]",
     "mel zemCtx -straighten"},
    {"ShrinkWrapOntoTheSlideTarget", "pCube1",
     "move -r 0.3 2 0.7 pCube1; setAttr pCube1.rotateY 31; setAttr pCube1.rotateX 7; setAttr pCube1.scaleX "
     "1.3; "
     "setAttr pCube1.scaleY 0.7; select -r pCube1; "
     "zemCtx -e -curSlideMesh pPlane1",
     "mel zemCtx -shrinkWrap"},
    {"QuadDrawShrinkWrapOntoTheReference", "pCube1",
     "move -r 0.3 2 0.7 pCube1; setAttr pCube1.rotateY 31; setAttr pCube1.rotateX 7; setAttr pCube1.scaleX "
     "1.3; "
     "setAttr pCube1.scaleY 0.7; select -r pCube1; "
     "zemCtx -e -curRefMesh pPlane1",
     "mel zemCtx -qsr"},
};

TEST_P(TransformedPointEdit, UndoAndRedoGiveThePointsBackExactly) {
    const TransformedEditCase& c = GetParam();
    eval(c.setup);
    const meshcheck::MeshState before = meshcheck::meshState(c.mesh);
    const size_t steps = undoSteps();
    play(std::string(c.edit) + "\n");
    const meshcheck::MeshState after = meshcheck::meshState(c.mesh);
    ASSERT_FALSE(meshcheck::sameMesh(before, after));
    ASSERT_GT(undoSteps(), steps);
    const int taken = static_cast<int>(undoSteps() - steps);
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(meshcheck::undoRestores(c.mesh, before, taken)) << "round " << round;
        for (int i = 0; i < taken; ++i) eval("redo");
        EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState(c.mesh))) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Doors, TransformedPointEdit, ::testing::ValuesIn(kTransformedEdits),
                         [](const ::testing::TestParamInfo<TransformedEditCase>& info) {
                             return info.param.name;
                         });

// In Quad Draw the reference mesh is the target when none is set, and the highlighted objects count.
TEST_F(ZemCtxActionTest, ShrinkWrapInQuadDrawUsesTheReferenceMesh) {
    eval("move -r 0 2 0 pCube1");
    enterWith("quadraw", "");
    eval("hilite pCube1");
    ASSERT_TRUE(zemCtx("-e -curRefMesh pPlane1"));
    std::string reference;
    ASSERT_TRUE(zemCtx("-q -curRefMesh", &reference));
    EXPECT_EQ(reference, "|pPlane1");
    ASSERT_TRUE(zemCtx("-shrinkWrap"));
    EXPECT_EQ(mayasim::currentTool(), "zemCtx1");
    std::string target;
    ASSERT_TRUE(zemCtx("-q -curSlideMesh", &target));
    EXPECT_EQ(target, "|pPlane1");
    const MPointArray wrapped = worldPoints("pCube1");
    for (unsigned int v = 0; v < wrapped.length(); ++v) EXPECT_NEAR(wrapped[v].y, 0.0, 1e-9) << v;
}

}  // namespace
}  // namespace actiontest
