// The 3D views: projection agrees with the GL matrices beginGL loads, viewToWorld inverts
// worldToView, cameras per panel, and what the views record.
#include <GL/gl.h>

#include <maya/M3dView.h>
#include <maya/MDagModifier.h>
#include <maya/MFnCamera.h>
#include <maya/MMatrix.h>
#include <maya/MSelectionList.h>
#include <maya/MUiMessage.h>

#include <cmath>
#include <functional>

#include "scene_test_support.h"

using scenetest::SceneTest;

namespace {

class mayascene_views : public SceneTest {
  protected:
    bool wantsGL() const override { return true; }
};

TEST_F(mayascene_views, PanelsHaveMayasCamerasAndThePerspViewIsActive) {
    const char* expected[] = {"topShape", "sideShape", "frontShape", "perspShape"};
    ASSERT_EQ(M3dView::numberOf3dViews(), 4u);
    for (unsigned int i = 0; i < 4; ++i) {
        M3dView view;
        ASSERT_TRUE(M3dView::get3dView(i, view));
        MDagPath cam;
        ASSERT_TRUE(view.getCamera(cam));
        EXPECT_EQ(std::string(cam.partialPathName().asChar()), expected[i]);
    }
    MDagPath cam;
    M3dView::active3dView().getCamera(cam);
    MFnCamera fn(cam);
    EXPECT_FALSE(fn.isOrtho());
    MVector dir = fn.viewDirection(MSpace::kWorld);
    MPoint eye = fn.eyePoint(MSpace::kWorld);
    EXPECT_TRUE(eye.isEquivalent(MPoint(28, 21, 28)));
    // The persp camera looks back towards the origin.
    EXPECT_GT(dir * (MPoint(0, 0, 0) - eye).normal(), 0.99);
    ASSERT_TRUE(mayasim::setActiveView("modelPanel1"));
    M3dView::active3dView().getCamera(cam);
    EXPECT_TRUE(MFnCamera(cam).isOrtho());
}

struct RenderMatrices {
    double projection[16] = {}, modelView[16] = {};
    GLint viewport[4] = {};
};

void readRenderMatrices(const MString&, void* data) {
    auto* m = static_cast<RenderMatrices*>(data);
    glGetDoublev(GL_PROJECTION_MATRIX, m->projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, m->modelView);
    glGetIntegerv(GL_VIEWPORT, m->viewport);
}

TEST_F(mayascene_views, WorldToViewAgreesWithTheGLMatricesAndViewToWorldInvertsIt) {
    ASSERT_TRUE(mayasim::setViewPortSize("modelPanel4", 800, 600));
    M3dView view;
    ASSERT_TRUE(M3dView::getM3dViewFromModelPanel("modelPanel4", view));
    EXPECT_EQ(view.portWidth(), 800);
    EXPECT_EQ(view.portHeight(), 600);
    ASSERT_TRUE(view.beginGL());
    double proj[16], model[16];
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    ASSERT_TRUE(view.endGL());
    EXPECT_EQ(viewport[2], 800);
    // A render leaves the same camera matrices loaded (its post-render callbacks see them).
    RenderMatrices rendered;
    MCallbackId id = MUiMessage::add3dViewPostRenderMsgCallback("modelPanel4", readRenderMatrices, &rendered);
    ASSERT_TRUE(view.refresh());
    MMessage::removeCallback(id);
    EXPECT_EQ(rendered.viewport[2], 800);
    EXPECT_EQ(rendered.viewport[3], 600);
    for (int k = 0; k < 16; ++k) {
        EXPECT_DOUBLE_EQ(rendered.projection[k], proj[k]) << k;
        EXPECT_DOUBLE_EQ(rendered.modelView[k], model[k]) << k;
    }
    for (MPoint p : {MPoint(0, 0, 0), MPoint(1, 2, -3), MPoint(-4, 0.5, 2)}) {
        // What GL would do with the loaded column-major matrices.
        double eye[4], clip[4];
        const double in[4] = {p.x, p.y, p.z, 1};
        for (int r = 0; r < 4; ++r)
            eye[r] = model[r] * in[0] + model[4 + r] * in[1] + model[8 + r] * in[2] + model[12 + r] * in[3];
        for (int r = 0; r < 4; ++r)
            clip[r] = proj[r] * eye[0] + proj[4 + r] * eye[1] + proj[8 + r] * eye[2] + proj[12 + r] * eye[3];
        double gx = (clip[0] / clip[3] + 1) / 2 * 800, gy = (clip[1] / clip[3] + 1) / 2 * 600;
        short x, y;
        EXPECT_TRUE(view.worldToView(p, x, y));
        EXPECT_EQ(x, static_cast<short>(std::floor(gx)));
        EXPECT_EQ(y, static_cast<short>(std::floor(gy)));
        MPoint nearPt, farPt;
        ASSERT_TRUE(view.viewToWorld(x, y, nearPt, farPt));
        short x2, y2;
        view.worldToView(nearPt + (farPt - nearPt) * 0.5, x2, y2);
        EXPECT_EQ(x2, x);
        EXPECT_EQ(y2, y);
        MPoint src;
        MVector ray;
        view.viewToWorld(x, y, src, ray);
        // The ray through the pixel passes within a pixel's width of the point.
        double along = (p - src) * ray;
        EXPECT_LT((src + ray * along).distanceTo(p), 0.1);
    }
    // The origin sits in the middle of an orthographic view.
    M3dView top;
    M3dView::get3dView(0, top);
    short x, y;
    EXPECT_TRUE(top.worldToView(MPoint(0, 0, 0), x, y));
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    // An ortho width of 30 over 640 pixels: 15 units to the right is the right edge.
    EXPECT_FALSE(top.worldToView(MPoint(15.1, 0, 0), x, y));
}

TEST_F(mayascene_views, RefreshesAndDrawnTextAreRecorded) {
    mayasim::clearViewRecords();
    M3dView view = M3dView::active3dView();
    view.refresh();
    view.refresh(true, true);
    view.drawText("hello", MPoint(1, 2, 3), M3dView::kCenter);
    mayasim::ViewRecord persp = mayasim::viewRecord("modelPanel4"), top = mayasim::viewRecord("modelPanel1");
    EXPECT_EQ(persp.refreshes, 2);
    EXPECT_EQ(persp.forcedRefreshes, 1);
    EXPECT_EQ(top.refreshes, 1);
    ASSERT_EQ(persp.texts.size(), 1u);
    EXPECT_EQ(persp.texts[0].text, "hello");
    EXPECT_EQ(persp.texts[0].position, int(M3dView::kCenter));
    EXPECT_EQ(view.displayStyle(), M3dView::kGouraudShaded);
    // The drawing window is the first child of the view's "ModelView" window.
    HWND drawing = view.window();
    ASSERT_NE(drawing, nullptr);
    HWND frame = GetParent(drawing);
    char title[16] = {}, className[16] = {};
    GetWindowTextA(frame, title, sizeof title);
    GetClassNameA(frame, className, sizeof className);
    EXPECT_STREQ(title, "ModelView");
    EXPECT_STREQ(className, "ModelView");
    EXPECT_EQ(FindWindowExA(frame, nullptr, nullptr, nullptr), drawing);
}

// The pixel of a point by the view's own matrices, read afresh; worldToView and viewToWorld keep what
// they computed until something that moves the picture changes.
void pixelByMatrices(const M3dView& view, const MPoint& p, short& x, short& y) {
    MMatrix projection, modelView;
    view.projectionMatrix(projection);
    view.modelViewMatrix(modelView);
    const MPoint c = p * modelView * projection;
    x = static_cast<short>(std::floor((c.x / c.w + 1) / 2 * view.portWidth() + 1e-7));
    y = static_cast<short>(std::floor((c.y / c.w + 1) / 2 * view.portHeight() + 1e-7));
}

TEST_F(mayascene_views, TheProjectionFollowsEveryChangeThatMovesThePicture) {
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"camera moved", [&] { eval("setAttr top.translateX 3"); }},
        {"ortho width", [&] { eval("setAttr topShape.orthographicWidth 60"); }},
        {"undo", [&] { eval("undo"); }},
        {"port resized", [&] { ASSERT_TRUE(mayasim::setViewPortSize("modelPanel1", 500, 300)); }},
        {"camera reparented under a moved group",
         [&] {
             eval("polyCube -n lift");  // its transform is the group
             eval("setAttr lift.translateZ 4");
             MSelectionList list;
             list.add("top");
             list.add("lift");
             MObject camera, group;
             list.getDependNode(0, camera);
             list.getDependNode(1, group);
             MDagModifier modifier;
             ASSERT_TRUE(modifier.reparentNode(camera, group));
             ASSERT_TRUE(modifier.doIt());
         }},
        {"the group moved", [&] { eval("setAttr lift.translateX -2"); }},
    };
    M3dView top;
    ASSERT_TRUE(M3dView::getM3dViewFromModelPanel("modelPanel1", top));
    const MPoint p(1.5, 0, -2.25);
    short x = 0, y = 0, ex = 0, ey = 0, before = 0, unused = 0;
    top.worldToView(p, before, unused);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        top.worldToView(p, x, y);
        pixelByMatrices(top, p, ex, ey);
        EXPECT_EQ(x, ex);
        EXPECT_EQ(y, ey);
        // The ray back through that pixel passes the point.
        MPoint source;
        MVector ray;
        ASSERT_TRUE(top.viewToWorld(x, y, source, ray));
        EXPECT_LT((source + ray * ((p - source) * ray)).distanceTo(p), 0.2);
    }
    EXPECT_NE(x, before);  // the changes did move the point on screen
}

