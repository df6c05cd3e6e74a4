// The model views' windows, contexts and renders (no pixels read): where the windows sit, when the
// views render, MEL refresh and modelEditor, port limits, added and deleted panels, beginGL/endGL's
// contexts, the GL state callbacks find, and a host without windows.
#include <maya/MMessage.h>
#include <maya/MUiMessage.h>

#include <algorithm>
#include <cmath>

#include "views_test_support.h"

// Last: Xlib's macros (None, Bool ...) clash with the headers above.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

namespace {

// Checks the model views of a simulated Maya host from outside, through M3dView, MEL commands,
// Win32 window calls and GLX. The fixture starts a new host for each of its tests, so panels,
// ports and counters begin from the same state. Changes go in by MEL or by the API, idle is pumped
// by hand, and the results are read from the per-panel view records or from the window and GL
// state. The parameterized suite at the end starts its own hosts, because it needs options that
// the fixture does not set.
const char* const kPanels[] = {"modelPanel1", "modelPanel2", "modelPanel3", "modelPanel4"};

class mayaviews_windows : public viewstest::ViewsTest {
  protected:
    // The count runs on until clearViewRecords, so tests either clear the records first or compare
    // with an earlier reading.
    static int renders(const char* panel) { return mayasim::viewRecord(panel).renders; }
    // Measures the parent of the drawing window, in screen coordinates. A failed lookup is
    // reported but does not stop the test; the caller then gets the zeroed rectangle.
    static RECT screenRect(const char* panel) {
        RECT r{};
        EXPECT_TRUE(GetWindowRect(GetParent(view(panel).window()), &r)) << panel;
        return r;
    }
};

TEST_F(mayaviews_windows, ViewsAreModelViewWindowsThatDoNotOverlapAndPointsFindThem) {
    // Gives one view a different size from its starting 640-wide port, so the layout is checked
    // with a changed port too.
    ASSERT_TRUE(mayasim::setViewPortSize("modelPanel4", 800, 600));
    std::vector<RECT> rects;
    for (const char* panel : kPanels) {
        M3dView v = view(panel);
        HWND drawing = v.window();
        ASSERT_NE(drawing, nullptr) << panel;
        HWND frame = GetParent(drawing);
        // The nesting is application shell, then "ModelView" frame, then drawing window.
        EXPECT_EQ(GetParent(frame), M3dView::applicationShell());
        char className[32] = {};
        GetClassNameA(frame, className, sizeof className);
        EXPECT_STREQ(className, "ModelView");
        EXPECT_EQ(FindWindowExA(frame, nullptr, nullptr, nullptr), drawing) << "the first child";
        RECT r = screenRect(panel);
        // A RECT's right and bottom edges are exclusive, so the plain difference is the size in
        // pixels.
        EXPECT_EQ(r.right - r.left, v.portWidth());
        EXPECT_EQ(r.bottom - r.top, v.portHeight());
        RECT d{};
        GetWindowRect(drawing, &d);
        EXPECT_TRUE(d.left == r.left && d.top == r.top && d.right == r.right && d.bottom == r.bottom);
        // The drawing window lets the point through to its "ModelView" window.
        EXPECT_EQ(WindowFromPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}), frame);
        // Two rectangles are apart when one ends at or before the other's start on either axis;
        // touching edges pass. Comparing with the earlier ones only still covers every pair: 0 + 1
        // + 2 + 3 = 6.
        for (const RECT& o : rects)
            EXPECT_TRUE(r.right <= o.left || o.right <= r.left || r.bottom <= o.top || o.bottom <= r.top)
                << panel;
        rects.push_back(r);
    }
}

