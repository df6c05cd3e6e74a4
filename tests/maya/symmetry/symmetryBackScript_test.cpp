// Symmetry given back: an undo that gives back the mesh a change of its faces had switched symmetry off
// for switches it on again at once, so that an edit typed right after it is mirrored; the undo of the
// symmetry mesh's deletion gives back its symmetry; and the messages of a switch-off say what can be
// done.
//
// The 4 x 4 plane in the top view: vertex i + 5j at (i - 2, 0, 2 - j), face f = i + 4j; e[15] is a seam
// edge (x = 0), vertex 8 lies at (1, 0, 1) and mirrors vertex 6.
#include <gtest/gtest.h>

#include <mayasim/host.h>

#include <ostream>
#include <string>
#include <vector>

#include "../context/pluginScriptTestSupport.h"
#include "mesh_soundness.h"

namespace {

using scripttest::PluginScriptTest;

#define CTRL_Z "key z down ctrl\nkey z up ctrl\n"
#define SHIFT_Z "key Z down shift\nkey Z up shift\n"

const char* const kScene =
    "mel undoInfo -l 1000\n"
    "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\n"
    "view top 400 400\n"
    "mel select -r pPlane1; FrameSelected; select -cl\n"
    "mel selectMode -component; selectType -edge true; zemOpt -e selType edge\n"
    "mel hotkey -k \"z\" -ctl -n \"undo\"; hotkey -k \"Z\" -n \"redo\"\n"
    "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType move\nidle\nmel hilite pPlane1\n"
    "mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nmel undoInfo -fl\nidle\n";

// The seam edge bevelled in the tool: mirrored and sound, but the seam runs through the bevel's face.
const char* const kSeamBevel =
    "mel undoInfo -swf 0; select -r pPlane1.e[15]; undoInfo -swf 1\n"
    "mel zemOpt -e manipType bevel\nidle\nmel zemOpt -e manipType move\nidle\n";

const char* const kSeamThroughFaces =
    "// Error: ZEM: Symmetry is off: the seam now runs through faces, and symmetry follows a seam along edges. "
    "Undo the change to switch it on again.";

struct EditAfterUndoCase {
    const char* name;
    const char* gesture;  // the undo and the edit of vertex 8, with no idle moment between them
};

void PrintTo(const EditAfterUndoCase& c, std::ostream* out) {
    *out << c.name;
}

// Vertex 8 selected with no undo step of its own, right after the undo (which gives back the selection
// the bevel found).
#define SELECT_8 "undoInfo -swf 0; selectType -vertex true; zemOpt -e selType vertex; select -r pPlane1.vtx[8]; undoInfo -swf 1"

const EditAfterUndoCase kEditAfterUndoCases[] = {
    {"MEL undo and a typed position in one line", "mel undo; " SELECT_8 "; zemCtx -e -mpx 1.5 zemCtx1\n"},
    {"MEL undo, then a typed position in z", "mel undo\nmel " SELECT_8 "\nmel zemCtx -e -mpz 0.25 zemCtx1\n"},
    {"Ctrl+Z, then a middle drag",
     CTRL_Z "mel " SELECT_8 "\npress 200 200 middle\ndrag 240 200\ndrag 280 200\nrelease 280 200 middle\n"},
    {"Ctrl+Z, then a numeric entry", CTRL_Z "mel " SELECT_8 "\nnumeric rel 0.5 . .\n"},
};

class SymmetryEditAfterUndo : public PluginScriptTest, public ::testing::WithParamInterface<EditAfterUndoCase> {};

// The undo gives the plane back and symmetry with it before the edit runs: the edit moves vertex 8 and
// its mirror, is one undo step that undo and redo play back exactly, and no idle moment changes
// anything afterwards.
TEST_P(SymmetryEditAfterUndo, TheEditIsMirrored) {
    const EditAfterUndoCase& c = GetParam();
    play(kScene);
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    output.clear();
    play(kSeamBevel);
    ASSERT_EQ(eval("zemCtx -q -sym zemCtx1"), "0") << "the bevel left symmetry on";
    EXPECT_TRUE(shown(kSeamThroughFaces));
    const size_t steps = mayasim::undoIndex();
    play(c.gesture);
    EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
    const meshcheck::MeshState edited = meshcheck::meshState("pPlane1");
    ASSERT_FALSE(meshcheck::sameMesh(plane, edited)) << "the edit moved nothing";
    EXPECT_TRUE(meshcheck::mirroredAcrossX(edited));
    EXPECT_EQ(mayasim::undoIndex(), steps);  // the bevel's step went, the edit's came
    play("idle\n");
    EXPECT_TRUE(meshcheck::sameMesh(edited, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", plane));
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(edited, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
}

INSTANTIATE_TEST_SUITE_P(Doors, SymmetryEditAfterUndo, ::testing::ValuesIn(kEditAfterUndoCases));

// The symmetry mesh deleted (by MEL and by the Delete key in object mode) and the deletion undone: the
// plane comes back with its symmetry, also after a redo and another undo; an edit right after the undo
// is mirrored. The deletion's warning says how symmetry comes back.
class SymmetryGivenBack : public PluginScriptTest {};

TEST_F(SymmetryGivenBack, TheUndoOfTheSymmetryMeshsDeletionGivesBackItsSymmetry) {
    const struct {
        const char* name;
        const char* remove;
        const char* undo;
        const char* redo;
    } cases[] = {
        {"MEL delete, MEL undo and redo", "mel delete pPlane1\n", "mel undo\n", "mel redo\n"},
        {"Delete key in object mode, Ctrl+Z and Shift+Z",
         "mel selectMode -object; select -r pPlane1\nkey Delete down\nkey Delete up\n", CTRL_Z, SHIFT_Z},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        play(std::string("mel file -f -new\n") + kScene);
        const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
        output.clear();
        play(std::string(c.remove) + "idle\n");
        ASSERT_EQ(meshcheck::meshState("pPlane1").faces, -1) << "the plane is still there";
        EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "0");
        EXPECT_TRUE(shown("// Warning: ZEM: The symmetry object no longer exists in the scene. Symmetry is off; "
                          "undoing the deletion switches it on again."));
        for (int round = 0; round < 2; ++round) {
            play(std::string(c.undo) + "idle\n");
            EXPECT_TRUE(meshcheck::sameMesh(plane, meshcheck::meshState("pPlane1")));
            EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1") << "round " << round;
            if (round == 0) {
                play(std::string(c.redo) + "idle\n");
                EXPECT_EQ(meshcheck::meshState("pPlane1").faces, -1);
                EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "0");
            }
        }
        play("mel selectMode -component; selectType -vertex true; zemOpt -e selType vertex; hilite pPlane1; "
             "select -r pPlane1.vtx[8]; zemCtx -e -mpx 1.5 zemCtx1\nidle\n");
        const meshcheck::MeshState moved = meshcheck::meshState("pPlane1");
        EXPECT_FALSE(meshcheck::sameMesh(plane, moved));
        EXPECT_TRUE(meshcheck::mirroredAcrossX(moved));
        EXPECT_EQ(errorLines(), 0);
    }
}

}  // namespace
