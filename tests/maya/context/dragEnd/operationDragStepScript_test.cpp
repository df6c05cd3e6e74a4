// An operation that a press makes and whose value the drag then sets is one gesture, and one undo step:
// the edge extrusion of a Ctrl+Shift press or a Shift press on a handle while every extrusion drags its
// value, and the Ctrl+Shift press of the selection mode on edges, faces and vertices; with symmetry on
// and off; released, clicked without a drag, and ended in the middle by a mode key, a typed option,
// leaving the tool, or going on after an idle moment. One undo gives back the mesh the press found,
// with nothing of the operation left, and one redo the operation with the dragged value, exactly, as
// often as they are repeated. An undo in the middle takes the operation back as the press made it.
#include <gtest/gtest.h>

#include <mayasim/host.h>

#include <ostream>
#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct OperationDoor {
    const char* name;
    const char* fixture;  // the mesh, the views and the tool
    bool mirrored;        // symmetry is on across x = 0
    const char* setup;    // the mode, options and selection, before the queue is flushed
    const char* press;
    const char* drag;  // empty: a click
    const char* end;   // the release, or what ends the drag in its middle (and the release after it)
};

void PrintTo(const OperationDoor& c, std::ostream* out) {
    *out << c.name;
}

// A 10 x 10 plane of 4 x 4 faces in a 400 x 400 top view (vertex i + 5j at pixel (58 + 70.6i,
// 58 + 70.6j)) in edge mode, with a mode key.
const char* const kPlane =
    "mel polyPlane -w 10 -h 10 -sx 4 -sy 4\nview top 400 400\n"
    "mel select -r pPlane1; FrameSelected; select -cl\n"
    "mel selectMode -component; selectType -edge true; zemOpt -e selType edge\n"
    "mel hotkey -k \"w\" -n \"vL_movePress\" -rn \"vL_moveRelease\"\n"
    "mel setToolTo zemCtx1\nidle\nmel hilite pPlane1\nidle\n";
const char* const kSymmetry = "mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nidle\n";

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

const OperationDoor kDoors[] = {
    {"CtrlShiftMoveDrag", kPlane, false, kEdgeInMoveMode, kCtrlShiftPress, kCtrlShiftDrag, kCtrlShiftRelease},
    {"CtrlShiftMoveDragWithSymmetry", kPlane, true, kEdgeInMoveMode, kCtrlShiftPress, kCtrlShiftDrag,
     kCtrlShiftRelease},
    {"CtrlShiftMoveClick", kPlane, false, kEdgeInMoveMode, kCtrlShiftPress, "", "release 200 200 middle\n"},
    {"CtrlShiftSelectModeEdgeDrag", kPlane, false, kEdgeInSelectMode, kCtrlShiftPress, kCtrlShiftDrag,
     kCtrlShiftRelease},
    {"CtrlShiftSelectModeFaceDrag", kPlane, false,
     "mel selectType -facet true; zemOpt -e selType face; zemOpt -e shiftCtrlExtrude 1; "
     "select -r pPlane1.f[5]; zemOpt -e manipType select\nidle\n",
     kCtrlShiftPress, kCtrlShiftDrag, kCtrlShiftRelease},
    {"CtrlShiftSelectModeVertexDragWithSymmetry", kPlane, true,
     "mel selectType -vertex true; zemOpt -e selType vertex; zemOpt -e shiftCtrlExtrude 1; "
     "select -r pPlane1.vtx[6]; zemOpt -e manipType select\nidle\n",
     kCtrlShiftPress, kCtrlShiftDrag, kCtrlShiftRelease},
    {"CtrlShiftDragEndedByAModeKey", kPlane, false, kEdgeInMoveMode, kCtrlShiftPress, kCtrlShiftDrag,
     "key w down\nkey w up\ndrag 240 160\nrelease 240 160 middle\n"},
    {"CtrlShiftDragEndedByATypedOption", kPlane, false, kEdgeInSelectMode, kCtrlShiftPress, kCtrlShiftDrag,
     "mel zemOpt -e useSoftSel 1\ndrag 240 160\nrelease 240 160 middle\n"},
    {"CtrlShiftDragEndedByLeavingTheToolWithSymmetry", kPlane, true, kEdgeInMoveMode, kCtrlShiftPress,
     kCtrlShiftDrag, "mel setToolTo selectSuperContext\nrelease 240 160 middle\n"},
    {"CtrlShiftDragWithAnIdleMoment", kPlane, false, kEdgeInMoveMode, kCtrlShiftPress, kCtrlShiftDrag,
     "idle\ndrag 240 160\nrelease 240 160 middle\n"},
    // A gesture the fuzzer played: a click selects an edge of the notch, and a Shift click on the
    // rotate mode's handle extrudes it.
    {"ShiftClickOfTheRotateHandle", kNotch, false,
     "mel zemOpt -e alwaysExtrudeMove 1\npress 300 350 left\nrelease 300 350 left\n", "press 160 240 left shift\n",
     "", "release 160 240 left\n"},
};

class context_OperationDragStep : public PluginScriptTest, public ::testing::WithParamInterface<OperationDoor> {
  protected:
    // The steps of the queue that change meshes the tool's way: its own and its operations'.
    static int editSteps(const char* name) {
        int count = 0;
        const std::vector<std::string> names = mayasim::undoStepNames();
        for (size_t i = 0; i < mayasim::undoIndex() && i < names.size(); ++i)
            if (names[i].rfind(name, 0) == 0) ++count;
        return count;
    }

    meshcheck::MeshState setUp(const OperationDoor& c) {
        play(std::string("mel undoInfo -l 1000\n") + c.fixture + (c.mirrored ? kSymmetry : "") + c.setup +
             "mel undoInfo -fl\n");
        return meshcheck::meshState("pPlane1");
    }
};

TEST_P(context_OperationDragStep, OneUndoTakesBackTheOperationWithItsValueAndOneRedoGivesBoth) {
    const OperationDoor& c = GetParam();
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
        EXPECT_EQ(mayasim::undoIndex(), 0u);
        play("mel redo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));
    }
}

// The undo takes the operation back whatever the drag did to its value; its redo gives the operation
// as the press made it, and the rest of the drag writes nothing into it.
TEST_P(context_OperationDragStep, AnUndoInTheDragTakesTheOperationBack) {
    const OperationDoor& c = GetParam();
    if (c.drag[0] == '\0') GTEST_SKIP() << "a click has no middle";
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

INSTANTIATE_TEST_SUITE_P(Doors, context_OperationDragStep, ::testing::ValuesIn(kDoors),
                         [](const ::testing::TestParamInfo<OperationDoor>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
