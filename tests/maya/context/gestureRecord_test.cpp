// The gesture of one press against what comes in from outside while the button is still down: a paint
// stroke of the select mode with the selection changed in its middle (MEL select -add, Select Similar
// from the menu or by its key), an undo or a MEL edit of the mesh; a move drag with a mode row chosen
// from the menu or Ctrl+Tab. The same gesture played again from the same start gives the same result,
// and a drag that something else ended keeps an undo step of its own.
#include <gtest/gtest.h>

#include <mayasim/host.h>

#include <string>
#include <vector>

#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

// The undo steps made since `from`, by name; empty when steps were taken back.
std::vector<std::string> stepsSince(size_t from) {
    const std::vector<std::string> names = mayasim::undoStepNames();
    const size_t to = mayasim::undoIndex();
    if (to < from) return {};
    return std::vector<std::string>(names.begin() + static_cast<long>(from), names.begin() + static_cast<long>(to));
}

class context_GestureRecord : public PluginScriptTest {
  protected:
    // A 4 x 4 plane in a 400 x 400 top view in face mode, the tool in its select mode painting, Select
    // Similar on a key as users bind it.
    void SetUp() override {
        PluginScriptTest::SetUp();
        if (!started) return;  // the case ran in a process of its own
        play(
            "mel polyPlane -w 10 -h 10 -sx 4 -sy 4; select -r pPlane1\n"
            "mel hotkey -k \"j\" -name \"vL_selectSimilar\"\n"
            "view top 400 400\nmel selectMode -component; selectType -facet true; zemOpt -e selType face\n"
            "mel setToolTo zemCtx1\nidle\nmel hilite pPlane1\nmel select -cl\nidle\n");
    }
};

TEST_F(context_GestureRecord, AStrokeInterruptedFromOutsideGivesTheSameResultEveryTime) {
    const struct {
        const char* name;
        const char* door;  // played halfway along the stroke
        const char* selected;
        std::vector<std::string> steps;  // the steps the stroke and the door make, in order
    } cases[] = {
        {"nothing", "", "pPlane1.f[4:7]", {"vL_doSelection -s"}},
        // The selection from outside is not the stroke's: the stroke goes on and replaces it.
        {"MEL select -add", "mel select -add pPlane1.f[15]\n", "pPlane1.f[4:7]",
         {"select -add pPlane1.f[15]", "vL_doSelection -s"}},
        // A row of the menu ends the stroke as its release would: it selects what it covered so far,
        // then the row adds every face like those.
        {"Select Similar menu row", "mel vL_selectSimilar\n", "pPlane1.f[0:15]",
         {"vL_doSelection -s", "select -add pPlane1.f[0:15]"}},
        {"Select Similar key", "key j down\nkey j up\n", "pPlane1.f[0:15]",
         {"vL_doSelection -s", "select -add pPlane1.f[0:15]"}},
        // A MEL edit of the mesh ends it as its release would.
        {"MEL edit of the mesh", "mel move -r 0 1 0 pPlane1.vtx[24]\n", "pPlane1.f[4:6]",
         {"vL_doSelection -s", "move -r 0 1 0 pPlane1.vtx[24]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int time = 0; time < 3; ++time) {
            SCOPED_TRACE(time);
            // A wait, so that the press is no double click.
            play("mel zemOpt -e manipType select; zemOpt -e selectOption raycast\nmel select -r pPlane1.f[0]\nidle\n"
                 "wait 1000\n");
            const size_t before = mayasim::undoIndex();
            play(std::string("move 140 180\npress 140 180 left\ndrag 170 180\ndrag 200 180\n") + c.door +
                 "drag 230 180\ndrag 260 180\nrelease 260 180 left\nidle\n");
            EXPECT_EQ(eval("ls -sl"), c.selected);
            EXPECT_EQ(stepsSince(before), c.steps);
            EXPECT_EQ(errorLines(), 0);
            if (c.steps.size() > 1) play("mel undo\n");  // the mesh edit
            play("mel undo\n");
        }
    }
}

TEST_F(context_GestureRecord, AnUndoInAStrokeEndsItSelectingNothing) {
    for (int time = 0; time < 3; ++time) {
        SCOPED_TRACE(time);
        play("mel zemOpt -e manipType select; zemOpt -e selectOption raycast\nmel select -cl\nmel select -r "
             "pPlane1.f[0]\nidle\nwait 1000\n");
        const size_t before = mayasim::undoIndex();
        play("move 140 180\npress 140 180 left\ndrag 170 180\ndrag 200 180\nmel undo\ndrag 230 180\n"
             "drag 260 180\nrelease 260 180 left\nidle\n");
        // The undo took back the selection of f[0] and nothing came after it.
        EXPECT_EQ(eval("ls -sl"), "");
        EXPECT_EQ(mayasim::undoIndex(), before - 1);
        EXPECT_EQ(errorLines(), 0);
    }
}

TEST_F(context_GestureRecord, AModeRowInAMoveDragLeavesTheDragItsOwnStep) {
    const struct {
        const char* name;
        const char* door;  // played in the middle of the drag
        int rowSteps;      // the steps the door makes after the drag's
    } cases[] = {
        {"Edge Mode row", "mel vL_modeEdge\n", 1},
        {"Vertex Mode row", "mel vL_modeVert\n", 1},
        {"Edge Mode by a key bound to it", "key e down\nkey e up\n", 1},
        {"Ctrl+Tab", "key Tab down ctrl\nkey Tab up ctrl\nidle\n", 0},
    };
    play("mel hotkey -k \"e\" -name \"vL_modeEdge\"\n");
    const std::vector<MPoint> start = worldPoints("pPlane1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int time = 0; time < 2; ++time) {
            SCOPED_TRACE(time);
            play("mel selectMode -component; selectType -facet true; zemOpt -e selType face; zemOpt -e manipType "
                 "move\nidle\nmel select -r pPlane1.f[5]\nidle\nwait 1000\n");
            const size_t before = mayasim::undoIndex();
            play(std::string("press 150 150 middle\ndrag 170 160\ndrag 190 170\n") + c.door +
                 "drag 200 180\nrelease 200 180 middle\nidle\n");
            const std::vector<MPoint> dragged = worldPoints("pPlane1");
            const std::vector<std::string> steps = stepsSince(before);
            ASSERT_EQ(steps.size(), 1u + c.rowSteps);
            EXPECT_EQ(steps[0], "zemCtx");
            EXPECT_NE(dragged[6].x, start[6].x);  // the drag moved the face
            // The row's steps go back first and leave the drag's motion; the drag's own step then takes
            // it back exactly.
            for (int i = 0; i < c.rowSteps; ++i) play("mel undo\n");
            scripttest::expectPointsNear(worldPoints("pPlane1"), dragged, 0.0);
            play("mel undo\n");
            scripttest::expectPointsNear(worldPoints("pPlane1"), start, 0.0);
            EXPECT_EQ(errorLines(), 0);
        }
    }
}

}  // namespace
