// Symmetry switched on by hand from another seam, then an undo past that switch-on to a mesh the first
// seam was on for but the new one cannot follow: the undo gives the first seam back, quietly, and the
// mesh stays mirrored across it.
//
// The 4 x 4 plane in the top view: e[10] and e[11] run from x = -1 to 1 along z = 1 and mirror each
// other across x = 0. Bevelled with symmetry on from e[15] (x = 0), they leave a mesh mirrored across
// x = 0 only; the bevel of their images across z = 0 then mirrors it across z = 0 too, and symmetry is
// switched on by hand from an edge on z = 0. The undo of that second bevel gives back a mesh with no
// mirror image across z = 0.
#include <gtest/gtest.h>

#include <mayasim/host.h>

#include <ostream>
#include <string>
#include <vector>

#include "../context/pluginScriptTestSupport.h"
#include "mesh_soundness.h"
#include "symmetryPlaneScene.h"

namespace {

using scripttest::PluginScriptTest;

#define CTRL_Z SYMMETRY_CTRL_Z
#define SHIFT_Z SYMMETRY_SHIFT_Z

const std::string kScene = symmetrytest::symmetricEdgePlaneScene();

struct SeamCase {
    const char* name;
    const char* switchOn;  // switches symmetry on from the selected edge on z = 0
    const char* undo;      // one undo
    const char* redo;      // one redo
};

void PrintTo(const SeamCase& c, std::ostream* out) {
    *out << c.name;
}

const SeamCase kCases[] = {
    {"typed, undo typed", "mel zemCtx -sym\nidle\n", "mel undo\n", "mel redo\n"},
    {"typed, Ctrl+Z and Shift+Z", "mel zemCtx -sym\nidle\n", CTRL_Z, SHIFT_Z},
    {"typed, the undo in a line with no quiet moment before", "mel zemCtx -sym; select -cl; undo\n", "mel undo\n",
     "mel redo\n"},
    {"typed, the undo inside a marquee drag", "mel zemCtx -sym\nidle\n",
     "press 5 5 left\ndrag 15 15\nmel undo\nrelease 15 15 left\n", "mel redo\n"},
};

class SymmetrySeamReplaced : public PluginScriptTest, public ::testing::WithParamInterface<SeamCase> {
  protected:
    // The edge of the plane with these ends (x, z), found by its ends: edits number edges anew.
    std::string edgeBetween(double x0, double z0, double x1, double z1) {
        const int edges = std::stoi(eval("polyEvaluate -e pPlane1"));
        for (int k = 0; k < edges; ++k) {
            const std::string name = "pPlane1.e[" + std::to_string(k) + "]";
            const std::vector<double> p = numbers("xform -q -ws -t " + name);
            if (p.size() != 6) continue;
            const bool forth = p[0] == x0 && p[2] == z0 && p[3] == x1 && p[5] == z1;
            const bool back = p[0] == x1 && p[2] == z1 && p[3] == x0 && p[5] == z0;
            if (forth || back) return name;
        }
        ADD_FAILURE() << "no edge from (" << x0 << ", " << z0 << ") to (" << x1 << ", " << z1 << ")";
        return "pPlane1.e[0]";
    }

    void bevel(const std::string& edge) {
        play("mel undoInfo -swf 0; select -r " + edge + "; undoInfo -swf 1\nmel zemOpt -e manipType bevel\nidle\n"
             "mel zemOpt -e manipType move\nidle\n");
    }

    void expectMirroredWithSymmetry(const std::string& when) {
        EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), "1") << when;
        EXPECT_TRUE(meshcheck::mirroredAcrossX(meshcheck::meshState("pPlane1"))) << when;
    }
};

TEST_P(SymmetrySeamReplaced, TheUndoToAMeshTheNewSeamCannotFollowGivesBackTheSeamItHad) {
    const SeamCase& c = GetParam();
    play(kScene);
    bevel("pPlane1.e[10]");
    const meshcheck::MeshState oneSide = meshcheck::meshState("pPlane1");
    ASSERT_GT(oneSide.faces, 16);
    expectMirroredWithSymmetry("after the bevel along z = 1");
    bevel(edgeBetween(-1, -1, 0, -1));
    const meshcheck::MeshState bothSides = meshcheck::meshState("pPlane1");
    ASSERT_GT(bothSides.faces, oneSide.faces);
    expectMirroredWithSymmetry("after the bevel along z = -1");

    const std::string onZ0 = edgeBetween(-1, 0, 0, 0);
    output.clear();
    play("mel undoInfo -swf 0; select -r " + onZ0 + "; undoInfo -swf 1\n" + c.switchOn);
    // The switch-on's line may hold the undo: the mesh is then already the one of the first bevel.
    if (meshcheck::meshState("pPlane1").faces == bothSides.faces) {
        ASSERT_EQ(eval("zemCtx -q -sym zemCtx1"), "1") << "symmetry switched on from the edge on z = 0";
        play(std::string(c.undo) + "idle\n");
    }
    play("idle\n");
    EXPECT_TRUE(meshcheck::sameMesh(oneSide, meshcheck::meshState("pPlane1")));
    expectMirroredWithSymmetry("undone to the bevel along z = 1");
    EXPECT_EQ(errorLines(), 0) << "symmetry stays on: no error says it went off";
    EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1));

    play(std::string(c.undo) + "idle\n");
    expectMirroredWithSymmetry("undone to the plane");
    play(std::string(c.redo) + "idle\n");
    EXPECT_TRUE(meshcheck::sameMesh(oneSide, meshcheck::meshState("pPlane1")));
    expectMirroredWithSymmetry("redone to the bevel along z = 1");
    play(std::string(c.redo) + "idle\n");
    EXPECT_TRUE(meshcheck::sameMesh(bothSides, meshcheck::meshState("pPlane1")));
    expectMirroredWithSymmetry("redone to the bevel along z = -1");
}

INSTANTIATE_TEST_SUITE_P(Doors, SymmetrySeamReplaced, ::testing::ValuesIn(kCases));

}  // namespace
