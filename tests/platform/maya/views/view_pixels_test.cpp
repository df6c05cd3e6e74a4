// What the model views show, read back from their PNG pictures (softpipe on a private Xvfb), and the
// X windows they show it in: the shaded cube on Maya's grey, display styles, hidden objects, smoothing and
// culling, selection and component highlights, post-render callbacks' drawing, drawText and a resized port.
#include <maya/MMessage.h>
#include <maya/MUiMessage.h>

#include <mayasim/input.h>

#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "views_test_support.h"

// Last: Xlib's macros (None, Bool ...) clash with the headers above.
#include <GL/gl.h>
#include <X11/Xlib.h>

using viewstest::Picture;
using viewstest::Rgb;

namespace {

bool isBackground(Rgb c) {
    return std::abs(c.r - 161) <= 2 && std::abs(c.g - 161) <= 2 && std::abs(c.b - 161) <= 2;
}
// Lambert grey: neither the background nor a wireframe colour.
bool isShadedGrey(Rgb c) {
    return std::abs(c.r - c.g) <= 3 && std::abs(c.g - c.b) <= 3 && c.r > 40 && c.r < 150;
}
bool isDark(Rgb c) {
    return c.r < 40 && c.g < 40 && c.b < 40;
}

class mayaviews_pixels : public viewstest::ViewsTest {
  protected:
    // A 6-unit cube at the origin, nothing selected, seen by an 800 x 600 persp view.
    void cubeInPersp(const char* appearance) {
        eval("polyCube -w 6 -h 6 -d 6; select -cl");
        eval(std::string("modelEditor -e -displayAppearance \"") + appearance + "\" modelPanel4");
        ASSERT_TRUE(mayasim::setViewPortSize("modelPanel4", 800, 600));
        ASSERT_TRUE(mayasim::setActiveView("modelPanel4"));
        mayasim::pumpIdle();
    }
    static void project(const MPoint& p, int& x, int& y) {
        short sx = 0, sy = 0;
        EXPECT_TRUE(view("modelPanel4").worldToView(p, sx, sy));
        x = sx;
        y = sy;
    }
    // Some pixel within `radius` of where p projects passes the test.
    static bool near(const Picture& pic, const MPoint& p, int radius, const std::function<bool(Rgb)>& test) {
        int x, y;
        project(p, x, y);
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                int px = x + dx, py = y + dy;
                if (px >= 0 && py >= 0 && px < pic.width && py < pic.height && test(pic.at(px, py)))
                    return true;
            }
        return false;
    }
    static Rgb at(const Picture& pic, const MPoint& p) {
        int x, y;
        project(p, x, y);
        return pic.at(x, y);
    }
    static int drawnPixels(const Picture& pic) {
        int n = 0;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x) n += !isBackground(pic.at(x, y));
        return n;
    }
};

// The private server holds only this host's windows: each view's is mapped where its "ModelView" is.
TEST_F(mayaviews_pixels, EachViewIsAMappedXWindowWhereItsModelViewWindowIs) {
    ASSERT_TRUE(mayasim::setViewPortSize("modelPanel4", 800, 600));
    Display* dpy = XOpenDisplay(std::getenv("DISPLAY"));
    ASSERT_NE(dpy, nullptr);
    ::Window root = DefaultRootWindow(dpy), parent = 0, *children = nullptr;
    unsigned int count = 0;
    ASSERT_TRUE(XQueryTree(dpy, root, &root, &parent, &children, &count));
    std::map<std::string, XWindowAttributes> windows;
    for (unsigned int i = 0; i < count; ++i) {
        char* name = nullptr;
        XWindowAttributes a;
        if (XFetchName(dpy, children[i], &name) && name && XGetWindowAttributes(dpy, children[i], &a))
            windows[name] = a;
        if (name) XFree(name);
    }
    if (children) XFree(children);
    // The attributes' screen belongs to the connection: read its size before closing it.
    const int screenWidth = DisplayWidth(dpy, DefaultScreen(dpy));
    const int screenHeight = DisplayHeight(dpy, DefaultScreen(dpy));
    XCloseDisplay(dpy);
    for (const char* panel : {"modelPanel1", "modelPanel2", "modelPanel3", "modelPanel4"}) {
        ASSERT_EQ(windows.count(panel), 1u) << panel;
        const XWindowAttributes& a = windows[panel];
        RECT r{};
        ASSERT_TRUE(GetWindowRect(GetParent(view(panel).window()), &r));
        EXPECT_EQ(a.map_state, IsViewable) << panel;
        EXPECT_EQ(a.x, r.left) << panel;
        EXPECT_EQ(a.y, r.top) << panel;
        EXPECT_EQ(a.width, r.right - r.left) << panel;
        EXPECT_EQ(a.height, r.bottom - r.top) << panel;
        EXPECT_LE(r.right, screenWidth) << panel;
        EXPECT_LE(r.bottom, screenHeight) << panel;
    }
}

