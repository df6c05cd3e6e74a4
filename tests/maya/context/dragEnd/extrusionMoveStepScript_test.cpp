// An edge extrusion that the press makes and the manipulator then moves is one gesture, and one undo
// step: the extrude mode's press on an edge (the move mode standing in), Shift middle drags of the move
// mode's centre and handles, and Ctrl+Shift middle drags of the move, rotate and scale modes on a
// border edge; with symmetry on and off; released, clicked without a drag, and ended in the middle by a
// mode key or a typed mode, Enter, Escape, a typed option or value, a MEL selection, leaving the tool,
// a redo (the extrusion is a new edit, after which there is nothing to redo), or going on after an idle
// moment. One undo gives back the mesh the press found, with no extrusion
// left, and one redo the extruded and moved mesh, exactly, as often as they are repeated. (An undo in
// the middle of such a drag is among the undo-in-a-drag tests.)
// So is an operation that a press makes and whose value the drag then sets: the edge extrusion of a
// Ctrl+Shift press or a Shift press on a handle while every extrusion drags its value, and the
// Ctrl+Shift press of the selection mode on edges, faces and vertices. An undo in the middle of that
// drag takes the operation back as the press made it.
#include <gtest/gtest.h>

#include <mayasim/host.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct ExtrusionDoor {
    const char* name;
    bool mirrored;      // symmetry is on across x = 0
    const char* setup;  // the mode, options and selection, before the queue is flushed
    const char* press;
    const char* drag;   // empty: a click
    const char* end;    // the release, or what ends the drag in its middle (and the release after it)
    const char* fixture = nullptr;  // the mesh, the views and the tool; none: the plane below
};

void PrintTo(const ExtrusionDoor& c, std::ostream* out) {
    *out << c.name;
}

// A 10 x 10 plane of 4 x 4 faces in a 400 x 400 top view (vertex i + 5j at pixel (58 + 70.6i,
// 58 + 70.6j)) in edge mode, with a mode key; the edge under (93, 58) lies on the border.
const char* const kPlane =
    "mel polyPlane -w 10 -h 10 -sx 4 -sy 4\nview top 400 400\n"
    "mel select -r pPlane1; FrameSelected; select -cl\n"
    "mel selectMode -component; selectType -edge true; zemOpt -e selType edge\n"
    "mel hotkey -k \"w\" -n \"vL_movePress\" -rn \"vL_moveRelease\"\n"
    "mel setToolTo zemCtx1\nidle\nmel hilite pPlane1\nidle\n";
const char* const kSymmetry = "mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nidle\n";

const char* const kExtrudeMode = "mel zemOpt -e manipType extrude\nidle\n";
const char* const kEdgePress = "press 93 58 left\n";
const char* const kLeftDrag = "drag 100 40\ndrag 110 30\n";
const char* const kLeftRelease = "release 110 30 left\n";
const char* const kMiddlePress = "press 200 200 middle shift ctrl\n";
const char* const kMiddleDrag = "drag 215 185\ndrag 230 170\n";
const char* const kMiddleRelease = "release 230 170 middle\n";

// The border edge e[0] in the move mode: its manipulator's centre at (93, 58), the x handle to its
// right, the z handle above it.
const char* const kMoveEdge = "mel select -r pPlane1.e[0]; zemOpt -e manipType move\nidle\n";
const char* const kHandleDrag = "drag 113 73\ndrag 128 88\n";
const char* const kHandleRelease = "release 128 88 middle\n";

// A point edit made and undone just before the press, so that the queue holds a step to redo.
#define UNDONE_EDIT "mel move -r 0 1 0 pPlane1.vtx[12]; undo\nidle\n"

