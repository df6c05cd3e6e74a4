// The view services: refreshes of the active, tracked and all views, and lines of text drawn into a
// view at the head-up place, centred, or beside a world point.
#include <GL/gl.h>

#include <maya/MStringArray.h>

#include "frame/zemOptionRows.h"
#include "overlay/viewServices.h"
#include "overlayTestSupport.h"

namespace {

// Checks where drawViewText puts its lines and which views the refresh functions reach. The text
// tests run a table of cases: each draws into the persp view, then reads the texts the simulated
// host recorded and projects their world positions back to pixels. The refresh tests compare the
// counters the host keeps for each panel. Both depend on the records having been cleared before
// the calls under test.
struct TextCase {
    const char* name;
    int lines;
    bool centred;
    bool worldPoint;  // beside the point (2, 1, 0)
    int x, y;         // the first line's pixel; -1 beside the world point
    int position;     // M3dView::TextPosition
};
// googletest finds this by argument lookup and prints the case's name in a failure instead of the
// struct's bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

// In the 400 x 300 view the head-up place is (120, 180) and the centre (200, 150). The world point
// cases carry -1 because their pixel depends on the camera and is worked out in the test.
const TextCase kTextCases[] = {
    {"NoLines", 0, false, false, 0, 0, M3dView::kLeft},
    {"ThreeLinesAtTheHeadUpPlace", 3, false, false, 400 / 2 - 80, 300 - 120, M3dView::kLeft},
    {"CentredOnTheView", 2, true, false, 200, 150, M3dView::kCenter},
    {"BesideAWorldPoint", 2, false, true, -1, -1, M3dView::kLeft},
    {"CentredBesideAWorldPoint", 1, true, true, -1, -1, M3dView::kCenter},
};

class overlay_ViewText : public overlaytest::OverlayTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(overlay_ViewText, LinesGoDownTwentyPixelsFromTheirAnchor) {
    const TextCase& c = GetParam();
    MStringArray lines;
    for (int i = 0; i < c.lines; ++i) lines.append(MString("line ") + i);
    const MPoint point(2, 1, 0);
    const MColor orange(1.0f, 0.5f, 0.0f);
    ASSERT_TRUE(view.beginGL());
    // A colour other than the orange text and an enabled depth test, so that state left behind by
    // drawViewText shows up in the checks after it.
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    glEnable(GL_DEPTH_TEST);
    drawViewText(view, lines, c.centred, &orange, c.worldPoint ? &point : nullptr);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.1f);
    EXPECT_FLOAT_EQ(colour[3], 0.4f);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    view.endGL();

    const mayasim::ViewRecord record = mayasim::viewRecord("modelPanel4");
    ASSERT_EQ(record.texts.size(), static_cast<size_t>(c.lines));
    if (c.lines == 0) {
        // With nothing to draw, drawViewText must return before opening the view; a beginGL of its
        // own would make this 2.
        EXPECT_EQ(record.beginGLCalls, 1);  // the test's own
    }
    int x0 = c.x, y0 = c.y;
    if (c.worldPoint) {
        project(point, x0, y0);
        // Text beside a world point starts 10 pixels to the right of it, centred or not.
        x0 += 10;
    }
    for (int i = 0; i < c.lines; ++i) {
        int x = 0, y = 0;
        // The host records text positions in world space, so they go through the camera again to
        // be compared as pixels.
        project(MPoint(record.texts[i].x, record.texts[i].y, record.texts[i].z), x, y);
        EXPECT_EQ(record.texts[i].text, "line " + std::to_string(i));
        EXPECT_EQ(x, x0) << i;
        // View y grows upwards, so later lines have smaller values: the three head-up lines lie at
        // 180, 160 and 140.
        EXPECT_EQ(y, y0 - 20 * i) << i;
        EXPECT_EQ(record.texts[i].position, c.position);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, overlay_ViewText, ::testing::ValuesIn(kTextCases),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

class overlay_Refresh : public overlaytest::OverlayTest {
  protected:
    int forced(const char* panel) { return mayasim::viewRecord(panel).forcedRefreshes; }
    int refreshes(const char* panel) { return mayasim::viewRecord(panel).refreshes; }
};

TEST_F(overlay_Refresh, RefreshViewsReachesAllViewsOnlyWhenAsked) {
    ASSERT_TRUE(mayasim::setActiveView("modelPanel4"));
    // Cleared again, since making a view active may itself refresh it.
    mayasim::clearViewRecords();
    refreshViews(false, false);  // refreshActiveOnly is on by default
    EXPECT_EQ(refreshes("modelPanel4"), 1);
    EXPECT_EQ(forced("modelPanel4"), 0);
    EXPECT_EQ(refreshes("modelPanel1"), 0);

    setOptionInt(zemOptionSlot::refreshActiveOnly, 0);
    // With the option off the inactive top view is reached as well, and the true first argument
    // shows up as forced refreshes.
    refreshViews(true, false);
    EXPECT_EQ(forced("modelPanel4"), 1);
    EXPECT_EQ(forced("modelPanel1"), 1);
}

TEST_F(overlay_Refresh, TrackedViewAloneOrAllViewsForced) {
    ASSERT_TRUE(mayasim::setActiveView("modelPanel4"));
    mayasim::clearViewRecords();
    refreshTrackedView();  // no view tracked: nothing
    for (const char* panel : {"modelPanel1", "modelPanel2", "modelPanel3", "modelPanel4"})
        EXPECT_EQ(refreshes(panel), 0) << panel;

    // Tracks a view other than the active one, so a refresh that went to the active view by
    // mistake would be noticed.
    track("modelPanel2");
    refreshTrackedView();
    EXPECT_EQ(forced("modelPanel2"), 1);
    EXPECT_EQ(refreshes("modelPanel4"), 0);

    forceRefreshViews();
    for (const char* panel : {"modelPanel1", "modelPanel3", "modelPanel4"})
        EXPECT_EQ(forced(panel), 1) << panel;
    // One from refreshTrackedView and one from forceRefreshViews; the records weren't cleared in
    // between.
    EXPECT_EQ(forced("modelPanel2"), 2);
}

}  // namespace
