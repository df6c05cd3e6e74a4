// The cut mode's drawing in a real view, read back from its back buffer: the plane-cut line, and every
// GL state that the line and the point markers change put back as they found it.
#include <GL/glew.h>

#include <array>

#include "../overlay/overlayTestSupport.h"
#include "split/vLCutManipulator.h"

namespace {

constexpr int kWidth = 400;

struct CutGlState {
    GLfloat lineWidth, pointSize, colour[4];
    GLboolean stipple, blend, lineSmooth, pointSmooth, lighting, depthTest;
    GLint blendSrc, blendDst, stippleRepeat, stipplePattern, smoothHint;

    static CutGlState read() {
        CutGlState s{};
        glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
        glGetFloatv(GL_POINT_SIZE, &s.pointSize);
        glGetFloatv(GL_CURRENT_COLOR, s.colour);
        s.stipple = glIsEnabled(GL_LINE_STIPPLE);
        s.blend = glIsEnabled(GL_BLEND);
        s.lineSmooth = glIsEnabled(GL_LINE_SMOOTH);
        s.pointSmooth = glIsEnabled(GL_POINT_SMOOTH);
        s.lighting = glIsEnabled(GL_LIGHTING);
        s.depthTest = glIsEnabled(GL_DEPTH_TEST);
        glGetIntegerv(GL_BLEND_SRC, &s.blendSrc);
        glGetIntegerv(GL_BLEND_DST, &s.blendDst);
        glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &s.stippleRepeat);
        glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &s.stipplePattern);
        glGetIntegerv(GL_LINE_SMOOTH_HINT, &s.smoothHint);
        return s;
    }
};

class split_cutDrawing : public overlaytest::OverlayTest {};

TEST_F(split_cutDrawing, TheLineAndItsMarkersLeaveEveryStateAsTheyFoundIt) {
    track("modelPanel4");
    vLCutManipulator manip;
    manip.drawnLine.append(MPoint(100, 150, 0));
    manip.drawnLine.append(MPoint(300, 150, 0));
    SplitPoint placed;
    placed.position = MPoint(0, 0, 0);

    ASSERT_TRUE(view.beginGL());
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A state unlike the drawing's own, so that every restore shows.
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glLineWidth(3);
    glPointSize(5);
    glColor4f(0.25f, 0.5f, 0.75f, 0.5f);
    glBlendFunc(GL_ONE, GL_ONE);
    glLineStipple(3, 0x00FF);
    glHint(GL_LINE_SMOOTH_HINT, GL_FASTEST);
    const CutGlState before = CutGlState::read();
    manip.drawCutLine(view);
    manip.drawLinePointMarker(0);
    manip.drawPathPointMarker(placed);
    const CutGlState after = CutGlState::read();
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

    EXPECT_EQ(after.lineWidth, before.lineWidth);
    EXPECT_EQ(after.pointSize, before.pointSize);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(after.colour[i], before.colour[i]);
    EXPECT_EQ(after.stipple, before.stipple);
    EXPECT_EQ(after.blend, before.blend);
    EXPECT_EQ(after.lineSmooth, before.lineSmooth);
    EXPECT_EQ(after.pointSmooth, before.pointSmooth);
    EXPECT_EQ(after.lighting, before.lighting);
    EXPECT_EQ(after.depthTest, before.depthTest);
    EXPECT_EQ(after.blendSrc, before.blendSrc);
    EXPECT_EQ(after.blendDst, before.blendDst);
    EXPECT_EQ(after.stippleRepeat, before.stippleRepeat);
    EXPECT_EQ(after.stipplePattern, before.stipplePattern);
    EXPECT_EQ(after.smoothHint, before.smoothHint);
}

}  // namespace
