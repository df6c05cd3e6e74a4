// An undo while the button is still down on a drag of an operation's value: the operation was made by
// typing its mode while an earlier press was down, and the undo takes it away. The drag's values go back
// to the press's before the undo runs, so that every later undo gives back the mesh before its step and
// every redo the mesh after it, the operation as it was made and not as the drag left it.
#include <gtest/gtest.h>

#include <mayasim/host.h>

#include <ostream>
#include <string>
#include <vector>

#include "mesh_soundness.h"
#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

class UndoInOperationDrag : public PluginScriptTest {};

TEST_F(UndoInOperationDrag, UndoAndRedoGiveBackTheOperationAsItWasMade) {
    play(
        "mel undoInfo -l 1000\n"
        "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\n"
        "mel polyCube -w 2 -h 2 -d 2; move -r 1 0.5 1 pCube1\n"
        "view persp 400 400\n"
        "mel select -r pPlane1 pCube1; FrameSelected; select -cl\n"
        "mel selectMode -component; selectType -vertex true; zemOpt -e selType vertex\n"
        "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType move\nidle\n"
        "mel hilite pPlane1 pCube1\nidle\nmel undoInfo -fl\n");
    const std::vector<std::string> meshes = {"pCube1", "pPlane1"};
    auto states = [&] {
        std::vector<meshcheck::MeshState> out;
        for (const std::string& mesh : meshes) out.push_back(meshcheck::meshState(mesh));
        return out;
    };
    auto same = [&](const std::vector<meshcheck::MeshState>& expected) {
        for (size_t i = 0; i < meshes.size(); ++i)
            if (!meshcheck::sameMesh(expected[i], meshcheck::meshState(meshes[i]))) return false;
        return true;
    };
    const auto before = states();
    // The mode typed with the button down makes the bevel as one step.
    play("press 200 150 left\nmel zemOpt -e manipType bevel\nrelease 90 150 left\nidle\n");
    const auto beveled = states();
    ASSERT_FALSE(same(before)) << "the typed mode made no operation";
    EXPECT_EQ(eval("undoInfo -q -un"), "vL_execObjStrings");
    EXPECT_TRUE(meshcheck::soundMesh("pCube1", 2));
    // A drag of the bevel's value, and an undo in the middle of it.
    play("press 210 380 left\ndrag 270 240\n");
    ASSERT_FALSE(same(beveled)) << "the drag changed nothing";
    play("mel undo\nidle\n");
    EXPECT_TRUE(same(before));
    play("release 340 180 left\nidle\n");
    EXPECT_TRUE(same(before));
    while (eval("undoInfo -q -un") != "") play("mel undo\nidle\n");
    EXPECT_TRUE(same(before));
    while (eval("undoInfo -q -rn") != "") {
        const std::string step = eval("undoInfo -q -rn");
        play("mel redo\nidle\n");
        if (step == "vL_execObjStrings") {
            EXPECT_TRUE(same(beveled));
        }
    }
    EXPECT_TRUE(same(beveled));
    EXPECT_TRUE(meshcheck::soundMesh("pCube1", 2));
}

// Every kind of drag of an operation's value, reached through the undo and redo commands and their
// keys in its middle: the bridge mode's drag (a drag of the mode's, not one that owns the mouse), the
// extrude and bevel modes' plain and Shift drags, and the drag of an operation a Shift+Ctrl press makes;
// with symmetry on and off, with a value typed into the drag. What the drag wrote to the operation's
// nodes is in no undo step: it goes back before the undo or redo runs, so that the step taken back or
// brought back is exactly the step as it was done, for every later undo and redo too.
struct ValueDragCase {
    const char* name;
    const char* scene;              // the fixture and the tool; the undo queue is flushed after it
    int euler;                      // V - E + F of every state, or kBridged
    bool mirrored;                  // symmetry is on and the mesh stays mirrored
    std::vector<const char*> edit;  // the steps done before the press, each one or more undo steps
    const char* setup;              // options of the drag, no undo step
    const char* press;
    const char* drag;  // changes the operation's value (a value typed into it too)
    const char* door;  // in the middle of the drag
    const char* rest;  // more drag steps and the release
    bool redo;         // the door redoes: the edit's last step is undone before the press
    bool pressMakes;   // the press makes the operation, which the undo takes back
};

