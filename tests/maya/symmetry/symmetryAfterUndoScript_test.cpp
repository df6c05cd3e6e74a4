// An undo or redo that changes the symmetry mesh's faces (the tool's Delete taken back or done again),
// followed by an edit before any idle moment: the edit reads the counterparts of the mesh the undo gave
// back, not those of the mesh before it. Through Ctrl+Z, MEL and Shift+Z; inside a left or a middle
// press; then a typed scale, a zemCtx scale, a middle drag or Delete. The edit leaves the plane sound
// and mirrored, and is one undo step that undo and redo play back exactly.
//
// The 4 x 4 plane in the top view: vertex i + 5j at (i - 2, 0, 2 - j), face f = i + 4j; a click at
// (120, 10) picks face 1 (and, with symmetry on, its mirror 2); face 11 mirrors face 8.
#include <gtest/gtest.h>

#include <mayasim/host.h>

#include <ostream>
#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"
#include "symmetryPlaneScene.h"

namespace {

using scripttest::PluginScriptTest;

struct AfterUndoCase {
    const char* name;
    bool symmetry;
    const char* prepare;  // played first, ending with an idle moment ("" none)
    const char* gesture;  // the undo and the edit, with no idle moment before the end
    bool beforeIsPrepared;  // the mesh before the edit: the prepared one, else the fixture
};

void PrintTo(const AfterUndoCase& c, std::ostream* out) {
    *out << c.name;
}

// The face the click picks, deleted with the tool's key.
#define CLICK_DELETE "press 120 10 left\nrelease 120 10 left\nkey Backspace down\nkey Backspace up\n"
#define CTRL_Z "key z down ctrl\nkey z up ctrl\n"

const AfterUndoCase kCases[] = {
    {"Ctrl+Z inside a marquee press, then the typed scale", true, "",
     "numeric rel -2\n" CLICK_DELETE "press 340 240 left\n" CTRL_Z "release 280 330 left\n", false},
    {"MEL undo inside a middle press, then a zemCtx scale", true, "",
     CLICK_DELETE "press 340 240 middle\nmel undo\nrelease 280 330 middle\nmel select -r pPlane1.f[11]\n"
     "mel zemCtx -e -msx -2 zemCtx1\n",
     false},
    {"MEL undo, then a zemCtx scale", true, "",
     CLICK_DELETE "mel undo\nmel select -r pPlane1.f[11]\nmel zemCtx -e -msx -2 zemCtx1\n", false},
    {"Ctrl+Z, then a middle drag", true, "",
     CLICK_DELETE CTRL_Z "mel select -r pPlane1.f[11]\npress 200 200 middle\ndrag 230 200\ndrag 260 200\n"
     "release 260 200 middle\n",
     false},
    {"Ctrl+Z, then Delete", true, "",
     CLICK_DELETE CTRL_Z "mel select -r pPlane1.f[11]\nkey Backspace down\nkey Backspace up\n", false},
    {"Shift+Z, then a zemCtx scale", true, CLICK_DELETE,
     "mel undo\nidle\nkey Z down shift\nkey Z up shift\nmel select -r pPlane1.f[11]\n"
     "mel zemCtx -e -msx -2 zemCtx1\n",
     true},
    {"symmetry off: MEL undo, then a zemCtx scale", false, "",
     CLICK_DELETE "mel undo\nmel select -r pPlane1.f[11]\nmel zemCtx -e -msx -2 zemCtx1\n", false},
};

const std::string kScene = symmetrytest::planeScene("scale");

class SymmetryAfterUndo : public PluginScriptTest, public ::testing::WithParamInterface<AfterUndoCase> {};

TEST_P(SymmetryAfterUndo, TheEditReadsTheCounterpartsOfTheMeshGivenBack) {
    const AfterUndoCase& c = GetParam();
    play(kScene);
    if (c.symmetry) play("mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\n");
    play("mel undoInfo -fl\n");
    meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    if (*c.prepare) play(c.prepare);
    if (c.beforeIsPrepared) before = meshcheck::meshState("pPlane1");

    play(c.gesture);
    const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
    EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), c.symmetry ? "1" : "0");
    EXPECT_TRUE(meshcheck::soundMesh(after, 1));
    if (c.symmetry) {
        EXPECT_TRUE(meshcheck::mirroredAcrossX(after));
    }
    ASSERT_FALSE(meshcheck::sameMesh(before, after)) << "the edit changed nothing";
    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Doors, SymmetryAfterUndo, ::testing::ValuesIn(kCases));

