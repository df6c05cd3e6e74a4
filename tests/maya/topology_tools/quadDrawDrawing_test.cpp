// Quad Draw's drawing read back from the persp view: the dots as 5-pixel points in the add colour
// (half opacity when they face away), and the preview quad's stipple, every other pixel of every other
// row, with every GL state put back.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <maya/MColor.h>
#include <maya/MFnCamera.h>

#include <array>
#include <cmath>

#include "../overlay/overlayTestSupport.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "topology_tools/quadDrawState.h"
#include "topology_tools/vLQuaDrawManipulator.h"

namespace {

// drawn() sizes its buffer from these two and at() uses kWidth as the row stride. at() has no
// bounds check, so the pixels a test looks up must lie inside this rectangle.
constexpr int kWidth = 400, kHeight = 300;

// Snapshot of the GL state that the drawing may touch. read() queries the current context, so it
// has to run between beginGL and endGL.
struct QuadGlState {
    GLfloat lineWidth, pointSize, colour[4];
    GLboolean blend, lineSmooth, pointSmooth, polygonStipple;
    GLint smoothHint;
    static QuadGlState read() {
        QuadGlState s{};
        glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
        glGetFloatv(GL_POINT_SIZE, &s.pointSize);
        glGetFloatv(GL_CURRENT_COLOR, s.colour);
        s.blend = glIsEnabled(GL_BLEND);
        s.lineSmooth = glIsEnabled(GL_LINE_SMOOTH);
        s.pointSmooth = glIsEnabled(GL_POINT_SMOOTH);
        s.polygonStipple = glIsEnabled(GL_POLYGON_STIPPLE);
        glGetIntegerv(GL_LINE_SMOOTH_HINT, &s.smoothHint);
        return s;
    }
    bool operator==(const QuadGlState& o) const {
        // The floats are compared exactly: a value that was saved and put back reads the same, so
        // no tolerance is needed.
        return lineWidth == o.lineWidth && pointSize == o.pointSize && blend == o.blend &&
               lineSmooth == o.lineSmooth && pointSmooth == o.pointSmooth && polygonStipple == o.polygonStipple &&
               smoothHint == o.smoothHint && colour[0] == o.colour[0] && colour[3] == o.colour[3];
    }
};

class QuadDrawDrawing : public overlaytest::OverlayTest {
  protected:
    void TearDown() override {
        // The dots are globals that outlive the fixture; left filled, they would be drawn in the
        // next test too.
        quadDrawDotPoints.clear();
        quadDrawDotNormals.clear();
        OverlayTest::TearDown();
    }
    // Draws into a black back buffer and reads it back (rows bottom up).
    template <class Draw>
    std::vector<unsigned char> drawn(Draw draw, QuadGlState* before = nullptr, QuadGlState* after = nullptr) {
        std::vector<unsigned char> pixels(kWidth * kHeight * 3);
        EXPECT_TRUE(view.beginGL());
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // With lighting on, the current colour would not reach the pixels, and a depth test could
        // drop fragments.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        // Width 3, point size 2 and the GL_FASTEST hint all differ from the GL defaults, so
        // drawing code that resets to defaults instead of restoring the old values fails the
        // comparison.
        glLineWidth(3);
        glPointSize(2);
        glHint(GL_LINE_SMOOTH_HINT, GL_FASTEST);
        if (before) *before = QuadGlState::read();
        draw();
        if (after) *after = QuadGlState::read();
        glFinish();
        // Rows are read without padding, as at() expects. At 400 pixels a row is 1200 bytes, which
        // the default alignment of 4 would also leave unpadded, but other widths would not be.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        view.endGL();
        return pixels;
    }
    static std::array<int, 3> at(const std::vector<unsigned char>& p, int x, int y) {
        // Three bytes per pixel, with y counted from the bottom: (2, 1) starts at byte (400 + 2) *
        // 3 = 1206.
        const unsigned char* c = &p[(y * kWidth + x) * 3];
        return {c[0], c[1], c[2]};
    }
    static std::array<int, 3> addColour(double alpha) {
        // Blending over the black background leaves colour times alpha, so a channel of 1.0 at
        // alpha 0.5 is expected as 128.
        const MColor c = getOptionColor(zemOptionSlot::hiliteColorAdd);
        return {int(std::lround(c.r * alpha * 255)), int(std::lround(c.g * alpha * 255)),
                int(std::lround(c.b * alpha * 255))};
    }
    static void expectNear(const std::array<int, 3>& a, const std::array<int, 3>& b) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 2) << i;
    }
};