void PrintTo(const ValueDragCase& c, std::ostream* out) {
    *out << c.name;
}

// A bridge changes V - E + F: the rest of soundness is checked.
constexpr int kBridged = -100;

// The U-shaped face of eight corners in edge mode in the top view, the bridge key bound as users bind
// it, the tool in the rotate mode.
const char* const kNotch =
    "mel polyPlane -w 6 -h 6 -sx 3 -sy 3\n"
    "mel polyAppendVertex -a 12 -a 0 -a 1 -a 9 -a 10 -a 2 -a 3 -a 15 pPlane1; polyDelFacet pPlane1.f[0:8]\n"
    "view front 400 400\nmel select -r pPlane1; FrameSelected\nview side 400 400\n"
    "mel select -r pPlane1; FrameSelected\nview persp 400 400\nmel select -r pPlane1; FrameSelected\n"
    "view top 400 400\nmel select -r pPlane1; FrameSelected; select -cl\n"
    "mel selectMode -component; selectType -edge true; zemOpt -e selType edge\n"
    "mel hotkey -k \"g\" -n \"vL_bridgePress\" -rn \"vL_bridgeRelease\"\n"
    "mel hotkey -k \"z\" -ctl -n \"undo\"; hotkey -k \"Z\" -n \"redo\"\n"
    "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType rotate\nidle\nmel hilite pPlane1\nidle\n";
// Three of its border edges clicked: two sides of the notch and the edge between them.
const char* const kNotchEdgesClicked =
    "press 250 246 left\nrelease 250 250 left\npress 250 150 left shift\nrelease 250 150 left\n"
    "press 150 250 left shift\nrelease 150 250 left\n";
const char* const kNotchBridgeTyped = "mel zemOpt -e manipType bridge\nidle\n";

// A 10 x 10 plane of 4 x 4 faces in a 400 x 400 top view (face i + 4j centred at pixel (93 + 70.6i,
// 93 + 70.6j)), in face mode, the tool in the move mode.
const char* const kPlane =
    "mel polyPlane -w 10 -h 10 -sx 4 -sy 4\nview top 400 400\n"
    "mel select -r pPlane1; FrameSelected; select -cl\n"
    "mel selectMode -component; selectType -facet true; zemOpt -e selType face\n"
    "mel hotkey -k \"z\" -ctl -n \"undo\"; hotkey -k \"Z\" -n \"redo\"\n"
    "mel setToolTo zemCtx1\nidle\nmel zemOpt -e manipType move\nidle\nmel hilite pPlane1\nidle\n";
// The same with symmetry across x = 0.
const std::string kPlaneSymmetry =
    std::string(kPlane) + "mel select -r pPlane1.e[15]; zemCtx -sym; select -cl\nidle\n";

const char* const kUndoTyped = "mel undo\n";
const char* const kUndoKey = "key z down ctrl\nkey z up ctrl\n";
const char* const kRedoTyped = "mel redo\n";
const char* const kRedoKey = "key z down shift\nkey z up shift\n";