TEST_F(mayaviews_windows, ViewsRenderAtIdleAfterTheSceneSelectionOrACameraChanged) {
    // Renders still due from the host's start are done first, or they would be counted with the
    // first change.
    mayasim::pumpIdle();
    mayasim::clearViewRecords();
    // The order matters: the cube must exist before it is moved, "box" exists only after the
    // rename, and the delete comes last.
    const char* changes[] = {"polyCube",
                             "select -cl",
                             "setAttr pCube1.translateY 2",
                             "setAttr persp.rotateY 30",
                             "rename pCube1 box",
                             "hilite box",
                             "delete box"};
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        // One panel's count stands for all four, because the records were cleared together and
        // each change is expected to render every panel once.
        int before = renders("modelPanel4");
        eval(change);
        EXPECT_EQ(renders("modelPanel4"), before) << "not before idle";
        mayasim::pumpIdle();
        for (const char* panel : kPanels) EXPECT_EQ(renders(panel), before + 1) << panel;
        // A second idle without a change in between must add no render.
        mayasim::pumpIdle();
        EXPECT_EQ(renders("modelPanel4"), before + 1) << "nothing changed since";
    }
    // A view's own change renders that view only.
    eval("modelEditor -e -displayAppearance \"smoothShaded\" modelPanel2");
    mayasim::pumpIdle();
    // The seven changes above rendered each panel once, which makes 7; the panel's own change
    // makes 8 here, while modelPanel1 stays at 7.
    EXPECT_EQ(renders("modelPanel2"), 8);
    EXPECT_EQ(renders("modelPanel1"), 7);
}

TEST_F(mayaviews_windows, RefreshRendersAtOnceAndIsCounted) {
    mayasim::pumpIdle();
    mayasim::clearViewRecords();
    eval("refresh");
    // -cv limits the refresh to the active view, modelPanel4 at this point, and -f makes it count
    // as forced.
    eval("refresh -f -cv");
    // The arguments are "all views" and "force", so this is a forced refresh of modelPanel1 alone.
    view("modelPanel1").refresh(false, true);
    for (const char* panel : kPanels) {
        mayasim::ViewRecord r = mayasim::viewRecord(panel);
        bool active = std::string(panel) == "modelPanel4", top = std::string(panel) == "modelPanel1";
        // The bools add as 0 or 1. The plain refresh reaches every panel; modelPanel4 gets one
        // more from -cv and modelPanel1 one more from the API call, so both have 2 and the other
        // two have 1.
        EXPECT_EQ(r.refreshes, 1 + active + top) << panel;
        EXPECT_EQ(r.forcedRefreshes, active + top) << panel;
        // Idle is not pumped after the records were cleared, so these renders came from the
        // refreshes themselves.
        EXPECT_EQ(r.renders, r.refreshes) << panel;
    }
    EXPECT_FALSE(mayasim::executeUserCommand("refresh -bogus"));
}

TEST_F(mayaviews_windows, ModelEditorSetsAndAnswersTheDisplayAppearance) {
    EXPECT_EQ(eval("modelEditor -q -displayAppearance modelPanel4"), "smoothShaded");
    // Written by MEL and read by the API; the setDisplayStyle call further down goes the other
    // way, so both must work on the same per-panel setting.
    eval("modelEditor -edit -da \"flatShaded\" modelPanel4");
    EXPECT_EQ(view("modelPanel4").displayStyle(), M3dView::kFlatShaded);
    EXPECT_EQ(view("modelPanel1").displayStyle(), M3dView::kGouraudShaded);
    M3dView top = view("modelPanel1");
    ASSERT_TRUE(top.setDisplayStyle(M3dView::kBoundingBox));
    EXPECT_EQ(eval("modelEditor -q -da modelPanel1"), "boundingBox");
    EXPECT_FALSE(mayasim::executeUserCommand("modelEditor -e -da \"xray\" modelPanel4"));
    // The refused value must leave the earlier style in place.
    EXPECT_EQ(view("modelPanel4").displayStyle(), M3dView::kFlatShaded);
    EXPECT_FALSE(mayasim::executeUserCommand("modelEditor -q -da noSuchPanel"));
    // Flags the views do not draw are kept and answered.
    EXPECT_EQ(eval("modelEditor -q -grid modelPanel4"), "0");
    eval("modelEditor -e -grid 1 -displayLights \"all\" modelPanel4");
    EXPECT_EQ(eval("modelEditor -q -grid modelPanel4"), "1");
    EXPECT_EQ(eval("modelEditor -q -displayLights modelPanel4"), "all");
}

