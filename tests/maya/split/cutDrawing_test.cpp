// The cut mode's drawing in a real view, read back from its back buffer: the plane-cut line, and every
// GL state that the line and the point markers change put back as they found it.
#include <GL/glew.h>

#include <array>

#include "../overlay/overlayTestSupport.h"
#include "drawingStateTestSupport.h"
#include "split/vLCutManipulator.h"

namespace {

constexpr int kWidth = 400;

class split_cutDrawing : public overlaytest::OverlayTest {};

TEST_F(split_cutDrawing, TheLineAndItsMarkersLeaveEveryStateAsTheyFoundIt) {
    track("modelPanel4");
    vLCutManipulator manip;
    manip.drawnLine.append(MPoint(100, 150, 0));
    manip.drawnLine.append(MPoint(300, 150, 0));
    SplitPoint placed;
    placed.position = MPoint(0, 0, 0);

    ASSERT_TRUE(view.beginGL());
    splittest::clearBackBuffer();
    splittest::setStateUnlikeTheDrawing(5);
    glEnable(GL_DEPTH_TEST);
    const splittest::DrawingGlState before = splittest::DrawingGlState::read();
    manip.drawCutLine(view);
    manip.drawLinePointMarker(0);
    manip.drawPathPointMarker(placed);
    const splittest::DrawingGlState after = splittest::DrawingGlState::read();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glFinish();
    std::vector<unsigned char> pixels(kWidth * 300 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, 300, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    view.endGL();

    auto at = [&](int x, int y) {
        const unsigned char* c = &pixels[(y * kWidth + x) * 3];
        return std::array<int, 3>{c[0], c[1], c[2]};
    };
    const std::array<int, 3> second = at(300, 150);
    EXPECT_GT(second[1], 150) << "the line's points are in the highlight colour (green)";
    EXPECT_LT(second[0], 80);

    splittest::expectSameDrawingState(before, after);
}

}  // namespace