TEST_F(mayaviews_pixels, ShadedCubeWhereTheOriginProjectsOnMayasGrey) {
    ASSERT_TRUE(mayasim::executeUserCommand("polyCube -w 6 -h 6 -d 6"));
    ASSERT_TRUE(
        mayasim::executeUserCommand("modelEditor -e -displayAppearance \"smoothShaded\" modelPanel4"));
    ASSERT_TRUE(mayasim::setViewPortSize("modelPanel4", 800, 600));
    ASSERT_TRUE(mayasim::setActiveView("modelPanel4"));
    mayasim::pumpIdle();
    Picture pic = picture();
    ASSERT_EQ(pic.width, 800);
    ASSERT_EQ(pic.height, 600);
    int x, y;
    project(MPoint(0, 0, 0), x, y);
    EXPECT_FALSE(isBackground(pic.at(x, y)));
    // Beside the selected cube's near edge (which runs through the origin's pixel) the faces are shaded.
    EXPECT_TRUE(isShadedGrey(pic.at(x - 6, y)));
    EXPECT_TRUE(isShadedGrey(pic.at(x + 6, y)));
    for (auto [cx, cy] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}})
        EXPECT_TRUE(isBackground(pic.at(cx, cy))) << cx << "," << cy;
}

struct StyleCase {
    const char* appearance;
    bool faceShaded, edgeDark, cornerDark;
};
void PrintTo(const StyleCase& c, std::ostream* os) {
    *os << c.appearance;
}
class mayaviews_styles : public mayaviews_pixels, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(mayaviews_styles, DrawFacesEdgesOrPointsAsTheStyleAsks) {
    const StyleCase& c = GetParam();
    cubeInPersp(c.appearance);
    EXPECT_EQ(eval("modelEditor -q -displayAppearance modelPanel4"), c.appearance);
    Picture pic = picture();
    Rgb face = at(pic, MPoint(3, 0, 0));  // the middle of the +x face
    EXPECT_EQ(isShadedGrey(face), c.faceShaded);
    EXPECT_EQ(isBackground(face), !c.faceShaded);
    EXPECT_EQ(near(pic, MPoint(3, 0, 3), 1, isDark), c.edgeDark);     // the middle of the near edge
    EXPECT_EQ(near(pic, MPoint(3, -3, 3), 1, isDark), c.cornerDark);  // a vertex
}

INSTANTIATE_TEST_SUITE_P(Styles, mayaviews_styles,
                         ::testing::Values(StyleCase{"wireframe", false, true, true},
                                           StyleCase{"smoothShaded", true, false, false},
                                           StyleCase{"flatShaded", true, false, false},
                                           StyleCase{"points", false, false, true},
                                           StyleCase{"boundingBox", false, true, true}),
                         [](const auto& info) { return std::string(info.param.appearance); });

TEST_F(mayaviews_pixels, HiddenAndIntermediateObjectsAreNotDrawn) {
    cubeInPersp("smoothShaded");
    EXPECT_TRUE(isShadedGrey(at(picture(), MPoint(3, 0, 0))));
    eval("setAttr pCube1.visibility 0");
    mayasim::pumpIdle();
    EXPECT_EQ(drawnPixels(picture()), 0);
    eval("setAttr pCube1.visibility 1; setAttr pCubeShape1.intermediateObject 1");
    mayasim::pumpIdle();
    EXPECT_EQ(drawnPixels(picture()), 0);
    eval("setAttr pCubeShape1.intermediateObject 0");
    mayasim::pumpIdle();
    EXPECT_TRUE(isShadedGrey(at(picture(), MPoint(3, 0, 0))));
}

