// The cut mode's hover highlight as the view shows it, read back from the picture an input script
// writes: the edge under the cursor in the highlight colour.
#include <maya/M3dView.h>
#include <mayasim/scene.h>

#include <string>

#include "../../platform/maya/views/views_test_support.h"
#include "cutTestSupport.h"
#include "frame/zemOptionRows.h"
#include "manipulators/zemManip.h"
#include "overlay/redrawManager.h"

namespace {

using cuttest::CutModeTest;

class CutHover : public CutModeTest {
  protected:
    void SetUp() override {
        CutModeTest::SetUp();
        // Overlay frames need a render of the view recorded, as the plug-in's panel watch records it.
        watchModelPanels();
        M3dView::active3dView().refresh(false, true);
    }
    // The pixels of the highlight's green in the picture of the view.
    int highlightPixels(const std::string& name) {
        const std::string file = dir + "/" + name + ".png";
        play("png " + file + "\n");
        viewstest::Picture picture;
        EXPECT_TRUE(viewstest::readPng(file, picture)) << file;
        int count = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const viewstest::Rgb c = picture.at(x, y);
                if (c.g > 180 && c.r < 130 && c.b < 130) ++count;
            }
        return count;
    }
    // Hovers the middle of edge (1, 1) (pixel (137, 125)), as the next mouse move does.
    void hoverTheEdge() {
        trackCursor(137, 125);
        cut().hover(137, 125, false);
    }
    void switchTo(const char* mode) {
        gOptionTable[zemOptionSlot::manipType].stringValue = mode;
        activateManipForMode(*tool->manipContainer);
    }
};

TEST_F(CutHover, HighlightsAgainAfterTheModeWasLeftWithAButtonHeld) {
    hoverTheEdge();
    const int shown = highlightPixels("before");
    ASSERT_GT(shown, 20);
    // A press in the cut mode, the mode left while the button is down, released in the move mode;
    // back in the cut mode Maya draws the view again.
    play("press 30 30 left\n");
    switchTo("move");
    play("release 30 30\n");
    switchTo("cut");
    M3dView::active3dView().refresh(false, true);
    ASSERT_EQ(highlightPixels("redrawn"), 0);
    hoverTheEdge();
    EXPECT_EQ(highlightPixels("after"), shown) << "the first mouse move highlights the edge again";
}

}  // namespace
