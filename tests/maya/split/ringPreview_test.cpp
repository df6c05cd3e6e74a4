// The ring preview in the tracked top view, read back from what the view shows: the picked edge and the
// ring's split line in the highlight colour.
#include "../overlay/pickTestSupport.h"
#include "overlay/redrawManager.h"
#include "split/edgeRing.h"

namespace {

class split_ringPreview : public picktest::PickTest {
  protected:
    bool green(const std::vector<unsigned char>& rgb, int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * 300 + x) * 3];
        return p[1] > 150 && p[0] < 100 && p[2] < 100;
    }
    // Green within `reach` pixels to either side along the row: the split line is dashed.
    bool greenNear(const std::vector<unsigned char>& rgb, int x, int y, int reach) const {
        for (int dx = -reach; dx <= reach; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (green(rgb, x + dx, y + dy)) return true;
        return false;
    }
};

TEST_F(split_ringPreview, TheHoveredEdgesRingIsDrawnAcrossItsRow) {
    // Quads of 2 x 2 units; the cursor on the edge at x = -1 in the middle row, 0.4 units off its middle.
    eval("polyPlane -w 10 -h 10 -sx 5 -sy 5; hilite pPlane1");
    option(zemOptionSlot::manipType, "move");
    option(zemOptionSlot::selType, "edge");
    watchModelPanels();
    render("modelPanel1");
    track("modelPanel1");
    M3dView top = redrawManager().trackedView;
    const std::vector<unsigned char> before = frontPixels(top);
    MDagPath mesh;
    EXPECT_TRUE(drawEdgeRingUnderCursor(mesh, 140, 154, false));
    EXPECT_EQ(std::string(mesh.partialPathName().asChar()), "pPlane1");  // learnt from the pick
    const std::vector<unsigned char> shown = frontPixels(top);
    // The split line runs across the row at the cursor's height, from one border to the other.
    for (int x : {105, 120, 160, 195}) EXPECT_TRUE(greenNear(shown, x, 154, 5)) << "x " << x;
    EXPECT_FALSE(greenNear(shown, 120, 175, 5));
    EXPECT_FALSE(greenNear(before, 120, 154, 5));
    // The highlight does not draw the picked edge as well.
    EXPECT_FALSE(getHiliteRedraw()->current.valid);

    // Nothing under the cursor: nothing drawn.
    MDagPath none;
    EXPECT_FALSE(drawEdgeRingUnderCursor(none, 5, 5, false));
}

}  // namespace
