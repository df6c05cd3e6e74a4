// Each refusal of the cut mode says its own reason: a cut from the inner corner of a concave face (or
// from beside it) across its gap would leave the face; one that would close in on an edge too flatly
// to tell from it would run along it.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "cutTestSupport.h"

namespace {

using cuttest::CutModeTest;

using CutNotch = cuttest::CutNotchFace;

const char* const kLeavesFace = "ZEM: A straight cut to this point would leave the face.";
const char* const kAlongEdge = "ZEM: The cut would run along an existing edge, where there is nothing to cut.";
const char* const kNoWay = "ZEM: The cut cannot reach this point across the faces turned towards the view.";

struct GapCase {
    const char* name;
    int fromX, fromY;  // the first click
    int toX, toY;      // the second
    const char* reason;  // null: the point is placed
};

// Beyond the gap's inner corners the line of its bottom edge runs through the other arm: a click there
// is on the face, not on that edge.
const GapCase kGapCases[] = {
    {"FromTheLeftCornerToTheOtherArmsInnerEdge", 140, 160, 160, 140, kLeavesFace},
    {"FromTheLeftCornerIntoTheOtherArm", 140, 160, 170, 140, kLeavesFace},
    {"FromTheLeftCornerIntoTheOtherArmByTheGapsLine", 140, 160, 172, 157, kLeavesFace},
    {"FromTheRightCornerToTheFirstArmsInnerEdge", 160, 160, 140, 140, kLeavesFace},
    // A click in the face by the corner starts at the corner.
    {"FromAClickByTheCornerIntoTheOtherArmByTheGapsLine", 128, 160, 172, 156, kLeavesFace},
    {"FromTheOuterEdgeIntoTheOtherArmByTheGapsLine", 120, 160, 172, 156, kLeavesFace},
    // Just below the gap's bottom the straight cut stays in the face.
    {"FromTheOuterEdgeToTheOtherOuterEdgeBelowTheGap", 120, 160, 176, 160, nullptr},
    // Up past the right corner, closing in on the other arm's inner edge at a slant too small to see.
    {"UpPastTheCornerAlongTheInnerEdge", 160, 176, 164, 128, kAlongEdge},
};

class CutAcrossTheGapSays : public CutNotch, public ::testing::WithParamInterface<GapCase> {};

TEST_P(CutAcrossTheGapSays, ItsOwnReason) {
    const GapCase& c = GetParam();
    click(c.fromX, c.fromY);
    const size_t placed = cut().workPath.points.size();
    ASSERT_GE(placed, 1u);
    lines.clear();
    click(c.toX, c.toY);
    if (!c.reason) {
        EXPECT_GT(cut().workPath.points.size(), placed);
        EXPECT_FALSE(std::any_of(lines.begin(), lines.end(),
                                 [](const std::string& line) { return line.find("ZEM:") != std::string::npos; }));
        return;
    }
    EXPECT_EQ(cut().workPath.points.size(), placed);
    EXPECT_TRUE(said(c.reason)) << "expected: " << c.reason;
    EXPECT_FALSE(said(kNoWay));
}

INSTANTIATE_TEST_SUITE_P(Rows, CutAcrossTheGapSays, ::testing::ValuesIn(kGapCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