// A display layer hides its members, and what lies below them, while its visibility is off.
TEST_F(mayaviews_pixels, MembersOfAHiddenDisplayLayerAreNotDrawn) {
    cubeInPersp("smoothShaded");
    eval("createDisplayLayer -name hidden -empty; editDisplayLayerMembers hidden pCube1");
    mayasim::pumpIdle();
    EXPECT_TRUE(isShadedGrey(at(picture(), MPoint(3, 0, 0))));
    eval("setAttr hidden.visibility 0");
    mayasim::pumpIdle();
    EXPECT_EQ(drawnPixels(picture()), 0);
    eval("setAttr hidden.visibility 1");
    mayasim::pumpIdle();
    EXPECT_TRUE(isShadedGrey(at(picture(), MPoint(3, 0, 0))));
}

TEST_F(mayaviews_pixels, SmoothPreviewDrawsTheRoundedMesh) {
    cubeInPersp("smoothShaded");
    int cube = drawnPixels(picture());
    eval("setAttr pCubeShape1.displaySmoothMesh 2");
    mayasim::pumpIdle();
    int smooth = drawnPixels(picture());
    EXPECT_LT(smooth, cube * 0.9);
    EXPECT_GT(smooth, cube * 0.2);
    // Below display resolution 2 no smoothed mesh is drawn.
    eval("setAttr pCubeShape1.displayResolution 1");
    mayasim::pumpIdle();
    EXPECT_EQ(drawnPixels(picture()), cube);
}

TEST_F(mayaviews_pixels, BackFacesAreCulledWhereTheMeshAsks) {
    // A plane turned upside down shows the persp camera its back.
    eval("polyPlane -w 10 -h 10; select -cl; setAttr pPlane1.rotateX 180");
    eval("modelEditor -e -da smoothShaded modelPanel4");
    ASSERT_TRUE(mayasim::setActiveView("modelPanel4"));
    mayasim::pumpIdle();
    EXPECT_TRUE(isShadedGrey(at(picture(), MPoint(0, 0, 0))));
    eval("setAttr pPlaneShape1.backfaceCulling 3");
    mayasim::pumpIdle();
    EXPECT_TRUE(isBackground(at(picture(), MPoint(0, 0, 0))));
}

TEST_F(mayaviews_pixels, SelectedObjectsWireframesShowLeadAndOthers) {
    cubeInPersp("wireframe");
    eval("polyCube -w 6 -h 6 -d 6; move -r 0 0 -12 pCube2; select -r pCube1 pCube2");
    mayasim::pumpIdle();
    Picture pic = picture();
    auto white = [](Rgb c) { return c.r > 240 && c.g > 240 && c.b > 240; };
    auto green = [](Rgb c) { return c.g > 240 && c.r < 100 && c.b > 120 && c.b < 200; };
    EXPECT_TRUE(near(pic, MPoint(3, 0, 3), 1, white));   // pCube1
    EXPECT_TRUE(near(pic, MPoint(3, 0, -9), 1, green));  // pCube2, selected last: the lead
    EXPECT_FALSE(near(pic, MPoint(3, 0, 3), 1, green));
}

TEST_F(mayaviews_pixels, HilitedObjectsShowComponentsAndTheSelectedOnesStandOut) {
    cubeInPersp("wireframe");
    eval("select -r pCube1.vtx[3]; hilite pCube1");  // vertex 3 is the corner (3, 3, 3)
    mayasim::pumpIdle();
    Picture pic = picture();
    auto yellow = [](Rgb c) { return c.r > 240 && c.g > 240 && c.b < 40; };
    auto purple = [](Rgb c) { return c.r > 120 && c.g < 40 && c.b > 150; };
    auto lightBlue = [](Rgb c) { return c.b > 240 && c.g > 150 && c.r < 100; };
    EXPECT_TRUE(near(pic, MPoint(3, 3, 3), 1, yellow));
    EXPECT_FALSE(near(pic, MPoint(3, 3, 3), 1, purple));
    EXPECT_TRUE(near(pic, MPoint(3, -3, 3), 1, purple));    // vertex 1, not selected
    EXPECT_TRUE(near(pic, MPoint(3, 0, 3), 1, lightBlue));  // the hilited object's wireframe
    // Not hilited: no components, the dormant wireframe.
    eval("hilite -u pCube1");
    mayasim::pumpIdle();
    pic = picture();
    EXPECT_FALSE(near(pic, MPoint(3, 3, 3), 2, yellow));
    EXPECT_TRUE(near(pic, MPoint(3, 0, 3), 1, isDark));
}

