// What the soft-selection drawing puts on screen, read back from the view's back buffer: each soft
// vertex at its projected pixel in its blended colour at alpha 0.7 (hidden behind shaded surfaces,
// through everything in wireframe), and the display list replayed until it is marked stale.
#include <GL/gl.h>

#include <maya/MColor.h>
#include <win32sim/driver.h>

#include <cmath>
#include <cstdlib>

#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "mesh/trackedView.h"
#include "softSelectionTestSupport.h"

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

bool isBlack(Rgb c) {
    return c.r <= 2 && c.g <= 2 && c.b <= 2;
}

// Alpha 0.7 over black: 0.7 of the colour the shaped weight blends to between the inner colour (red)
// and the outer one (1, 0.71, 1).
Rgb expectedOverBlack(double shaped) {
    const double r = 1.0, g = 0.71 * (1 - shaped), b = 1 - shaped;
    return {int(std::lround(0.7 * r * 255)), int(std::lround(0.7 * g * 255)),
            int(std::lround(0.7 * b * 255))};
}

void expectColour(Rgb actual, Rgb expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 2) << what;
    EXPECT_NEAR(actual.g, expected.g, 2) << what;
    EXPECT_NEAR(actual.b, expected.b, 2) << what;
}

class PixelTest : public softtest::SoftDrawTest {
  protected:
    // One frame into the back buffer cleared to black at `depth`, with Maya's depth test on or off, as
    // Maya's draw of the view would call the drawing; from outside Maya's draw the matrices loaded are
    // not the view's.
    void drawFrame(bool insideDraw, double depth = 1.0, bool depthTest = true) {
        ASSERT_TRUE(view.beginGL());
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
        glClearColor(0, 0, 0, 1);
        glClearDepth(depth);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (depthTest) glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        if (!insideDraw) {
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
        }
        snapshot.drawSoftSelWeights(view, insideDraw);
        glFinish();
    }
    Rgb pixel(const MPoint& p) const {
        int x = 0, y = 0;
        project(p, x, y);
        unsigned char rgb[3] = {0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return {rgb[0], rgb[1], rgb[2]};
    }
    void endFrame() { view.endGL(); }
    // Far enough apart on screen that one point's square never covers the other's pixel.
    void expectApart(const MPoint& a, const MPoint& b) const {
        int ax, ay, bx, by;
        project(a, ax, ay);
        project(b, bx, by);
        ASSERT_GT(std::abs(ax - bx) + std::abs(ay - by), 10);
    }
    // Moves the start position of a soft vertex in the snapshot only (the mesh stays).
    void moveStartPoint(int vertex, const MPoint& to) { snapshot.records[0].startPoints[vertex] = to; }
};

const MPoint kEdgeNeighbour(5, 0, 0), kDiagonal(5, 0, 5), kAtRadius(10, 0, 0), kMoved(0, 0, 0);
const MPoint kElsewhere(7.5, 0, -7.5);  // a face centre, away from every vertex
const double kEdgeShaped = std::sin(M_PI / 4), kDiagonalShaped = std::sin((1 - std::sqrt(0.5)) * M_PI / 2);

struct PointCase {
    const char* name;
    M3dView::DisplayStyle style;
    bool insideDraw;
    double depth;    // the depth buffer's value under the points: 0 puts a surface in front of them
    bool depthTest;  // as Maya left it
    bool shown;
};
void PrintTo(const PointCase& c, std::ostream* os) {
    *os << c.name;
}

const PointCase kPointCases[] = {
    {"ShadedInsideDraw", M3dView::kGouraudShaded, true, 1.0, true, true},
    {"ShadedFromOutside", M3dView::kGouraudShaded, false, 1.0, true, true},
    {"WireframeInsideDraw", M3dView::kWireFrame, true, 1.0, true, true},
    {"ShadedBehindASurface", M3dView::kFlatShaded, true, 0.0, false, false},
    {"WireframeThroughASurface", M3dView::kWireFrame, true, 0.0, true, true},
    {"PointsFromOutsideThroughASurface", M3dView::kPoints, false, 0.0, true, true},
};

class softselection_Pixels : public PixelTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(softselection_Pixels, SoftVerticesShowInTheirBlendedColour) {
    const PointCase& c = GetParam();
    for (const MPoint& p : {kDiagonal, kAtRadius, kMoved}) expectApart(kEdgeNeighbour, p);
    expectApart(kDiagonal, kMoved);
    expectApart(kAtRadius, kDiagonal);
    ASSERT_TRUE(view.setDisplayStyle(c.style));
    drawFrame(c.insideDraw, c.depth, c.depthTest);
    if (c.shown) {
        expectColour(pixel(kEdgeNeighbour), expectedOverBlack(kEdgeShaped), "edge neighbour");
        expectColour(pixel(kDiagonal), expectedOverBlack(kDiagonalShaped), "diagonal");
    } else {
        EXPECT_TRUE(isBlack(pixel(kEdgeNeighbour)));
        EXPECT_TRUE(isBlack(pixel(kDiagonal)));
    }
    // Weight 0 at the radius and the moved vertex itself: never drawn.
    EXPECT_TRUE(isBlack(pixel(kAtRadius)));
    EXPECT_TRUE(isBlack(pixel(kMoved)));
    endFrame();
}

INSTANTIATE_TEST_SUITE_P(Cases, softselection_Pixels, ::testing::ValuesIn(kPointCases),
                         [](const ::testing::TestParamInfo<PointCase>& info) { return info.param.name; });

class softselection_DisplayList : public PixelTest {};

// Inside Maya's draw the points are recorded once and replayed: a changed start position shows only
// once the list is marked stale, as every load and radius refresh marks it.
TEST_F(softselection_DisplayList, IsRecordedOnceAndReplayedUntilMarkedStale) {
    expectApart(kEdgeNeighbour, kElsewhere);
    const int moved = vertex(5, 0);
    drawFrame(true);
    EXPECT_TRUE(softSelListValid);
    const unsigned int list = redrawManager().displayList;
    EXPECT_NE(list, 0u);
    EXPECT_FALSE(isBlack(pixel(kEdgeNeighbour)));
    endFrame();

    moveStartPoint(moved, kElsewhere);
    drawFrame(true);
    EXPECT_FALSE(isBlack(pixel(kEdgeNeighbour)));  // replayed
    EXPECT_TRUE(isBlack(pixel(kElsewhere)));
    endFrame();

    softSelListValid = false;
    drawFrame(true);
    EXPECT_TRUE(softSelListValid);
    EXPECT_EQ(redrawManager().displayList, list);  // the same list, recorded again
    EXPECT_TRUE(isBlack(pixel(kEdgeNeighbour)));
    expectColour(pixel(kElsewhere), expectedOverBlack(kEdgeShaped), "moved start point");
    endFrame();
}

struct DirectCase {
    const char* name;
    bool radiusKeyHeld, viewTracked;
};
void PrintTo(const DirectCase& c, std::ostream* os) {
    *os << c.name;
}

class softselection_DirectDrawing : public PixelTest, public ::testing::WithParamInterface<DirectCase> {};

// While the radius hotkey is held, and while no view has been tracked to make the list, nothing is
// recorded: every draw shows the start positions as they are, and no GL error comes of it.
TEST_P(softselection_DirectDrawing, ShowsEveryChangeAtOnce) {
    const DirectCase& c = GetParam();
    gPluginGlobals.radiusDragKeyHeld = c.radiusKeyHeld ? 1 : 0;
    redrawManager().viewTracked = c.viewTracked ? 1 : 0;
    setOptionInt(zemOptionSlot::showOpenGlWarnings, 1);
    win32sim::clearDialogs();
    expectApart(kEdgeNeighbour, kElsewhere);

    drawFrame(true);
    EXPECT_FALSE(softSelListValid);
    expectColour(pixel(kEdgeNeighbour), expectedOverBlack(kEdgeShaped), "first draw");
    endFrame();
    moveStartPoint(vertex(5, 0), kElsewhere);
    drawFrame(true);
    EXPECT_FALSE(softSelListValid);
    EXPECT_TRUE(isBlack(pixel(kEdgeNeighbour)));
    expectColour(pixel(kElsewhere), expectedOverBlack(kEdgeShaped), "second draw");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    endFrame();
    EXPECT_FALSE(redrawManager().displayListCreated);
    EXPECT_TRUE(win32sim::dialogs().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, softselection_DirectDrawing,
                         ::testing::Values(DirectCase{"RadiusHotkeyHeld", true, true},
                                           DirectCase{"NoDisplayListYet", false, false}),
                         [](const ::testing::TestParamInfo<DirectCase>& info) { return info.param.name; });

}  // namespace
