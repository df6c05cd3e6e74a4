// Overlay frames drawn over a saved copy of the tracked view: the save from the front buffer and the
// exact put-back, when the copy goes stale, the front-buffer frames of a paint stroke, the GL state
// put back, failed begins that leave no GL drawing begun, and the GL errors reported once.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <mayasim/host.h>
#include <mayasim/scene.h>
#include <win32sim/driver.h>

#include "frame/zemOptionRows.h"
#include "overlay/redrawManager.h"
#include "overlayTestSupport.h"

namespace {

// A red square at pixels 10 .. 59, drawn in pixel space; notes the draw buffer it was given.
struct SquareOverlay : vlRedrawType {
    GLint drawBuffer = 0;
    int calls = 0;
    void drawOverlay(M3dView&) override {
        ++calls;
        glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
        const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
        glDisable(GL_DEPTH_TEST);
        beginOverlay2D();
        glColor3f(1.0f, 0.0f, 0.0f);
        glRecti(10, 10, 60, 60);
        endOverlay2D();
        if (depthTest) glEnable(GL_DEPTH_TEST);
    }
};

bool isRed(const std::vector<unsigned char>& rgb, int width, int x, int y) {
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return p[0] > 240 && p[1] < 15 && p[2] < 15;
}

class OverlayFrame : public overlaytest::OverlayTest {
  protected:
    // A cube in the persp view at 800 x 600, rendered with the view records in place, and tracked.
    void SetUp() override {
        OverlayTest::SetUp();
        ASSERT_TRUE(mayasim::executeUserCommand("polyCube -w 8 -h 8 -d 8"));
        ASSERT_TRUE(mayasim::setViewPortSize("modelPanel4", 800, 600));
        watchModelPanels();
        render("modelPanel4");
        track("modelPanel4");
        mayaImage = frontPixels(view);
    }
    int openGLDrawings() const {
        const mayasim::ViewRecord r = mayasim::viewRecord("modelPanel4");
        return r.beginGLCalls - r.endGLCalls;
    }
    std::vector<unsigned char> mayaImage;
};

struct MonitorCase {
    const char* name;
    std::vector<RECT> monitors;  // empty: the screen
};
void PrintTo(const MonitorCase& c, std::ostream* os) {
    *os << c.name;
}

class overlay_FrameCycle : public OverlayFrame, public ::testing::WithParamInterface<MonitorCase> {};

TEST_P(overlay_FrameCycle, TheFirstFrameSavesTheViewAndTheSecondPutsItBackExactly) {
    win32sim::setMonitors(GetParam().monitors);
    SquareOverlay square;
    redrawOverlay(&square, true, false);
    EXPECT_EQ(square.calls, 1);
    EXPECT_EQ(square.drawBuffer, GL_BACK);
    EXPECT_EQ(redrawManager().savedImageDC, view.deviceContext());
    EXPECT_GE(redrawManager().imageBuffer.size(), size_t(800 * 600 * 3));
    // Pixel space puts integer coordinates on pixel centres: the square covers pixels 10 to 59.
    const std::vector<unsigned char> drawn = frontPixels(view);
    EXPECT_TRUE(isRed(drawn, 800, 10, 10));
    EXPECT_TRUE(isRed(drawn, 800, 59, 59));
    EXPECT_FALSE(isRed(drawn, 800, 9, 30));
    EXPECT_FALSE(isRed(drawn, 800, 30, 60));

    redrawOverlay(nullptr, true, false);  // erases every overlay: the saved image, swapped in
    EXPECT_EQ(frontPixels(view), mayaImage);
    redrawOverlay(&square, true, false);
    redrawOverlay(nullptr, true, false);
    EXPECT_EQ(frontPixels(view), mayaImage);
    EXPECT_EQ(openGLDrawings(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, overlay_FrameCycle,
                         ::testing::Values(MonitorCase{"TheScreen", {}},
                                           MonitorCase{"MonitorsSmallerThanTheView",
                                                       {{0, 0, 320, 240}, {320, 0, 560, 200}}}),
                         [](const ::testing::TestParamInfo<MonitorCase>& info) { return info.param.name; });

struct StaleCase {
    const char* name;
    const char* renderedPanel;
    bool tracked;
    bool imageKept;
};
void PrintTo(const StaleCase& c, std::ostream* os) {
    *os << c.name;
}

class overlay_SavedImage : public OverlayFrame, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(overlay_SavedImage, IsDroppedWhenTheImageOnScreenChanged) {
    const StaleCase& c = GetParam();
    redrawOverlay(nullptr, true, false);  // saves
    ASSERT_EQ(redrawManager().savedImageDC, view.deviceContext());
    ASSERT_TRUE(mayasim::executeUserCommand("move -r 3 0 0 pCube1"));
    if (!c.tracked) redrawManager().viewTracked = 0;
    render(c.renderedPanel);
    EXPECT_EQ(redrawManager().savedImageDC != nullptr, c.imageKept);

    // The next frames put back what is on screen now, never the old copy.
    track("modelPanel4");
    render("modelPanel4");
    const std::vector<unsigned char> moved = frontPixels(view);
    EXPECT_NE(moved, mayaImage);
    redrawOverlay(nullptr, true, false);
    redrawOverlay(nullptr, true, false);
    EXPECT_EQ(frontPixels(view), moved);
}

INSTANTIATE_TEST_SUITE_P(Cases, overlay_SavedImage,
                         ::testing::Values(StaleCase{"TheTrackedPanelRendered", "modelPanel4", true, false},
                                           StaleCase{"AnotherPanelRendered", "modelPanel1", true, true},
                                           StaleCase{"AnyPanelRenderedWithNoViewTracked", "modelPanel1",
                                                     false, false}),
                         [](const ::testing::TestParamInfo<StaleCase>& info) { return info.param.name; });

TEST_F(OverlayFrame, APaintStrokeDrawsIntoTheFrontBufferAndLeavesTheBackBufferSelected) {
    getHiliteRedraw()->painting = true;
    SquareOverlay square;
    redrawOverlay(&square, true, false);
    EXPECT_EQ(square.drawBuffer, GL_FRONT);
    const std::vector<unsigned char> shown = frontPixels(view);
    EXPECT_TRUE(isRed(shown, 800, 30, 30));
    // No swap: the rest of the front buffer is still Maya's image.
    std::vector<unsigned char> outside = shown, expected = mayaImage;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            for (int k = 0; k < 3; ++k) outside[(y * 800 + x) * 3 + k] = expected[(y * 800 + x) * 3 + k] = 0;
    EXPECT_EQ(outside, expected);

    ASSERT_TRUE(view.beginGL());
    GLint drawBuffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    view.endGL();
    EXPECT_EQ(drawBuffer, GL_BACK);
    // Without an overlay there is nothing to paint: the frame is swapped as asked.
    redrawOverlay(nullptr, true, false);
    EXPECT_EQ(frontPixels(view), mayaImage);
}

TEST_F(OverlayFrame, PixelStoreZoomDepthTestAndMatrixStacksArePutBack) {
    const GLenum integers[] = {GL_UNPACK_ALIGNMENT,   GL_UNPACK_ROW_LENGTH,     GL_UNPACK_SKIP_ROWS,
                               GL_UNPACK_SKIP_PIXELS, GL_UNPACK_SWAP_BYTES,     GL_PACK_ALIGNMENT,
                               GL_PACK_ROW_LENGTH,    GL_PACK_SKIP_ROWS,        GL_PACK_SKIP_PIXELS,
                               GL_PACK_SWAP_BYTES,    GL_MODELVIEW_STACK_DEPTH, GL_PROJECTION_STACK_DEPTH,
                               GL_MATRIX_MODE};
    auto state = [&](std::vector<GLint>& values, GLfloat zoom[2], GLboolean& depthTest) {
        ASSERT_TRUE(view.beginGL());
        values.clear();
        for (GLenum name : integers) {
            GLint v = 0;
            glGetIntegerv(name, &v);
            values.push_back(v);
        }
        glGetFloatv(GL_ZOOM_X, &zoom[0]);
        glGetFloatv(GL_ZOOM_Y, &zoom[1]);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        view.endGL();
    };
    ASSERT_TRUE(view.beginGL());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 7);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 2);
    glPixelStorei(GL_PACK_ALIGNMENT, 2);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 3);
    glPixelZoom(2.0f, 3.0f);
    glEnable(GL_DEPTH_TEST);
    view.endGL();
    std::vector<GLint> before, after;
    GLfloat zoomBefore[2], zoomAfter[2];
    GLboolean depthBefore, depthAfter;
    state(before, zoomBefore, depthBefore);

