// The handle primitives in a real view, read back from its back buffer: their sizes in pixels at two
// camera distances, the plane handle's place and shapes, the GL state they leave, and the invisible
// fills that show nothing yet are picked by GL selection.
#include <GL/glew.h>

#include <GL/glu.h>

#include <maya/MFnCamera.h>
#include <maya/MDagPath.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "../overlay/overlayTestSupport.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/handleDrawing.h"
#include "manipulators/vLManipulator.h"

namespace {

constexpr int kWidth = 400, kHeight = 300;

class HandleDrawing : public overlaytest::OverlayTest {
  protected:
    void TearDown() override {
        for (int slot : {zemOptionSlot::manipPlaneHandleType, zemOptionSlot::planeHandleOffset}) {
            gOptionTable[slot].stringValue = gOptionTable[slot].defaultString;
            gOptionTable[slot].intValue = gOptionTable[slot].defaultInt;
        }
        OverlayTest::TearDown();
    }
    // The persp camera `distance` in front of the manipulator at `centre`, looking along -Z: screen right
    // is +X, screen up +Y.
    void placeCamera(double distance) {
        MDagPath camera;
        ASSERT_TRUE(view.getCamera(camera));
        MFnCamera(camera).set(centre + MVector(0, 0, distance), MVector(0, 0, -1), MVector(0, 1, 0), 0.9,
                              double(kWidth) / kHeight);
        // The world length of one pixel at the centre, measured over some hundred pixels.
        const double half = distance / 4;
        int x0, y0, x1, y1;
        project(centre - MVector(half, 0, 0), x0, y0);
        project(centre + MVector(half, 0, 0), x1, y1);
        pixelSize = 2 * half / (x1 - x0);
        project(centre, cx, cy);
    }

    // One frame into the cleared back buffer, drawn as the handle pass draws: depth test on with
    // GL_ALWAYS, the model-view matrix at the manipulator; the picture is kept.
    void frame(const std::function<void()>& draw) {
        ASSERT_TRUE(view.beginGL());
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClearDepth(1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        glColor4f(1, 0, 0, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glTranslated(centre.x, centre.y, centre.z);
        draw();
        glPopMatrix();
        glFinish();
        pixels.assign(kWidth * kHeight * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        view.endGL();
    }
    bool lit(int x, int y) const {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return false;
        const unsigned char* p = &pixels[(y * kWidth + x) * 3];
        return p[0] > 40 || p[1] > 40 || p[2] > 40;
    }
    // Lit within a pixel of (x, y): lines fall on either side of a pixel boundary.
    bool litNear(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (lit(x + dx, y + dy)) return true;
        return false;
    }
    int litCount() const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) n += lit(x, y);
        return n;
    }
    // The first and last lit pixels of rows y - 1 to y + 1 to the right of the centre.
    void litSpan(int y, int& first, int& last) const {
        first = last = -1;
        for (int x = cx; x < kWidth; ++x)
            if (lit(x, y - 1) || lit(x, y) || lit(x, y + 1)) {
                if (first < 0) first = x - cx;
                last = x - cx;
            }
    }
    int litHeight(int x) const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y) n += lit(x, y);
        return n;
    }

    // GL selection of a pick square of 3 pixels at (x, y): the names of the hit records.
    std::vector<GLuint> pick(int x, int y, const std::function<void()>& draw) {
        std::vector<GLuint> names;
        EXPECT_TRUE(view.beginGL());
        GLuint buffer[64] = {0};
        view.beginSelect(buffer, 64);
        EXPECT_TRUE(view.selectMode());
        view.initNames();
        view.pushName(0);
        GLdouble projection[16];
        GLint viewport[4];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        gluPickMatrix(x, y, 3, 3, viewport);
        glMultMatrixd(projection);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glTranslated(centre.x, centre.y, centre.z);
        view.loadName(5);
        draw();
        glPopMatrix();
        const int hits = view.endSelect();
        EXPECT_FALSE(view.selectMode());
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        view.endGL();
        for (int i = 0, at = 0; i < hits; ++i) {
            const GLuint count = buffer[at];
            if (count) names.push_back(buffer[at + 2 + count]);
            at += 3 + count;
        }
        return names;
    }

    const MPoint centre = MPoint(1, -2, 0.5);
    double pixelSize = 0;
    int cx = 0, cy = 0;
    std::vector<unsigned char> pixels;
};

