// Drawing the soft-selection weights in real GL views: Maya's GL state comes back as it was, a
// bounding-box view is left alone, the radius shows as head-up text while it is dragged, and a GL
// error is reported once, only when asked for.
#include <GL/gl.h>

#include <maya/MSelectionList.h>
#include <mayasim/scene.h>
#include <win32sim/driver.h>

#include "context/zemManipContext.h"
#include "frame/incidentReporter.h"
#include "frame/zemOptionRows.h"
#include "mesh/trackedView.h"
#include "softSelectionTestSupport.h"

namespace {

// What the drawing changes and must put back.
struct GlState {
    GLboolean lighting, blending, depthTest;
    GLint depthFunc, blendSource, blendDestination;
    GLdouble depthRange[2];
    GLfloat pointSize;

    // Queries the current GL context, so it has to run between the view's beginGL and endGL.
    static GlState read() {
        GlState s;
        s.lighting = glIsEnabled(GL_LIGHTING);
        s.blending = glIsEnabled(GL_BLEND);
        s.depthTest = glIsEnabled(GL_DEPTH_TEST);
        glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
        glGetIntegerv(GL_BLEND_SRC, &s.blendSource);
        glGetIntegerv(GL_BLEND_DST, &s.blendDestination);
        glGetDoublev(GL_DEPTH_RANGE, s.depthRange);
        glGetFloatv(GL_POINT_SIZE, &s.pointSize);
        return s;
    }
};

// The trace adds `when` to each failure message, which tells the first draw from the second. The
// checks are EXPECTs, so one run lists every value that differs.
void expectSameState(const GlState& before, const GlState& after, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(after.lighting, before.lighting);
    EXPECT_EQ(after.blending, before.blending);
    EXPECT_EQ(after.depthTest, before.depthTest);
    EXPECT_EQ(after.depthFunc, before.depthFunc);
    EXPECT_EQ(after.blendSource, before.blendSource);
    EXPECT_EQ(after.blendDestination, before.blendDestination);
    // Exact comparison is sound here: 0.25, 0.75 and 3.0 have exact binary forms, so saving and
    // restoring them loses nothing.
    EXPECT_EQ(after.depthRange[0], before.depthRange[0]);
    EXPECT_EQ(after.depthRange[1], before.depthRange[1]);
    EXPECT_EQ(after.pointSize, before.pointSize);
}

// A state unlike the drawing's own and unlike GL's defaults, so that nothing comes back by accident.
void setMayaLikeState(bool depthTest) {
    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // GL itself starts with GL_LESS, a depth range of 0 to 1 and a point size of 1, so a drawing
    // that reset these to the defaults instead of restoring them would fail the comparison.
    glDepthFunc(GL_GREATER);
    glDepthRange(0.25, 0.75);
    glPointSize(3.0f);
}

struct StateCase {
    const char* name;
    M3dView::DisplayStyle style;
    bool insideDraw;
    bool depthTest;  // before the drawing
};
// GoogleTest finds this overload by the argument's type and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

// The first two rows differ only in the depth test. A drawing that simply left it on, or left it
// off, would pass one of them and fail the other.
const StateCase kStateCases[] = {
    {"ShadedInsideDrawWithoutDepthTest", M3dView::kGouraudShaded, true, false},
    {"ShadedInsideDrawWithDepthTest", M3dView::kGouraudShaded, true, true},
    {"FlatShadedFromOutside", M3dView::kFlatShaded, false, false},
    {"WireframeInsideDraw", M3dView::kWireFrame, true, true},
    {"WireframeFromOutside", M3dView::kWireFrame, false, true},
    {"PointsInsideDraw", M3dView::kPoints, true, false},
};

class softselection_DrawState : public softtest::SoftDrawTest,
                                public ::testing::WithParamInterface<StateCase> {};

// Twice: inside Maya's draw the first draw records the display list and the second replays it.
TEST_P(softselection_DrawState, ComesBackAsItWas) {
    const StateCase& c = GetParam();
    ASSERT_TRUE(view.setDisplayStyle(c.style));
    ASSERT_TRUE(view.beginGL());
    setMayaLikeState(c.depthTest);
    // Read once, after the Maya-like state is set; both draws are compared with this one baseline,
    // so a change that builds up over two draws shows too.
    const GlState before = GlState::read();
    snapshot.drawSoftSelWeights(view, c.insideDraw);
    expectSameState(before, GlState::read(), "first draw");
    // Only a draw from inside Maya's draw records the list. TearDown leaves the flag false, so for
    // FlatShadedFromOutside it has to be false still.
    EXPECT_EQ(softSelListValid, c.insideDraw);
    snapshot.drawSoftSelWeights(view, c.insideDraw);
    expectSameState(before, GlState::read(), "second draw");
    // The error flag belongs to the context, so it is read before endGL.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    view.endGL();
}

// The generator supplies the test name's suffix, so each case name has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, softselection_DrawState, ::testing::ValuesIn(kStateCases),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return info.param.name; });

class softselection_Draw : public softtest::SoftDrawTest {};

TEST_F(softselection_Draw, BoundingBoxViewDrawsNothingAndChangesNothing) {
    zemManipContext context;
    // A radius drag is under way, which is what makes the text show in other styles; its absence
    // below is then due to the bounding-box style.
    context.gesture.kind = kDragSoftRadius;
    // The pointer goes to a local object; TearDown sets it back to null before the next test.
    currentManipContext = &context;
    ASSERT_TRUE(view.setDisplayStyle(M3dView::kBoundingBox));
    // Starts as true, unlike in the other tests, so that a draw which cleared the flag would be
    // noticed at the end.
    softSelListValid = true;
    ASSERT_TRUE(view.beginGL());
    setMayaLikeState(true);
    const GlState before = GlState::read();
    // Cleared after the test's own beginGL, so the count of 0 expected below covers the drawing
    // alone.
    mayasim::clearViewRecords();
    snapshot.drawSoftSelWeights(view, true);
    expectSameState(before, GlState::read(), "bounding box");
    view.endGL();
    const mayasim::ViewRecord record = mayasim::viewRecord("modelPanel4");
    EXPECT_EQ(record.beginGLCalls, 0);
    EXPECT_TRUE(record.texts.empty());
    EXPECT_FALSE(redrawManager().displayListCreated);
    EXPECT_TRUE(softSelListValid);
}

// --- The radius as head-up text ---------------------------------------------------------------------

struct TextCase {
    const char* name;
    bool context;
    int dragKind;
    bool showDynamicHUD;
    double radius;
    const char* text;  // null: no text
};
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

// The texts show three significant digits, as printf's %.3g gives: 1.23456 becomes 1.23, and 12345
// turns to exponent form, 1.23e+04. Each of the last three rows changes one condition of
// RadiusDrag, so each condition is shown to be needed by itself.
const TextCase kTextCases[] = {
    {"RadiusDrag", true, kDragSoftRadius, true, 1.23456, "Distance: 1.23"},
    {"SmallRadius", true, kDragSoftRadius, true, 0.01, "Distance: 0.01"},
    {"LargeRadius", true, kDragSoftRadius, true, 12345.0, "Distance: 1.23e+04"},
    {"ManipulatorDrag", true, kDragManip, true, 1.23456, nullptr},
    {"HeadUpDisplayOff", true, kDragSoftRadius, false, 1.23456, nullptr},
    {"NoToolContext", false, kDragSoftRadius, true, 1.23456, nullptr},
};

class softselection_DrawText : public softtest::SoftDrawTest,
                               public ::testing::WithParamInterface<TextCase> {};

TEST_P(softselection_DrawText, ShowsTheRadiusWhileItIsDragged) {
    const TextCase& c = GetParam();
    // The options are set before the drag runs: set during it, they would end it.
    setOptionInt(zemOptionSlot::showDynamicHUD, c.showDynamicHUD ? 1 : 0);
    setOptionDouble(zemOptionSlot::softSelFalloff, c.radius);
    zemManipContext context;
    context.gesture.kind = c.dragKind;
    // Without a context the pointer stays null, as TearDown left it, and the drawing has to cope
    // with that.
    if (c.context) currentManipContext = &context;
    mayasim::clearViewRecords();
    snapshot.drawSoftSelWeights(view, true);

    const std::vector<mayasim::ViewRecord::Text> texts = mayasim::viewRecord("modelPanel4").texts;
    if (!c.text) {
        EXPECT_TRUE(texts.empty());
        return;
    }
    // An ASSERT, because texts[0] is read next and must exist.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.text);
    EXPECT_EQ(texts[0].position, M3dView::kLeft);
    // At the head-up place: half the port width less 80, the port height less 120.
    int x = 0, y = 0;
    // The text is recorded at a world position, so it is projected back to pixels. In the 400 by
    // 300 port set by SoftDrawTest::SetUp the expected place is x = 200 - 80 = 120 and y = 300 -
    // 120 = 180.
    project(MPoint(texts[0].x, texts[0].y, texts[0].z), x, y);
    EXPECT_EQ(x, 400 / 2 - 80);
    EXPECT_EQ(y, 300 - 120);
}

INSTANTIATE_TEST_SUITE_P(Cases, softselection_DrawText, ::testing::ValuesIn(kTextCases),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// --- GL errors --------------------------------------------------------------------------------------

class softselection_DrawGlError : public softtest::SoftDrawTest,
                                  public ::testing::WithParamInterface<bool> {};

TEST_P(softselection_DrawGlError, IsReportedOnceWhenWarningsAreOn) {
    const bool warnings = GetParam();
    setOptionInt(zemOptionSlot::showOpenGlWarnings, warnings ? 1 : 0);
    win32sim::clearDialogs();
    // The fixture does not empty this global map, so an entry from an earlier case would spoil the
    // count of 0 expected with warnings off.
    gIncidentInfo.erase("GLErr");
    ASSERT_TRUE(view.beginGL());
    for (int i = 0; i < 2; ++i) {
        // Raised anew on each pass, so each of the two draws meets a pending error; a single one
        // could not show that the second goes unreported.
        glEnable(0x7FFF);  // no such capability: GL_INVALID_ENUM pending
        snapshot.drawSoftSelWeights(view, false);
    }
    // Checked for both parameter values: the drawing takes the pending error off the context even
    // when it reports nothing.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));  // read by the drawing
    view.endGL();

    const std::vector<win32sim::DialogRecord> dialogs = win32sim::dialogs();
    if (!warnings) {
        EXPECT_TRUE(dialogs.empty());
        EXPECT_EQ(gIncidentInfo.count("GLErr"), 0u);
        EXPECT_EQ(gIncidentReported, 0);
        return;
    }
    // Two failing draws, one dialog. This relies on SetUp setting gIncidentReported to 0, as a
    // report already made would hold this one back.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].owner, M3dView::applicationShell());
    // The code is stored as decimal text: GL_INVALID_ENUM is 0x0500, so the entry reads "1280".
    EXPECT_EQ(gIncidentInfo["GLErr"], std::to_string(GL_INVALID_ENUM));
    EXPECT_EQ(gIncidentInfo["File"], "\\stateManip:1604");
}

// A point size the user set to zero or below is drawn at one pixel, not turned into a GL error.
TEST_F(softselection_Draw, APointSizeBelowOneIsNoError) {
    // Warnings are on so that a GL error would surface as a dialog; with them off the test would
    // pass whatever the drawing did.
    setOptionInt(zemOptionSlot::showOpenGlWarnings, 1);
    win32sim::clearDialogs();
    // glPointSize raises GL_INVALID_VALUE for zero as well as for negative sizes, so both are
    // tried.
    for (double size : {0.0, -3.0}) {
        setOptionDouble(zemOptionSlot::softSelPointSize, size);
        ASSERT_TRUE(view.beginGL());
        snapshot.drawSoftSelWeights(view, false);
        view.endGL();
    }
    EXPECT_TRUE(win32sim::dialogs().empty());
    EXPECT_EQ(gIncidentInfo.count("GLErr"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, softselection_DrawGlError, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Without a generator GoogleTest would name the two cases by index, 0
                             // and 1.
                             return std::string(info.param ? "WarningsOn" : "WarningsOff");
                         });

}  // namespace