struct CallbackLog {
    std::vector<std::string> panels;
    bool contextCurrent = true, backBuffer = true;
};

void drawRedSquare(const MString& panel, void* data) {
    auto* log = static_cast<CallbackLog*>(data);
    log->panels.push_back(panel.asChar());
    log->contextCurrent = log->contextCurrent && glGetString(GL_VERSION) != nullptr;
    GLint buffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &buffer);
    log->backBuffer = log->backBuffer && buffer == GL_BACK;
    glEnable(GL_SCISSOR_TEST);
    glScissor(20, 20, 20, 20);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

TEST_F(mayaviews_pixels, PostRenderCallbacksRunOncePerRenderAndTheirDrawingShows) {
    CallbackLog log, otherLog;
    MStatus status;
    MCallbackId id = MUiMessage::add3dViewPostRenderMsgCallback("modelPanel4", drawRedSquare, &log, &status);
    ASSERT_TRUE(status);
    MCallbackId other = MUiMessage::add3dViewPostRenderMsgCallback("modelPanel1", drawRedSquare, &otherLog);
    EXPECT_EQ(MUiMessage::add3dViewPostRenderMsgCallback("noSuchPanel", drawRedSquare, &log, &status), 0u);
    EXPECT_FALSE(status);
    ASSERT_TRUE(mayasim::setActiveView("modelPanel4"));
    mayasim::clearViewRecords();

    view("modelPanel4").refresh();
    EXPECT_EQ(log.panels, std::vector<std::string>{"modelPanel4"});
    EXPECT_TRUE(otherLog.panels.empty());
    EXPECT_TRUE(log.contextCurrent);
    EXPECT_TRUE(log.backBuffer);
    Picture pic = picture();
    Rgb inside = pic.at(30, 30);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    EXPECT_TRUE(isBackground(pic.at(50, 50)));  // the callback's scissor was put back

    eval("polyCube");
    mayasim::pumpIdle();  // one render of every view after the change
    EXPECT_EQ(log.panels.size(), 2u);
    EXPECT_EQ(static_cast<int>(log.panels.size()), mayasim::viewRecord("modelPanel4").renders);
    EXPECT_EQ(otherLog.panels.size(), 1u);

    // The other callback draws into a local of this test.
    ASSERT_TRUE(MMessage::removeCallback(other));
    ASSERT_TRUE(MMessage::removeCallback(id));
    view("modelPanel4").refresh();
    EXPECT_EQ(log.panels.size(), 2u);
    EXPECT_TRUE(isBackground(picture().at(30, 30)));
}

void drawHello(const MString& panel, void*) {
    M3dView view;
    M3dView::getM3dViewFromModelPanel(panel, view);
    glColor3f(1, 1, 1);
    view.drawText("HE LO", MPoint(0, 0, 0), M3dView::kLeft);
}

