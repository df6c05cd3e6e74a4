// What the highlight shows, read back from the top view's front buffer with the tool entered
// (pPlane1's vertex i + 3j at pixel (100 + 50i, 100 + 50j)): a circle of radius 5 around a hovered
// vertex over the rendered view, nothing left once the cursor is off the mesh, a hovered face filled at
// alpha 0.1 whatever the transparency, and under symmetry the mirror as well.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <maya/M3dView.h>
#include <maya/MFnMesh.h>
#include <maya/MSelectionList.h>
#include <mayasim/host.h>
#include <win32sim/driver.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../context/toolContextTestSupport.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "mesh/topoSymmetry.h"
#include "mesh/trackedView.h"
#include "overlay/hiliteRedraw.h"
#include "overlay/redrawManager.h"
#include "overlay/selectRedraw.h"
#include "../support/redrawManagerReset.h"

namespace {

class HilitePixelsTest : public contexttest::ToolContextTest {
  protected:
    void SetUp() override {
        ToolContextTest::SetUp();
        gOptionTable[zemOptionSlot::manipType].stringValue = "select";
        gOptionTable[zemOptionSlot::selType].stringValue = "vertex";
        eval("hilite pPlane1; selectMode -component; selectType -vertex true; select -cl");
        enterTool();
        tool->reloadSelection();
        watchModelPanels();
        view = M3dView::active3dView();
        view.refresh(false, true);
        trackCursor(0, 0);
        rendered = front();
    }
    void TearDown() override {
        for (int slot : {zemOptionSlot::manipType, zemOptionSlot::hiliteTransparency, zemOptionSlot::selectOption}) {
            zemOptionRow& row = gOptionTable[slot];
            row.stringValue = row.defaultString;
            row.doubleValue = row.defaultDouble;
        }
        testsupport::resetRedrawManager();
        ToolContextTest::TearDown();
    }
    std::vector<unsigned char> front() {
        const int width = view.portWidth(), height = view.portHeight();
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
        if (!view.beginGL()) return pixels;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_FRONT);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        glReadBuffer(GL_BACK);
        view.endGL();
        return pixels;
    }
    const unsigned char* at(const std::vector<unsigned char>& image, int x, int y) const {
        return &image[(static_cast<size_t>(y) * view.portWidth() + x) * 3];
    }
    // Pixels that differ from the rendered view, and how many of them are pure green.
    void differences(const std::vector<unsigned char>& image, int& changed, int& green, int& farthest, int cx,
                     int cy) const {
        changed = green = farthest = 0;
        for (int y = 0; y < view.portHeight(); ++y)
            for (int x = 0; x < view.portWidth(); ++x) {
                const unsigned char *p = at(image, x, y), *q = at(rendered, x, y);
                if (p[0] == q[0] && p[1] == q[1] && p[2] == q[2]) continue;
                ++changed;
                if (p[0] < 10 && p[1] > 245 && p[2] < 10) ++green;
                farthest = std::max(farthest, std::max(std::abs(x - cx), std::abs(y - cy)));
            }
    }
    M3dView view;
    std::vector<unsigned char> rendered;
};

TEST_F(HilitePixelsTest, AHoveredVertexIsCircledAndLeavingTheMeshGivesTheRenderedViewBack) {
    ASSERT_TRUE(updateHoverHilite(150, 100));  // vertex 1
    int changed = 0, green = 0, farthest = 0;
    differences(front(), changed, green, farthest, 150, 100);
    EXPECT_GT(green, 20);
    EXPECT_EQ(green, changed);  // the circle alone, in hiliteColorAdd
    EXPECT_LE(farthest, 6);     // radius 5, one pixel of rasterisation
    const std::vector<unsigned char> image = front();
    for (int d : {0, 1, 2}) {  // inside the circle the view stays as rendered
        const unsigned char *p = at(image, 150 + d, 100), *q = at(rendered, 150 + d, 100);
        EXPECT_TRUE(p[0] == q[0] && p[1] == q[1] && p[2] == q[2]) << d;
    }

    EXPECT_FALSE(updateHoverHilite(5, 5));
    differences(front(), changed, green, farthest, 0, 0);
    EXPECT_EQ(changed, 0);
}

// Circles in the select, move, rotate and scale modes; plain 6-pixel points with a paint selection
// option, which cover the vertex itself.
TEST_F(HilitePixelsTest, VertexCirclesOrPoints) {
    struct Case {
        const char* manipType;
        const char* selectOption;
        bool circle;
    };
    for (const Case& c : {Case{"select", "", true}, Case{"move", "", true}, Case{"select", "raycast", false}}) {
        SCOPED_TRACE(std::string(c.manipType) + " '" + c.selectOption + "'");
        gOptionTable[zemOptionSlot::manipType].stringValue = c.manipType;
        gOptionTable[zemOptionSlot::selectOption].stringValue = c.selectOption;
        ASSERT_TRUE(updateHoverHilite(150, 100));
        int changed = 0, green = 0, farthest = 0;
        const std::vector<unsigned char> image = front();
        differences(image, changed, green, farthest, 150, 100);
        EXPECT_EQ(green, changed);
        EXPECT_LE(farthest, c.circle ? 6 : 3);
        const unsigned char* centre = at(image, 150, 100);
        EXPECT_EQ(centre[1] > 245 && centre[0] < 10, !c.circle);
        clearHiliteAndRedraw();
    }
    gOptionTable[zemOptionSlot::selectOption].stringValue = "";
}