TEST_F(mayaviews_windows, PortsAreLimitedAndMustFitOnTheScreen) {
    // One past the limit in a single dimension is enough to be refused, even when the other
    // dimension is fine.
    EXPECT_FALSE(mayasim::setViewPortSize("modelPanel4", mayasim::kMaxViewPortWidth + 1, 600));
    EXPECT_FALSE(mayasim::setViewPortSize("modelPanel4", 800, mayasim::kMaxViewPortHeight + 1));
    EXPECT_FALSE(mayasim::setViewPortSize("modelPanel4", 0, 600));
    EXPECT_FALSE(mayasim::setViewPortSize("noSuchPanel", 800, 600));
    // The refused calls must not have changed the port, which still has its starting width.
    EXPECT_EQ(view("modelPanel4").portWidth(), 640);
    // Four views of the largest size fit, side by side.
    for (const char* panel : kPanels)
        ASSERT_TRUE(mayasim::setViewPortSize(panel, mayasim::kMaxViewPortWidth, mayasim::kMaxViewPortHeight));
    std::vector<RECT> rects;
    for (const char* panel : kPanels) {
        RECT r = screenRect(panel);
        for (const RECT& o : rects)
            EXPECT_TRUE(r.right <= o.left || o.right <= r.left || r.bottom <= o.top || o.bottom <= r.top)
                << panel;
        rects.push_back(r);
    }
    // A fifth does not.
    EXPECT_EQ(mayasim::addModelPanel(), "");
    // The refused panel must not be left behind in the view list.
    EXPECT_EQ(M3dView::numberOf3dViews(), 4u);
}

TEST_F(mayaviews_windows, PanelsAreAddedAndDeletedAndTheOthersKeepTheirOrder) {
    // The window handles serve as the views' identities, since an index can stand for another
    // panel after a deletion.
    std::vector<HWND> before;
    for (unsigned i = 0; i < 4; ++i) {
        M3dView v;
        ASSERT_TRUE(M3dView::get3dView(i, v));
        before.push_back(v.window());
    }
    // Taken before panels come and go, to show later that a held M3dView follows its panel and not
    // its index.
    M3dView persp = view("modelPanel4");
    ASSERT_EQ(mayasim::addModelPanel(), "modelPanel5");
    ASSERT_EQ(M3dView::numberOf3dViews(), 5u);
    M3dView added;
    // A new panel goes to the end of the list: with four views before it, its index is 4.
    ASSERT_TRUE(M3dView::get3dView(4, added));
    EXPECT_NE(added.window(), nullptr);
    EXPECT_EQ(added.window(), view("modelPanel5").window());
    MDagPath camera;
    ASSERT_TRUE(added.getCamera(camera));
    EXPECT_EQ(std::string(camera.partialPathName().asChar()), "perspShape");
    // The new panel's name must be known to the callback registry as well. The callback is removed
    // at once, so it plays no part in later steps.
    MCallbackId id = MUiMessage::add3dViewPostRenderMsgCallback("modelPanel5", [](const MString&, void*) {});
    EXPECT_NE(id, 0u);
    MMessage::removeCallback(id);

    ASSERT_TRUE(mayasim::deleteModelPanel("modelPanel2"));
    EXPECT_FALSE(mayasim::deleteModelPanel("modelPanel2"));
    ASSERT_EQ(M3dView::numberOf3dViews(), 4u);
    std::vector<HWND> after;
    for (unsigned i = 0; i < 4; ++i) {
        M3dView v;
        ASSERT_TRUE(M3dView::get3dView(i, v));
        after.push_back(v.window());
    }
    // Removing index 1 closes the gap: the old 2 and 3 become 1 and 2, and modelPanel5 moves from
    // 4 to 3.
    EXPECT_EQ(after, (std::vector<HWND>{before[0], before[2], before[3], view("modelPanel5").window()}));
    // A view held across the change is still the same panel's.
    EXPECT_EQ(persp.window(), before[3]);
    // The lowest free number is used again.
    EXPECT_EQ(mayasim::addModelPanel(), "modelPanel2");

    // Deleting the active panel makes another one active; the last one stays.
    ASSERT_TRUE(mayasim::setActiveView("modelPanel4"));
    ASSERT_TRUE(mayasim::deleteModelPanel("modelPanel4"));
    // The expected successor is modelPanel5, which came right after modelPanel4 in the order
    // checked above, and not the first view in the list.
    EXPECT_EQ(M3dView::active3dView().window(), view("modelPanel5").window());
    for (const char* panel : {"modelPanel1", "modelPanel3", "modelPanel5"})
        EXPECT_TRUE(mayasim::deleteModelPanel(panel));
    EXPECT_EQ(M3dView::numberOf3dViews(), 1u);
    // modelPanel2, added again above, is now the only view, so its deletion is refused.
    EXPECT_FALSE(mayasim::deleteModelPanel("modelPanel2"));
}