// A deletion, a move of the seam, another deletion, then every step undone and redone. The map is
// rebuilt after each change of the faces, from the seam found again by its places: the second
// deletion finds it where the move put it, and the undo of the first one where the move's undo put it
// back. Symmetry stays on throughout, and every state is mirrored and exact. Faces 13 and 14 go first
// (the seam's bottom vertex with them), faces 5 and 6 move the seam's inner vertices, then faces 0 and
// 3 go; by a typed move and by a middle drag, undone and redone by key and by MEL, with idle moments
// between the steps and with none.
class SymmetryAcrossASeamMove : public PluginScriptTest {};

// A selection that is no undo step: each undo below takes back an edit.
std::string selectQuietly(const std::string& faces, const char* pause) {
    return "mel undoInfo -swf 0; select -r " + faces + "; undoInfo -swf 1\n" + pause;
}

TEST_F(SymmetryAcrossASeamMove, EveryUndoAndRedoKeepsSymmetryOn) {
    const struct {
        const char* name;
        const char* move;
        const char* undo;
        const char* redo;
        const char* pause;  // between the steps
    } cases[] = {
        {"typed move, keys", "mel zemCtx -e -mpy 1 zemCtx1\n", CTRL_Z, "key Z down shift\nkey Z up shift\n", "idle\n"},
        {"middle drag, MEL", "press 200 200 middle\ndrag 200 180\ndrag 200 150\nrelease 200 150 middle\n",
         "mel undo\n", "mel redo\n", "idle\n"},
        {"typed move, MEL, no idle moment", "mel zemCtx -e -mpy 1 zemCtx1\n", "mel undo\n", "mel redo\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        play(std::string("mel file -f -new\n") + kScene +
             "mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nmel undoInfo -fl\nidle\n");
        std::vector<meshcheck::MeshState> states{meshcheck::meshState("pPlane1")};
        play(selectQuietly("pPlane1.f[13]", c.pause) + "key Backspace down\nkey Backspace up\n" + c.pause);
        states.push_back(meshcheck::meshState("pPlane1"));
        play("mel zemOpt -e manipType move\n" + selectQuietly("pPlane1.f[5]", c.pause) + c.move + c.pause);
        states.push_back(meshcheck::meshState("pPlane1"));
        play(selectQuietly("pPlane1.f[0]", c.pause) + "key Backspace down\nkey Backspace up\n" + c.pause);
        states.push_back(meshcheck::meshState("pPlane1"));
        for (size_t k = 1; k < states.size(); ++k) {
            ASSERT_FALSE(meshcheck::sameMesh(states[k - 1], states[k])) << "step " << k << " changed nothing";
            ASSERT_TRUE(meshcheck::mirroredAcrossX(states[k])) << "step " << k;
        }
        ASSERT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
        for (size_t k = states.size() - 1; k > 0; --k) {
            play(std::string(c.undo) + c.pause);
            EXPECT_TRUE(meshcheck::sameMesh(states[k - 1], meshcheck::meshState("pPlane1"))) << "undo to " << k - 1;
            EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1") << "undo to " << k - 1;
        }
        for (size_t k = 1; k < states.size(); ++k) {
            play(std::string(c.redo) + c.pause);
            EXPECT_TRUE(meshcheck::sameMesh(states[k], meshcheck::meshState("pPlane1"))) << "redo to " << k;
            EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1") << "redo to " << k;
        }
        EXPECT_EQ(errorLines(), 0);
    }
}

