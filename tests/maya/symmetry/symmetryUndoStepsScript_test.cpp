// Symmetry follows each undo step: edits of the symmetry mesh's faces run before one quiet moment (one
// MEL line, a shelf button's script) are checked together at that moment, yet undo and redo of any of
// them give back the symmetry that was on with it: on where the mesh was mirrored while symmetry was on
// (also a mesh no check saw), off where an edit left a mesh the map cannot follow.
//
// The 4 x 4 plane in the top view: vertex i + 5j at (i - 2, 0, 2 - j), face f = i + 4j (a deletion
// numbers the faces after it down); face i + 4j mirrors face 3 - i + 4j; e[15] is a seam edge (x = 0).
#include <gtest/gtest.h>

#include <mayasim/host.h>

#include <ostream>
#include <string>
#include <vector>

#include "../context/pluginScriptTestSupport.h"
#include "mesh_soundness.h"

namespace {

using scripttest::PluginScriptTest;

const char* const kScene =
    "mel undoInfo -l 1000\n"
    "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\n"
    "view top 400 400\n"
    "mel select -r pPlane1; FrameSelected; select -cl\n"
    "mel selectMode -component; selectType -facet true; zemOpt -e selType face\n"
    "mel hotkey -k \"z\" -ctl -n \"undo\"; hotkey -k \"Z\" -n \"redo\"\n"
    "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType move\nidle\nmel hilite pPlane1\n"
    "mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nmel undoInfo -fl\nidle\n";

// A selection that is no undo step: each undo takes back an edit.
#define QUIET_SELECT(what) "undoInfo -swf 0; select -r " what "; undoInfo -swf 1; "

struct UndoStepsCase {
    const char* name;
    const char* edits;  // every edit, with no quiet moment between them
    // Symmetry with the fixture and after each edit, as the edits left it: '1' on, '0' off.
    const char* symmetry;
    int euler;  // of the mesh the edits leave
};

void PrintTo(const UndoStepsCase& c, std::ostream* out) {
    *out << c.name;
}

const UndoStepsCase kCases[] = {
    {"one deletion of one face", "mel polyDelFacet pPlane1.f[0]\n", "10", 1},
    {"a mirrored deletion, then a deletion of one face",
     "mel polyDelFacet pPlane1.f[12] pPlane1.f[15]; polyDelFacet pPlane1.f[0]\n", "110", 1},
    // The first leaves a mesh the map cannot follow, the second makes it mirrored again: the undo of the
    // second can only switch symmetry off, and the undo of the first gives it back.
    {"a deletion of one face, then of its mirror image", "mel polyDelFacet pPlane1.f[0]; polyDelFacet pPlane1.f[2]\n",
     "101", 1},
    {"a mirrored extrusion, then a bevel of the seam edge",
     "mel polyExtrudeFacet -ltz 0.5 pPlane1.f[4] pPlane1.f[7]; polyBevel -o 0.2 pPlane1.e[15]\n", "110", 1},
    {"a mirrored deletion, a mirrored extrusion, then a deletion of one face",
     "mel polyDelFacet pPlane1.f[0] pPlane1.f[3]; polyExtrudeFacet -ltz 0.5 pPlane1.f[2] pPlane1.f[5]; "
     "polyDelFacet pPlane1.f[0]\n",
     "1110", 1},
    {"as two lines without a quiet moment: a mirrored extrusion, then a bevel of the seam edge",
     "mel polyExtrudeFacet -ltz 0.5 pPlane1.f[4] pPlane1.f[7]\nmel polyBevel -o 0.2 pPlane1.e[15]\n", "110", 1},
    // The tool's own operations check the map at once: each step's symmetry is known when it is made.
    // Ctrl+Delete of faces 8 and 9 takes the edges around them too, which leaves a mesh symmetry cannot
    // follow.
    {"the tool's extrusion of a face with its mirror image, then its Ctrl+Delete of two faces",
     "mel " QUIET_SELECT("pPlane1.f[4]") "zemOpt -e manipType extrude; zemOpt -e manipType move; "
     QUIET_SELECT("pPlane1.f[8:9]") "\nkey Ctrl down\nkey Delete down ctrl\nkey Delete up ctrl\nkey Ctrl up\n",
     "110", 2},  // the faces left of the gap are a piece of their own
};

class SymmetryUndoSteps : public PluginScriptTest, public ::testing::WithParamInterface<UndoStepsCase> {
  protected:
    // Symmetry as expected, and the mesh mirrored while it is on.
    void expectSymmetry(char expected, const std::string& when) {
        const std::string on = eval("zemCtx -q -sym zemCtx1");
        EXPECT_EQ(on, std::string(1, expected)) << when;
        if (on == "1") {
            EXPECT_TRUE(meshcheck::mirroredAcrossX(meshcheck::meshState("pPlane1"))) << when;
        }
    }
};

// Each step undone and redone, with quiet moments between and with none: the symmetry of each state
// is the one it had when the edits made it, and undo and redo give back every state exactly.
TEST_P(SymmetryUndoSteps, UndoAndRedoGiveBackTheSymmetryOfEachStep) {
    const UndoStepsCase& c = GetParam();
    const int edits = static_cast<int>(std::string(c.symmetry).size()) - 1;
    for (const char* pause : {"idle\n", ""}) {
        SCOPED_TRACE(*pause ? "idle moments" : "no idle moment");
        play(std::string("mel file -f -new\n") + kScene);
        const meshcheck::MeshState fixture = meshcheck::meshState("pPlane1");
        const size_t steps = mayasim::undoIndex();
        play(std::string(c.edits) + "idle\n");
        ASSERT_EQ(mayasim::undoIndex(), steps + edits) << "each edit is one undo step";
        expectSymmetry(c.symmetry[edits], "after the edits");
        std::vector<meshcheck::MeshState> states(edits + 1);
        states[edits] = meshcheck::meshState("pPlane1");
        EXPECT_TRUE(meshcheck::soundMesh(states[edits], c.euler));

        for (int k = edits - 1; k >= 0; --k) {
            play(std::string("mel undo\n") + pause);
            states[k] = meshcheck::meshState("pPlane1");
            expectSymmetry(c.symmetry[k], "undone to " + std::to_string(k));
        }
        EXPECT_TRUE(meshcheck::sameMesh(fixture, states[0]));
        for (int k = 1; k <= edits; ++k) {
            play(std::string("mel redo\n") + pause);
            EXPECT_TRUE(meshcheck::sameMesh(states[k], meshcheck::meshState("pPlane1"))) << "redone to " << k;
            expectSymmetry(c.symmetry[k], "redone to " + std::to_string(k));
        }
        // Back again by Ctrl+Z, each state as the first undo left it.
        for (int k = edits - 1; k >= 0; --k) {
            play(std::string("key z down ctrl\nkey z up ctrl\n") + pause);
            EXPECT_TRUE(meshcheck::sameMesh(states[k], meshcheck::meshState("pPlane1"))) << "undone again to " << k;
            expectSymmetry(c.symmetry[k], "undone again to " + std::to_string(k));
        }
        play("idle\n");
        expectSymmetry('1', "with the fixture, at a quiet moment");
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, SymmetryUndoSteps, ::testing::ValuesIn(kCases));

}  // namespace

