// zemCtx's answers and typed input in the same MEL line as a selection change, before the idle update
// reloads the tool: they are for the selection as it is now. A symmetry change reloads at once, so the
// manipulator leaves the old side's centre. A 2 x 2 x 2 cube's top face is loaded first; vertex 0 lies
// at (-1, -1, 1).
#include <gtest/gtest.h>

#include <maya/M3dView.h>
#include <mayasim/host.h>

#include <ostream>
#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct QueryCase {
    const char* name;
    const char* setup;  // script lines after the top face is loaded, ending with an idle
    const char* line;   // MEL that changes what the tool works on and asks at once
    std::vector<double> answer;
};

void PrintTo(const QueryCase& c, std::ostream* out) {
    *out << c.name;
}

class SameLineQueries : public PluginScriptTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(SameLineQueries, AnswerForTheSelectionAsItIsNow) {
    const QueryCase& c = GetParam();
    play(std::string("mel polyCube -w 2 -h 2 -d 2; polyPlane -w 4 -h 4 -sx 4 -sy 4\nview persp 300 300\n") +
         "mel selectMode -component; selectType -vertex true\nmel setToolTo zemCtx1\nidle\n" +
         "mel zemOpt -e manipType move\nmel select -r pCube1.f[1]\nidle\n" + c.setup);
    const std::vector<double> answer = numbers(c.line);
    ASSERT_EQ(answer.size(), c.answer.size()) << c.line;
    for (size_t i = 0; i < answer.size(); ++i) EXPECT_NEAR(answer[i], c.answer[i], 1e-9) << i;
}

// The plane's vertex 6 lies at (-1, 0, 1), its counterpart 8 at (1, 0, 1) across the seam of edge 15.
const char* const kMirroredPair =
    "mel select -r pPlane1.e[15]; zemCtx -sym\nidle\nmel select -r pPlane1.vtx[6] pPlane1.vtx[8]\nidle\n";

