// The split tools' drawing tests in a real view: the back buffer they draw into, a GL state unlike the
// drawing's own set before it, and that state read before and after the drawing and compared field by
// field, so that a failure names the state left changed.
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

// Draws into the back buffer and reads it back, cleared to black.
inline void clearBackBuffer() {
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// A state unlike the drawing's own, so that every restore shows. The point size is the test's, so
// that it differs from the size the drawing under test uses.
inline void setStateUnlikeTheDrawing(GLfloat pointSize) {
    glEnable(GL_LIGHTING);
    glLineWidth(3);
    glPointSize(pointSize);
    glColor4f(0.25f, 0.5f, 0.75f, 0.5f);
    glBlendFunc(GL_ONE, GL_ONE);
    glLineStipple(3, 0x00FF);
    glHint(GL_LINE_SMOOTH_HINT, GL_FASTEST);
}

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
