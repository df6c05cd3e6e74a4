// An undo or redo while the button is still down on a drag that moves points: the handles and middle
// drags of the move, rotate and scale modes, soft selection, slides, symmetry, and the drags of an
// operation's new components (an edge extrude in the extrude mode, Shift+Ctrl in a transform mode),
// reached through `undo` and `redo` typed and through their hotkeys. The undo or redo often changes the
// vertices (it takes back or brings back an extrusion or a deletion): the drag's points must go back
// first, or the step's redo brings them back with the drag's offsets and the scene is left moved with
// no step of its own. Every case is undone to the exact start and redone to the exact end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct DragCase {
    const char* name;
    const char* scene;  // the fixture and the tool; the undo queue is flushed after it
    const char* mesh;
    int euler;
    bool mirrored;       // symmetry is on and the mesh stays mirrored
    const char* before;  // steps that stay done
    const char* edit;    // the steps the undo in the drag takes back, or the redo brings back
    const char* setup;   // the mode and options of the drag, no undo step
    const char* press;   // the press, which may make an operation
    const char* drag;    // the first drag steps: they move points
    const char* door;    // played in the middle of the drag
    const char* rest;    // more drag steps and the release
    bool redo;           // the door redoes: the edit is undone before the press
};

void PrintTo(const DragCase& c, std::ostream* out) {
    *out << c.name;
}

// A 10 x 10 plane of 4 x 4 faces in a 400 x 400 top view (vertex i + 5j at pixel (58 + 70.6i,
// 58 + 70.6j)), in face mode, with the undo and redo hotkeys as the users bind them.
const char* const kPlane =
    "mel polyPlane -w 10 -h 10 -sx 4 -sy 4\nview top 400 400\n"
    "mel select -r pPlane1; FrameSelected; select -cl\n"
    "mel selectMode -component; selectType -facet true; zemOpt -e selType face\n"
    "mel hotkey -k \"z\" -ctl -n \"undo\"; hotkey -k \"Z\" -n \"redo\"\n"
    "mel setToolTo zemCtx1\nidle\nmel hilite pPlane1\nidle\n";
// The same with symmetry across x = 0.
const std::string kPlaneSymmetry =
    std::string(kPlane) + "mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nidle\n";

// A U-shaped face of eight corners in edge mode, and a cube in face mode, each framed in the views as
// a modeller leaves them, the tool in a transform mode, with the mode keys the gestures tap.
const char* const kNotch =
    "mel polyPlane -w 6 -h 6 -sx 3 -sy 3\n"
    "mel polyAppendVertex -a 12 -a 0 -a 1 -a 9 -a 10 -a 2 -a 3 -a 15 pPlane1; polyDelFacet pPlane1.f[0:8]\n"
    "view front 400 400\nmel select -r pPlane1; FrameSelected\nview side 400 400\n"
    "mel select -r pPlane1; FrameSelected\nview persp 400 400\nmel select -r pPlane1; FrameSelected\n"
    "view top 400 400\nmel select -r pPlane1; FrameSelected; select -cl\n"
    "mel selectMode -component; selectType -edge true; zemOpt -e selType edge\n"
    "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType rotate\nidle\nmel hilite pPlane1\nidle\n";
const char* const kCube =
    "mel polyCube -w 2 -h 2 -d 2\n"
    "view top 400 400\nmel select -r pCube1; FrameSelected\nview front 400 400\n"
    "mel select -r pCube1; FrameSelected\nview side 400 400\nmel select -r pCube1; FrameSelected\n"
    "view persp 400 400\nmel select -r pCube1; FrameSelected; select -cl\n"
    "mel selectMode -component; selectType -facet true; zemOpt -e selType face\n"
    "mel hotkey -k \"w\" -n \"vL_movePress\" -rn \"vL_moveRelease\"\n"
    "mel hotkey -k \"y\" -n \"vL_extrudePress\" -rn \"vL_extrudeRelease\"\n"
    "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType scale\nidle\nmel hilite pCube1\nidle\n";

// The face right of the middle extruded, as entering the extrude mode makes it.
const char* const kExtrusion = "mel select -r pPlane1.f[5]\nmel zemOpt -e manipType extrude\nidle\n";
const char* const kMiddleDrag = "drag 170 160\ndrag 190 170\n";
const char* const kMiddleRest = "drag 200 180\nrelease 200 180 middle\n";
const char* const kUndoTyped = "mel undo\n";
const char* const kUndoKey = "key z down ctrl\nkey z up ctrl\n";
const char* const kRedoTyped = "mel redo\n";
const char* const kRedoKey = "key z down shift\nkey z up shift\n";

