// A cut made while Maya has had no idle moment yet, and a drag pressed before that moment: the cut waits
// for the button to be up. Run in the middle of the drag it would take the points the drag had moved
// but not yet recorded into its own undo step, and undoing everything would not give the plane back.
// The cut is made by the grid-snap key leaving the tool (Maya's move tool then drags) or by Enter (the
// tool's move mode then drags), with symmetry on and off.
//
// The 4 x 4 plane in the top view: vertex i + 5j at (i - 2, 0, 2 - j); the first press selects vertex 7,
// the cut mode's two clicks place the cut's points.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct HeldCutCase {
    const char* name;
    bool symmetry;
    const char* ending;  // ends the cut and drags with no idle moment before the press
};

void PrintTo(const HeldCutCase& c, std::ostream* out) {
    *out << c.name;
}

#define SNAP_KEY_LEAVES "key x down\nkey x up\n"
#define ENTER_AND_MOVE_MODE "key Return down\nkey Return up\nkey k up\nmel zemOpt -e manipType move\n"
#define MIDDLE_DRAG_IDLE_INSIDE "press 200 300 middle\ndrag 300 320\nidle\nrelease 170 90 middle\n"

const HeldCutCase kCases[] = {
    {"the snap key leaves the tool, Maya's move tool drags", true, SNAP_KEY_LEAVES MIDDLE_DRAG_IDLE_INSIDE},
    {"symmetry off: the snap key leaves the tool, Maya's move tool drags", false,
     SNAP_KEY_LEAVES MIDDLE_DRAG_IDLE_INSIDE},
    {"Enter, then the move mode drags", true, ENTER_AND_MOVE_MODE MIDDLE_DRAG_IDLE_INSIDE},
    {"symmetry off: Enter, then the move mode drags", false, ENTER_AND_MOVE_MODE MIDDLE_DRAG_IDLE_INSIDE},
};

class CutAfterButtonsUp : public PluginScriptTest, public ::testing::WithParamInterface<HeldCutCase> {};

TEST_P(CutAfterButtonsUp, UndoingEverythingGivesThePlaneBack) {
    const HeldCutCase& c = GetParam();
    play(
        "mel undoInfo -l 1000\n"
        "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\n"
        "view top 400 400\n"
        "mel select -r pPlane1; FrameSelected; select -cl\n"
        "mel selectMode -component; selectType -vertex true; zemOpt -e selType vertex\n"
        "mel hotkey -k \"k\" -n \"vL_multiCutPress\" -rn \"vL_multiCutRelease\"\n"
        "mel hotkey -k \"x\" -n \"vL_gridSnapPress\" -rn \"vL_gridSnapRelease\"\n"
        "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType move\nidle\nmel hilite pPlane1\n");
    if (c.symmetry) play("mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\n");
    play("mel undoInfo -fl\n");
    const meshcheck::MeshState fixture = meshcheck::meshState("pPlane1");

    play(std::string("press 200 90 left shift\nrelease 180 140 left\n"
                     "key k down\npress 230 200 left shift\nrelease 200 200 left\npress 310 100 left\n"
                     "release 130 60 left\n") +
         c.ending);
    const meshcheck::MeshState after = meshcheck::meshState("pPlane1");
    ASSERT_GT(after.faces, fixture.faces) << "no cut was made";
    EXPECT_TRUE(meshcheck::soundMesh(after, 1));
    EXPECT_EQ(eval("zemCtx -q -sym zemCtx1"), c.symmetry ? "1" : "0");
    EXPECT_EQ(eval("currentCtx"), "zemCtx1");
    int steps = 0;
    while (eval("undoInfo -q -un") != "" && steps < 100) {
        play("mel undo\nidle\n");
        ++steps;
        EXPECT_TRUE(meshcheck::soundMesh("pPlane1", 1)) << "after " << steps << " undos";
    }
    EXPECT_TRUE(meshcheck::sameMesh(fixture, meshcheck::meshState("pPlane1")));
    while (steps-- > 0) play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(after, meshcheck::meshState("pPlane1")));
}

INSTANTIATE_TEST_SUITE_P(Doors, CutAfterButtonsUp, ::testing::ValuesIn(kCases));

}  // namespace
