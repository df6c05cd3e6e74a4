// A press picks in the view it lands in, also when that view came under a still cursor (a panel
// switched by MEL or a hotkey) with no mouse move between: the last move was tracked in another view,
// whose camera would aim the pick elsewhere. A 4 x 4 plane framed in every view.
#include <gtest/gtest.h>

#include <maya/M3dView.h>

#include <ostream>
#include <string>

#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct SwitchCase {
    const char* name;
    const char* hoveredIn;  // the view of the last move
    const char* pressedIn;  // the view switched to before the press
    const char* button;
    const char* mode;       // manipType
};

void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << c.name;
}

class PressAfterAViewSwitch : public PluginScriptTest, public ::testing::WithParamInterface<SwitchCase> {};

// The selection a click at one pixel makes, with the cursor moved last in `hoveredIn`.
TEST_P(PressAfterAViewSwitch, PicksInTheViewPressed) {
    const SwitchCase& c = GetParam();
    play(
        "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\n"
        "view persp 300 300\nmel select -r pPlane1; FrameSelected\n"
        "view top 300 300\nmel select -r pPlane1; FrameSelected\n"
        "mel selectMode -component; selectType -facet true; zemOpt -e manipType " +
        std::string(c.mode) + "\nidle\nmel setToolTo zemCtx1\nidle\n");
    // A point of a face as the view pressed shows it; elsewhere in the other view.
    play(std::string("view ") + c.pressedIn + " 300 300\n");
    short x = 0, y = 0;
    M3dView::active3dView().worldToView(MPoint(-0.5, 0, -0.5), x, y);
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    const std::string click = "press " + at + " " + c.button + "\nrelease " + at + "\nidle\n";

    // The reference: the cursor moved in the view pressed.
    play("mel select -cl\nidle\nmove " + at + "\nwait 600\n" + click);
    const std::string expected = eval("ls -sl");
    ASSERT_NE(expected, "");

    play(std::string("mel select -cl\nidle\nview ") + c.hoveredIn + " 300 300\nmove " + at + "\nwait 600\nview " +
         c.pressedIn + " 300 300\n" + click);
    EXPECT_EQ(eval("ls -sl"), expected);
}

const SwitchCase kSwitches[] = {
    {"TopAfterPersp", "persp", "top", "left", "move"},
    {"PerspAfterTop", "top", "persp", "left", "move"},
    {"TopAfterPerspInTheScaleMode", "persp", "top", "left", "scale"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PressAfterAViewSwitch, ::testing::ValuesIn(kSwitches),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

}  // namespace
