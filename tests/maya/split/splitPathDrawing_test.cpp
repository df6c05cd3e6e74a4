// The split-path drawing in a real view, read back from its back buffer: the yellow vertex point, the
// preview that starts at the last placed point, and the GL state it leaves as it found it.
#include <GL/glew.h>

#include <array>

#include "../overlay/overlayTestSupport.h"
#include "drawingStateTestSupport.h"
#include "mesh/componentWalker.h"
#include "split/edgeRing.h"

namespace {

// The size of the read-back and the row length that at() uses to index it; the two must agree.
constexpr int kWidth = 400, kHeight = 300;

class split_splitPathDrawing : public overlaytest::OverlayTest {
  protected:
    // Sets just the fields these tests vary; the others keep SplitPoint's defaults.
    static SplitPoint point(int kind, const MPoint& at, bool autoInserted = false) {
        SplitPoint p;
        p.kind = kind;
        p.position = at;
        p.autoInserted = autoInserted;
        return p;
    }
    // One drawing into the cleared back buffer, with the GL state read around it.
    void draw(const std::vector<SplitPath>& paths, bool preview) {
        ASSERT_TRUE(view.beginGL());
        splittest::clearBackBuffer();
        glDisable(GL_DEPTH_TEST);
        // Set right before the first reading, so that state the drawing changes and does not
        // restore shows up as a difference.
        splittest::setStateUnlikeTheDrawing(7);
        before = splittest::DrawingGlState::read();
        drawSplitPaths(view, paths, preview);
        // Read before lighting is switched off below, so the helper's own GL calls stay out of the
        // comparison.
        after = splittest::DrawingGlState::read();
        glDisable(GL_LIGHTING);
        glFinish();
        pixels.assign(kWidth * kHeight * 3, 0);
        // Rows are packed without padding, as at() expects. A row here is 400 * 3 = 1200 bytes,
        // which the default alignment of 4 would not pad either, but another width could be.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        view.endGL();
    }
    // The colour at the pixel where a world point shows, from the last draw(). Row 0 of
    // glReadPixels is the bottom one and y is used unflipped: x = 200, y = 150 starts at byte (150
    // * 400 + 200) * 3 = 180600.
    std::array<int, 3> at(const MPoint& p) const {
        int x = 0, y = 0;
        project(p, x, y);
        const unsigned char* c = &pixels[(y * kWidth + x) * 3];
        return {c[0], c[1], c[2]};
    }
    // Stands for a place where nothing was drawn; the margin of 30 allows for a ground that is not
    // exactly black.
    static bool dark(const std::array<int, 3>& c) { return c[0] < 30 && c[1] < 30 && c[2] < 30; }

    splittest::DrawingGlState before{}, after{};
    std::vector<unsigned char> pixels;
};

// Yellow is checked as strong red and green with little blue. The edge point only has to be
// visible, since its colour is not the subject here.
TEST_F(split_splitPathDrawing, AVertexPointIsYellowAndEveryStateIsPutBack) {
    SplitPath path;
    const MPoint vertex(0, 0, 0), edge(2, 0, 0);
    path.points = {point(kZemVertex, vertex), point(kZemEdge, edge)};
    draw({path}, false);
    const std::array<int, 3> yellow = at(vertex);
    EXPECT_GT(yellow[0], 150);
    EXPECT_GT(yellow[1], 150);
    EXPECT_LT(yellow[2], 60);
    EXPECT_FALSE(dark(at(edge)));

    splittest::expectSameDrawingState(before, after);
}

// The points lie at x = -3, -1, 0, 1 and 2, the last three auto-inserted. Going back from the end
// past those three reaches x = -1, so the preview shows from there on and x = -3 stays dark.
TEST_F(split_splitPathDrawing, APreviewStartsAtThePlacedPointBeforeTheTrailingAutoInsertedOnes) {
    SplitPath path;
    const MPoint placedFirst(-3, 0, 0), placedLast(-1, 0, 0);
    path.points = {point(kZemFace, placedFirst), point(kZemFace, placedLast),
                   point(kZemEdge, MPoint(0, 0, 0), true), point(kZemEdge, MPoint(1, 0, 0), true),
                   point(kZemEdge, MPoint(2, 0, 0), true)};
    draw({path}, true);
    EXPECT_TRUE(dark(at(placedFirst)));
    EXPECT_FALSE(dark(at(placedLast)));
    EXPECT_FALSE(dark(at(MPoint(2, 0, 0))));
    // The same path without preview shows x = -3, which proves that the point was in view and dark
    // only because of the preview.
    draw({path}, false);
    EXPECT_FALSE(dark(at(placedFirst)));
}

}  // namespace