// On the symmetry mesh the vertex and its mirror are circled, in hiliteColorSymmetry.
TEST_F(HilitePixelsTest, UnderSymmetryTheMirrorIsCircledToo) {
    ASSERT_TRUE(enablePlaneSymmetry());

    ASSERT_TRUE(updateHoverHilite(100, 100));  // vertex 0; its mirror is vertex 2 at (200, 100)
    const std::vector<unsigned char> image = front();
    int blueNearVertex[2] = {0, 0}, other = 0;
    for (int y = 0; y < view.portHeight(); ++y)
        for (int x = 0; x < view.portWidth(); ++x) {
            const unsigned char *p = at(image, x, y), *q = at(rendered, x, y);
            if (p[0] == q[0] && p[1] == q[1] && p[2] == q[2]) continue;
            const bool blue = p[0] < 10 && p[1] < 10 && p[2] > 245;
            if (blue && std::abs(y - 100) <= 6 && std::abs(x - 100) <= 6)
                ++blueNearVertex[0];
            else if (blue && std::abs(y - 100) <= 6 && std::abs(x - 200) <= 6)
                ++blueNearVertex[1];
            else
                ++other;
        }
    EXPECT_GT(blueNearVertex[0], 20);
    EXPECT_GT(blueNearVertex[1], 20);
    EXPECT_EQ(other, 0);
    clearSymmetry();
}

// A mirror that faces away from the viewer is drawn at half its RGB: the right column of the plane is
// folded over the seam, so the faces around vertex 2 face down, away from the top view.
TEST_F(HilitePixelsTest, AMirrorFacingAwayIsDrawnAtHalfItsColour) {
    ASSERT_TRUE(enablePlaneSymmetry());
    MSelectionList list;
    list.add("pPlane1");
    MDagPath path;
    list.getDagPath(0, path);
    path.extendToShape();
    MFnMesh mesh(path);
    for (int v : {2, 5, 8}) {
        MPoint p;
        mesh.getPoint(v, p);
        p.x = -13;  // pixel 20, left of the seam
        mesh.setPoint(v, p);
    }
    view.refresh(false, true);
    rendered = front();

    ASSERT_TRUE(updateHoverHilite(100, 100));  // vertex 0; its mirror, vertex 2, is now at (20, 100)
    const std::vector<unsigned char> image = front();
    int blue = 0, halfBlue = 0;
    for (int y = 94; y <= 106; ++y) {
        for (int x = 94; x <= 106; ++x) {
            const unsigned char* p = at(image, x, y);
            blue += p[0] < 10 && p[1] < 10 && p[2] > 245;
        }
        for (int x = 14; x <= 26; ++x) {
            const unsigned char* p = at(image, x, y);
            halfBlue += p[0] < 10 && p[1] < 10 && p[2] >= 120 && p[2] <= 135;
        }
    }
    EXPECT_GT(blue, 20);
    EXPECT_GT(halfBlue, 20);
    clearSymmetry();
}

// Weld: the source in weldSrcColor with a red line to the cursor; a target on the source itself is
// not drawn again, another target is.
TEST_F(HilitePixelsTest, WeldDrawsTheSourceAndOnlyADifferentTarget) {
    gOptionTable[zemOptionSlot::manipType].stringValue = "weld";
    for (const bool sameTarget : {true, false}) {
        SCOPED_TRACE(sameTarget);
        ASSERT_TRUE(pickHiliteComponent(getHiliteRedraw(), 150, 100));  // vertex 1 is the source
        ASSERT_TRUE(rememberHilite(0));
        trackCursor(200, 100);
        ASSERT_TRUE(updateHoverHilite(200, 100));  // the weld pick passes over the source: vertex 2
        if (sameTarget) {
            // The target named the source itself, as a record may when the picker's rules change.
            getHiliteRedraw()->current = getHiliteRedraw()->pressed;
            redrawOverlay(getHiliteRedraw(), true, false);
        }
        const std::vector<unsigned char> image = front();
        int blue = 0, green = 0;
        for (int y = 90; y <= 110; ++y)
            for (int px = 140; px <= 210; ++px) {
                const unsigned char* p = at(image, px, y);
                if (p[0] < 10 && p[1] < 10 && p[2] > 245) ++blue;
                if (p[0] < 10 && p[1] > 245 && p[2] < 10) ++green;
            }
        EXPECT_GT(blue, 20);
        EXPECT_EQ(green > 20, !sameTarget);
        getHiliteRedraw()->pressed.valid = false;
        clearHiliteAndRedraw();
    }
}