TEST_F(mayaviews_windows, BeginGLMakesTheViewsContextCurrentAndEndGLGivesTheOldOneBack) {
    // The host has a context of its own current outside beginGL/endGL; the restore checks below
    // compare against it, so it must not be null.
    GLXContext host = glXGetCurrentContext();
    ASSERT_NE(host, nullptr);
    M3dView persp = view("modelPanel4"), top = view("modelPanel1");
    ASSERT_TRUE(persp.beginGL());
    GLXContext perspContext = glXGetCurrentContext();
    EXPECT_NE(perspContext, host);
    ASSERT_TRUE(persp.beginGL());  // nested: the same context
    EXPECT_EQ(glXGetCurrentContext(), perspContext);
    EXPECT_TRUE(persp.endGL());
    EXPECT_EQ(glXGetCurrentContext(), perspContext);
    // The calls nest by depth: two beginGL calls need two endGL calls, and only the second one
    // brings the host's context back.
    EXPECT_TRUE(persp.endGL());
    EXPECT_EQ(glXGetCurrentContext(), host);
    // With the depth back at zero there is nothing to end, so the call reports failure.
    EXPECT_FALSE(persp.endGL());
    ASSERT_TRUE(top.beginGL());
    EXPECT_NE(glXGetCurrentContext(), perspContext);
    EXPECT_NE(glXGetCurrentContext(), host);
    // Must come before the refresh check below, which expects the host's context to be current
    // again.
    top.endGL();
    // Renders put the context back too.
    persp.refresh(true, true);
    EXPECT_EQ(glXGetCurrentContext(), host);
}

TEST_F(mayaviews_windows, EachViewOwnsADeviceContextThatWGLBindsToItsGLContext) {
    GLXContext host = glXGetCurrentContext();
    M3dView persp = view("modelPanel4"), top = view("modelPanel1");
    const HDC perspDC = persp.deviceContext(), topDC = top.deviceContext();
    ASSERT_NE(perspDC, nullptr);
    EXPECT_NE(perspDC, topDC);
    // What Win32 answers for the drawing window is the view's own context, taken and released at will.
    EXPECT_EQ(GetDCEx(persp.window(), nullptr, DCX_WINDOW), perspDC);
    // ReleaseDC answers 1 for success, yet the next GetDCEx returns the same handle: releasing
    // does not end the view's device context.
    EXPECT_EQ(ReleaseDC(persp.window(), perspDC), 1);
    EXPECT_EQ(GetDCEx(persp.window(), nullptr, DCX_WINDOW), perspDC);
    EXPECT_EQ(WindowFromDC(perspDC), persp.window());

    // Clears the counters so that the single beginGL/endGL pair below can be checked as exact
    // numbers.
    mayasim::clearViewRecords();
    EXPECT_EQ(wglGetCurrentContext(), nullptr);  // the host's context is no view's
    ASSERT_TRUE(persp.beginGL());
    const HGLRC perspContext = wglGetCurrentContext();
    EXPECT_NE(perspContext, nullptr);
    EXPECT_EQ(wglGetCurrentDC(), perspDC);
    // The same binding made again through WGL; unknown handles are refused.
    const GLXContext perspGLX = glXGetCurrentContext();
    EXPECT_TRUE(wglMakeCurrent(perspDC, perspContext));
    EXPECT_EQ(glXGetCurrentContext(), perspGLX);
    EXPECT_FALSE(wglMakeCurrent(perspDC, reinterpret_cast<HGLRC>(0x4242)));
    EXPECT_FALSE(wglMakeCurrent(reinterpret_cast<HDC>(0x4242), perspContext));
    EXPECT_TRUE(SwapBuffers(perspDC));
    EXPECT_TRUE(persp.endGL());
    // Binding again through WGL in between must not upset what endGL restores.
    EXPECT_EQ(glXGetCurrentContext(), host);
    const mayasim::ViewRecord record = mayasim::viewRecord("modelPanel4");
    // Only the M3dView call counts; the wglMakeCurrent calls above leave the record alone.
    EXPECT_EQ(record.beginGLCalls, 1);
    EXPECT_EQ(record.endGLCalls, 1);
    EXPECT_FALSE(persp.endGL());  // nothing begun: not counted
    EXPECT_EQ(mayasim::viewRecord("modelPanel4").endGLCalls, 1);

    // A deleted panel's context goes with it.
    const std::string added = mayasim::addModelPanel();
    M3dView extra = view(added.c_str());
    const HDC extraDC = extra.deviceContext();
    ASSERT_NE(extraDC, nullptr);
    ASSERT_TRUE(mayasim::deleteModelPanel(added));
    // The handle was taken while the panel existed. After the deletion it maps to no window and
    // can no longer be swapped.
    EXPECT_EQ(WindowFromDC(extraDC), nullptr);
    EXPECT_FALSE(SwapBuffers(extraDC));
}

