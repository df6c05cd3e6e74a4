// An undo or a redo while the button is still down on a drag of the move, rotate or scale mode, on a
// cube under a moved transform: the undo puts back what its step held, and the points the drag moved
// go back exactly where the press found them, since the drag makes no step. Then every undo gives the
// meshes back bit for bit as they were before its step, and every redo as they were after it. And a
// drag that ends with no step of its own (no motion its mode takes) leaves the points bit for bit as
// the press found them, however it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct UndoInManipDragCase {
    const char* name;
    const char* before;  // the steps before the gesture (one step a line), and its mode
    const char* press;   // the press and its drag: the drag moves points of the cube
    const char* undo;    // with the button down: takes back the last step (or brings the next)
    const char* release;
};

void PrintTo(const UndoInManipDragCase& c, std::ostream* out) {
    *out << c.name;
}

// Two overlapping meshes, the views framed and the keys bound as users do. The cube's corners at 1.7
// from its centre come back from world space a bit off.
std::string overlappingMeshesUnderTheTool() {
    std::string setup =
        "mel undoInfo -l 1000\n"
        "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\n"
        "mel polyCube -w 3.4 -h 3.4 -d 3.4; move -r 1 0.5 1 pCube1\n";
    for (const char* view : {"top", "front", "side", "persp"})
        setup += std::string("view ") + view + " 400 400\nmel select -r pPlane1 pCube1; FrameSelected\n";
    setup += "mel select -cl; selectMode -component; selectType -vertex true; zemOpt -e selType vertex\n";
    for (const char* key : {"q select", "w move", "e rotate", "r scale", "k multiCut", "j targetWeld",
                            "n connect", "g bridge", "y extrude", "u bevel", "i extrudeBevel", "o quadDraw",
                            "t tweak", "b softSelSticky", "x gridSnap"}) {
        const std::string name = std::string(key).substr(2);
        setup += std::string("mel hotkey -k \"") + key[0] + "\" -n \"vL_" + name + "Press\" -rn \"vL_" +
                 name + "Release\"\n";
    }
    setup +=
        "mel hotkey -k \"z\" -ctl -n \"undo\"; hotkey -k \"Z\" -n \"redo\"\n"
        "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType rotate\nidle\n"
        "mel hilite pPlane1 pCube1\nidle\nmel undoInfo -fl\n";
    return setup;
}

class UndoInManipDrag : public PluginScriptTest, public ::testing::WithParamInterface<UndoInManipDragCase> {};

TEST_P(UndoInManipDrag, TheDragsPointsGoBackExactly) {
    const UndoInManipDragCase& c = GetParam();
    play(overlappingMeshesUnderTheTool());
    const std::vector<std::string> meshes = {"pCube1", "pPlane1"};
    auto states = [&] {
        std::vector<meshcheck::MeshState> out;
        for (const std::string& mesh : meshes) out.push_back(meshcheck::meshState(mesh));
        return out;
    };
    auto same = [&](const std::vector<meshcheck::MeshState>& expected) -> ::testing::AssertionResult {
        for (size_t i = 0; i < meshes.size(); ++i) {
            ::testing::AssertionResult result =
                meshcheck::sameMesh(expected[i], meshcheck::meshState(meshes[i]));
            if (!result) return ::testing::AssertionFailure() << meshes[i] << ": " << result.message();
        }
        return ::testing::AssertionSuccess();
    };
    // The scene after each step, by the step's place in the undo queue; a typed undo keeps its scene
    // for the redo.
    std::vector<std::vector<meshcheck::MeshState>> byStep = {states()}, undone;
    std::string lines = c.before;
    while (!lines.empty()) {
        const size_t end = lines.find('\n');
        const std::string line = lines.substr(0, end + 1);
        lines.erase(0, end + 1);
        const std::string top = eval("undoInfo -q -un");
        play(line);
        if (line == "mel undo\n") {
            undone.push_back(byStep.back());
            byStep.pop_back();
        } else if (eval("undoInfo -q -un") != top) {
            byStep.push_back(states());
        }
    }
    ASSERT_GE(byStep.size(), 2u);
    const auto atPress = states();
    play(c.press);
    ASSERT_FALSE(same(atPress)) << "the drag moved nothing";
    play(std::string(c.undo) + c.release + "idle\n");
    // No step came of the drag: the scene is exactly that of the step the undo (or redo) left on top.
    // A step the undo took back comes again at the last redo as it was, none of the drag's in it.
    if (std::string(c.undo).find("redo") != std::string::npos) {
        ASSERT_FALSE(undone.empty());
        byStep.push_back(undone.back());
        undone.pop_back();
    } else {
        undone.push_back(byStep.back());
        byStep.pop_back();
    }
    EXPECT_TRUE(same(byStep.back()));
    EXPECT_TRUE(meshcheck::soundMesh("pCube1", 2));
    for (size_t step = byStep.size() - 1; step > 0; --step) {
        SCOPED_TRACE("undo back to step " + std::to_string(step - 1));
        play("mel undo\nidle\n");
        EXPECT_TRUE(same(byStep[step - 1]));
    }
    for (size_t step = 1; step < byStep.size(); ++step) {
        SCOPED_TRACE("redo to step " + std::to_string(step));
        play("mel redo\nidle\n");
        EXPECT_TRUE(same(byStep[step]));
    }
    for (auto next = undone.rbegin(); next != undone.rend(); ++next) {
        SCOPED_TRACE("redo of a step taken back");
        play("mel redo\nidle\n");
        EXPECT_TRUE(same(*next));
    }
    EXPECT_TRUE(meshcheck::soundMesh("pCube1", 2));
}