// Mid-drag the marquee shows as a dotted rectangle in the front buffer; the release selects and
// refreshes it away.
TEST_F(HilitePixelsTest, TheMarqueeShowsMidDragAndIsGoneAfterTheRelease) {
    selectRedraw* marquee = getSelectRedraw();
    marquee->beginDragSelect(90, 90, 0);
    marquee->dragSelect(160, 160);
    ASSERT_TRUE(marquee->lastRectDrawn);
    const std::vector<unsigned char> mid = front();
    int onEdge = 0, inside = 0;
    for (int x = 90; x <= 160; ++x) {
        const unsigned char *p = at(mid, x, 90), *q = at(rendered, x, 90);
        if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ++onEdge;
    }
    for (int x = 110; x <= 140; ++x) {
        const unsigned char *p = at(mid, x, 125), *q = at(rendered, x, 125);
        if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ++inside;
    }
    EXPECT_GT(onEdge, 20);
    EXPECT_LT(onEdge, 60);  // dotted
    EXPECT_EQ(inside, 0);
    EXPECT_TRUE(marquee->endDragSelect());
    EXPECT_EQ(eval("ls -sl"), "pPlane1.vtx[0:1] pPlane1.vtx[3:4]");
    view.refresh(false, true);
    const std::vector<unsigned char> after = front();
    int left = 0;
    for (int x = 90; x <= 160; ++x) {
        const unsigned char* p = at(after, x, 90);
        if (p[0] == p[1] && p[1] == p[2] && std::abs(p[0] - at(rendered, x, 90)[0]) > 0 && x > 95 && x < 155) ++left;
    }
    EXPECT_EQ(left, 0);
}

// A marquee pressed on the hovered vertex stays a click within the slop, with the circle shown; once
// the drag leaves the slop the circle is gone from the screen and only the dotted rectangle is drawn.
TEST_F(HilitePixelsTest, AMarqueeFromAHoveredVertexTakesTheCircleOffOnceItLeavesTheSlop) {
    play("move 150 100\n");  // the view takes the focus (and redraws) as the mouse comes in
    ASSERT_TRUE(updateHoverHilite(150, 100));  // vertex 1, as the hover there finds it
    int changed = 0, green = 0, farthest = 0;
    play("press 150 100 left\ndrag 153 103\n");
    differences(front(), changed, green, farthest, 150, 100);
    EXPECT_GT(green, 20);
    play("drag 190 140\n");
    differences(front(), changed, green, farthest, 150, 100);
    EXPECT_EQ(green, 0);
    EXPECT_GT(changed, 20);  // the rectangle
    play("release 190 140\n");
    EXPECT_EQ(eval("ls -sl"), "pPlane1.vtx[1]");
}

// The view rendered at another size: the first highlight frame after it shows the new render around
// the circle. After a resize the back buffer holds nothing defined (on screen: black); this driver
// keeps what the render left there, so the test fills it with magenta to stand for that.
TEST_F(HilitePixelsTest, TheFirstHighlightAfterARenderOfAnotherSizeShowsTheRenderedView) {
    play("view modelPanel1 400 400\n");
    ASSERT_TRUE(updateHoverHilite(200, 150));
    play("view modelPanel1 300 300\n");  // resized and rendered at once
    rendered = front();
    ASSERT_TRUE(view.beginGL());
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glDrawBuffer(GL_BACK);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    view.endGL();
    short x = 0, y = 0;
    view.worldToView(MPoint(0, 0, 5), x, y);  // vertex 1
    ASSERT_TRUE(updateHoverHilite(x, y));
    int changed = 0, green = 0, farthest = 0;
    differences(front(), changed, green, farthest, x, y);
    EXPECT_GT(green, 20);
    EXPECT_EQ(changed, green);
    EXPECT_LE(farthest, 6);
}

TEST_F(HilitePixelsTest, AHoveredFaceIsFilledAtATenthWhateverTheTransparency) {
    gOptionTable[zemOptionSlot::selType].stringValue = "face";
    for (double transparency : {100.0, 50.0}) {
        SCOPED_TRACE(transparency);
        gOptionTable[zemOptionSlot::hiliteTransparency].doubleValue = transparency;
        ASSERT_TRUE(updateHoverHilite(125, 125));  // face 0, corners (100, 100) to (150, 150)
        const std::vector<unsigned char> image = front();
        for (const int* pixel : {(const int[]){120, 130}, (const int[]){135, 112}}) {
            const unsigned char *p = at(image, pixel[0], pixel[1]), *q = at(rendered, pixel[0], pixel[1]);
            const double expected[3] = {0.9 * q[0], 0.9 * q[1] + 0.1 * 255, 0.9 * q[2]};
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], expected[c], 2.0) << pixel[0] << "," << pixel[1];
        }
        clearHiliteAndRedraw();
    }
}

}  // namespace
