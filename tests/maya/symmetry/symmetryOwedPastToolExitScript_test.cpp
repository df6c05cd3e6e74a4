// Symmetry switched off by a one-sided extrusion comes back with an undo that gives back the mesh it was
// on for. An undo made under a running press gives it back at the first quiet moment after the press;
// the tool left before that moment (setToolTo in the press, or after its release) must not lose it, or
// the tool comes back to the plane with symmetry off and the next undo to that plane switches it on:
// an edit entered from outside the tool would then bevel one side where every later one bevels both.
//
// The 4 x 4 plane in the top view (vertex i + 5j at (i - 2, 0, 2 - j)), symmetry from its seam edge
// e[15]. The bevel takes the inner edge from vertex 6 to vertex 11, at x = -1; its mirror image runs
// from vertex 8 to vertex 13.
#include <gtest/gtest.h>

#include <maya/MDagPath.h>
#include <maya/MGlobal.h>
#include <maya/MItMeshEdge.h>
#include <maya/MSelectionList.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"
#include "symmetryPlaneScene.h"

namespace {

using scripttest::PluginScriptTest;

#define CTRL_Z "key z down ctrl\nkey z up ctrl\n"

class SymmetryOwedPastToolExit : public PluginScriptTest {
  protected:
    // The plane, symmetry on or not, the undo queue flushed, and the plane as it then is.
    meshcheck::MeshState startScene(bool symmetry) {
        play("mel file -f -new\n" +
             symmetrytest::planeScene("move", "mel hotkey -k \"u\" -n \"vL_bevelPress\" -rn \"vL_bevelRelease\"\n"));
        if (symmetry) play("mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\n");
        // The presses below are the move mode's, in the tool.
        play("mel undoInfo -fl\nidle\nmel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType move\nidle\n");
        EXPECT_EQ(eval("currentCtx"), "zemCtx1");
        EXPECT_EQ(eval("zemOpt -q manipType"), "move");
        return meshcheck::meshState("pPlane1");
    }
    // A face of one side extruded by MEL in the tool: with symmetry on, its check at the quiet moment
    // switches it off, keeping the seam for an undo.
    void extrudeOneSide() { play("mel polyExtrudeFacet -ltz 0.5 pPlane1.f[0]\nidle\n"); }
    std::string symmetryOn() { return eval("zemCtx -q -sym zemCtx1"); }
    // The plane's edge from vertex a to vertex b, -1 for none.
    static int edgeBetween(int a, int b) {
        MSelectionList list;
        MDagPath path;
        if (!MGlobal::getSelectionListByName("pPlane1", list) || !list.getDagPath(0, path)) return -1;
        for (MItMeshEdge it(path); !it.isDone(); it.next())
            if ((it.index(0) == a && it.index(1) == b) || (it.index(0) == b && it.index(1) == a)) return it.index();
        return -1;
    }
};

// The undo under a press, by MEL and by Ctrl+Z, in a marquee press and a manipulator press; the tool
// left for Maya's select or move tool before any quiet moment, in the press or after its release;
// and, as the way that always worked, the tool kept.
TEST_F(SymmetryOwedPastToolExit, AnUndoInAPressGivesSymmetryBackWhereverTheToolGoes) {
    const struct {
        const char* name;
        const char* gesture;  // from the move mode, the extruded face unselected; no idle moment in it
        const char* tool;     // the tool once the quiet moment has run
    } cases[] = {
        {"MEL undo in a marquee, select tool after the release",
         "press 380 20 left\nmel undo\nrelease 300 60 left\nmel setToolTo selectSuperContext\n", "selectSuperContext"},
        {"Ctrl+Z in a marquee, move tool after the release",
         "press 380 20 left\n" CTRL_Z "release 300 60 left\nmel setToolTo moveSuperContext\n", "moveSuperContext"},
        {"MEL undo in a marquee, select tool in the press",
         "press 380 20 left\nmel undo\nmel setToolTo selectSuperContext\nrelease 300 60 left\n", "selectSuperContext"},
        {"MEL undo in a middle drag of the manipulator, select tool after the release",
         "mel undoInfo -swf 0; select -r pPlane1.f[7]; undoInfo -swf 1\nidle\npress 340 240 middle\ndrag 350 240\nmel undo\n"
         "release 360 240 middle\nmel setToolTo selectSuperContext\n",
         "selectSuperContext"},
        {"MEL undo in a marquee, the tool kept", "press 380 20 left\nmel undo\nrelease 300 60 left\n", "zemCtx1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const meshcheck::MeshState plane = startScene(true);
        extrudeOneSide();
        ASSERT_EQ(symmetryOn(), "0") << "the one-sided extrusion left symmetry on";
        play(std::string(c.gesture) + "idle\n");
        EXPECT_EQ(eval("currentCtx"), c.tool);
        EXPECT_TRUE(meshcheck::sameMesh(plane, meshcheck::meshState("pPlane1"))) << "the undo took back another step";
        EXPECT_EQ(symmetryOn(), "1");
    }
}

// After that undo, the tool left for Maya's select tool, each door of the bevel mode enters the tool
// with the edge at x = -1 selected and bevels it as Maya's own bevel of that edge does, and with
// symmetry on of its mirror image too; one undo step back to the plane exactly, and the redo gives the
// bevel again. Each door in a session of its own: a mode entered from Maya's select tool goes back to it
// when it is left, which would carry over into the next door's press.
struct BevelDoor {
    const char* name;
    const char* door;
    bool symmetry;
};

void PrintTo(const BevelDoor& d, std::ostream* out) {
    *out << d.name << (d.symmetry ? ", symmetry on" : ", symmetry off");
}

#define BEVEL_DOORS(symmetry)                                                            \
    {"mode key held", "key u down\nwait 300\nkey u up\n", symmetry},                    \
    {"mode key tapped", "key u down\nkey u up\n", symmetry},                             \
    {"menu row", "mel eval(`menuItem -q -c ZEMMenu_bevelTool`)\n", symmetry},            \
    {"option typed", "mel zemOpt -e manipType bevel\n", symmetry},                        \
    {"vL_DoCmd of the row", "mel vL_DoCmd(\"bevelTool\")\n", symmetry},                  \
    {"the key's runtime commands", "mel vL_bevelPress\nmel vL_bevelRelease\n", symmetry}

const BevelDoor kBevelDoors[] = {BEVEL_DOORS(true), BEVEL_DOORS(false)};

class BevelDoorAfterTheUndo : public SymmetryOwedPastToolExit, public ::testing::WithParamInterface<BevelDoor> {};

TEST_P(BevelDoorAfterTheUndo, BevelsAsTheSymmetryTheUndoGaveBackSays) {
    const BevelDoor& d = GetParam();
    const meshcheck::MeshState plane = startScene(d.symmetry);
    extrudeOneSide();
    play("press 380 20 left\nmel undo\nrelease 300 60 left\nmel setToolTo selectSuperContext\nidle\n");
    ASSERT_TRUE(meshcheck::sameMesh(plane, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(symmetryOn(), d.symmetry ? "1" : "0");
    const int edge = edgeBetween(6, 11), mirror = edgeBetween(8, 13);
    ASSERT_GE(edge, 0);
    ASSERT_GE(mirror, 0);
    play("mel selectType -edge true; zemOpt -e selType edge\nmel select -r pPlane1.e[" + std::to_string(edge) +
         "]\nidle\n");
    const std::string stepBefore = eval("undoInfo -q -un");

    play(std::string(d.door) + "idle\n");
    const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
    EXPECT_TRUE(meshcheck::soundMesh(after, 1));
    if (d.symmetry) {
        EXPECT_TRUE(meshcheck::mirroredAcrossX(after));
    }
    play("mel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(plane, meshcheck::meshState("pPlane1")));
    EXPECT_EQ(eval("undoInfo -q -un"), stepBefore);
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));

    std::string edges = "pPlane1.e[" + std::to_string(edge) + "]";
    if (d.symmetry) {
        edges = "pPlane1.e[" + std::to_string(std::min(edge, mirror)) + "] pPlane1.e[" +
                std::to_string(std::max(edge, mirror)) + "]";
    }
    play("mel file -f -new\nmel polyPlane -w 4 -h 4 -sx 4 -sy 4\n"
         "mel polyBevel -segments 1 -mergeVertices true -angleTolerance 90 -offsetAsFraction true -ch true " +
         edges + "\n");
    EXPECT_TRUE(meshcheck::sameMesh(meshcheck::meshState("pPlane1"), after));
}

INSTANTIATE_TEST_SUITE_P(Doors, BevelDoorAfterTheUndo, ::testing::ValuesIn(kBevelDoors));

}  // namespace