INSTANTIATE_TEST_SUITE_P(
    Doors, UndoInManipDrag,
    ::testing::Values(
        UndoInManipDragCase{"MoveLeftDragTypedUndo",
                            "mel zemOpt -e manipType move\nmel select -r pCube1.vtx[5]\n"
                            "mel select -add pCube1.vtx[7]\n",
                            "press 328 185 left\ndrag 345 230\ndrag 355 250\n", "mel undo\n",
                            "release 355 250\n"},
        UndoInManipDragCase{"MoveMiddleDragUndoKey",
                            "mel zemOpt -e manipType move\nmel select -r pCube1.vtx[5]\n"
                            "mel select -add pCube1.vtx[7]\n",
                            "press 328 185 middle\ndrag 345 230\ndrag 355 250\n",
                            "key z down ctrl\nkey z up ctrl\n", "release 355 250\n"},
        UndoInManipDragCase{"RotateLeftDragTypedRedo",
                            "mel zemOpt -e manipType rotate\nmel select -r pCube1.vtx[5]\n"
                            "mel select -add pCube1.vtx[7]\nmel select -add pCube1.vtx[3]\nmel undo\n",
                            "press 328 185 left\ndrag 345 230\ndrag 355 250\n", "mel redo\n",
                            "release 355 250\n"},
        UndoInManipDragCase{"ScaleMiddleDragTypedUndo",
                            "mel zemOpt -e manipType scale\nmel select -r pCube1.vtx[5]\n"
                            "mel select -add pCube1.vtx[7]\n",
                            "press 328 185 middle\ndrag 345 230\ndrag 355 250\n", "mel undo\n",
                            "release 355 250\n"},
        // A vertex extrusion whose value drag the move key ends (a step of the extrusion's values),
        // then a middle drag with the key still down; the undo takes the values' step back.
        UndoInManipDragCase{"AfterAnExtrusionMiddleDragTypedUndo",
                            "mel select -tgl pCube1.vtx[1]\nkey i down\n"
                            "press 180 170 left\nkey w down\nrelease 130 210 left\n",
                            "press 250 60 middle\ndrag 20 140\n", "mel undo\n", "release 100 120 middle\n"},
        // A corner far out along the top view's axis, where a small move of it is within the reading
        // error of its place: the undone step (such a move) and the drag leave it near where it was.
        UndoInManipDragCase{"FarCornerMiddleDragUndoesASmallMove",
                            "mel zemOpt -e manipType move\nmel move -r 0 1e12 0 pCube1.vtx[5]\n"
                            "mel select -r pCube1.vtx[5]\nmel select -add pCube1.vtx[7]\n"
                            "mel move -r 0.5 0 0 pCube1.vtx[5]\nview top 400 400\n",
                            "press 200 200 middle\ndrag 220 200\ndrag 240 210\n", "mel undo\n",
                            "release 240 210 middle\n"},
        // The same with the corners put far out by a typed scale, 1.2e8 along Y: the undo typed in the
        // drag takes back the small move of one of them.
        UndoInManipDragCase{"ScaledFarCornersMiddleDragUndoesASmallMove",
                            "mel select -r pCube1.vtx[5]\nmel select -add pCube1.vtx[7]\n"
                            "mel zemOpt -e manipType scale\nmel zemCtx -e -msy 123456789\n"
                            "mel zemOpt -e manipType move\nmel move -r 0.5 0 0 pCube1.vtx[5]\n"
                            "view top 400 400\n",
                            "press 200 200 middle\ndrag 220 200\ndrag 240 210\n", "mel undo\n",
                            "release 240 210 middle\n"},
        // A snap key held leaves the tool for Maya's move tool, whose middle drag moves the selection
        // with no step until its release. The step taken back (or brought again) in the drag keeps
        // the meshes it finds for its way back: the drag's offsets must not ride along with it.
        UndoInManipDragCase{"SnapKeyMoveToolDragUndoesAConnect",
                            "mel zemOpt -e manipType connect\nmel selectType -edge true; zemOpt -e selType edge\n"
                            "mel select -r pCube1.e[0] pCube1.e[1]\nkey Return down\nkey Return up\n",
                            "key x down\nidle\npress 328 185 middle\ndrag 345 230\ndrag 355 250\n", "mel undo\n",
                            "release 355 250 middle\nkey x up\n"},
        UndoInManipDragCase{"SnapKeyMoveToolDragRedoesAConnect",
                            "mel zemOpt -e manipType connect\nmel selectType -edge true; zemOpt -e selType edge\n"
                            "mel select -r pCube1.e[0] pCube1.e[1]\nkey Return down\nkey Return up\n"
                            "mel undo\n",
                            "key x down\nidle\npress 328 185 middle\ndrag 345 230\ndrag 355 250\n",
                            "mel redo\n", "release 355 250 middle\nkey x up\n"}),
    [](const ::testing::TestParamInfo<UndoInManipDragCase>& info) { return std::string(info.param.name); });

