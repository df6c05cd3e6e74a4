// The heads-up text of an operation: its lines per kind with 3 significant digits, the hint, and its
// place in the view (half the port width less 80 pixels, 120 below the top, 20 pixels a line).
#include <gtest/gtest.h>

#include <maya/M3dView.h>
#include <mayasim/scene.h>

#include "polyOpTestSupport.h"

namespace {

struct HudCase {
    const char* name;
    int kind;
    double faceLocalZ, bevelOffset, vertexWidth, vertexLength;
    bool promptOpen, editRequested;
    std::vector<std::string> lines;
};

const std::string kHint = "Left click and release to edit parameters";

const HudCase kHudCases[] = {
    {"ExtrudeDepth", 400, 1.25, 0, 0, 0, false, false, {"Extrude: 1.25", "", kHint}},
    {"ExtrudeDepthThreeDigits", 400, 12.345, 0, 0, 0, false, false, {"Extrude: 12.3", "", kHint}},
    {"BevelOffset", 389, 0, 0.6, 0, 0, false, false, {"Offset: 0.6", "", kHint}},
    {"VertexWidthAndLength", 899, 0, 0, 0.3, -2.5, false, false, {"Width: 0.3", "Length: -2.5", "", kHint}},
    {"AskedForTheDialog", 400, 2, 0, 0, 0, false, true, {"Extrude: 2", "", "Release to edit parameters..."}},
    {"NothingWhileThePromptIsOpen", 400, 2, 0, 0, 0, true, false, {}},
    {"NothingForAnEdgeExtrude", 768, 2, 0, 0, 0, false, false, {}},
    {"NothingForABridge", 963, 2, 0, 0, 0, false, false, {}},
};

class Hud : public polyoptest::PolyOpTest, public ::testing::WithParamInterface<HudCase> {};

TEST_P(Hud, DrawsTheLinesOfItsKind) {
    const HudCase& c = GetParam();
    enterTool();
    tool->editParamsRequested = c.editRequested;
    params.kind = c.kind;
    params.faceLocalZ = c.faceLocalZ;
    params.bevelOffset = c.bevelOffset;
    params.vertexWidth = c.vertexWidth;
    params.vertexLength = c.vertexLength;
    params.promptOpen = c.promptOpen;
    M3dView view = M3dView::active3dView();
    mayasim::clearViewRecords();
    drawPolyOpHud(params, view);
    const mayasim::ViewRecord record = mayasim::viewRecord("modelPanel1");
    std::vector<std::string> drawn;
    for (const auto& t : record.texts) drawn.push_back(t.text);
    EXPECT_EQ(drawn, c.lines);
    // The top view's port is 300 x 300: the first line at x 70, 120 below the top, then 20 lower each.
    for (size_t i = 0; i < record.texts.size(); ++i) {
        short x = 0, y = 0;
        view.worldToView(MPoint(record.texts[i].x, record.texts[i].y, record.texts[i].z), x, y);
        EXPECT_NEAR(x, 70, 1) << i;
        EXPECT_NEAR(y, 300 - 120 - 20 * static_cast<int>(i), 1) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Hud, ::testing::ValuesIn(kHudCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