const ExtrusionDoor kDoors[] = {
    {"ExtrudeModeDrag", false, kExtrudeMode, kEdgePress, kLeftDrag, kLeftRelease},
    // Entering the mode extruded the selected edge; a Shift press extrudes that extrusion's edge again.
    {"ExtrudeModeShiftDragOfTheLiveExtrusion", false,
     "mel select -r pPlane1.e[0]; zemOpt -e manipType extrude\nidle\n", "press 93 58 left shift\n", kLeftDrag,
     kLeftRelease},
    {"ExtrudeModeClick", false, kExtrudeMode, kEdgePress, "", "release 93 58 left\n"},
    {"ExtrudeModeDragWithSymmetry", true, kExtrudeMode, kEdgePress, kLeftDrag, kLeftRelease},
    {"ExtrudeModeDragEndedByAModeKey", false, kExtrudeMode, kEdgePress, kLeftDrag,
     "key w down\nkey w up\ndrag 120 20\nrelease 120 20 left\n"},
    {"ExtrudeModeDragEndedByATypedOption", false, kExtrudeMode, kEdgePress, kLeftDrag,
     "mel zemOpt -e useSoftSel 1\ndrag 120 20\nrelease 120 20 left\n"},
    {"ExtrudeModeDragEndedByLeavingTheTool", true, kExtrudeMode, kEdgePress, kLeftDrag,
     "mel setToolTo selectSuperContext\nrelease 120 20 left\n"},
    {"ExtrudeModeDragEndedByEnter", false, kExtrudeMode, kEdgePress, kLeftDrag,
     "key Return down\nkey Return up\ndrag 120 20\nrelease 120 20 left\n"},
    {"ExtrudeModeDragEndedByEscapeWithSymmetry", true, kExtrudeMode, kEdgePress, kLeftDrag,
     "key Escape down\nkey Escape up\ndrag 120 20\nrelease 120 20 left\n"},
    {"ExtrudeModeDragEndedByATypedValue", false, kExtrudeMode, kEdgePress, kLeftDrag,
     "mel zemCtx -e -mv x segments 0\ndrag 120 20\nrelease 120 20 left\n"},
    {"ExtrudeModeDragEndedByAMelSelection", false, kExtrudeMode, kEdgePress, kLeftDrag,
     "mel select -cl\ndrag 120 20\nrelease 120 20 left\n"},
    {"ExtrudeModeDragEndedByATypedMode", true, kExtrudeMode, kEdgePress, kLeftDrag,
     "mel zemOpt -e manipType move\ndrag 120 20\nrelease 120 20 left\n"},
    {"ExtrudeModeDragWithAnIdleMoment", false, kExtrudeMode, kEdgePress, kLeftDrag,
     "idle\ndrag 120 20\nrelease 120 20 left\n"},
    // The extrusion is a new edit: the redo finds nothing to redo, whatever the queue held before.
    {"ExtrudeModeDragEndedByARedo", false, kExtrudeMode, kEdgePress, kLeftDrag,
     "mel redo\ndrag 120 20\nrelease 120 20 left\n"},
    {"ExtrudeModeDragEndedByARedoOfAnUndoneEdit", true, kExtrudeMode, UNDONE_EDIT "press 93 58 left\n", kLeftDrag,
     "mel redo\ndrag 120 20\nrelease 120 20 left\n"},
    // A Shift middle press on a handle of the move mode extrudes the selected edge and moves the new
    // one as that handle moves: free (the centre), along x, along z.
    {"ShiftDragOfTheMoveCentre", false, kMoveEdge, "move 93 58\npress 93 58 middle shift\n", kHandleDrag,
     kHandleRelease},
    {"ShiftDragOfTheMoveXHandle", false, kMoveEdge, "move 113 58\npress 113 58 middle shift\n", kHandleDrag,
     kHandleRelease},
    {"ShiftDragOfTheMoveZHandleWithSymmetry", true, kMoveEdge, "move 93 38\npress 93 38 middle shift\n",
     kHandleDrag, kHandleRelease},
    {"ShiftClickOfTheMoveXHandle", false, kMoveEdge, "move 113 58\npress 113 58 middle shift\n", "",
     "release 113 58 middle\n"},
    {"CtrlShiftMoveDrag", false,
     "mel zemOpt -e shiftCtrlExtrude 1; select -r pPlane1.e[0]; zemOpt -e manipType move\nidle\n", kMiddlePress,
     kMiddleDrag, kMiddleRelease},
    {"CtrlShiftRotateDragWithSymmetry", true,
     "mel zemOpt -e shiftCtrlExtrude 1; select -r pPlane1.e[0]; zemOpt -e manipType rotate\nidle\n",
     kMiddlePress, kMiddleDrag, kMiddleRelease},
    {"CtrlShiftScaleDrag", false,
     "mel zemOpt -e shiftCtrlExtrude 1; select -r pPlane1.e[0]; zemOpt -e manipType scale\nidle\n",
     kMiddlePress, kMiddleDrag, kMiddleRelease},
    {"CtrlShiftMoveClick", false,
     "mel zemOpt -e shiftCtrlExtrude 1; select -r pPlane1.e[0]; zemOpt -e manipType move\nidle\n", kMiddlePress,
     "", "release 200 200 middle\n"},
};