TEST_F(HandleDrawing, ArrowCentreSquareAndCircleKeepTheirPixelSizesAtAnyDistance) {
    gOptionTable[zemOptionSlot::manipPlaneHandleType].stringValue = "circle";
    for (double distance : {20.0, 45.0}) {
        SCOPED_TRACE(distance);
        placeCamera(distance);
        const double length = 60 * pixelSize;

        // The shaft starts 18 pixels out and ends at 60; the cone's tip 24 pixels beyond, its base 10
        // pixels across.
        frame([&] { drawArrowHandle(view, MVector(3, 0, 0), 18, length, pixelSize); });
        int first, last;
        litSpan(cy, first, last);
        EXPECT_NEAR(first, 18, 1);
        EXPECT_NEAR(last, 83, 3);  // the tip's last pixels are thinner than a pixel
        EXPECT_NEAR(litHeight(cx + 60), 10, 1);
        EXPECT_EQ(litHeight(cx + 86), 0);
        EXPECT_LE(litHeight(cx + 40), 2);

        // The square's outline 10 pixels either side of the centre; its inside shows nothing.
        vLManipulator manip;
        manip.setManipPosition(centre);
        frame([&] { manip.drawCentreHandle(view, false, false, pixelSize); });
        litSpan(cy, first, last);
        EXPECT_NEAR(first, 10, 1);
        EXPECT_NEAR(last, 10, 1);
        EXPECT_TRUE(litNear(cx - 10, cy));
        EXPECT_TRUE(litNear(cx, cy + 10));
        EXPECT_FALSE(lit(cx + 4, cy + 3));
        // Hovered it is filled.
        frame([&] { manip.drawCentreHandle(view, false, true, pixelSize); });
        EXPECT_TRUE(lit(cx + 4, cy + 3));

        // The circle's centre moves along the diagonal with planeHandleOffset; its radius is 8 pixels.
        for (int offset : {0, 50, 100}) {
            gOptionTable[zemOptionSlot::planeHandleOffset].intValue = offset;
            const double along = (16 + 60) * offset * 0.01;  // pixels along each of u and v
            const int px = cx + int(std::lround(along)), py = cy + int(std::lround(along));
            frame([&] {
                drawPlaneHandle(view, MVector(1, 0, 0), MVector(0, 1, 0), MColor(0, 0, 1), length, pixelSize,
                                false, false);
            });
            EXPECT_TRUE(litNear(px + 8, py)) << offset;
            EXPECT_TRUE(litNear(px, py - 8)) << offset;
            EXPECT_FALSE(lit(px + 11, py)) << offset;
            EXPECT_FALSE(lit(px + 2, py + 2)) << offset;  // the fill is invisible
            frame([&] {
                drawPlaneHandle(view, MVector(1, 0, 0), MVector(0, 1, 0), MColor(0, 0, 1), length, pixelSize,
                                false, true);
            });
            EXPECT_TRUE(lit(px + 2, py + 2)) << offset;  // the active handle's fill shows
        }
    }
}

TEST_F(HandleDrawing, TheTriangleHandleAndAnUnknownTypeThatDrawsNothing) {
    placeCamera(30);
    const double length = 60 * pixelSize;
    gOptionTable[zemOptionSlot::manipPlaneHandleType].stringValue = "triangle";
    auto handle = [&](bool hovered) {
        return [&, hovered] {
            drawPlaneHandle(view, MVector(1, 0, 0), MVector(0, 1, 0), MColor(0, 1, 0), length, pixelSize,
                            hovered, false);
        };
    };
    // The corner at 92 pixels along both axes, the legs 32 pixels long; the hypotenuse is not outlined.
    frame(handle(false));
    EXPECT_TRUE(litNear(cx + 92, cy + 76));
    EXPECT_TRUE(litNear(cx + 76, cy + 92));
    EXPECT_FALSE(lit(cx + 84, cy + 84));
    EXPECT_FALSE(lit(cx + 76, cy + 76));
    frame(handle(true));
    EXPECT_TRUE(lit(cx + 86, cy + 86));

    gOptionTable[zemOptionSlot::manipPlaneHandleType].stringValue = "square";
    GLboolean blend = GL_TRUE;
    frame([&] {
        glEnable(GL_BLEND);
        handle(true)();
        blend = glIsEnabled(GL_BLEND);
    });
    EXPECT_EQ(litCount(), 0);
    EXPECT_EQ(blend, GL_TRUE);
}

// ---- The GL state each primitive puts back.

struct GlState {
    GLboolean blend, smooth, stipple, lighting;
    GLint depthFunction, modelViewDepth, projectionDepth;
    GLfloat lineWidth;
    std::array<GLfloat, 4> colour;
    std::array<GLdouble, 16> modelView, projection;

    static GlState read() {
        GlState s{};
        s.blend = glIsEnabled(GL_BLEND);
        s.smooth = glIsEnabled(GL_LINE_SMOOTH);
        s.stipple = glIsEnabled(GL_LINE_STIPPLE);
        s.lighting = glIsEnabled(GL_LIGHTING);
        glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunction);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.modelViewDepth);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.projectionDepth);
        glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
        glGetFloatv(GL_CURRENT_COLOR, s.colour.data());
        glGetDoublev(GL_MODELVIEW_MATRIX, s.modelView.data());
        glGetDoublev(GL_PROJECTION_MATRIX, s.projection.data());
        return s;
    }
};

