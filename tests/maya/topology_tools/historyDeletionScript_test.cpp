// Faces deleted in the tool from a mesh that has construction history (a bevel's), however the delete
// comes, stay deleted when that history is evaluated again: Quad Draw's deletion on the same mesh
// first deletes the history, and undoing it brings the history back. Every step undoes to the mesh
// it found and redoes to the mesh it left, and every mesh on the way is sound.
#include <gtest/gtest.h>

#include <mayasim/host.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct DeletionCase {
    const char* name;
    const char* deletion;  // script lines that delete the selected face
};

void PrintTo(const DeletionCase& c, std::ostream* out) {
    *out << c.name;
}

class HistoryDeletion : public PluginScriptTest, public ::testing::WithParamInterface<DeletionCase> {
  protected:
    // A 2 x 2 x 2 cube in a 400 x 400 perspective view, the tool in its rotate mode with the cube hilited.
    void SetUp() override {
        PluginScriptTest::SetUp();
        if (!started) return;  // the case ran in a process of its own
        play(
            "mel undoInfo -l 1000\nmel polyCube -w 2 -h 2 -d 2\nview persp 400 400\n"
            "mel select -r pCube1; FrameSelected; select -cl\n"
            "mel selectMode -component; selectType -vertex true; zemOpt -e selType vertex\n"
            "mel hotkey -k \"u\" -n \"vL_bevelPress\" -rn \"vL_bevelRelease\"\n"
            "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType rotate\nidle\nmel hilite pCube1\nidle\n"
            "mel undoInfo -fl\n");
    }

    struct Step {
        size_t undoIndex;
        meshcheck::MeshState mesh;
    };
    std::vector<Step> steps;

    // `euler`: 2 for the closed box, 1 with one hole.
    void playStep(const std::string& lines, int euler) {
        play(lines);
        steps.push_back({mayasim::undoIndex(), meshcheck::meshState("pCube1")});
        EXPECT_TRUE(meshcheck::soundMesh(steps.back().mesh, euler)) << lines;
    }
    // The mesh as the last step that left the undo queue at `index` left it; null when none did.
    const meshcheck::MeshState* meshAt(size_t index) const {
        for (auto it = steps.rbegin(); it != steps.rend(); ++it)
            if (it->undoIndex == index) return &it->mesh;
        return nullptr;
    }
};

TEST_P(HistoryDeletion, TheDeletedFaceOutlivesTheHistorysNextEvaluation) {
    const size_t start = mayasim::undoIndex();
    steps.push_back({start, meshcheck::meshState("pCube1")});
    // The bevel of face 2 (the u tap makes it; the drag sets its offset), face 0 picked up on the way.
    playStep("mel select -add pCube1.f[2]\nkey u down\nkey u up\n", 2);
    playStep("press 71 118 left\nmel select -tgl pCube1.f[0]\nrelease 0 369 left\n", 2);
    ASSERT_EQ(eval("polyEvaluate -f pCube1"), "10");
    playStep(GetParam().deletion, 1);
    ASSERT_EQ(eval("polyEvaluate -f pCube1"), "9");
    // Quad Draw on the cube: a dot, then a Ctrl click that deletes a face of it, which takes the history.
    playStep(
        "mel zemOpt -e manipType quadraw\npress 111 157 left\nrelease 111 157 left\n"
        "press 199 330 left ctrl\nrelease 199 330 left\n",
        1);
    EXPECT_EQ(eval("polyEvaluate -f pCube1"), "8");

    const size_t end = mayasim::undoIndex();
    for (size_t index = end; index > start; --index) {
        play("mel undo\n");
        ASSERT_EQ(mayasim::undoIndex(), index - 1);
        if (const meshcheck::MeshState* expected = meshAt(index - 1)) {
            EXPECT_TRUE(meshcheck::sameMesh(*expected, meshcheck::meshState("pCube1")))
                << "undo to " << index - 1;
        }
    }
    for (size_t index = start; index < end; ++index) {
        play("mel redo\n");
        ASSERT_EQ(mayasim::undoIndex(), index + 1);
        if (const meshcheck::MeshState* expected = meshAt(index + 1)) {
            EXPECT_TRUE(meshcheck::sameMesh(*expected, meshcheck::meshState("pCube1")))
                << "redo to " << index + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    context, HistoryDeletion,
    ::testing::Values(DeletionCase{"Backspace", "key Backspace down\nkey Backspace up\n"},
                      DeletionCase{"Delete", "key Delete down\nkey Delete up\n"},
                      DeletionCase{"CtrlBackspace", "key Backspace down ctrl\nkey Backspace up ctrl\n"},
                      DeletionCase{"Mel", "mel doDelete\n"}),
    [](const ::testing::TestParamInfo<DeletionCase>& info) { return info.param.name; });

}  // namespace