struct NoStepDragCase {
    const char* name;
    const char* end;  // what ends the drag
};

void PrintTo(const NoStepDragCase& c, std::ostream* out) {
    *out << c.name;
}

class NoStepDrag : public PluginScriptTest, public ::testing::WithParamInterface<NoStepDragCase> {};

// A Shift middle drag picks its handle from its direction and has moved nothing yet: the points it
// wrote back through the transform must not stay a rounding off, or the next step's undo would give
// back those for the ones before.
TEST_P(NoStepDrag, LeavesThePointsExactlyAsThePressFoundThem) {
    play(overlappingMeshesUnderTheTool());
    play("mel zemOpt -e manipType move\nmel select -r pCube1.vtx[5]\nmel select -add pCube1.vtx[7]\nidle\n");
    const meshcheck::MeshState atPress = meshcheck::meshState("pCube1");
    const std::string top = eval("undoInfo -q -un");
    play(std::string("press 100 230 middle shift\ndrag 70 230\n") + GetParam().end + "idle\n");
    EXPECT_TRUE(meshcheck::sameMesh(atPress, meshcheck::meshState("pCube1")));
    EXPECT_EQ(top, eval("undoInfo -q -un")) << "the drag made a step";
}

INSTANTIATE_TEST_SUITE_P(Ends, NoStepDrag,
                         ::testing::Values(NoStepDragCase{"Release", "release 70 230 middle\n"},
                                           NoStepDragCase{"TypedValue", "mel zemCtx -e -rm\n"
                                                                        "release 70 230 middle\n"},
                                           NoStepDragCase{"ModeKey", "key e down\nkey e up\n"
                                                                     "release 70 230 middle\n"},
                                           NoStepDragCase{"OptionChange", "mel zemOpt -e useSoftSel 1\n"
                                                                          "release 70 230 middle\n"}),
                         [](const ::testing::TestParamInfo<NoStepDragCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