// The face a plane of 3 x 3 faces is left with when all of them give way to one U-shaped face around a
// notch, in a top view; the rotate mode.
const char* const kNotch =
    "mel polyPlane -w 6 -h 6 -sx 3 -sy 3\n"
    "mel polyAppendVertex -a 12 -a 0 -a 1 -a 9 -a 10 -a 2 -a 3 -a 15 pPlane1; polyDelFacet pPlane1.f[0:8]\n"
    "view front 400 400\nmel select -r pPlane1; FrameSelected\n"
    "view side 400 400\nmel select -r pPlane1; FrameSelected\n"
    "view persp 400 400\nmel select -r pPlane1; FrameSelected\n"
    "view top 400 400\nmel select -r pPlane1; FrameSelected; select -cl\n"
    "mel selectMode -component; selectType -edge true; zemOpt -e selType edge\n"
    "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType rotate\nidle\nmel hilite pPlane1\nidle\n";

const char* const kCtrlShiftPress = "press 200 200 middle shift ctrl\n";
const char* const kCtrlShiftDrag = "drag 215 185\ndrag 230 170\n";
const char* const kCtrlShiftRelease = "release 230 170 middle\n";

// Every extrusion a press makes drags its value, even in the transform modes.
const char* const kEdgeInMoveMode =
    "mel zemOpt -e shiftCtrlExtrude 1; zemOpt -e alwaysExtrudeMove 1; select -r pPlane1.e[0]; "
    "zemOpt -e manipType move\nidle\n";
const char* const kEdgeInSelectMode =
    "mel zemOpt -e shiftCtrlExtrude 1; select -r pPlane1.e[0]; zemOpt -e manipType select\nidle\n";

const ExtrusionDoor kOperationDoors[] = {
    {"CtrlShiftMoveDrag", false, kEdgeInMoveMode, kCtrlShiftPress, kCtrlShiftDrag, kCtrlShiftRelease},
    {"CtrlShiftMoveDragWithSymmetry", true, kEdgeInMoveMode, kCtrlShiftPress, kCtrlShiftDrag,
     kCtrlShiftRelease},
    {"CtrlShiftMoveClick", false, kEdgeInMoveMode, kCtrlShiftPress, "", "release 200 200 middle\n"},
    {"CtrlShiftSelectModeEdgeDrag", false, kEdgeInSelectMode, kCtrlShiftPress, kCtrlShiftDrag,
     kCtrlShiftRelease},
    {"CtrlShiftSelectModeFaceDrag", false,
     "mel selectType -facet true; zemOpt -e selType face; zemOpt -e shiftCtrlExtrude 1; "
     "select -r pPlane1.f[5]; zemOpt -e manipType select\nidle\n",
     kCtrlShiftPress, kCtrlShiftDrag, kCtrlShiftRelease},
    {"CtrlShiftSelectModeVertexDragWithSymmetry", true,
     "mel selectType -vertex true; zemOpt -e selType vertex; zemOpt -e shiftCtrlExtrude 1; "
     "select -r pPlane1.vtx[6]; zemOpt -e manipType select\nidle\n",
     kCtrlShiftPress, kCtrlShiftDrag, kCtrlShiftRelease},
    {"CtrlShiftDragEndedByAModeKey", false, kEdgeInMoveMode, kCtrlShiftPress, kCtrlShiftDrag,
     "key w down\nkey w up\ndrag 240 160\nrelease 240 160 middle\n"},
    {"CtrlShiftDragEndedByATypedOption", false, kEdgeInSelectMode, kCtrlShiftPress, kCtrlShiftDrag,
     "mel zemOpt -e useSoftSel 1\ndrag 240 160\nrelease 240 160 middle\n"},
    {"CtrlShiftDragEndedByLeavingTheToolWithSymmetry", true, kEdgeInMoveMode, kCtrlShiftPress,
     kCtrlShiftDrag, "mel setToolTo selectSuperContext\nrelease 240 160 middle\n"},
    {"CtrlShiftDragWithAnIdleMoment", false, kEdgeInMoveMode, kCtrlShiftPress, kCtrlShiftDrag,
     "idle\ndrag 240 160\nrelease 240 160 middle\n"},
    {"CtrlShiftDragEndedByARedo", false, kEdgeInMoveMode, kCtrlShiftPress, kCtrlShiftDrag,
     "mel redo\ndrag 240 160\nrelease 240 160 middle\n"},
    {"CtrlShiftDragEndedByARedoOfAnUndoneEditWithSymmetry", true, kEdgeInMoveMode,
     UNDONE_EDIT "press 200 200 middle shift ctrl\n", kCtrlShiftDrag, "mel redo\ndrag 240 160\nrelease 240 160 middle\n"},
    // A gesture the fuzzer played: a click selects an edge of the notch, and a Shift click on the
    // rotate mode's handle extrudes it.
    {"ShiftClickOfTheRotateHandle", false,
     "mel zemOpt -e alwaysExtrudeMove 1\npress 300 350 left\nrelease 300 350 left\n", "press 160 240 left shift\n",
     "", "release 160 240 left\n", kNotch},
};