TEST_F(mayaviews_pixels, DrawTextDrawsTheTextWhereThePointProjects) {
    ASSERT_TRUE(mayasim::setActiveView("modelPanel4"));
    MCallbackId id = MUiMessage::add3dViewPostRenderMsgCallback("modelPanel4", drawHello);
    view("modelPanel4").refresh();
    Picture pic = picture();
    int x, y;
    project(MPoint(0, 0, 0), x, y);
    auto whiteIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int py = y0; py <= y1; ++py)
            for (int px = x0; px <= x1; ++px) {
                Rgb c = pic.at(px, py);
                n += c.r == 255 && c.g == 255 && c.b == 255;
            }
        return n;
    };
    // Glyphs of the fixed font (6 pixels apart) to the right of the point, on its baseline; the blank
    // takes its place.
    EXPECT_GT(whiteIn(x, y - 3, x + 11, y + 12), 10);       // "HE"
    EXPECT_EQ(whiteIn(x + 13, y - 3, x + 17, y + 12), 0);   // " "
    EXPECT_GT(whiteIn(x + 18, y - 3, x + 30, y + 12), 10);  // "LO"
    EXPECT_EQ(whiteIn(x - 60, y - 3, x - 4, y + 12), 0);
    ASSERT_EQ(mayasim::viewRecord("modelPanel4").texts.size(), 1u);
    EXPECT_EQ(mayasim::viewRecord("modelPanel4").texts[0].text, "HE LO");
    MMessage::removeCallback(id);
}

// Smaller or larger, a resized port is drawn whole at once: a larger one used to keep the old picture
// in a corner and black elsewhere until the camera changed.
TEST_F(mayaviews_pixels, AResizedPortIsRenderedAgainAtItsNewSize) {
    cubeInPersp("smoothShaded");
    for (auto [width, height] : {std::pair{400, 300}, {1000, 700}, {1000, 700}, {640, 480}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const int renders = mayasim::viewRecord("modelPanel4").renders;
        const bool changes = view("modelPanel4").portWidth() != width;
        ASSERT_TRUE(mayasim::setViewPortSize("modelPanel4", width, height));
        EXPECT_EQ(mayasim::viewRecord("modelPanel4").renders, renders + (changes ? 1 : 0));
        Picture pic = picture();
        ASSERT_EQ(pic.width, width);
        ASSERT_EQ(pic.height, height);
        EXPECT_TRUE(isShadedGrey(at(pic, MPoint(3, 0, 0))));
        for (auto [cx, cy] : {std::pair{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}})
            EXPECT_TRUE(isBackground(pic.at(cx, cy))) << cx << "," << cy;
        int dark = 0;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x) dark += isDark(pic.at(x, y));
        EXPECT_EQ(dark, 0);
    }
}

// The gesture a modeller writes down: make a cube, look through the persp view, let Maya draw, take
// the picture.
TEST_F(mayaviews_pixels, AnInputScriptWritesThePictureOfTheShadedCube) {
    std::string file = dir + "/cube.png", error;
    std::istringstream script("mel polyCube -w 6 -h 6 -d 6\nview persp 800 600\nidle\npng " + file + "\n");
    ASSERT_TRUE(mayasim::playInputStream(script, "cube", &error)) << error;
    Picture pic;
    ASSERT_TRUE(viewstest::readPng(file, pic));
    EXPECT_EQ(pic.width, 800);
    EXPECT_EQ(pic.height, 600);
    int x, y;
    project(MPoint(0, 0, 0), x, y);  // where the origin projects the selected cube's edges meet
    EXPECT_FALSE(isBackground(pic.at(x, y)));
    project(MPoint(0, 3, 0), x, y);  // the middle of the top face
    Rgb top = pic.at(x, y);
    EXPECT_TRUE(isShadedGrey(top)) << top.r << " " << top.g << " " << top.b;
    for (auto [cx, cy] : {std::pair(0, 0), std::pair(799, 0), std::pair(0, 599), std::pair(799, 599)})
        EXPECT_TRUE(isBackground(pic.at(cx, cy))) << cx << "," << cy;
}

// A cube's edges are hard: each face is lit by its own normal up to its edges, not rounded off
// towards the corners as averaged vertex normals would shade it.
TEST_F(mayaviews_pixels, HardEdgesKeepEachFaceEvenlyLit) {
    cubeInPersp("smoothShaded");
    Picture pic = picture();
    int cx, cy, ex, ey;
    project(MPoint(0, 3, 0), cx, cy);      // the middle of the top face
    project(MPoint(2.6, 3, 2.6), ex, ey);  // near its corner
    Rgb centre = pic.at(cx, cy), corner = pic.at(ex, ey);
    EXPECT_TRUE(isShadedGrey(centre));
    EXPECT_NEAR(centre.r, corner.r, 2);
}

}  // namespace