TEST_F(QuadDrawDrawing, DotsAreFivePixelPointsInTheAddColour) {
    track("modelPanel4");
    // Facing the camera, facing away, and edge-on (half opacity too: the threshold is -0.005).
    MDagPath camera;
    view.getCamera(camera);
    // The view direction points into the scene; negated, it points at the viewer.
    const MVector toCamera = -MFnCamera(camera).viewDirection(MSpace::kWorld);
    const MPoint places[3] = {MPoint(0, 0, 0), MPoint(2, 0, 0), MPoint(0, 0, 2)};
    // The cross product is perpendicular to the view direction, which makes the third dot edge-on.
    // It needs a camera that does not look straight along y, or the product is zero.
    const MVector normals[3] = {toCamera, -toCamera, toCamera ^ MVector(0, 1, 0)};
    for (int i = 0; i < 3; ++i) {
        quadDrawDotPoints.append(places[i]);
        // Points and normals are parallel arrays, so both are appended in the same pass. The cross
        // product can be shorter than one, hence normal().
        quadDrawDotNormals.append(normals[i].normal());
    }
    vLQuaDrawManipulator manip;
    QuadGlState before, after;
    const std::vector<unsigned char> p = drawn([&] { manip.draw(view, false); }, &before, &after);
    EXPECT_TRUE(before == after);
    std::array<int, 3> centre[3];
    for (int i = 0; i < 3; ++i) {
        int x = 0, y = 0;
        project(places[i], x, y);
        centre[i] = at(p, x, y);
        // A 5-pixel point reaches 2 pixels from its centre: 1 pixel away must be lit, and 4 away
        // must be black with room for rounding in the projection.
        EXPECT_NE(at(p, x + 1, y), (std::array<int, 3>{0, 0, 0})) << i;
        EXPECT_EQ(at(p, x + 4, y), (std::array<int, 3>{0, 0, 0})) << i;
        EXPECT_EQ(at(p, x, y + 4), (std::array<int, 3>{0, 0, 0})) << i;
    }
    expectNear(centre[0], addColour(1.0));
    // The two that do not face the camera show the same fainter colour.
    EXPECT_EQ(centre[1], centre[2]);
    const std::array<int, 3> full = addColour(1.0);
    // Channels that are zero in the add colour cannot show fading and are skipped. A full channel
    // of 255 drops to about 128 at half opacity, well under the limit of 235.
    for (int c = 0; c < 3; ++c)
        if (full[c] > 0) {
            EXPECT_LT(centre[1][c], full[c] - 20) << c;
            EXPECT_GT(centre[1][c], 0) << c;
        }
}

TEST_F(QuadDrawDrawing, PreviewQuadShowsEveryOtherPixelOfEveryOtherRow) {
    track("modelPanel4");
    // The corners go round a 4 by 4 square centred on the origin, so the pixels sampled around the
    // projected origin lie well inside it.
    MPointArray corners;
    corners.append(MPoint(-2, 0, 2));
    corners.append(MPoint(2, 0, 2));
    corners.append(MPoint(2, 0, -2));
    corners.append(MPoint(-2, 0, -2));
    QuadGlState before, after;
    const std::vector<unsigned char> p = drawn([&] { drawPreviewQuad(corners); }, &before, &after);
    EXPECT_TRUE(before == after);
    int cx = 0, cy = 0;
    project(MPoint(0, 0, 0), cx, cy);
    const std::array<int, 3> black{0, 0, 0};
    int lit = 0;
    for (int y = cy - 4; y <= cy + 4; ++y)
        for (int x = cx - 4; x <= cx + 4; ++x) {
            // GL anchors the stipple pattern to the window, not to the polygon, so the parity of
            // the absolute pixel coordinates decides. The 9 by 9 block holds 4 or 5 odd rows and 4
            // or 5 even columns, which gives 16 to 25 lit pixels.
            const bool drawnHere = (y % 2 == 1) && (x % 2 == 0);
            if (drawnHere) {
                expectNear(at(p, x, y), addColour(1.0));
                ++lit;
            } else {
                EXPECT_EQ(at(p, x, y), black) << x << " " << y;
            }
        }
    EXPECT_GT(lit, 10);
}

}  // namespace
