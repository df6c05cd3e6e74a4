// The redraw manager's display list, made once while a view is tracked, the view records fed by the
// panels' renders, and the view matrices pushed for world-space drawing outside Maya's draw.
#include <GL/gl.h>

#include <maya/MMatrix.h>
#include <win32sim/driver.h>

#include "frame/zemOptionRows.h"
#include "overlay/redrawManager.h"
#include "overlayTestSupport.h"

namespace {

// Checks the redraw manager against a real sequence of GL calls in a view's context. The display
// list tests call ensureDisplayList with and without a tracked view and with a GL error pending.
// The matrix tests load known matrices, call pushViewMatrices, read back what GL holds and check
// that popViewMatrices restores the earlier state. The pushed matrices come from the view's camera
// until saveViewMatrices has filled the view's record, and from that record afterwards.
class overlay_RedrawManager : public overlaytest::OverlayTest {};

TEST_F(overlay_RedrawManager, DisplayListIsMadeOnceAndOnlyWhileAViewIsTracked) {
    ensureDisplayList();
    EXPECT_FALSE(redrawManager().displayListCreated);
    EXPECT_EQ(redrawManager().displayList, 0u);

    track("modelPanel1");
    ensureDisplayList();
    const unsigned int list = redrawManager().displayList;
    EXPECT_TRUE(redrawManager().displayListCreated);
    EXPECT_NE(list, 0u);
    // Another tracked view must not lead to a second list: the name made for the first one stays.
    track("modelPanel4");
    ensureDisplayList();
    EXPECT_EQ(redrawManager().displayList, list);
    // The views share their lists: the name is taken in every view's context.
    ASSERT_TRUE(view.beginGL());
    // The next free name follows the list's own, so the list is known in this context too. If the
    // contexts shared nothing, this one could hand out the same name again.
    EXPECT_EQ(glGenLists(1), list + 1);
    view.endGL();
}

class overlay_DisplayListError : public overlaytest::OverlayTest,
                                 public ::testing::WithParamInterface<bool> {};

TEST_P(overlay_DisplayListError, IsReportedOnlyWithWarningsOn) {
    const bool warnings = GetParam();
    // Set before ensureDisplayList runs, because the option decides whether the pending error
    // becomes a dialog.
    setOptionInt(zemOptionSlot::showOpenGlWarnings, warnings ? 1 : 0);
    win32sim::clearDialogs();
    track("modelPanel4");
    ASSERT_TRUE(view.beginGL());
    glEnable(0x7FFF);  // no such capability: an error pending in the tracked view's context
    ensureDisplayList();
    view.endGL();
    // The pending error doesn't stop the list from being made, whether or not it is reported.
    EXPECT_NE(redrawManager().displayList, 0u);
    ASSERT_EQ(win32sim::dialogs().size(), warnings ? 1u : 0u);
    if (warnings) {
        EXPECT_EQ(gIncidentInfo["File"], "redraw:349");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, overlay_DisplayListError, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WarningsOn" : "WarningsOff");
                         });

// Copies the 16 values in order, without a transpose: GL stores columns for column vectors and
// MMatrix stores rows for row vectors, so the layouts agree. After glTranslated(1, 2, 3) the
// values m[12] to m[14] land in matrix[3][0] to matrix[3][2].
MMatrix currentMatrix(GLenum which) {
    GLdouble m[16];
    glGetDoublev(which, m);
    MMatrix out;
    for (int i = 0; i < 16; ++i) out.matrix[i / 4][i % 4] = m[i];
    return out;
}

TEST_F(overlay_RedrawManager, ViewMatricesArePushedAndPoppedAgain) {
    MMatrix modelView, projection;
    ASSERT_TRUE(view.modelViewMatrix(modelView));
    ASSERT_TRUE(view.projectionMatrix(projection));
    ASSERT_TRUE(view.beginGL());
    // Identities are loaded so that the camera matrices can be told from what was there before,
    // and so that the pop has a known state to return to.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    GLint depthBefore[2];
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore[0]);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depthBefore[1]);

    pushViewMatrices(view);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    // The push leaves the projection stack selected and the pop selects modelview again; drawing
    // code between the two that changes the modelview matrix must select it first.
    EXPECT_EQ(mode, GL_PROJECTION);
    EXPECT_TRUE(currentMatrix(GL_MODELVIEW_MATRIX).isEquivalent(modelView, 1e-6));
    EXPECT_TRUE(currentMatrix(GL_PROJECTION_MATRIX).isEquivalent(projection, 1e-6));

    popViewMatrices();
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_TRUE(currentMatrix(GL_MODELVIEW_MATRIX).isEquivalent(MMatrix(), 0));
    EXPECT_TRUE(currentMatrix(GL_PROJECTION_MATRIX).isEquivalent(MMatrix(), 0));
    GLint depthAfter[2];
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter[0]);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depthAfter[1]);
    // Equal depths show that each push had its pop on both stacks; a leftover entry would add up
    // over many draws until the stack overflows.
    EXPECT_EQ(depthAfter[0], depthBefore[0]);
    EXPECT_EQ(depthAfter[1], depthBefore[1]);
    view.endGL();
}

// Follows one record through its stages: made for the panel, given a context by the render, then
// given matrices and a viewport by saveViewMatrices.
TEST_F(overlay_RedrawManager, RecordedMatricesArePushedOnceARenderSavedThem) {
    watchModelPanels();
    render("modelPanel4");
    HDC dc = view.deviceContext();
    zemViewRecord record;
    ASSERT_TRUE(findViewRecord(dc, record));
    EXPECT_EQ(record.panelName, MString("modelPanel4"));
    EXPECT_NE(record.glContext, nullptr);
    EXPECT_EQ(record.viewport[2], 0);  // nothing saved them yet
    EXPECT_FALSE(findViewRecord(nullptr, record));

    // Matrices of the view's own (here: a made-up) drawing, saved while they are loaded.
    ASSERT_TRUE(view.beginGL());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Deliberately unlike the persp camera, so a push that still took the camera's matrices would
    // fail below.
    glOrtho(-1, 1, -2, 2, -3, 3);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(1, 2, 3);
    glViewport(5, 6, 70, 80);
    saveViewMatrices(dc);
    saveViewMatrices(reinterpret_cast<HDC>(0x9999));  // no such record: nothing
    const MMatrix modelView = currentMatrix(GL_MODELVIEW_MATRIX),
                  projection = currentMatrix(GL_PROJECTION_MATRIX);
    // Both stacks go back to identity so that the matrices found after the push can only have come
    // from the record.
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);

    pushViewMatrices(view);
    // Compared with tolerance 0: the saved values are to come back unchanged, not recomputed from
    // the camera.
    EXPECT_TRUE(currentMatrix(GL_MODELVIEW_MATRIX).isEquivalent(modelView, 0));
    EXPECT_TRUE(currentMatrix(GL_PROJECTION_MATRIX).isEquivalent(projection, 0));
    popViewMatrices();
    view.endGL();
    // The local record is a copy taken before the save, so it has to be fetched again to see the
    // new viewport.
    ASSERT_TRUE(findViewRecord(dc, record));
    EXPECT_EQ(record.viewport[0], 5);
    EXPECT_EQ(record.viewport[3], 80);
}

}  // namespace