// On the cube in vertex mode: a Shift middle drag of the move mode slides the corner under it, and
// two clicks select the corners 2 and 3 in the rotate mode.
const char* const kSlidCornersInRotateMode =
    "mel selectType -vertex true; zemOpt -e selType vertex; zemOpt -e manipType move\nidle\n"
    "press 36 285 middle shift\ndrag 24 258\ndrag 105 378\ndrag 56 201\ndrag 64 237\nrelease 344 198 middle\n"
    "mel zemOpt -e manipType rotate\nidle\n";
const char* const kTwoCornerClicks =
    "press 201 253 left\nrelease 233 242 left\npress 56 201 left shift\nrelease 264 227 left\n";
const std::string kSlidAndClickedCorners = std::string(kSlidCornersInRotateMode) + kTwoCornerClicks;

const DragCase kCases[] = {
    {"MoveMiddleDragUndoTyped", kPlane, "pPlane1", 1, false, "", kExtrusion, "mel zemOpt -e manipType move\n",
     "press 150 150 middle\n", kMiddleDrag, kUndoTyped, kMiddleRest, false},
    {"MoveHandleUndoKey", kPlane, "pPlane1", 1, false, "", kExtrusion, "mel zemOpt -e manipType move\n",
     "move 164 164\npress 164 164 left\n", "drag 180 170\ndrag 200 180\n", kUndoKey,
     "drag 210 190\nrelease 210 190 left\n", false},
    {"RotateMiddleDragUndoKey", kPlane, "pPlane1", 1, false, "", kExtrusion,
     "mel zemOpt -e manipType rotate\n", "press 150 150 middle\n", kMiddleDrag, kUndoKey, kMiddleRest, false},
    {"ScaleMiddleDragUndoTyped", kPlane, "pPlane1", 1, false, "", kExtrusion,
     "mel zemOpt -e manipType scale\n", "press 150 150 middle\n", kMiddleDrag, kUndoTyped, kMiddleRest,
     false},
    {"SoftSelectionMoveUndoKey", kPlane, "pPlane1", 1, false, "", kExtrusion,
     "mel zemOpt -e manipType move; zemOpt -e useSoftSel 1; zemOpt -e softSelFalloff 3\n",
     "press 150 150 middle\n", kMiddleDrag, kUndoKey, kMiddleRest, false},
    {"SlideUndoTyped", kPlane, "pPlane1", 1, false, "", kExtrusion, "mel zemOpt -e manipType move\n",
     "press 150 150 middle shift\n", kMiddleDrag, kUndoTyped, kMiddleRest, false},
    {"SymmetryMoveUndoKey", kPlaneSymmetry.c_str(), "pPlane1", 1, true, "", kExtrusion,
     "mel zemOpt -e manipType move\n", "press 150 150 middle\n", kMiddleDrag, kUndoKey, kMiddleRest, false},
    {"SymmetrySoftSelectionRotateUndoTyped", kPlaneSymmetry.c_str(), "pPlane1", 1, true, "", kExtrusion,
     "mel zemOpt -e manipType rotate; zemOpt -e useSoftSel 1; zemOpt -e softSelFalloff 3\n",
     "press 150 150 middle\n", kMiddleDrag, kUndoTyped, kMiddleRest, false},
    {"MoveMiddleDragRedoTyped", kPlane, "pPlane1", 1, false, "", kExtrusion, "mel zemOpt -e manipType move\n",
     "press 150 150 middle\n", kMiddleDrag, kRedoTyped, kMiddleRest, true},
    {"SymmetryScaleRedoKey", kPlaneSymmetry.c_str(), "pPlane1", 1, true, "", kExtrusion,
     "mel zemOpt -e manipType scale\n", "press 150 150 middle\n", kMiddleDrag, kRedoKey, kMiddleRest, true},
    // The undo takes back a deletion of the corner face, and with it a vertex.
    {"MoveAfterDeletionUndoTyped", kPlane, "pPlane1", 1, false, "",
     "mel select -r pPlane1.f[5]\nmel polyDelFacet pPlane1.f[0]\nidle\n", "mel zemOpt -e manipType move\n",
     "press 150 150 middle\n", kMiddleDrag, kUndoTyped, kMiddleRest, false},
    // The press extrudes the border edge under it and the drag moves the new edge; the undo takes
    // the press's extrusion back.
    {"EdgeExtrudeMoveUndoTyped", kPlane, "pPlane1", 1, false, "", "",
     "mel selectType -edge true; zemOpt -e selType edge; zemOpt -e manipType extrude\n",
     "press 93 58 left ctrl\n", "drag 100 40\ndrag 110 30\n", kUndoTyped,
     "drag 120 20\nrelease 120 20 left\n", false},
    {"ShiftCtrlExtrudeMoveUndoTyped", kPlane, "pPlane1", 1, false, "", "",
     "mel zemOpt -e shiftCtrlExtrude 1; select -r pPlane1.f[5]; zemOpt -e manipType move\n",
     "press 164 164 middle shift ctrl\n", kMiddleDrag, kUndoTyped, kMiddleRest, false},
    // The edges a marquee selected, extruded by typing the mode; a Ctrl drag moves the live extrusion,
    // whose redo came back with the drag's offsets.
    {"NotchLiveEdgeExtrusionUndoTyped", kNotch, "pPlane1", 1, false, "",
     "press 340 340 left\nrelease 240 50 left\nmel zemOpt -e manipType extrude\n", "",
     "press 290 60 left ctrl\n", "drag 350 90\n", kUndoTyped, "release 150 300 left\n", false},
    // A face extruded by a click in the extrude mode stays; the next one, made by a Shift+Ctrl drag, is
    // what the undo in a Shift+Ctrl middle drag of the move mode takes back. The scene was left moved.
    {"CubeMoveAfterExtrudeModeDragUndoTyped", kCube, "pCube1", 2, false,
     "key y down\nkey y up\npress 130 320 left ctrl\nrelease 200 330 left\n",
     "press 60 200 left shift ctrl\ndrag 200 0\nrelease 140 160 left\n", "key w down\nkey w up\n",
     "press 30 350 middle shift ctrl\n", "drag 200 180\n", kUndoTyped, "release 230 230 middle\n", false},
    // Two corners a slide left at uneven places, selected by clicks in the rotate mode: the Shift+Ctrl
    // middle drag of the rotate mode moves them by no more than a rounding. The undo of the second click
    // (or the redo of a move of another corner) found them there and kept that for the step it took
    // back or brought back.
    {"CubeTurnBySlidCornersUndoTyped", kCube, "pCube1", 2, false, kSlidCornersInRotateMode, kTwoCornerClicks,
     "", "press 201 240 middle shift ctrl\n", "drag 159 234\n", kUndoTyped, "release 296 122 middle\n",
     false},
    {"CubeTurnBySlidCornersRedoTyped", kCube, "pCube1", 2, false, kSlidAndClickedCorners.c_str(),
     "mel move -r 0 0 0.25 pCube1.vtx[7]\n", "", "press 201 240 middle shift ctrl\n", "drag 159 234\n",
     kRedoTyped, "release 296 122 middle\n", true},
};