const QueryCase kQueries[] = {
    {"PositionAfterASelect", "", "select -r pCube1.vtx[0]; zemCtx -q -mp", {-1, -1, 1}},
    {"ValidSelectionAfterClearing", "", "select -cl; zemCtx -q -hs", {0}},
    {"PositionAfterAMove", "", "move -r 0 1 0 pCube1.vtx[2:5]; zemCtx -q -mp", {0, 2, 0}},
    // The front face's local frame; the top face's shows 90 -90 0.
    {"OrientationAfterASelect",
     "mel zemOpt -e manipType rotate; zemOpt -e manipCoordSpace local\nidle\n",
     "select -r pCube1.f[0]; zemCtx -q -mo",
     {180, 0, -90}},
    // The side's centre with symmetry on; the pair's centre once it is off.
    {"PositionWithSymmetry", kMirroredPair, "zemCtx -q -mp", {-1, 0, 1}},
    {"PositionAfterSymmetryOff", kMirroredPair, "zemCtx -dsm; zemCtx -q -mp", {0, 0, 1}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SameLineQueries, ::testing::ValuesIn(kQueries),
                         [](const ::testing::TestParamInfo<QueryCase>& info) { return info.param.name; });

class StaleInput : public PluginScriptTest {
  protected:
    void SetUp() override {
        PluginScriptTest::SetUp();
        if (!started) return;  // the case ran in a process of its own
        play(
            "mel polyCube -w 2 -h 2 -d 2; polyPlane -w 4 -h 4 -sx 4 -sy 4\nview persp 300 300\n"
            "mel selectMode -component; selectType -vertex true\nmel setToolTo zemCtx1\nidle\n"
            "mel zemOpt -e manipType move\nmel select -r pCube1.f[1]\nidle\n");
    }
};

// Numbers typed right after a selection change: the relative move starts from the new centre.
TEST_F(StaleInput, RelativeNumericInputBeforeTheIdleMovesTheNewSelection) {
    const std::vector<MPoint> start = worldPoints("pCube1");
    const size_t steps = mayasim::undoIndex();
    play("mel select -r pCube1.vtx[0]\nnumeric rel 1 . .\nidle\n");
    std::vector<MPoint> expected = start;
    expected[0].x += 1;
    scripttest::expectPointsNear(worldPoints("pCube1"), expected);
    EXPECT_EQ(mayasim::undoIndex(), steps + 2);  // the select and the typed move
    eval("undo");
    scripttest::expectPointsNear(worldPoints("pCube1"), start, 0);
}

// With symmetry turned off the manipulator sits at the pair's centre x = 0: setting its x to 0 moves
// nothing.
TEST_F(StaleInput, APositionAfterSymmetryOffStartsFromTheSelectionsCentre) {
    play(kMirroredPair);
    const std::vector<MPoint> start = worldPoints("pPlane1");
    play("mel zemCtx -dsm\nmel zemCtx -e -mpx 0\nidle\n");
    scripttest::expectPointsNear(worldPoints("pPlane1"), start, 0);
    play("mel zemCtx -e -mpx 0.5\nidle\n");
    std::vector<MPoint> expected = start;
    expected[6].x += 0.5;
    expected[8].x += 0.5;
    scripttest::expectPointsNear(worldPoints("pPlane1"), expected);
}

// A typed position the manipulator already has, typed again, or factors of 1 change nothing and make no
// undo step.
TEST_F(StaleInput, APositionTheManipulatorHasMakesNoUndoStep) {
    play("mel select -r pCube1.vtx[0]\nidle\n");
    const std::vector<MPoint> start = worldPoints("pCube1");
    const size_t steps = mayasim::undoIndex();
    play("mel zemCtx -e -mpx -1\nmel zemCtx -e -mp -1 -1 1\nmel zemCtx -e -msx 1\nnumeric abs -1 -1 1\nidle\n");
    EXPECT_EQ(mayasim::undoIndex(), steps);
    play("mel zemCtx -e -mpx 0.5\nmel zemCtx -e -mpx 0.5\nnumeric abs 0.5 . .\nidle\n");
    EXPECT_EQ(mayasim::undoIndex(), steps + 1);
    std::vector<MPoint> expected = start;
    expected[0].x = 0.5;
    scripttest::expectPointsNear(worldPoints("pCube1"), expected);
    eval("undo");
    scripttest::expectPointsNear(worldPoints("pCube1"), start, 0);
}

// A press right after an undo, before the idle update reloads the tool: it works from the points and
// the selection the undo gave back, so that its own undo step puts back those, not the ones the undone
// edit had made. "@" stands for the pixel of the top face's centre.
TEST_F(StaleInput, APressRightAfterAnUndoWorksFromWhatTheUndoGaveBack) {
    struct Door {
        const char* name;
        const char* gesture;
    };
    const Door doors[] = {
        {"Ctrl middle drag of the selection",
         "press @ middle\ndrag 150 60\nrelease 150 60 middle\nmel undo\npress 60 150 middle ctrl\n"
         "drag 70 180\nrelease 180 150 middle\n"},
        {"middle drag of the selection",
         "press @ middle\ndrag 150 60\nrelease 150 60 middle\nmel undo\npress 60 150 middle\n"
         "drag 70 180\nrelease 180 150 middle\n"},
        {"left drag of the handle",
         "press @ left\ndrag 150 60\nrelease 150 60 left\nmel undo\npress @ left\ndrag 170 180\n"
         "release 170 180 left\n"},
        // The key turns soft selection on, and the press drags the radius: the mesh stays.
        {"radius drag with the soft-selection key held",
         "press @ left\ndrag 150 60\nrelease 150 60 left\nmel undo\nkey b down\npress @ left\n"
         "drag 170 180\nrelease 170 180 left\nkey b up\n"},
        // With soft selection off while the key is held, a press in the extrude mode moves the selected
        // edge as the move mode does (the extrusion the mode's entry tries is refused on the closed
        // cube); the key skips the extrusion, the pick and the tweak, but not the reload. The query
        // loads the points MEL moved, and the undo puts the old ones back.
        {"left drag in the extrude mode with the soft-selection key held",
         "mel select -r pCube1.e[2]\nmel zemOpt -e manipType extrude\nidle\nkey b down\n"
         "mel zemOpt -e useSoftSel 0\nmel move -r 0 1 0 pCube1.vtx[2:5]; zemCtx -q -hs\nmel undo\n"
         "press @ left\ndrag 170 120\nrelease 170 120 left\nkey b up\nmel zemOpt -e manipType move\n"},
    };
    play("mel hotkey -k \"b\" -n \"vL_softSelStickyPress\" -rn \"vL_softSelStickyRelease\"\n");
    const std::vector<double> centre = numbers("zemCtx -q -mp");
    ASSERT_EQ(centre.size(), 3u);
    short x = 0, y = 0;
    M3dView::active3dView().worldToView(MPoint(centre[0], centre[1], centre[2]), x, y);
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    const meshcheck::MeshState start = meshcheck::meshState("pCube1");
    for (const Door& d : doors) {
        SCOPED_TRACE(d.name);
        play("mel select -r pCube1.f[1]\nidle\n");
        const size_t steps = mayasim::undoIndex();
        std::string gesture = d.gesture;
        for (size_t i; (i = gesture.find('@')) != std::string::npos;) gesture.replace(i, 1, at);
        play(gesture + "idle\n");
        const meshcheck::MeshState done = meshcheck::meshState("pCube1");
        EXPECT_TRUE(meshcheck::soundMesh(done, 2));
        const int made = static_cast<int>(mayasim::undoIndex() - steps);
        EXPECT_TRUE(meshcheck::undoRestores("pCube1", start, made));
        for (int i = 0; i < made; ++i) play("mel redo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pCube1")));
        EXPECT_TRUE(meshcheck::undoRestores("pCube1", start, made));
    }
}