class context_ExtrusionMoveStep : public PluginScriptTest, public ::testing::WithParamInterface<ExtrusionDoor> {
  protected:
    // The steps of the queue that change meshes the tool's way: its own and its operations'.
    static int editSteps(const char* name) {
        int count = 0;
        const std::vector<std::string> names = mayasim::undoStepNames();
        for (size_t i = 0; i < mayasim::undoIndex() && i < names.size(); ++i)
            if (names[i].rfind(name, 0) == 0) ++count;
        return count;
    }

    meshcheck::MeshState setUp(const ExtrusionDoor& c) {
        play(std::string("mel undoInfo -l 1000\n") + (c.fixture ? c.fixture : kPlane) +
             (c.mirrored ? kSymmetry : "") + c.setup + "mel undoInfo -fl\n");
        return meshcheck::meshState("pPlane1");
    }

    // The gesture makes its operation and one undo step: one undo gives back the mesh the press found,
    // one redo the result, exactly, twice over.
    void expectOneStep(const ExtrusionDoor& c) {
        const meshcheck::MeshState before = setUp(c);
        play(std::string(c.press) + c.drag + c.end + "idle\n");
        const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
        EXPECT_EQ(errorLines(), 0);
        ASSERT_GT(done.vertices, before.vertices) << "no operation was made";
        EXPECT_TRUE(meshcheck::soundMesh(done, 1));
        if (c.mirrored) {
            EXPECT_TRUE(meshcheck::mirroredAcrossX(done));
        }
        EXPECT_EQ(editSteps("zemCtx"), 1);
        EXPECT_EQ(editSteps("vL_execObjStrings"), 0);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            play("mel undo\nidle\n");
            EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
            EXPECT_EQ(editSteps("zemCtx"), 0);
            play("mel redo\nidle\n");
            EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));
        }
    }
};

class context_OperationDragStep : public context_ExtrusionMoveStep {};

TEST_P(context_ExtrusionMoveStep, OneUndoTakesBackTheExtrusionWithTheMoveAndOneRedoGivesBoth) {
    expectOneStep(GetParam());
}

