// A double click with the tool, through the plug-in's mouse hook: the first click selects the component,
// the second, within the double-click time, is the double click that continues it (an edge's loop),
// and the press Maya delivers for it adds no click of its own. A 4 x 4 plane fills the top view.
#include <gtest/gtest.h>

#include <maya/M3dView.h>
#include <mayasim/host.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "pluginScriptTestSupport.h"

namespace {

using scripttest::PluginScriptTest;

struct DoubleClickCase {
    const char* name;
    const char* mode;                 // manipType
    const char* between;              // script lines between the two clicks
    const char* selected;             // ls -sl afterwards
    std::vector<std::string> undone;  // ls -sl after each undo of the clicks' steps
};

void PrintTo(const DoubleClickCase& c, std::ostream* out) {
    *out << c.name;
}

class DoubleClicks : public PluginScriptTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClicks, SelectInTheStepsOfTheirClicks) {
    const DoubleClickCase& c = GetParam();
    play(
        std::string(
            "mel polyPlane -w 4 -h 4 -sx 4 -sy 4\nview top 300 300\nmel select -r pPlane1; FrameSelected\n") +
        "mel selectMode -component; selectType -edge true; zemOpt -e manipType " +
        c.mode + "\nidle\nmel setToolTo zemCtx1\nidle\nmel select -cl\nidle\n");
    // The middle of edge 24, which joins (0, 0, 0) and (0, 0, -1).
    short x = 0, y = 0;
    M3dView::active3dView().worldToView(MPoint(0, 0, -0.5), x, y);
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    const size_t steps = mayasim::undoIndex();
    play("move " + at + "\nidle\npress " + at + " left\nrelease " + at + "\nidle\n" + c.between + "press " +
         at + " left\nrelease " + at + "\nidle\n");
    EXPECT_EQ(eval("ls -sl"), c.selected);
    const std::vector<std::string> names = mayasim::undoStepNames();
    const std::vector<std::string> made(names.begin() + static_cast<long>(steps),
                                        names.begin() + static_cast<long>(mayasim::undoIndex()));
    EXPECT_EQ(made, std::vector<std::string>(c.undone.size(), "vL_doSelection -s"));
    for (const std::string& selection : c.undone) {
        eval("undo");
        EXPECT_EQ(eval("ls -sl"), selection);
    }
}

const DoubleClickCase kDoubleClicks[] = {
    // 100 ms apart: a double click. The loop, then undo gives the edge, then nothing.
    {"DoubleClickTakesTheLoop",
     "select",
     "wait 100\n",
     "pPlane1.e[6] pPlane1.e[15] pPlane1.e[24] pPlane1.e[33]",
     {"pPlane1.e[24]", ""}},
    {"DoubleClickInMoveMode",
     "move",
     "wait 100\n",
     "pPlane1.e[6] pPlane1.e[15] pPlane1.e[24] pPlane1.e[33]",
     {"pPlane1.e[24]", ""}},
    // 600 ms apart: two clicks, which give the loop the same way.
    {"TwoClicksTakeTheLoop",
     "select",
     "wait 600\n",
     "pPlane1.e[6] pPlane1.e[15] pPlane1.e[24] pPlane1.e[33]",
     {"pPlane1.e[24]", ""}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DoubleClicks, ::testing::ValuesIn(kDoubleClicks),
                         [](const ::testing::TestParamInfo<DoubleClickCase>& info) {
                             return info.param.name;
                         });

}  // namespace
