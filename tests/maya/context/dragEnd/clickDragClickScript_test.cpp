// A click-drag click (click-drag on, a press on an unselected face and its release without a drag) in
// the move, rotate and scale modes, with click-drag turned on by the tweak key or by its option, from
// no selection and from another face selected, released alone or followed by a typed position: the
// click selects the face as one step, so that undoing everything gives back the selection the press
// found and redoing everything what the click (and the typed position) made. The press picks the face
// for a drag that never came; an undo that left it selected showed the manipulator where nothing was
// selected, and the next press there took one of its handles.
#include <gtest/gtest.h>

#include <mayasim/host.h>

#include <ostream>
#include <string>

#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct ClickDoor {
    const char* name;
    const char* mode;
    const char* clickDragOn;  // how click-drag is turned on
    const char* before;       // the selection the click starts from (MEL), or empty
    const char* end = "release 234 234 left\n";  // the release, and what follows it
};

void PrintTo(const ClickDoor& c, std::ostream* out) {
    *out << c.name;
}

// A 10 x 10 plane of 4 x 4 faces in a 400 x 400 top view in face mode (the centre of face i + 4j at
// pixel (93 + 70.6i, 93 + 70.6j)), with the tweak key bound.
const char* const kPlane =
    "mel polyPlane -w 10 -h 10 -sx 4 -sy 4\nview top 400 400\n"
    "mel select -r pPlane1; FrameSelected; select -cl\n"
    "mel selectMode -component; selectType -facet true; zemOpt -e selType face\n"
    "mel hotkey -k \"t\" -n \"vL_tweakPress\" -rn \"vL_tweakRelease\"\n"
    "mel setToolTo zemCtx1\nidle\nmel hilite pPlane1\nidle\n";

const char* const kTweakTap = "key t down\nkey t up\n";
const char* const kOption = "mel zemOpt -e useClickDrag 1\n";
const char* const kFace0 = "select -r pPlane1.f[0]";

const char* const kTypedPosition = "release 234 234 left\nmel zemCtx -e -mpx 0.5\n";

const ClickDoor kDoors[] = {
    {"MoveFromNothingByTheTweakKey", "move", kTweakTap, ""},
    {"RotateFromNothingByTheTweakKey", "rotate", kTweakTap, ""},
    {"ScaleFromNothingByTheTweakKey", "scale", kTweakTap, ""},
    {"ScaleFromNothingByTheOption", "scale", kOption, ""},
    {"MoveFromAnotherFaceByTheOption", "move", kOption, kFace0},
    {"ScaleFromAnotherFaceByTheTweakKey", "scale", kTweakTap, kFace0},
    {"ScaleThenATypedPosition", "scale", kTweakTap, "", kTypedPosition},
    {"MoveFromAnotherFaceThenATypedPosition", "move", kOption, kFace0, kTypedPosition},
};

class context_ClickDragClick : public PluginScriptTest, public ::testing::WithParamInterface<ClickDoor> {};

TEST_P(context_ClickDragClick, UndoGivesBackTheSelectionThePressFoundAndRedoTheClicksOwn) {
    const ClickDoor& c = GetParam();
    play(std::string("mel undoInfo -l 1000\n") + kPlane + c.clickDragOn + "mel zemOpt -e manipType " + c.mode +
         "\n" + (*c.before ? std::string("mel ") + c.before + "\n" : "") + "idle\nmel undoInfo -fl\n");
    ASSERT_EQ(eval("zemOpt -q useClickDrag"), "1");
    const std::string found = eval("ls -sl -fl");
    const auto points = worldPoints("pPlane1");

    // Face 10, far from face 0's manipulator.
    play(std::string("move 234 234\nmove 234 234\npress 234 234 left\n") + c.end + "idle\n");
    EXPECT_EQ(errorLines(), 0);
    ASSERT_EQ(eval("ls -sl -fl"), "pPlane1.f[10]");
    const auto done = worldPoints("pPlane1");
    for (int round = 0; round < 2; ++round) {
        play("mel while (`undoInfo -q -un` != \"\") undo;\nidle\n");
        EXPECT_EQ(eval("ls -sl -fl"), found) << "round " << round;
        scripttest::expectPointsNear(worldPoints("pPlane1"), points, 0.0);
        play("mel while (`undoInfo -q -rn` != \"\") redo;\nidle\n");
        EXPECT_EQ(eval("ls -sl -fl"), "pPlane1.f[10]") << "round " << round;
        scripttest::expectPointsNear(worldPoints("pPlane1"), done, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Doors, context_ClickDragClick, ::testing::ValuesIn(kDoors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