const ValueDragCase kValueDrags[] = {
    // The bridge key held over three clicked edges, the divisions dragged, the bridge undone.
    {"BridgeKeyHeldDivisionsUndoTyped", kNotch, kBridged, false, {kNotchEdgesClicked, "key g down\n"}, "",
     "press 60 340 left\n", "drag 240 50\n", kUndoTyped, "release 270 50 left\nkey g up\n", false, false},
    {"BridgeDivisionsUndoKey", kNotch, kBridged, false, {kNotchEdgesClicked, kNotchBridgeTyped}, "",
     "press 60 340 left\n", "drag 150 50\ndrag 240 50\n", kUndoKey, "drag 260 50\nrelease 270 50 left\n",
     false, false},
    // The undo takes back typed divisions; the taper the drag changed goes back with them.
    {"BridgeTaperOfTypedDivisionsUndoTyped", kNotch, kBridged, false,
     {kNotchEdgesClicked, kNotchBridgeTyped, "mel zemCtx -e -mv bridge divisions 3 zemCtx1\n"},
     "mel zemOpt -e bridgeCurLmbMap taper\n", "press 60 340 left\n", "drag 240 50\n", kUndoTyped,
     "release 270 50 left\n", false, false},
    // The redo brings back a typed taper of dragged divisions; the twist the drag changed goes back.
    {"BridgeTwistOfDraggedDivisionsRedoKey", kNotch, kBridged, false,
     {kNotchEdgesClicked, kNotchBridgeTyped, "press 60 340 left\ndrag 180 50\nrelease 180 50 left\n",
      "mel zemCtx -e -mv bridge taper 0.5 zemCtx1\n"},
     "mel zemOpt -e bridgeCurLmbMap twist\n", "press 60 340 left\n", "drag 240 50\n", kRedoKey,
     "release 270 50 left\n", true, false},
    {"SymmetryBridgeOfFacesDivisionsUndoKey", kPlaneSymmetry.c_str(), kBridged, true,
     {"mel select -r pPlane1.f[1:2] pPlane1.f[13:14]\n", "mel zemOpt -e manipType bridge\nidle\n"}, "",
     "press 100 200 left\n", "drag 300 200\n", kUndoKey, "release 300 200 left\n", false, false},
    {"ExtrudeDepthUndoTyped", kPlane, 1, false,
     {"mel select -r pPlane1.f[5]\n", "mel zemOpt -e manipType extrude\nidle\n"}, "", "press 100 200 left\n",
     "drag 300 200\n", kUndoTyped, "release 300 200 left\n", false, false},
    // A Shift press extrudes the extrusion again and drags the second row's value: the undo takes the
    // new extrusion back as the press made it. (Shift stays down with the button: Ctrl+Z is no key.)
    {"SymmetryExtrudeShiftDivisionsUndoTyped", kPlaneSymmetry.c_str(), 1, true,
     {"mel select -r pPlane1.f[5]\n", "mel zemOpt -e manipType extrude\nidle\n",
      "press 100 200 left\ndrag 200 200\nrelease 200 200 left\n"},
     "mel zemOpt -e extrudeFaceCurMmbMap divisions\n", "press 100 200 left shift\n", "drag 300 200\n",
     kUndoTyped, "release 300 200 left\n", false, true},
    {"VertexExtrudeSizeUndoKey", kPlane, 1, false,
     {"mel selectType -vertex true; zemOpt -e selType vertex; select -r pPlane1.vtx[6]\n",
      "mel zemOpt -e manipType extrude\nidle\n"},
     "", "press 100 200 left\n", "drag 200 150\n", kUndoKey, "release 200 150 left\n", false, false},
    {"SymmetryBevelOffsetUndoKey", kPlaneSymmetry.c_str(), 1, true,
     {"mel selectType -edge true; zemOpt -e selType edge; select -r pPlane1.e[5]\n",
      "mel zemOpt -e manipType bevel\nidle\n"},
     "", "press 100 200 left\n", "drag 200 200\n", kUndoKey, "release 200 200 left\n", false, false},
    {"BevelOffsetOfDraggedSegmentsRedoTyped", kPlane, 1, false,
     {"mel selectType -edge true; zemOpt -e selType edge; select -r pPlane1.e[5]\n",
      "mel zemOpt -e manipType bevel\nidle\n", "mel zemOpt -e polyBevelCurLmbMap segments\n"
      "press 100 200 left\ndrag 200 200\nrelease 200 200 left\nmel zemOpt -e polyBevelCurLmbMap offset\n"},
     "", "press 100 200 left\n", "drag 150 200\n", kRedoTyped, "release 150 200 left\n", true, false},
    // The press's extrusion is in no step until the undo comes: the undo takes it back as the press
    // made it, whatever the drag or a value typed into it wrote.
    {"SymmetryShiftCtrlMiddleExtrusionUndoTyped", kPlaneSymmetry.c_str(), 1, true,
     {"mel zemOpt -e shiftCtrlExtrude 1; select -r pPlane1.f[5]\n"}, "", "press 164 164 middle shift ctrl\n",
     "drag 250 200\n", kUndoTyped, "drag 260 200\nrelease 260 200 middle\n", false, true},
    {"ShiftCtrlMiddleExtrusionDepthTypedInTheDragUndoTyped", kPlane, 1, false,
     {"mel zemOpt -e shiftCtrlExtrude 1; select -r pPlane1.f[5]\n"}, "", "press 164 164 middle shift ctrl\n",
     "drag 250 200\nmel zemCtx -epl 2 zemCtx1\n", kUndoTyped, "release 260 200 middle\n", false, true},
    {"ShiftCtrlMiddleExtrusionDepthTypedBeforeMovingUndoTyped", kPlane, 1, false,
     {"mel zemOpt -e shiftCtrlExtrude 1; select -r pPlane1.f[5]\n"}, "", "press 164 164 middle shift ctrl\n",
     "mel zemCtx -epl 2 zemCtx1\n", kUndoTyped, "release 164 164 middle\n", false, true},
    {"SymmetryShiftCtrlVertexExtrusionSizeTypedBeforeMovingUndoTyped", kPlaneSymmetry.c_str(), 1, true,
     {"mel selectType -vertex true; zemOpt -e selType vertex; zemOpt -e shiftCtrlExtrude 1\n"
      "mel select -r pPlane1.vtx[6]\n"},
     "", "press 129 129 middle shift ctrl\n", "mel zemCtx -evr 0.6 1 zemCtx1\n", kUndoTyped,
     "release 129 129 middle\n", false, true},
};

