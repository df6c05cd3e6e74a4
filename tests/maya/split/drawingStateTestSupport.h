// The GL state a split tool's drawing changes and must put back as it found it: read before and after
// a drawing, then compared field by field so that a failure names the state left changed.
#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

namespace splittest {

struct DrawingGlState {
    GLfloat lineWidth, pointSize, colour[4];
    GLboolean stipple, blend, lineSmooth, pointSmooth, lighting, depthTest;
    GLint blendSrc, blendDst, stippleRepeat, stipplePattern, smoothHint, matrixMode;

    static DrawingGlState read() {
        DrawingGlState s{};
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
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        return s;
    }
};

inline void expectSameDrawingState(const DrawingGlState& before, const DrawingGlState& after) {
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
    EXPECT_EQ(after.matrixMode, before.matrixMode);
}

}  // namespace splittest