// An edit that put vertices on every seam edge, undone: an extrusion of the seam's vertices (x = 0),
// or of the row z = 0 followed by symmetry switched on from a seam edge of that row (edge 15 after the
// extrusion). No seam edge of the plane given back has the ends of a seam edge of the split one; the
// seam is found again by its vertices, and symmetry stays on. By the extrude and extrude-bevel keys,
// the extrude mode typed with a width drag, MEL outside the tool; symmetry switched on by zemCtx with
// the key still held or by the menu row; undone by Ctrl+Z, MEL undo (with the key still held, and with
// no idle moment after it) and Ctrl+Z inside a middle press. Each redo gives the split plane back,
// with symmetry on.
struct SplitSeamCase {
    const char* name;
    const char* vertices;  // extruded
    const char* edit;      // its steps, with no idle moment at its end
    int steps;
    const char* undo;  // takes back every step
};

void PrintTo(const SplitSeamCase& c, std::ostream* out) {
    *out << c.name;
}

#define SEAM_VERTICES "pPlane1.vtx[2] pPlane1.vtx[7] pPlane1.vtx[12] pPlane1.vtx[17] pPlane1.vtx[22]"
#define ROW_VERTICES "pPlane1.vtx[10:14]"

const SplitSeamCase kSplitSeamCases[] = {
    {"extrude key over the seam, Ctrl+Z", SEAM_VERTICES, "key y down\nkey y up\n", 1, CTRL_Z},
    {"extrude-bevel key over the seam, MEL undo with the key held", SEAM_VERTICES, "key i down\n", 1,
     "mel undo\nkey i up\n"},
    {"extrude mode typed and a width drag, Ctrl+Z inside a middle press", SEAM_VERTICES,
     "mel zemOpt -e manipType extrude\nidle\npress 200 200 left\ndrag 230 200\ndrag 260 200\n"
     "release 260 200 left\nmel zemOpt -e manipType move\n",
     2, "press 340 240 middle\n" CTRL_Z CTRL_Z "release 340 240 middle\n"},
    {"MEL extrusion over the seam, MEL undo", SEAM_VERTICES,
     "mel polyExtrudeVertex -width 0.3 -length 0 -divisions 1 -ch true\n", 1, "mel undo\n"},
    {"extrude-bevel key over the row, symmetry from its edge while held, MEL undo", ROW_VERTICES,
     "key i down\nmel select -r pPlane1.e[15]; zemCtx -sym\n", 2, "mel undo\nmel undo\nkey i up\n"},
    {"extrude key over the row, symmetry from its edge by the menu row, Ctrl+Z", ROW_VERTICES,
     "key y down\nkey y up\nmel select -r pPlane1.e[15]\nmel vL_DoCmd enableSymmetry\n", 2, CTRL_Z CTRL_Z},
};

class SymmetryAfterSplitSeamUndo : public PluginScriptTest,
                                   public ::testing::WithParamInterface<SplitSeamCase> {};

TEST_P(SymmetryAfterSplitSeamUndo, TheSeamIsFoundAgainAndSymmetryStaysOn) {
    const SplitSeamCase& c = GetParam();
    play(std::string(kScene) +
         "mel zemOpt -e manipType move; selectMode -component; selectType -vertex true; zemOpt -e selType "
         "vertex\nmel hotkey -k \"y\" -n \"vL_extrudePress\" -rn \"vL_extrudeRelease\"; hotkey -k \"i\" -n "
         "\"vL_extrudeBevelPress\" -rn \"vL_extrudeBevelRelease\"\nidle\n"
         "mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nmel undoInfo -fl\nidle\n" +
         selectQuietly(c.vertices, "idle\n"));
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    const size_t steps = mayasim::undoIndex();
    play(c.edit);
    const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
    ASSERT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
    ASSERT_GT(done.xyz.size(), before.xyz.size()) << "nothing extruded";
    ASSERT_TRUE(meshcheck::mirroredAcrossX(done));
    EXPECT_EQ(mayasim::undoIndex(), steps + c.steps);
    output.clear();

    play(c.undo);
    EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
    EXPECT_EQ(errorLines(), 0);
    play("idle\n");
    EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");

    for (int i = 0; i < c.steps; ++i) play("mel redo\n");
    EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));
    play("idle\n");
    EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
    EXPECT_EQ(errorLines(), 0);
}

