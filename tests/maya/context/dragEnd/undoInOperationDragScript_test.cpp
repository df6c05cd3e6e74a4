// An undo while the button is still down on a drag of an operation's value: the operation was made by
// typing its mode while an earlier press was down, and the undo takes it away. The drag's values go back
// to the press's before the undo runs, so that every later undo gives back the mesh before its step and
// every redo the mesh after it, the operation as it was made and not as the drag left it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

class UndoInOperationDrag : public PluginScriptTest {};

TEST_F(UndoInOperationDrag, UndoAndRedoGiveBackTheOperationAsItWasMade) {
    play(
        "mel undoInfo -l 1000\n"
        "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\n"
        "mel polyCube -w 2 -h 2 -d 2; move -r 1 0.5 1 pCube1\n"
        "view persp 400 400\n"
        "mel select -r pPlane1 pCube1; FrameSelected; select -cl\n"
        "mel selectMode -component; selectType -vertex true; zemOpt -e selType vertex\n"
        "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType move\nidle\n"
        "mel hilite pPlane1 pCube1\nidle\nmel undoInfo -fl\n");
    const std::vector<std::string> meshes = {"pCube1", "pPlane1"};
    auto states = [&] {
        std::vector<meshcheck::MeshState> out;
        for (const std::string& mesh : meshes) out.push_back(meshcheck::meshState(mesh));
        return out;
    };
    auto same = [&](const std::vector<meshcheck::MeshState>& expected) {
        for (size_t i = 0; i < meshes.size(); ++i)
            if (!meshcheck::sameMesh(expected[i], meshcheck::meshState(meshes[i]))) return false;
        return true;
    };
    const auto before = states();
    // The mode typed with the button down makes the bevel as one step.
    play("press 200 150 left\nmel zemOpt -e manipType bevel\nrelease 90 150 left\nidle\n");
    const auto beveled = states();
    ASSERT_FALSE(same(before)) << "the typed mode made no operation";
    EXPECT_EQ(eval("undoInfo -q -un"), "vL_execObjStrings");
    EXPECT_TRUE(meshcheck::soundMesh("pCube1", 2));
    // A drag of the bevel's value, and an undo in the middle of it.
    play("press 210 380 left\ndrag 270 240\n");
    ASSERT_FALSE(same(beveled)) << "the drag changed nothing";
    play("mel undo\nidle\n");
    EXPECT_TRUE(same(before));
    play("release 340 180 left\nidle\n");
    EXPECT_TRUE(same(before));
    while (eval("undoInfo -q -un") != "") play("mel undo\nidle\n");
    EXPECT_TRUE(same(before));
    while (eval("undoInfo -q -rn") != "") {
        const std::string step = eval("undoInfo -q -rn");
        play("mel redo\nidle\n");
        if (step == "vL_execObjStrings") {
            EXPECT_TRUE(same(beveled));
        }
    }
    EXPECT_TRUE(same(beveled));
    EXPECT_TRUE(meshcheck::soundMesh("pCube1", 2));
}

}  // namespace
