// The post-render overlay on screen: the safe-frame mask outside the render frame (alpha 0.85 black
// over Maya's image), no mask where the frame is undefined or the camera does not ask for it, and the
// Caps Lock notice in the middle of the view.
#include <maya/M3dView.h>
#include <mayasim/host.h>
#include <mayasim/scene.h>
#include <win32sim/driver.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "frame/zemOptionRows.h"
#include "overlay/redrawManager.h"
#include "overlay/viewportOverlay.h"
#include "overlayTestSupport.h"

namespace {

class ViewportOverlay : public overlaytest::OverlayTest {
  protected:
    // A cube in the persp view at 800 x 600, with the post-render callbacks registered.
    void SetUp() override {
        OverlayTest::SetUp();
        ASSERT_TRUE(mayasim::executeUserCommand("polyCube -w 12 -h 12 -d 12"));
        ASSERT_TRUE(mayasim::setViewPortSize("modelPanel4", 800, 600));
        watchModelPanels();
    }
    static void mel(const std::string& text) { ASSERT_TRUE(mayasim::executeUserCommand(text)) << text; }
};

struct MaskCase {
    const char* name;
    const char* setUp;             // MEL
    int left, bottom, right, top;  // the frame left unmasked; the whole port: no mask
};
void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name;
}

const char* const kSafeFrameOn = "addAttr -ln zemSafeFrame -at bool persp; setAttr persp.zemSafeFrame 1; ";

const MaskCase kMasks[] = {
    // 1920 x 1080 on 800 x 600: a frame 800 x 450, bands of 75 rows above and below.
    {"WideRenderFrame", "setAttr defaultResolution.width 1920; setAttr defaultResolution.height 1080;", 0, 75,
     800, 525},
    // Overscan 1.25: a frame 640 wide, so side bands of 80; 640 x 360 leaves 120 rows each way.
    {"Overscan",
     "setAttr defaultResolution.width 1920; setAttr defaultResolution.height 1080; "
     "setAttr perspShape.overscan 1.25;",
     80, 120, 720, 480},
    // The default 640 x 480 has the port's aspect: bands of zero size.
    {"RenderAspectOfThePort", "", 0, 0, 800, 600},
    {"AttributeOff", "setAttr persp.zemSafeFrame 0;", 0, 0, 800, 600},
    {"ZeroOverscan", "setAttr perspShape.overscan 0;", 0, 0, 800, 600},
    {"ZeroRenderWidth", "setAttr defaultResolution.width 0;", 0, 0, 800, 600},
};

class overlay_SafeFrame : public ViewportOverlay, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(overlay_SafeFrame, MasksThePortOutsideTheRenderFrame) {
    const MaskCase& c = GetParam();
    render("modelPanel4");
    const std::vector<unsigned char> plain = frontPixels(view);
    mel(std::string(kSafeFrameOn) + c.setUp);
    render("modelPanel4");
    const std::vector<unsigned char> masked = frontPixels(view);
    int wrong = 0, maskedCount = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const bool inside = x >= c.left && x < c.right && y >= c.bottom && y < c.top;
            maskedCount += inside ? 0 : 1;
            for (int k = 0; k < 3; ++k) {
                const size_t i = (static_cast<size_t>(y) * 800 + x) * 3 + k;
                const double expected = inside ? plain[i] : plain[i] * 0.15;
                if (std::fabs(masked[i] - expected) > 2.0 && ++wrong <= 5)
                    ADD_FAILURE() << "pixel " << x << ", " << y << " channel " << k << ": " << int(masked[i])
                                  << " instead of " << expected;
            }
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(maskedCount, 800 * 600 - (c.right - c.left) * (c.top - c.bottom));
}

INSTANTIATE_TEST_SUITE_P(Cases, overlay_SafeFrame, ::testing::ValuesIn(kMasks),
                         [](const ::testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

// The mask blends by a function of its own inside Maya's GL context: the function, the blend switch
// and the colour are found as they were once the mask is drawn.
TEST_F(ViewportOverlay, TheSafeFramePutsTheBlendStateBack) {
    mel(std::string(kSafeFrameOn) + kMasks[0].setUp);
    for (const bool blending : {false, true}) {
        SCOPED_TRACE(blending);
        ASSERT_TRUE(view.beginGL());
        blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_SRC_COLOR);
        glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
        drawViewportOverlay("modelPanel4", nullptr);
        GLint source = 0, destination = 0;
        glGetIntegerv(GL_BLEND_SRC, &source);
        glGetIntegerv(GL_BLEND_DST, &destination);
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_EQ(glIsEnabled(GL_BLEND), blending ? GL_TRUE : GL_FALSE);
        view.endGL();
        EXPECT_EQ(source, GL_ONE_MINUS_DST_COLOR);
        EXPECT_EQ(destination, GL_SRC_COLOR);
        EXPECT_EQ(colour[2], 0.75f);
    }
}

struct CapsCase {
    const char* name;
    int showCapsLock;
    bool capsToggled;
    bool shown;
};
void PrintTo(const CapsCase& c, std::ostream* os) {
    *os << c.name;
}

class overlay_CapsLock : public ViewportOverlay, public ::testing::WithParamInterface<CapsCase> {};

TEST_P(overlay_CapsLock, TheNoticeIsCentredInYellow) {
    const CapsCase& c = GetParam();
    setOptionInt(zemOptionSlot::showCapsLock, c.showCapsLock);
    win32sim::setKeyState(VK_CAPITAL, false, c.capsToggled);
    mayasim::clearViewRecords();
    render("modelPanel4");
    const mayasim::ViewRecord record = mayasim::viewRecord("modelPanel4");
    ASSERT_EQ(record.texts.size(), c.shown ? 1u : 0u);
    int yellow = 0;
    const std::vector<unsigned char> shown = frontPixels(view);
    for (int y = 280; y < 320; ++y)
        for (int x = 320; x < 480; ++x) {
            const unsigned char* p = &shown[(static_cast<size_t>(y) * 800 + x) * 3];
            yellow += p[0] > 200 && p[1] > 200 && p[2] < 60 ? 1 : 0;
        }
    if (!c.shown) {
        EXPECT_EQ(yellow, 0);
        return;
    }
    EXPECT_EQ(record.texts[0].text, "CAPS LOCK ON");
    EXPECT_EQ(record.texts[0].position, int(M3dView::kCenter));
    int x = 0, y = 0;
    project(MPoint(record.texts[0].x, record.texts[0].y, record.texts[0].z), x, y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
    EXPECT_GT(yellow, 20);
}

INSTANTIATE_TEST_SUITE_P(Cases, overlay_CapsLock,
                         ::testing::Values(CapsCase{"On", 1, true, true},
                                           CapsCase{"OptionOff", 0, true, false},
                                           CapsCase{"KeyNotToggled", 1, false, false}),
                         [](const ::testing::TestParamInfo<CapsCase>& info) { return info.param.name; });

}  // namespace