    SquareOverlay square;
    redrawOverlay(&square, true, false);  // the save
    redrawOverlay(&square, true, false);  // the put-back
    state(after, zoomAfter, depthAfter);
    EXPECT_EQ(after, before);
    EXPECT_EQ(zoomAfter[0], 2.0f);
    EXPECT_EQ(zoomAfter[1], 3.0f);
    EXPECT_TRUE(depthAfter);
    EXPECT_EQ(square.calls, 2);

    ASSERT_TRUE(view.beginGL());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelZoom(1.0f, 1.0f);
    view.endGL();
}

struct FailedBeginCase {
    const char* name;
    void (*arrange)(M3dView& view);
};
void PrintTo(const FailedBeginCase& c, std::ostream* os) {
    *os << c.name;
}

// The record of the persp view; earlier cases of the program may have left records of other panels.
zemViewRecord& perspRecord() {
    for (zemViewRecord& record : redrawManager().viewRecords)
        if (record.panelName == MString("modelPanel4")) return record;
    static zemViewRecord none;
    ADD_FAILURE() << "modelPanel4 is not watched";
    return none;
}

const FailedBeginCase kFailedBegins[] = {
    {"NoViewTracked", [](M3dView&) { redrawManager().viewTracked = 0; }},
    {"NoRecordForTheView", [](M3dView&) { redrawManager().viewRecords.clear(); }},
    {"NoRenderRecordedYet", [](M3dView&) { perspRecord().glContext = nullptr; }},
    {"UnknownGLContext", [](M3dView&) { perspRecord().glContext = reinterpret_cast<HGLRC>(0x7777); }},
    {"GLErrorPending",
     [](M3dView& v) {
         ensureDisplayList();  // made first: its own error check would take the error
         v.beginGL();
         glEnable(0x7FFF);  // no such capability: the error stays pending in the view's context
         v.endGL();
     }},
};