INSTANTIATE_TEST_SUITE_P(Doors, SymmetryAfterSplitSeamUndo, ::testing::ValuesIn(kSplitSeamCases));

// Ctrl+Delete of faces 8 and 9 (the edges around them go) leaves a mesh symmetry cannot follow, so it
// goes off; the undo gives the plane back, and symmetry comes back at the first quiet moment. When that
// moment falls inside a drag begun right after the undo, the drag keeps what its press loaded: its
// release is one undo step that gives back exactly the plane before it, and symmetry is back after it.
// The drag begins with symmetry off, so it moves one half only. Undone by MEL and by Ctrl+Z; a Shift
// middle drag (its axis chosen by the motion) and a plain middle drag, in scale and in move mode.
struct BackInADragCase {
    const char* name;
    const char* mode;
    const char* undo;
    const char* drag;  // with an idle moment inside
};

void PrintTo(const BackInADragCase& c, std::ostream* out) {
    *out << c.name;
}

const BackInADragCase kBackInADragCases[] = {
    {"MEL undo, Shift middle drag, scale mode", "scale", "mel undo\n",
     "press 200 130 middle shift\ndrag 250 130\nidle\ndrag 300 130\nrelease 300 130 middle\n"},
    {"Ctrl+Z, middle drag, scale mode", "scale", CTRL_Z,
     "press 200 130 middle\ndrag 230 130\nidle\ndrag 260 140\nrelease 260 140 middle\n"},
    {"MEL undo, middle drag, move mode", "move", "mel undo\n",
     "press 200 130 middle\ndrag 230 130\nidle\ndrag 260 140\nrelease 260 140 middle\n"},
    {"Ctrl+Z, Shift middle drag, move mode", "move", CTRL_Z,
     "press 200 130 middle shift\ndrag 200 180\nidle\ndrag 200 220\nrelease 200 220 middle\n"},
};

class SymmetryBackInADrag : public PluginScriptTest, public ::testing::WithParamInterface<BackInADragCase> {};

TEST_P(SymmetryBackInADrag, TheDragKeepsItsStartAndIsOneExactStep) {
    const BackInADragCase& c = GetParam();
    play(std::string(kScene) + "mel zemOpt -e manipType " + c.mode +
         "\nidle\nmel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nmel undoInfo -fl\nidle\n"
         "mel select -r pPlane1.f[8:9]\n");
    // The plane the undo gives back; the undo and the drag are played as one, with no quiet moment
    // between them.
    const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
    const size_t steps = mayasim::undoIndex();
    play("key Ctrl down\nkey Delete down ctrl\nkey Delete up ctrl\nkey Ctrl up\n");
    ASSERT_EQ(eval("zemCtx -q -sym zemCtx1"), "0") << "the deletion left symmetry on";
    output.clear();  // the deletion says why symmetry went off
    play(std::string(c.undo) + c.drag);
    const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
    ASSERT_FALSE(meshcheck::sameMesh(before, done)) << "the drag moved nothing";
    EXPECT_EQ(mayasim::undoIndex(), steps + 1);
    play("idle\n");
    EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
    EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));

    EXPECT_TRUE(meshcheck::undoRestores("pPlane1", before));
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(errorLines(), 0);
}

INSTANTIATE_TEST_SUITE_P(Doors, SymmetryBackInADrag, ::testing::ValuesIn(kBackInADragCases));

}  // namespace