TEST_F(HandleDrawing, EachPrimitivePutsBackTheStateItChanges) {
    placeCamera(30);
    MPointArray ring;
    for (int i = 0; i < 4; ++i) ring.append(MPoint(i, i * 0.5, 0));
    MFloatArray positions;
    for (int i = 0; i < 4; ++i) positions.append(0.5f);
    vLManipulator manip;
    manip.setManipPosition(centre);
    struct Primitive {
        const char* name;
        std::function<void()> draw;
        bool keepsColour;
    };
    const double s = pixelSize;
    const Primitive primitives[] = {
        {"arrow", [&] { drawArrowHandle(view, MVector(0, 1, 1), 18, 60 * s, s); }, true},
        {"ring", [&] { drawRotateRing(view, MVector(0, 0, 1), 60 * s, MVector(0, 0, -1), false, false); },
         true},
        {"ring with a disc",
         [&] { drawRotateRing(view, MVector(0, 1, 0), 60 * s, MVector(0, 0, -1), true, false); }, true},
        {"ring with an invisible disc",
         [&] { drawRotateRing(view, MVector(0, 0, 1), 60 * s, MVector(0, 0, -1), true, true); }, true},
        {"plane handle",
         [&] {
             drawPlaneHandle(view, MVector(1, 0, 0), MVector(0, 1, 0), MColor(1, 0, 0), 60 * s, s, false,
                             false);
         },
         false},
        {"hovered plane handle",
         [&] {
             drawPlaneHandle(view, MVector(1, 0, 0), MVector(0, 1, 0), MColor(1, 0, 0), 60 * s, s, true,
                             false);
         },
         false},
        {"centre", [&] { manip.drawCentreHandle(view, false, false, s); }, false},
        {"hovered centre", [&] { manip.drawCentreHandle(view, true, true, s); }, false},
        {"split lines", [&] { EXPECT_TRUE(drawRingSplitLines(ring, ring, positions)); }, true},
    };
    for (bool blendOn : {false, true}) {
        for (const Primitive& p : primitives) {
            GlState before{}, after{};
            frame([&] {
                if (blendOn) glEnable(GL_BLEND);
                glEnable(GL_LINE_SMOOTH);
                glDisable(GL_LINE_STIPPLE);
                glEnable(GL_LIGHTING);
                glLineWidth(3);
                glColor4f(0.25f, 0.5f, 0.75f, 0.5f);
                before = GlState::read();
                p.draw();
                after = GlState::read();
                glDisable(GL_LIGHTING);
                glDisable(GL_BLEND);
            });
            SCOPED_TRACE(std::string(p.name) + (blendOn ? ", blending on" : ""));
            EXPECT_EQ(after.blend, before.blend);
            EXPECT_EQ(after.smooth, before.smooth);
            EXPECT_EQ(after.stipple, before.stipple);
            EXPECT_EQ(after.lighting, before.lighting);
            EXPECT_EQ(after.depthFunction, before.depthFunction);
            EXPECT_EQ(after.lineWidth, before.lineWidth);
            EXPECT_EQ(after.modelViewDepth, before.modelViewDepth);
            EXPECT_EQ(after.projectionDepth, before.projectionDepth);
            EXPECT_EQ(after.modelView, before.modelView);
            EXPECT_EQ(after.projection, before.projection);
            if (p.keepsColour) {
                // The split lines put the colour back opaque.
                const bool opaque = std::string(p.name) == "split lines";
                EXPECT_EQ(after.colour[0], before.colour[0]);
                EXPECT_EQ(after.colour[2], before.colour[2]);
                EXPECT_EQ(after.colour[3], opaque ? 1.0f : before.colour[3]);
            }
        }
    }
}

TEST_F(HandleDrawing, InvisibleFillsShowNothingButArePicked) {
    placeCamera(30);
    gOptionTable[zemOptionSlot::manipPlaneHandleType].stringValue = "circle";
    const double s = pixelSize;
    vLManipulator manip;
    manip.setManipPosition(centre);
    struct Fill {
        const char* name;
        std::function<void()> draw;
        int insideX, insideY;  // pixels from the centre: inside the fill, off its outline
        int outsideX, outsideY;
    };
    const Fill fills[] = {
        {"plane handle",
         [&] {
             drawPlaneHandle(view, MVector(1, 0, 0), MVector(0, 1, 0), MColor(1, 0, 0), 60 * s, s, false,
                             false);
         },
         76, 76, 76, 92},
        {"ring disc", [&] { drawRotateRing(view, MVector(0, 0, 1), 60 * s, MVector(0, 0, -1), true, true); },
         20, -25, 70, 0},
        {"centre square", [&] { manip.drawCentreHandle(view, false, false, s); }, 4, -5, 16, 0},
    };
    for (const Fill& f : fills) {
        SCOPED_TRACE(f.name);
        frame(f.draw);
        EXPECT_FALSE(lit(cx + f.insideX, cy + f.insideY));
        EXPECT_GT(litCount(), 0);  // the outline shows
        EXPECT_EQ(pick(cx + f.insideX, cy + f.insideY, f.draw), std::vector<GLuint>{5});
        EXPECT_TRUE(pick(cx + f.outsideX, cy + f.outsideY, f.draw).empty());
    }
}

}  // namespace