class overlay_FailedBegin : public OverlayFrame, public ::testing::WithParamInterface<FailedBeginCase> {};

TEST_P(overlay_FailedBegin, GivesNoFrameAndLeavesNoGLDrawingBegun) {
    ASSERT_NE(perspRecord().glContext, nullptr);  // rendered, so that only the arranged fault fails
    GetParam().arrange(view);
    const int begunBefore = openGLDrawings();
    EXPECT_EQ(beginOverlayDraw(true, false), nullptr);
    EXPECT_EQ(openGLDrawings(), begunBefore);
    // The manipulators' own sequence ends a frame whatever the begin answered.
    EXPECT_TRUE(endOverlayDraw(nullptr, false));
    GetParam().arrange(view);  // a pending error is taken by the failed begin: pend it again
    SquareOverlay square;
    redrawOverlay(&square, true, false);
    EXPECT_EQ(square.calls, 0);
    EXPECT_EQ(openGLDrawings(), begunBefore);
    EXPECT_EQ(frontPixels(view), mayaImage);
    EXPECT_TRUE(win32sim::dialogs().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, overlay_FailedBegin, ::testing::ValuesIn(kFailedBegins),
                         [](const ::testing::TestParamInfo<FailedBeginCase>& info) {
                             return info.param.name;
                         });

TEST_F(OverlayFrame, ANewPanelGetsOneRecordAndOneCallbackAndNoFrameBeforeItRenders) {
    win32sim::setKeyState(VK_CAPITAL, false, true);  // each post-render callback draws the notice
    const std::string panel = mayasim::addModelPanel();
    ASSERT_EQ(panel, "modelPanel5");
    watchModelPanels();
    watchModelPanels();
    ASSERT_EQ(redrawManager().viewRecords.size(), 5u);
    EXPECT_EQ(redrawManager().viewRecords[4].panelName, MString("modelPanel5"));
    EXPECT_EQ(redrawManager().viewRecords[4].glContext, nullptr);

    track(panel);
    EXPECT_EQ(beginOverlayDraw(true, false), nullptr);
    const mayasim::ViewRecord fresh = mayasim::viewRecord(panel);
    EXPECT_EQ(fresh.beginGLCalls, fresh.endGLCalls);

    // Deleting and adding panels changes the count again: the scan neither repeats a record nor a
    // callback for a name it knows.
    ASSERT_TRUE(mayasim::deleteModelPanel(panel));
    watchModelPanels();
    ASSERT_EQ(mayasim::addModelPanel(), panel);
    watchModelPanels();
    EXPECT_EQ(redrawManager().viewRecords.size(), 5u);
    mayasim::clearViewRecords();
    render(panel);
    EXPECT_EQ(mayasim::viewRecord(panel).texts.size(), 1u);
    EXPECT_NE(redrawManager().viewRecords[4].glContext, nullptr);
    track(panel);
    HDC dc = beginOverlayDraw(true, false);
    EXPECT_NE(dc, nullptr);
    endOverlayDraw(dc, false);
}

struct ErrorCase {
    const char* name;
    GLenum target;  // the buffer that is too small for the transfer
    int line;
};
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class overlay_FrameError : public OverlayFrame, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(overlay_FrameError, IsReportedOnceUnderItsLineAndTheFrameGoesOn) {
    const ErrorCase& c = GetParam();
    if (c.target == GL_PIXEL_UNPACK_BUFFER) redrawOverlay(nullptr, true, false);  // a saved image to put back
    ASSERT_TRUE(view.beginGL());
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(c.target, buffer);
    glBufferData(c.target, 16, nullptr, GL_STREAM_COPY);
    view.endGL();

    SquareOverlay square;
    redrawOverlay(&square, true, false);
    EXPECT_EQ(square.calls, 1);
    ASSERT_EQ(win32sim::dialogs().size(), 1u);
    EXPECT_EQ(gIncidentInfo["File"], "redraw:" + std::to_string(c.line));
    redrawOverlay(&square, true, false);  // the same error again reports nothing
    redrawOverlay(&square, true, false);
    EXPECT_EQ(win32sim::dialogs().size(), 1u);
    EXPECT_EQ(openGLDrawings(), 0);

    ASSERT_TRUE(view.beginGL());
    glBindBuffer(c.target, 0);
    glDeleteBuffers(1, &buffer);
    view.endGL();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, overlay_FrameError,
    ::testing::Values(ErrorCase{"ReadIntoATooSmallPackBuffer", GL_PIXEL_PACK_BUFFER, 236},
                      ErrorCase{"DrawFromATooSmallUnpackBuffer", GL_PIXEL_UNPACK_BUFFER, 178}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

}  // namespace
