// Symmetry follows each undo step: edits of the symmetry mesh's faces run before one quiet moment (one
// MEL line, a shelf button's script) are checked together at that moment, yet undo and redo of any of
// them give back the symmetry that was on with it: on where the mesh was mirrored while symmetry was on
// (also a mesh no check saw), off where an edit left a mesh the map cannot follow. And an undo and redo
// of points keeps the seam's plane the points were mirrored across.
//
// The 4 x 4 plane in the top view: vertex i + 5j at (i - 2, 0, 2 - j), face f = i + 4j (a deletion
// numbers the faces after it down); face i + 4j mirrors face 3 - i + 4j; e[15] is a seam edge (x = 0).
#include <gtest/gtest.h>

#include <mayasim/host.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "../context/pluginScriptTestSupport.h"
#include "mesh_soundness.h"
#include "symmetryPlaneScene.h"

namespace {

using scripttest::PluginScriptTest;

const std::string kScene = symmetrytest::planeScene("move") +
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

namespace {

// A plane ten units wide on each side, bent out of its plane at the seam and beside it (so that the seam
// is no straight line), its halves mirrored exactly and symmetry on, then every coordinate pushed by up
// to 1e-6 (no undo step): a mesh mirrored to the precision a file may hold it at. Vertex i + 5j lies at
// (10i - 20, y, 2 - j).
std::string noisyBentPlane() {
    std::string text =
        "mel undoInfo -l 1000\nmel polyPlane -w 40 -h 4 -sx 4 -sy 4\nview top 400 400\n"
        "mel select -r pPlane1; FrameSelected; select -cl\n"
        "mel move -r 0 0.5 0 pPlane1.vtx[7]; move -r 0 -0.3 0 pPlane1.vtx[17]; "
        "move -r 0 0.25 0 pPlane1.vtx[11] pPlane1.vtx[13]\n"
        "mel selectMode -component; selectType -vertex true; zemOpt -e selType vertex\n"
        "mel hotkey -k \"z\" -ctl -n \"undo\"; hotkey -k \"Z\" -n \"redo\"\n"
        "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType move\nidle\nmel hilite pPlane1\n"
        "mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nidle\n";
    unsigned int seed = 12345;
    const auto noise = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (static_cast<double>((seed >> 8) & 0xffff) / 65535.0 * 2 - 1) * 1e-6;
    };
    for (int v = 0; v < 25; ++v) {
        char line[160];
        std::snprintf(line, sizeof line, "mel move -r %.17g %.17g %.17g pPlane1.vtx[%d]\n", noise(), noise(), noise(), v);
        text += line;
    }
    return text + "mel undoInfo -fl\nidle\n";
}

// The largest distance between a point and the mirror image across x = 0 of its counterpart's (vertex
// i + 5j mirrors vertex 4 - i + 5j).
double mirrorError(const meshcheck::MeshState& mesh, std::vector<int> vertices = {}) {
    double worst = 0;
    if (vertices.empty())
        for (int v = 0; v < 25; ++v) vertices.push_back(v);
    for (int v : vertices) {
        const int c = 4 - v % 5 + 5 * (v / 5);
        const double dx = mesh.xyz[3 * v] + mesh.xyz[3 * c], dy = mesh.xyz[3 * v + 1] - mesh.xyz[3 * c + 1],
                     dz = mesh.xyz[3 * v + 2] - mesh.xyz[3 * c + 2];
        worst = std::max(worst, std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    return worst;
}

class SymmetryDrift : public PluginScriptTest {};

// The row across the seam turned about x (the seam's middle vertex leaves its place), undone and redone
// (the points come back bit for bit), then the two vertices ten units from the seam scaled along y four
// times: the points are exactly those of the same turn and scales without the undo and redo, and the
// halves' mismatch stays what the file's own grows to under the scales. A plane taken afresh through
// the seam's points as they stand would lean by the file's last digits, and each scale would add ten
// units' worth of that lean. By MEL and by the keys, with idle moments and without.
TEST_F(SymmetryDrift, AnUndoAndRedoOfPointsKeepTheSeamsPlane) {
    const char* const turn =
        "mel undoInfo -swf 0; select -r pPlane1.vtx[5:9]; undoInfo -swf 1\nmel zemOpt -e manipType rotate\nidle\n"
        "mel zemCtx -e -mox 31.7 zemCtx1\nidle\n";
    const char* const scales =
        "mel undoInfo -swf 0; select -r pPlane1.vtx[16] pPlane1.vtx[18]; undoInfo -swf 1\n"
        "mel zemOpt -e manipType scale\nidle\n"
        "mel zemCtx -e -msy 1.37 zemCtx1\nidle\nmel zemCtx -e -msy 1.37 zemCtx1\nidle\n"
        "mel zemCtx -e -msy 1.37 zemCtx1\nidle\nmel zemCtx -e -msy 1.37 zemCtx1\nidle\n";
    play(noisyBentPlane());
    const double fileError = mirrorError(meshcheck::meshState("pPlane1"));
    ASSERT_GT(fileError, 1e-7);
    ASSERT_LT(fileError, 1e-5);
    play(std::string(turn) + scales);
    const meshcheck::MeshState straight = meshcheck::meshState("pPlane1");
    const double straightError = mirrorError(straight);

    const struct {
        const char* name;
        const char* undoRedo;
    } cases[] = {
        {"MEL, idle moments", "mel undo\nidle\nmel redo\nidle\n"},
        {"keys, idle moments", "key z down ctrl\nkey z up ctrl\nidle\nkey Z down shift\nkey Z up shift\nidle\n"},
        {"MEL, no idle moment", "mel undo\nmel redo\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        play("mel file -f -new\n" + noisyBentPlane() + turn);
        const meshcheck::MeshState turned = meshcheck::meshState("pPlane1");
        play(c.undoRedo);
        ASSERT_TRUE(meshcheck::sameMesh(turned, meshcheck::meshState("pPlane1")));
        play(scales);
        const meshcheck::MeshState scaled = meshcheck::meshState("pPlane1");
        EXPECT_TRUE(meshcheck::sameMesh(straight, scaled));
        EXPECT_LE(mirrorError(scaled), straightError * 1.01) << "the file's own: " << straightError;
        EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
    }
    EXPECT_EQ(errorLines(), 0);
}

}  // namespace

namespace {

// A weld with symmetry on that leaves faces the map cannot follow: vertex 1 (-1, 0, 2) dragged onto
// the seam's vertex 17 (0, 0, -1), its mirror image vertex 3 with it, after a corner weld (vertex 20
// onto 16 and its mirror image) that symmetry follows. The map is checked in the weld's own step, also
// where no release ends its drag, so that the redo gives back the symmetry the step left, off.
// In the top view vertex i + 5j shows at pixel (60 + 70 i, 60 + 70 j).
const std::string kWeldScene =
    symmetrytest::planeScene("move", "mel hotkey -k \"w\" -n \"vL_movePress\" -rn \"vL_moveRelease\"\n") +
    "mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nmel zemOpt -e manipType weld\nmel undoInfo -fl\nidle\n"
    // The wait keeps the press from pairing with a press of the scene before as a double click.
    "wait 1000\nmove 60 340\nmove 60 340\npress 60 340 left\ndrag 130 270\nrelease 130 270 left\nidle\n"
    "move 130 60\nmove 130 60\n";

const char* const kWeldSwitchedOff =
    "// Error: ZEM: Symmetry is off: the two halves of the mesh no longer match across the seam (Invalid "
    "topology). Undo the change to switch it on again.";

// Symmetry read inside the script, right after the line before it: the end of a played script runs
// idle time, which checks the map.
const char* const kPrintSymmetry = "mel print(\"symmetry: \" + `zemCtx -q -sym zemCtx1` + \"\\n\")\n";

#define WELD_DRAG(button) "press 130 60 " button "\ndrag 170 170\ndrag 200 270\n"

struct WeldEndCase {
    const char* name;
    const char* weld;     // the drag and what ends it
    const char* release;  // the button let go after the step was read
};

void PrintTo(const WeldEndCase& c, std::ostream* out) {
    *out << c.name;
}

const WeldEndCase kWeldEnds[] = {
    {"its release", WELD_DRAG("left") "release 200 270 left\n", ""},
    {"a typed turn in the drag", WELD_DRAG("left") "mel zemCtx -e -moz 13 zemCtx1\n", "release 200 270 left\n"},
    {"a typed turn in a Shift middle drag", WELD_DRAG("middle shift") "mel zemCtx -e -moz 13 zemCtx1\n",
     "release 200 270 middle\n"},
    {"a typed mode in the drag", WELD_DRAG("left") "mel zemOpt -e manipType move\n", "release 200 270 left\n"},
    {"the move key tapped in the drag", WELD_DRAG("left") "key w down\nkey w up\n", "release 200 270 left\n"},
    {"the move row of the menu in the drag", WELD_DRAG("left") "mel eval(`menuItem -q -c ZEMMenu_moveTweakTool`)\n",
     "release 200 270 left\n"},
};

class SymmetryWeldStep : public PluginScriptTest, public ::testing::WithParamInterface<WeldEndCase> {
  protected:
    // Plays `script` followed by a reading of symmetry; the reading, "0" or "1".
    std::string playThenRead(const std::string& script) {
        output.clear();
        play(script + kPrintSymmetry);
        for (const std::string& line : output)
            if (line.rfind("symmetry: ", 0) == 0) return line.substr(10);
        return "none";
    }

    // Whether the switch-off's message came before the reading.
    bool switchOffToldBeforeReading() const {
        for (const std::string& line : output) {
            if (line == kWeldSwitchedOff) return true;
            if (line.rfind("symmetry: ", 0) == 0) return false;
        }
        return false;
    }

    // The corner weld, then the second weld made through `weld` (the button let go by `release`): the
    // step switches symmetry off, saying why, before anything else runs.
    void weldTwice(const char* weld, const char* release) {
        play(std::string("mel file -f -new\n") + kWeldScene);
        ASSERT_EQ(eval("zemCtx -q -sym zemCtx1"), "1");
        cornerWelded = meshcheck::meshState("pPlane1");
        ASSERT_EQ(cornerWelded.vertices, 23) << "the corner weld";
        steps = mayasim::undoIndex();
        EXPECT_EQ(playThenRead(weld), "0") << "the step that made the mesh left symmetry on";
        EXPECT_TRUE(switchOffToldBeforeReading());
        welded = meshcheck::meshState("pPlane1");
        ASSERT_EQ(welded.vertices, 21) << "the second weld";
        EXPECT_EQ(mayasim::undoIndex(), steps + 1);
        play(release);
    }

    meshcheck::MeshState cornerWelded, welded;
    size_t steps = 0;
};

// Whatever ended the drag, the weld's step is the one that switches symmetry off, saying why; its undo
// gives back the corner weld's mesh with symmetry, and its redo the welded mesh with symmetry off again.
TEST_P(SymmetryWeldStep, TheWeldsStepSwitchesSymmetryOffAsItsRedoDoes) {
    ASSERT_NO_FATAL_FAILURE(weldTwice(GetParam().weld, GetParam().release));
    EXPECT_EQ(playThenRead("idle\n"), "0");
    EXPECT_EQ(playThenRead("mel undo\n"), "1");
    EXPECT_TRUE(meshcheck::sameMesh(cornerWelded, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(playThenRead("mel redo\n"), "0");
    EXPECT_TRUE(meshcheck::sameMesh(welded, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Ends, SymmetryWeldStep, ::testing::ValuesIn(kWeldEnds));

// The weld ended by a typed turn in a Shift middle drag, then undone and redone through each door: the
// undo gives back symmetry with the mesh it gives back, the redo the symmetry the step left, off.
TEST_F(SymmetryWeldStep, EveryRedoOfTheWeldGivesBackTheSymmetryItsStepLeft) {
    const char* const typedTurn = WELD_DRAG("middle shift") "mel zemCtx -e -moz 13 zemCtx1\n";
    const struct {
        const char* name;
        const char* release;  // after the step
        const char* undo;
        const char* redo;
        const char* after;  // what goes up after the redo, or idle time
        int undone;         // steps the undo takes back
    } cases[] = {
        {"MEL undo and redo, no quiet moment", "", "release 200 270 middle\nmel undo\n", "mel redo\n", "idle\n", 1},
        {"Ctrl+Z and Shift+Z, idle moments", "release 200 270 middle\nidle\n", "key z down ctrl\nkey z up ctrl\nidle\n",
         "key Z down shift\nkey Z up shift\nidle\n", "idle\n", 1},
        {"both welds undone in one line, redone in one line", "release 200 270 middle\n", "mel undo; undo\n",
         "mel redo; redo\n", "idle\n", 2},
        {"undone and redone with the weld's button still down", "", "mel undo\n", "mel redo\n",
         "release 200 270 middle\n", 1},
        {"redone inside a later drag", "release 200 270 middle\n", "mel undo\n",
         "press 380 380 left\ndrag 385 380\nmel redo\n", "release 385 380 left\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(weldTwice(typedTurn, c.release));
        EXPECT_EQ(playThenRead(c.undo), "1");
        EXPECT_EQ(mayasim::undoIndex(), steps + 1 - c.undone);
        if (c.undone == 1) EXPECT_TRUE(meshcheck::sameMesh(cornerWelded, meshcheck::meshState("pPlane1")));
        EXPECT_EQ(playThenRead(c.redo), "0");
        EXPECT_TRUE(meshcheck::sameMesh(welded, meshcheck::meshState("pPlane1")));
        EXPECT_EQ(playThenRead(c.after), "0");
        EXPECT_TRUE(meshcheck::sameMesh(welded, meshcheck::meshState("pPlane1")));
    }
}

}  // namespace