class context_UndoInManipulatorDrag : public PluginScriptTest,
                                      public ::testing::WithParamInterface<DragCase> {};

TEST_P(context_UndoInManipulatorDrag, TheDragLeavesWhatTheDoorLeavesAndEveryStepReplaysExactly) {
    const DragCase& c = GetParam();
    play(std::string("mel undoInfo -l 1000\n") + c.scene + "mel undoInfo -fl\n");
    auto state = [&] { return meshcheck::meshState(c.mesh); };
    auto check = [&](const meshcheck::MeshState& s) {
        EXPECT_TRUE(meshcheck::soundMesh(s, c.euler));
        if (c.mirrored) {
            EXPECT_TRUE(meshcheck::mirroredAcrossX(s));
        }
    };
    const meshcheck::MeshState fixture = state();
    play(std::string(c.before) + "idle\n");
    const meshcheck::MeshState start = state();
    play(std::string(c.edit) + "idle\n");
    const meshcheck::MeshState edited = state();
    check(edited);
    if (c.redo) play("mel undo\nidle\n");
    const meshcheck::MeshState atPress = state();
    play(std::string(c.setup) + "idle\n" + c.press);
    // What the press made (an operation) is a step of its own, which the drag's points are not.
    const meshcheck::MeshState pressed = state();
    play(c.drag);
    ASSERT_FALSE(meshcheck::sameMesh(pressed, state())) << "the drag moved nothing";
    play(std::string(c.door) + c.rest + "idle\n");
    EXPECT_EQ(errorLines(), 0);
    // The undo took back the edit (or the press's operation) and the redo brought it back, exactly;
    // the rest of the drag changed nothing.
    const bool editMade = std::string(c.edit).size() != 0;
    const meshcheck::MeshState& left = c.redo ? edited : editMade ? start : atPress;
    EXPECT_TRUE(meshcheck::sameMesh(left, state()));
    const meshcheck::MeshState done = editMade ? edited : pressed;
    while (eval("undoInfo -q -un") != "") play("mel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(fixture, state()));
    while (eval("undoInfo -q -rn") != "") play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(done, state()));
    check(state());
    play("mel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(editMade ? start : atPress, state()));
    play("mel redo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(done, state()));
}

// An undo or redo with nothing to take back or bring back: the drag goes on, and what it moved is
// its step as ever, released at once or after more steps.
TEST_F(context_UndoInManipulatorDrag, AnUndoWithNothingToDoLetsTheDragMakeItsStep) {
    const struct {
        const char* name;
        const char* door;
        const char* rest;
    } cases[] = {
        {"undo typed, released at once", kUndoTyped, "release 190 170 middle\n"},
        {"redo key, released at once", kRedoKey, "release 190 170 middle\n"},
        {"undo key, dragged on", kUndoKey, "drag 200 180\ndrag 190 170\nrelease 190 170 middle\n"},
    };
    play(std::string("mel undoInfo -l 1000\n") + kPlane +
         "mel select -r pPlane1.f[5]; zemOpt -e manipType move\nidle\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        play("mel undoInfo -fl\nwait 1000\n");
        const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
        play(std::string("press 150 150 middle\n") + kMiddleDrag);
        const meshcheck::MeshState dragged = meshcheck::meshState("pPlane1");
        ASSERT_FALSE(meshcheck::sameMesh(before, dragged)) << "the drag moved nothing";
        play(std::string(c.door) + c.rest + "idle\n");
        EXPECT_TRUE(meshcheck::sameMesh(dragged, meshcheck::meshState("pPlane1")));
        EXPECT_EQ(eval("undoInfo -q -un"), "zemCtx");
        play("mel undo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
        play("mel redo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(dragged, meshcheck::meshState("pPlane1")));
    }
}

// Two of them with the drag moved on between: the release keeps where the last drag step put the
// points, not where they were at the first door, and the step's undo and redo give back exactly the
// press's mesh and the released one; on the plane in face mode and on the U-shaped face in edge mode
// (Shift middle drag).
TEST_F(context_UndoInManipulatorDrag, TwoUndosWithNothingToDoKeepTheLastDragStep) {
    const struct {
        const char* scene;
        const char* mesh;
        const char* setup;
        const char* first;
        const char* second;
    } cases[] = {
        {kPlane, "pPlane1", "mel select -r pPlane1.f[5]; zemOpt -e manipType move\nidle\n", kUndoTyped, kRedoTyped},
        {kPlane, "pPlane1", "mel select -r pPlane1.f[5]; zemOpt -e manipType rotate\nidle\n", kUndoKey, kUndoKey},
        {kNotch, "pPlane1", "mel zemOpt -e manipType move\nidle\n", kRedoKey, kUndoTyped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setup) + c.first + c.second);
        play(std::string("mel file -f -new; undoInfo -l 1000\n") + c.scene + c.setup + "mel undoInfo -fl\n");
        const meshcheck::MeshState before = meshcheck::meshState(c.mesh);
        play(std::string("press 150 150 middle shift\n") + kMiddleDrag + c.first + "drag 230 250\n");
        const meshcheck::MeshState last = meshcheck::meshState(c.mesh);
        play(std::string(c.second) + "release 260 60 middle\nidle\n");
        const meshcheck::MeshState done = meshcheck::meshState(c.mesh);
        EXPECT_FALSE(meshcheck::sameMesh(before, done)) << "the drag moved nothing";
        EXPECT_TRUE(meshcheck::sameMesh(last, done));
        play("mel undo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState(c.mesh)));
        play("mel redo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState(c.mesh)));
    }
}

// The same when the drag's later steps are ones the mode drops: past its first clamped step, a scale
// drag beyond zero (negative scale prohibited) places nothing more. The points the undo or redo with
// nothing to do put back stay there until the release, which puts them where the drag's last placed
// step had them: the scene and the step agree, and its undo and redo are exact.
TEST_F(context_UndoInManipulatorDrag, StepsTheModeDropsAfterAnUndoWithNothingToDoKeepTheLastPlacedOne) {
    const struct {
        const char* name;
        const char* door;
    } cases[] = {{"redo typed", kRedoTyped}, {"undo key", kUndoKey}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        play(std::string("mel file -f -new; undoInfo -l 1000\n") + kPlane +
             "mel zemOpt -e prohibitNegativeScale 1; select -r pPlane1.f[5]; zemOpt -e manipType scale\nidle\n"
             "mel undoInfo -fl\n");
        const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
        play("press 300 150 middle\ndrag 200 150\ndrag 10 150\n");
        const meshcheck::MeshState clamped = meshcheck::meshState("pPlane1");
        ASSERT_FALSE(meshcheck::sameMesh(before, clamped)) << "the drag moved nothing";
        play(std::string(c.door) + "drag 5 150\ndrag 8 140\nrelease 8 140 middle\nidle\n");
        const meshcheck::MeshState done = meshcheck::meshState("pPlane1");
        EXPECT_TRUE(meshcheck::sameMesh(clamped, done));
        EXPECT_EQ(eval("undoInfo -q -un"), "zemCtx");
        play("mel undo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
        play("mel redo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(done, meshcheck::meshState("pPlane1")));
    }
}

// A drag that places no points (a weld line) while the records still hold an earlier drag's: a Ctrl
// middle click-drag moves the edge under the cursor and leaves nothing selected, so the next loads keep
// its records; a move of another object, far off, makes a step of its own. An undo or redo of that step
// inside the weld press leaves the earlier drag's points where it put them, as its step holds them,
// and undo and redo of everything after the release are exact.
TEST_F(context_UndoInManipulatorDrag, AnUndoInADragThatPlacedNothingLeavesAnEarlierDragsPointsAlone) {
    const char* const scene =
        "mel polyCube; move 100 0 0; polyPlane -w 4 -h 4 -sx 4 -sy 4\nview front 400 400\n"
        "mel select -r pPlane1; FrameSelected\nview side 400 400\nmel select -r pPlane1; FrameSelected\n"
        "view persp 400 400\nmel select -r pPlane1; FrameSelected\nview top 400 400\n"
        "mel select -r pPlane1; FrameSelected; select -cl\n"
        "mel selectMode -component; selectType -edge true; zemOpt -e selType edge\n"
        "mel hotkey -k \"j\" -n \"vL_targetWeldPress\" -rn \"vL_targetWeldRelease\"\n"
        "mel hotkey -k \"z\" -ctl -n \"undo\"; hotkey -k \"Z\" -n \"redo\"\n"
        "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType move\nidle\nmel hilite pPlane1\nidle\n";
    const struct {
        const char* name;
        const char* beforePress;  // after the other object's move
        const char* door;         // inside the weld press
        bool moved;               // the other object is moved at the release
    } cases[] = {
        {"Ctrl+Z", "", kUndoKey, false},
        {"undo typed", "", kUndoTyped, false},
        {"Shift+Z", "mel undo\nidle\n", kRedoKey, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        play(std::string("mel file -f -new; undoInfo -l 1000\n") + scene + "mel undoInfo -fl\n");
        const meshcheck::MeshState before = meshcheck::meshState("pPlane1");
        play("press 170 90 middle ctrl\ndrag 160 280\nrelease 150 340 middle\nidle\n");
        const meshcheck::MeshState dragged = meshcheck::meshState("pPlane1");
        ASSERT_FALSE(meshcheck::sameMesh(before, dragged)) << "the drag moved nothing";
        play("mel move -r 0 0 5 pCube1\nidle\nkey j down\n");
        play(std::string(c.beforePress) + "press 310 200 left\n" + c.door + "release 300 200 left\nkey j up\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(dragged, meshcheck::meshState("pPlane1")));
        EXPECT_EQ(numbers("getAttr pCube1.tz"), std::vector<double>{c.moved ? 5.0 : 0.0});
        if (c.moved) play("mel undo\nidle\n");
        play("mel undo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(before, meshcheck::meshState("pPlane1")));
        play("mel redo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(dragged, meshcheck::meshState("pPlane1")));
    }
}

INSTANTIATE_TEST_SUITE_P(Doors, context_UndoInManipulatorDrag, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DragCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
