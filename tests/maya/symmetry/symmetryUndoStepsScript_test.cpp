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