class UndoInOperationValueDrag : public PluginScriptTest,
                                 public ::testing::WithParamInterface<ValueDragCase> {};

TEST_P(UndoInOperationValueDrag, EveryStepIsUndoneAndRedoneAsItWasDone) {
    const ValueDragCase& c = GetParam();
    play(std::string("mel undoInfo -l 1000\n") + c.scene + "mel undoInfo -fl\n");
    auto state = [] { return meshcheck::meshState("pPlane1"); };
    auto check = [&](const meshcheck::MeshState& s) {
        EXPECT_TRUE(meshcheck::soundMesh(s, c.euler == kBridged ? s.vertices - s.edges + s.faces : c.euler));
        if (c.mirrored) {
            EXPECT_TRUE(meshcheck::mirroredAcrossX(s));
        }
    };
    // The scene after each step of the edit as it was done, and how many undo steps each made.
    std::vector<meshcheck::MeshState> done = {state()};
    std::vector<size_t> steps;
    for (const char* step : c.edit) {
        const size_t before = mayasim::undoIndex();
        play(std::string(step) + "idle\n");
        steps.push_back(mayasim::undoIndex() - before);
        done.push_back(state());
        check(done.back());
    }
    if (!c.pressMakes) {
        ASSERT_FALSE(meshcheck::sameMesh(done.front(), done.back())) << "the edit changed nothing";
    }
    if (c.redo) play("mel undo\nidle\n");
    play(std::string(c.setup) + "idle\n" + c.press);
    const meshcheck::MeshState pressed = state();
    play(c.drag);
    ASSERT_FALSE(meshcheck::sameMesh(pressed, state())) << "the drag changed nothing";
    play(std::string(c.door) + c.rest + "idle\n");
    EXPECT_EQ(errorLines(), 0);
    // The undo took back the last step as it was done (or the press's operation), the redo brought it
    // back as it was done; the rest of the drag changed nothing.
    EXPECT_TRUE(meshcheck::sameMesh(c.redo || c.pressMakes ? done.back() : done[done.size() - 2], state()));
    if (c.pressMakes) steps.push_back(1), done.push_back(pressed);
    while (eval("undoInfo -q -un") != "") play("mel undo\nidle\n");
    EXPECT_TRUE(meshcheck::sameMesh(done.front(), state()));
    for (size_t i = 0; i < steps.size(); ++i) {
        for (size_t k = 0; k < steps[i]; ++k) play("mel redo\nidle\n");
        EXPECT_TRUE(meshcheck::sameMesh(done[i + 1], state())) << "after the redo of step " << i + 1;
        check(state());
    }
    EXPECT_EQ(eval("undoInfo -q -rn"), "");
}

INSTANTIATE_TEST_SUITE_P(Doors, UndoInOperationValueDrag, ::testing::ValuesIn(kValueDrags),
                         [](const ::testing::TestParamInfo<ValueDragCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