// The first callback leaves a mess; the second must find the state the render hands to callbacks.
struct StateCheck {
    // Names of the failed checks. The test compares the list with an empty one, so a failure shows
    // which state was wrong.
    std::vector<std::string> faults;
    int calls = 0;
};

void check(StateCheck& s, bool ok, const char* what) {
    if (!ok) s.faults.push_back(what);
}

// Runs as a post-render callback. It gets its StateCheck through the client data pointer, which
// must stay valid as long as the callback is registered.
void checkState(const MString& panel, void* data) {
    auto& s = *static_cast<StateCheck*>(data);
    ++s.calls;
    check(s,
          !glIsEnabled(GL_LIGHTING) && !glIsEnabled(GL_CULL_FACE) && !glIsEnabled(GL_BLEND) &&
              !glIsEnabled(GL_POLYGON_OFFSET_FILL) && !glIsEnabled(GL_SCISSOR_TEST),
          "enables");
    check(s, !glIsEnabled(GL_VERTEX_ARRAY) && !glIsEnabled(GL_NORMAL_ARRAY), "client arrays");
    // Starts at -1 so that a query that writes nothing cannot pass as the expected 0.
    GLint i = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &i);
    check(s, i == 0, "array buffer");
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &i);
    check(s, i == 0, "element buffer");
    glGetIntegerv(GL_MATRIX_MODE, &i);
    check(s, i == GL_MODELVIEW, "matrix mode");
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &i);
    // The depth includes the current matrix, so 1 means that no push was left open.
    check(s, i == 1, "modelview stack");
    glGetIntegerv(GL_DRAW_BUFFER, &i);
    check(s, i == GL_BACK, "draw buffer");
    GLfloat f = 0;
    glGetFloatv(GL_LINE_WIDTH, &f);
    check(s, f == 1, "line width");
    glGetFloatv(GL_POINT_SIZE, &f);
    check(s, f == 1, "point size");
    // The camera's matrices are loaded, and the port is the viewport.
    M3dView view;
    M3dView::getM3dViewFromModelPanel(panel, view);
    MMatrix projection, modelView;
    view.projectionMatrix(projection);
    view.modelViewMatrix(modelView);
    double p[16], m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    bool same = true;
    // MMatrix rows laid end to end match OpenGL's column-major array, so no transpose is needed: k
    // = 13 compares with matrix[3][1], the y translation. The small tolerance allows for rounding.
    for (int k = 0; k < 16; ++k)
        same = same && std::abs(p[k] - projection.matrix[k / 4][k % 4]) < 1e-6 &&
               std::abs(m[k] - modelView.matrix[k / 4][k % 4]) < 1e-6;
    check(s, same, "camera matrices");
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Elements 2 and 3 of the viewport are its width and height.
    check(s, viewport[2] == view.portWidth() && viewport[3] == view.portHeight(), "viewport");
}

