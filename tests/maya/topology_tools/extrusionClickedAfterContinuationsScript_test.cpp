// An extrusion started by a press while the extrude mode waits (the paint mode typed over it keeps its
// presses there) is the only one that press and what follows it edit, even though the mode was entered
// earlier and a Shift continuation of its extrusion was then dragged: a query, an undo (typed or Ctrl+Z),
// an undo and a redo, or a typed value in or after the press leave the continuation as its last step
// left it, and every step the gesture made takes back and brings back exactly.
//
// The 4 x 4 plane: vertex i + 5j at (2.5i - 5, 0, 5 - 2.5j); vertex i + 5j mirrors 4 - i + 5j. The mode
// is entered on vertex 6 (with symmetry on, 6 and 8), the press lands on vertex 11 (with 13).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../split/splitScriptTestSupport.h"
#include "mesh_soundness.h"

namespace {

using splitscript::PlaneScriptTest;

struct ClickCase {
    const char* name;
    const char* button;
    bool symmetry;
    const char* inPress;     // played between the press's drags
    const char* afterwards;  // played after its release
    bool clickUndone;        // the press's extrusion is taken back in the gesture
    double clickWidth;       // the width typed for the press's extrusion; 0: none typed
};

void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

const char* const kQuery = "mel zemCtx -gmv x width\n";

const ClickCase kCases[] = {
    {"QueryInAMiddlePress", "middle", false, kQuery, "", false, 0},
    {"QueryInALeftPressWithSymmetry", "left", true, kQuery, "", false, 0},
    {"QueryThenUndoInThePress", "middle", false, "mel zemCtx -gmv x width\nmel undo\n", "", true, 0},
    {"CtrlZBetweenQueriesInThePressWithSymmetry", "middle", true,
     "mel zemCtx -gmv x width\nkey z down ctrl\nkey z up ctrl\nmel zemCtx -gmv x width\n", "", true, 0},
    {"UndoAndRedoAfterAQueryInThePress", "left", false, "mel zemCtx -gmv x width\nmel undo\nmel redo\n", "",
     false, 0},
    {"TypedValueInThePress", "middle", false, "mel zemCtx -e -mv x width 0.5\n", "", false, 0.5},
    {"TypedValueAfterAQueryInThePressWithSymmetry", "left", true, kQuery, "mel zemCtx -e -mv x width 0.5\n",
     false, 0.5},
};

class ExtrusionClickedAfterContinuations : public PlaneScriptTest,
                                           public ::testing::WithParamInterface<ClickCase> {
  protected:
    double width(const std::string& node) { return std::stod(eval("getAttr " + node + ".width")); }
    bool exists(const std::string& node) { return eval("objExists " + node) == "1"; }
};

TEST_P(ExtrusionClickedAfterContinuations, EditsThatExtrusionAlone) {
    const ClickCase& c = GetParam();
    makePlane("vertex", c.symmetry);
    play("mel hotkey -k \"z\" -ctl -n \"undo\"; hotkey -k \"Z\" -n \"redo\"\n");
    const meshcheck::MeshState plane = meshcheck::meshState("pPlane1");
    const std::string clicked = vertexAt(11);

    play("mel select -r pPlane1.vtx[6]\nidle\nmel zemOpt -e manipType extrude\nidle\n");
    ASSERT_TRUE(exists("polyExtrudeVertex1"));
    // Anywhere in the view: a Shift press continues the extrusion, a plain one drags its width, which then
    // differs from the width every extrusion starts with.
    play(
        "press 300 100 middle shift\nrelease 300 100 middle\nidle\n"
        "press 300 100 middle\ndrag 330 100\ndrag 360 100\nrelease 360 100 middle\nidle\n");
    ASSERT_TRUE(exists("polyExtrudeVertex2"));
    const double continued = width("polyExtrudeVertex2");
    ASSERT_NE(continued, 0.3);
    play("mel zemOpt -e manipType paint\nidle\n");
    const meshcheck::MeshState beforePress = meshcheck::meshState("pPlane1");

    const std::string x = clicked.substr(0, clicked.rfind(' '));
    const std::string y = clicked.substr(clicked.rfind(' '));
    auto right = [&](int dx) { return " " + std::to_string(std::stoi(x) + dx) + y; };
    const std::string at = right(0);
    play("move" + at + "\npress" + at + " " + c.button + "\ndrag" + right(20) + "\n" + c.inPress + "drag" +
         right(50) + "\ndrag" + right(80) + "\nrelease" + right(80) + " " + c.button + "\nidle\n" +
         c.afterwards + "idle\n");
    EXPECT_EQ(errorLines(), 0);

    EXPECT_DOUBLE_EQ(width("polyExtrudeVertex2"), continued);
    EXPECT_EQ(exists("polyExtrudeVertex3"), !c.clickUndone);
    if (c.clickWidth != 0) {
        EXPECT_DOUBLE_EQ(width("polyExtrudeVertex3"), c.clickWidth);
    }
    const meshcheck::MeshState made = meshcheck::meshState("pPlane1");
    EXPECT_TRUE(meshcheck::soundMesh(made, 1));
    if (c.symmetry) {
        EXPECT_TRUE(meshcheck::mirroredAcrossX(made));
    }
    if (c.clickUndone) {
        EXPECT_TRUE(meshcheck::sameMesh(beforePress, made));
    } else {
        EXPECT_FALSE(meshcheck::sameMesh(beforePress, made));
    }

    // Every step gives back exactly the scene it was made on, and its redo the scene it made.
    std::vector<meshcheck::MeshState> done{made};
    while (eval("undoInfo -q -un") != "") {
        eval("undo");
        done.push_back(meshcheck::meshState("pPlane1"));
    }
    EXPECT_TRUE(meshcheck::sameMesh(plane, done.back()));
    for (size_t i = done.size() - 1; i-- > 0;) {
        eval("redo");
        EXPECT_TRUE(meshcheck::sameMesh(done[i], meshcheck::meshState("pPlane1")))
            << "redo " << done.size() - 1 - i;
    }
    EXPECT_DOUBLE_EQ(width("polyExtrudeVertex2"), continued);
}

INSTANTIATE_TEST_SUITE_P(Doors, ExtrusionClickedAfterContinuations, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ClickCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