TEST_F(mayascene_views, CameraSetLooksWhereAsked) {
    MDagPath cam;
    M3dView::active3dView().getCamera(cam);
    MFnCamera fn(cam);
    ASSERT_TRUE(fn.set(MPoint(0, 10, 0), MVector(0, -1, 0.0001), MVector(0, 0, -1), 1.0, 1.5));
    EXPECT_TRUE(fn.eyePoint(MSpace::kWorld).isEquivalent(MPoint(0, 10, 0), 1e-9));
    EXPECT_TRUE(fn.viewDirection(MSpace::kWorld).isEquivalent(MVector(0, -1, 0.0001).normal(), 1e-6));
    EXPECT_NEAR(fn.horizontalFieldOfView(), 1.0, 1e-9);
    EXPECT_NEAR(fn.aspectRatio(), 1.5, 1e-9);
    short x, y;
    M3dView::active3dView().worldToView(MPoint(0, 0, 0), x, y);
    EXPECT_NEAR(x, 320, 1);
    EXPECT_NEAR(y, 240, 1);
}

}  // namespace

namespace {

// A point that is not finite has no pixel: the view answers false and leaves no garbage behind.
TEST_F(mayascene_views, NonFinitePointsHaveNoPixel) {
    M3dView view = M3dView::active3dView();
    const double nan = std::nan(""), inf = HUGE_VAL;
    for (const MPoint& p : {MPoint(nan, 0, 0), MPoint(0, inf, 0), MPoint(0, 0, -inf)}) {
        short x = 7, y = 7;
        EXPECT_FALSE(view.worldToView(p, x, y));
    }
}

}  // namespace