// Numbers typed right after an undo, before the idle update reloads the tool: the edit
// starts from the points the undo gave back, in every mode, pivot mode's scale included (it
// scales the selection about the frame), as it does once the idle has run; one undo per step gives
// back the cube exactly and redo the same result. "|" stands for where the reference run idles; the
// pivot set in pivot mode is reset before each run.
TEST_F(StaleInput, NumbersTypedRightAfterAnUndoWorkFromWhatItGaveBack) {
    const char* const doors[] = {
        "mel zemCtx -e -mpx 0.5\nmel undo\n|mel zemCtx -e -msx 0.5\n",
        "mel zemCtx -e -mpx 0.5\nmel undo\n|mel zemCtx -e -mpz 0.25\n",
        "mel zemOpt -e manipType rotate\nidle\nmel zemCtx -e -mox 30\nmel undo\n|mel zemCtx -e -moy 45\n",
        "mel zemCtx -e -mpx 0.5\nmel zemOpt -e manipType pivot\nmel undo\n|mel zemCtx -e -msy 0.5\n",
        "mel zemCtx -e -mpx 0.5\nmel undo\nmel redo\nmel zemOpt -e manipType pivot\nmel undo\n|"
        "mel zemCtx -e -msx 2\n",
    };
    const meshcheck::MeshState start = meshcheck::meshState("pCube1");
    for (const char* door : doors) {
        SCOPED_TRACE(door);
        meshcheck::MeshState result[2];
        for (const char* idle : {"idle\n", ""}) {
            std::string gesture = door;
            gesture.replace(gesture.find('|'), 1, idle);
            play("mel zemOpt -e manipType move; zemCtx -e -rc all\nmel select -r pCube1.f[1]\nidle\n");
            const size_t steps = mayasim::undoIndex();
            play(gesture + "idle\n");
            const meshcheck::MeshState done = result[*idle ? 0 : 1] = meshcheck::meshState("pCube1");
            const int made = static_cast<int>(mayasim::undoIndex() - steps);
            EXPECT_TRUE(meshcheck::undoRestores("pCube1", start, made));
            for (int i = 0; i < made; ++i) play("mel redo\nidle\n");
            EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pCube1")));
            EXPECT_TRUE(meshcheck::undoRestores("pCube1", start, made));
        }
        EXPECT_FALSE(meshcheck::sameMesh(start, result[0])) << "nothing was typed";
        EXPECT_TRUE(meshcheck::sameMesh(result[0], result[1]));
    }
}

// The same found on a cube framed in a 400-pixel view with edges picked: the edge under the cursor
// dragged with nothing selected, a click that selects, both undone, and a Ctrl middle drag from where no
// edge is; its step must not put back the points of the undone drag.
TEST_F(PluginScriptTest, ACtrlMiddleDragAfterTwoUndosKeepsTheMesh) {
    play(
        "mel polyCube -w 2 -h 2 -d 2\nview persp 400 400\nmel select -r pCube1; FrameSelected; select -cl\n"
        "mel selectMode -component; selectType -edge true; zemOpt -e selType edge\nmel setToolTo zemCtx1\n"
        "idle\nmel zemOpt -e manipType move\nidle\nmel hilite pCube1\nidle\n");
    const meshcheck::MeshState start = meshcheck::meshState("pCube1");
    const size_t steps = mayasim::undoIndex();
    play(
        "press 200 180 middle\ndrag 140 140\nrelease 100 190 middle\npress 140 230 left\nrelease 170 170 "
        "left\n"
        "mel undo\nmel undo\npress 50 170 middle ctrl\ndrag 60 200\nrelease 180 170 middle\nidle\n");
    const meshcheck::MeshState done = meshcheck::meshState("pCube1");
    const int made = static_cast<int>(mayasim::undoIndex() - steps);
    EXPECT_TRUE(meshcheck::undoRestores("pCube1", start, made));
    for (int i = 0; i < made; ++i) play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pCube1")));
}

}  // namespace