// A gesture the fuzzer played on the notch of the U-shaped face: an extrusion moved in the extrude mode
// (its moved points tweaks of a mesh with history), another made by a double click, a deletion that had
// to take the history away, an extrusion on the mesh left without it, and a numeric move of one of
// those points. Each undo from the end gives back the mesh as it was when that step was last the top
// one, exactly, and the redos give back the end.
TEST_F(context_ExtrusionMoveStep, UndoBackOverADeletionThatTookTheHistoryGivesBackEachStepExactly) {
    play(
        "mel undoInfo -l 1000\n"
        "mel polyPlane -w 6 -h 6 -sx 3 -sy 3\n"
        "mel polyAppendVertex -a 12 -a 0 -a 1 -a 9 -a 10 -a 2 -a 3 -a 15 pPlane1; polyDelFacet pPlane1.f[0:8]\n"
        "view top 400 400\nmel select -r pPlane1; FrameSelected; select -cl\n"
        "mel selectMode -component; selectType -facet true; zemOpt -e selType face\n"
        "mel hotkey -k \"z\" -ctl -n \"undo\"\n"
        "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType rotate\nidle\nmel hilite pPlane1\nidle\n"
        "mel undoInfo -fl\n");
    const meshcheck::MeshState fixture = meshcheck::meshState("pPlane1");
    const char* const gestures[] = {
        "press 57 340 left\nrelease 57 340 left\n",
        "key Ctrl down\nkey Tab down\nidle\nkey Ctrl up\n",
        "mel vL_DoCmd(\"targetWeldTool\")\n",
        "wait 600\nmove 58 58\npress 58 58 left\ndrag 199 58\ndrag 341 58\nrelease 341 58 left\n",
        "mel zemOpt -e manipType extrude\n",
        "wait 600\nmove 152 247\npress 152 247 left\ndrag 152 228\n"
        "mel eval(`menuItem -q -c ZEMMenu_moveTweakTool`)\nrelease 152 228 left\n",
        "mel zemOpt -e manipType extrude\nwait 600\nmove 341 58\npress 341 58 left\nrelease 341 58 left\n",
        "press 106 56 left\nrelease 106 56 left\npress 106 56 left\nrelease 106 56 left\n",
        "key Delete down\nkey Delete up\n",
        "press 341 201 left ctrl\nrelease 341 201 left\n",
        "mel select -r pPlane1.vtx[7]\n",
        "key Escape down\nkey Escape up\nmel select -cl\nmel zemOpt -e manipType move\nwait 600\nidle\n",
        "key Ctrl down\nmel select -tgl pPlane1.vtx[7]\n",
        "key z down ctrl\nkey z up ctrl\n",
        "numeric rel . -0.159 -0.267\nmel undo\npress 247 247 left\nrelease 247 247 left\nkey Ctrl up\nidle\n",
    };
    // The mesh when each step was last the top one.
    std::map<size_t, meshcheck::MeshState> atStep = {{0, fixture}};
    for (const char* gesture : gestures) {
        play(gesture);
        atStep[mayasim::undoIndex()] = meshcheck::meshState("pPlane1");
    }
    const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
    EXPECT_EQ(errorLines(), 0);
    while (mayasim::undoIndex() > 0) {
        play("mel undo\n");
        const auto seen = atStep.find(mayasim::undoIndex());
        if (seen == atStep.end()) continue;
        SCOPED_TRACE(mayasim::undoIndex());
        EXPECT_TRUE(meshcheck::sameMesh(seen->second, meshcheck::meshState("pPlane1")));
    }
    EXPECT_TRUE(meshcheck::sameMesh(fixture, meshcheck::meshState("pPlane1")));
    play("mel while (`undoInfo -q -rn` != \"\") redo;\n");
    EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Doors, context_ExtrusionMoveStep, ::testing::ValuesIn(kDoors),
                         [](const ::testing::TestParamInfo<ExtrusionDoor>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(context_OperationDragStep, OneUndoTakesBackTheOperationWithItsValueAndOneRedoGivesBoth) {
    expectOneStep(GetParam());
}

// The undo takes the operation back whatever the drag did to its value; its redo gives the operation
// as the press made it, and the rest of the drag writes nothing into it.
TEST_P(context_OperationDragStep, AnUndoInTheDragTakesTheOperationBack) {
    const ExtrusionDoor& c = GetParam();
    if (c.drag[0] == '\0') GTEST_SKIP() << "a click has no middle";
    if (std::string(c.end).rfind("mel redo", 0) == 0) GTEST_SKIP() << "its own end is a redo in the middle";
    const meshcheck::MeshState before = setUp(c);
    play(std::string(c.press) + "idle\n");
    const meshcheck::MeshState made = meshcheck::meshState("pPlane1");
    play(std::string(c.drag) + "mel undo\n" + c.end + "idle\n");
    EXPECT_EQ(errorLines(), 0);
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(mayasim::undoIndex(), 0u);
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(made, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(editSteps("zemCtx"), 1);
    play("mel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Doors, context_OperationDragStep, ::testing::ValuesIn(kOperationDoors),
                         [](const ::testing::TestParamInfo<ExtrusionDoor>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
