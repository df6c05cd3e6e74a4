// The selection marquee in a view: drawn with XOR on the front buffer, erased as it moves and at the
// release, with the GL state left as it was.
#include <GL/gl.h>

#include <maya/M3dView.h>
#include <maya/MPxSelectionContext.h>

#include "top_view_scene.h"

namespace {

class mayaselection_marquee : public selectiontest::TopViewScene {
  protected:
    bool wantsGL() const override { return true; }

    // The front buffer of the port, one byte per pixel (red).
    std::vector<unsigned char> front() {
        std::vector<unsigned char> red(kWidth * kHeight);
        M3dView view = M3dView::active3dView();
        EXPECT_TRUE(view.beginGL());
        glReadBuffer(GL_FRONT);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RED, GL_UNSIGNED_BYTE, red.data());
        view.endGL();
        return red;
    }
    static bool lit(const std::vector<unsigned char>& red, int x, int y) { return red[y * kWidth + x] != 0; }

    static constexpr int kWidth = 64, kHeight = 48;
};

TEST_F(mayaselection_marquee, IsDrawnWithXorAndErasedAsItMovesAndAtTheRelease) {
    ASSERT_TRUE(mayasim::setViewPortSize("modelPanel1", kWidth, kHeight));
    M3dView view = M3dView::active3dView();
    ASSERT_TRUE(view.beginGL());
    glDrawBuffer(GL_FRONT);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // A state of the caller's that the marquee must leave alone.
    glDrawBuffer(GL_NONE);
    glLineWidth(3);
    ASSERT_TRUE(view.endGL());

    MPxSelectionContext tool;
    MEvent press = event(10, 10), first = event(30, 20), second = event(40, 30);
    tool.doPress(press);
    tool.doDrag(first);
    std::vector<unsigned char> red = front();
    for (auto [x, y] : {std::pair{10, 10}, {30, 20}, {20, 10}, {10, 15}, {30, 15}})
        EXPECT_TRUE(lit(red, x, y)) << x << "," << y;
    EXPECT_FALSE(lit(red, 20, 15));

    tool.doDrag(second);
    red = front();
    EXPECT_FALSE(lit(red, 30, 20));
    EXPECT_FALSE(lit(red, 30, 15));
    for (auto [x, y] : {std::pair{10, 10}, {40, 30}, {25, 30}, {40, 12}})
        EXPECT_TRUE(lit(red, x, y)) << x << "," << y;

    tool.doRelease(second);
    red = front();
    EXPECT_EQ(std::count(red.begin(), red.end(), 0), kWidth * kHeight);

    ASSERT_TRUE(view.beginGL());
    GLint drawBuffer = 0;
    GLfloat lineWidth = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    EXPECT_EQ(drawBuffer, GL_NONE);
    EXPECT_EQ(lineWidth, 3);
    EXPECT_FALSE(glIsEnabled(GL_COLOR_LOGIC_OP));
    view.endGL();
}

}  // namespace