// Checks first and spoils afterwards. On the second render that check also proves that the mess
// from the first render did not carry over into the next one.
void makeAMess(const MString& panel, void* data) {
    checkState(panel, data);
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glEnableClientState(GL_VERTEX_ARRAY);
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glLineWidth(4);
    glPushAttrib(GL_ENABLE_BIT);  // never popped
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();  // never popped
    glTranslated(5, 0, 0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(0, 0, 10, 10);
    glDrawBuffer(GL_FRONT);
    M3dView view;
    M3dView::getM3dViewFromModelPanel(panel, view);
    // A nested beginGL inside the render keeps the view's context.
    auto& s = *static_cast<StateCheck*>(data);
    // Remembers the context the render made current; the nested pair below must leave exactly this
    // one in place.
    GLXContext current = glXGetCurrentContext();
    check(s, view.beginGL() && glXGetCurrentContext() == current, "beginGL context");
    check(s, view.endGL() && glXGetCurrentContext() == current, "endGL context");
}

TEST_F(mayaviews_windows, CallbacksFindTheCameraLoadedAndTheRendersStatePutBack) {
    // A scene that uses every drawing path: shaded, selected, hilited with components.
    eval(
        "polyCube; polyPlane; setAttr pPlaneShape1.backfaceCulling 3; select -r pCube1.vtx[0:3] pPlane1; "
        "hilite pCube1");
    eval("modelEditor -e -da smoothShaded modelPanel4");
    StateCheck first, second;
    // Registered before checkState so that the mess is made before the second callback looks. Both
    // StateChecks live on the stack, so the callbacks are removed before the test returns.
    MCallbackId a = MUiMessage::add3dViewPostRenderMsgCallback("modelPanel4", makeAMess, &first);
    MCallbackId b = MUiMessage::add3dViewPostRenderMsgCallback("modelPanel4", checkState, &second);
    GLXContext host = glXGetCurrentContext();
    mayasim::pumpIdle();
    // The idle above renders once for the changed scene and this refresh renders again, so each
    // callback is called twice.
    view("modelPanel4").refresh();
    EXPECT_EQ(first.calls, 2);
    EXPECT_EQ(second.calls, 2);
    EXPECT_EQ(first.faults, std::vector<std::string>{});
    EXPECT_EQ(second.faults, std::vector<std::string>{});
    EXPECT_EQ(glXGetCurrentContext(), host);
    MMessage::removeCallback(a);
    MMessage::removeCallback(b);
}

class mayaviews_noWindows : public ::testing::TestWithParam<bool> {};

// In batch mode and without OpenGL nothing has a window; the views count, record and project as before.
TEST_P(mayaviews_noWindows, ViewsWithoutWindowsStillWork) {
    mayasim::HostOptions options;
    options.prefsDir = "/tmp/mayaviews-noWindows-" + std::to_string(::getpid());
    options.batch = GetParam();
    options.openGL = GetParam();  // batch with a display; interactive without one
    ASSERT_TRUE(mayasim::startHost(options));
    M3dView v = M3dView::active3dView();
    EXPECT_EQ(v.window(), nullptr);
    ASSERT_TRUE(mayasim::executeUserCommand("polyCube; refresh"));
    mayasim::pumpIdle();
    v.refresh();
    // One refresh from MEL and one from the API make 2. They are counted although no render
    // follows, and pumping idle adds none.
    EXPECT_EQ(mayasim::viewRecord("modelPanel4").refreshes, 2);
    EXPECT_EQ(mayasim::viewRecord("modelPanel4").renders, 0);
    std::string error;
    EXPECT_FALSE(mayasim::savePng("/tmp/never.png", &error));
    EXPECT_NE(error.find("no window"), std::string::npos) << error;
    // beginGL depends on OpenGL and not on a window: it succeeds in batch mode with GL and fails
    // in the interactive host without it.
    EXPECT_EQ(v.beginGL().statusCode(), GetParam() ? MS::kSuccess : MS::kFailure);
    if (GetParam()) {
        EXPECT_TRUE(v.endGL());
    }
    EXPECT_EQ(mayasim::addModelPanel(), "modelPanel5");
    EXPECT_TRUE(mayasim::setViewPortSize("modelPanel5", 800, 600));
    // This suite has no TearDown that stops the host, so the body does it before the next
    // parameter starts another one.
    mayasim::stopHost();
}

// Names the two cases by what they run, so test output shows words instead of an index.
INSTANTIATE_TEST_SUITE_P(Hosts, mayaviews_noWindows, ::testing::Values(true, false), [](const auto& info) {
    return info.param ? "batchWithGL" : "interactiveWithoutGL";
});

}  // namespace
