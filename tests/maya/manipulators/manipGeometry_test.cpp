// The manipulators' frame, camera and drag geometry in views of the stand-in: degenerate handles, the
// axis a motion follows, the camera axes, frames from a normal, the drag codes, the pixel size, and the
// gesture and hiding rules as truth tables.
#include <windows.h>

#include <maya/MDagPath.h>
#include <maya/MEvent.h>
#include <maya/MFnCamera.h>
#include <maya/MFnMesh.h>
#include <mayasim/scene.h>
#include <mayasim/tools.h>
#include <win32sim/driver.h>

#include <cmath>

#include "../support/sceneHostTest.h"
#include "context/zemManipContext.h"
#include "frame/pluginGlobals.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "manipulators/alignedAxisFrame.h"
#include "manipulators/manipGeometry.h"
#include "manipulators/pathMatrices.h"
#include "manipulators/modeServices.h"
#include "manipulators/vLManipulator.h"
#include "mesh/trackedView.h"
#include "../support/redrawManagerReset.h"

namespace {

// Gives the geometry tests a known view: track sizes a panel's port to 400 x 300 and makes it the
// redraw manager's tracked view, which a test then reads or passes on. Tests set the manipulator's
// frame from plain rows through frameOf, or the camera through cameraOf, and compare the results
// with values worked out by hand. The tracked view and the key state are shared by the whole
// process, so TearDown clears both before the host's own TearDown runs.
class ManipGeometry : public testsupport::SceneHostTest {
  protected:
    ManipGeometry() : SceneHostTest("manipgeometry") {}
    void TearDown() override {
        testsupport::resetRedrawManager();
        win32sim::clearKeyState();
        SceneHostTest::TearDown();
    }
    // The panel's view becomes the tracked one, with its port at 400 x 300.
    M3dView& track(const char* panel) {
        // The fixed port puts the view's centre at pixel (200, 150), which the drag cases start
        // from, and gives the 400 the pixel size is divided by.
        EXPECT_TRUE(mayasim::setViewPortSize(panel, 400, 300));
        M3dView view;
        EXPECT_TRUE(M3dView::getM3dViewFromModelPanel(panel, view));
        redrawManager().trackedView = view;
        redrawManager().viewTracked = 1;
        // The reference is to the manager's own view, so a later call changes what an earlier
        // reference shows. Finish with one view before tracking the next.
        return redrawManager().trackedView;
    }
    static MDagPath cameraOf(M3dView& view) {
        MDagPath camera;
        EXPECT_TRUE(view.getCamera(camera));
        return camera;
    }
    // A frame at the origin whose rows are the given axes.
    static MMatrix frameOf(const MVector& x, const MVector& y, const MVector& z) {
        // Nothing is normalised or made perpendicular here, so a case may pass axes that are not
        // orthogonal. The last row leaves the frame at the origin.
        const double rows[4][4] = {{x.x, x.y, x.z, 0}, {y.x, y.y, y.z, 0}, {z.x, z.y, z.z, 0}, {0, 0, 0, 1}};
        return MMatrix(rows);
    }
};

void expectRows(const MMatrix& m, const MVector (&rows)[3]) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(m[r][c], rows[r][c], 1e-12) << "row " << r << " col " << c;
    // Of the fourth row and column only the corner is checked; a translation in the matrix would
    // go unnoticed here.
    EXPECT_EQ(m[3][3], 1.0);
}

TEST_F(ManipGeometry, HandlesSeenEndOnOrEdgeOnAreDegenerateAtTheirThresholds) {
    // The front camera looks along -Z: the ray through the manipulator is (0, 0, -1), so an axis
    // (sqrt(1 - c^2), 0, -c) meets it at a dot product of c.
    M3dView& view = track("modelPanel3");
    struct Case {
        int handle;
        double dot;
        bool degenerate;
    };
    // The cases sit on both sides of each limit: between 0.979 and 0.981 for an axis pointing
    // along the view, between 0.079 and 0.081 for a plane seen edge-on. Negative dots show that
    // the sign does not matter. The centre (7) and no handle (0) are not degenerate even at 1.0.
    const Case cases[] = {{1, 0.981, true}, {1, 0.979, false}, {2, -0.981, true}, {3, -0.979, false},
                          {4, 0.079, true}, {4, 0.081, false}, {5, -0.079, true}, {6, -0.081, false},
                          {7, 1.0, false},  {0, 1.0, false}};
    for (const Case& c : cases) {
        const MVector tilted(std::sqrt(1 - c.dot * c.dot), 0, -c.dot);
        MVector rows[3] = {MVector(1, 0, 0), MVector(0, 1, 0), MVector(0, 0, 1)};
        // Axis handle h tilts row h - 1; plane handles 4, 5, 6 tilt their normals Z, X, Y.
        const int row = c.handle >= 1 && c.handle <= 3   ? c.handle - 1
                        : c.handle >= 4 && c.handle <= 6 ? (c.handle - 2) % 3
                                                         : 0;
        // For the planes (handle - 2) % 3 gives 2, 0, 1 for handles 4, 5, 6. The other two rows
        // stay world axes, so the frame is not orthonormal and the verdict must come from the
        // tilted row alone.
        rows[row] = tilted;
        vLManipulator manip;
        manip.setFrame(frameOf(rows[0], rows[1], rows[2]), false);
        EXPECT_EQ(manip.isHandleDegenerate(view, c.handle), c.degenerate) << c.handle << " at " << c.dot;
    }
}

TEST_F(ManipGeometry, TheFirstMotionChoosesTheAxisWhoseScreenDirectionItFollows) {
    track("modelPanel3");  // front: X to the right, Y up, Z at the viewer
    vLManipulator manip;
    struct Case {
        short dx, dy;
        int handle;
    };
    // Only the line of the motion counts, not its sense: 30 pixels right or left both give handle
    // 1. (3, -40) is nearly vertical and gives 2. On an exact diagonal X and Y fit equally well,
    // and X is expected.
    const Case cases[] = {{30, 0, 1}, {-30, 0, 1}, {0, 25, 2}, {3, -40, 2}, {20, 20, 1}, {-20, 20, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(manip.handleFromDragDirection(200, 150, short(200 + c.dx), short(150 + c.dy)), c.handle)
            << c.dx << ", " << c.dy;
}

TEST_F(ManipGeometry, CameraAxesFollowTheCameraAndTheSceneUpAxis) {
    struct Case {
        const char* panel;
        const char* up;
        MVector look;
    };
    // In the persp panel the expected axis is the scene's up axis itself. In the front panel it is
    // Z while Y is up, and Y while Z is up.
    const Case cases[] = {{"modelPanel4", "z", MVector(0, 0, 1)},
                          {"modelPanel4", "y", MVector(0, 1, 0)},
                          {"modelPanel1", "y", MVector(0, 1, 0)},
                          // Only an exact +Y trades places: the top camera's is off by rounding.
                          {"modelPanel1", "z", MVector(0, 1, 0)},
                          {"modelPanel3", "y", MVector(0, 0, 1)},
                          {"modelPanel3", "z", MVector(0, 1, 0)}};
    for (const Case& c : cases) {
        track(c.panel);
        eval(std::string("upAxis -ax ") + c.up);
        MVector out;
        EXPECT_TRUE(cameraLookAxis(out).isEquivalent(c.look, 1e-9)) << c.panel << " " << c.up << ": " << out;
        // The overload without an argument must agree with the one that fills and returns its
        // argument.
        EXPECT_TRUE(cameraLookAxis().isEquivalent(c.look, 1e-9));
    }
    // The last case leaves Z up, and the setting belongs to the scene, so it is put back before
    // the next part.
    eval("upAxis -ax y");

    // The persp camera looking straight along -Z.
    M3dView& persp = track("modelPanel4");
    MFnCamera(cameraOf(persp)).set(MPoint(0, 0, 30), MVector(0, 0, -1), MVector(0, 1, 0), 0.8, 4.0 / 3);
    vLManipulator manip;
    struct Facing {
        MVector exclude;
        bool found;
        MVector axis;
    };
    // Z is the axis facing this camera. Excluding X or Y leaves it to be found; excluding Z itself
    // finds nothing and must leave the output at its (7, 7, 7) marker. (0, 0, -2) shows that
    // neither the sign nor the length of the excluded vector matters.
    const Facing facing[] = {{MVector(1, 0, 0), true, MVector(0, 0, 1)},
                             {MVector(0, 1, 0), true, MVector(0, 0, 1)},
                             {MVector(0, 0, 1), false, MVector(7, 7, 7)},
                             {MVector(0, 0, -2), false, MVector(7, 7, 7)}};
    for (const Facing& f : facing) {
        MVector out(7, 7, 7);
        EXPECT_EQ(cameraFacingAxis(manip, f.exclude, out), f.found) << f.exclude;
        EXPECT_EQ(out, f.axis) << f.exclude;
    }
}

TEST_F(ManipGeometry, FramesFromANormal) {
    // These rows are orthonormal but left-handed: the first crossed with the second gives (0, 0,
    // -1), not the normal.
    const MVector expected[3] = {MVector(0, -1, 0), MVector(-1, 0, 0), MVector(0, 0, 1)};
    expectRows(alignedAxisFrame(MVector(0, 0, 1)), expected);
    MMatrix out;
    // A normal of length 3 must give the same unit rows as one of length 1.
    expectRows(alignedAxisFrame(out, MVector(0, 0, 3)), expected);
    expectRows(axisFrameFromNormal(MVector(0, 0, 1), 2), expected);
    // Row `axis` follows the normal whichever it is; the rows stay orthonormal.
    for (int axis = 0; axis < 3; ++axis) {
        // (1, 2, 2) has length 3, so the chosen row starts with exactly one third.
        const MMatrix m = axisFrameFromNormal(MVector(1, 2, 2), axis);
        EXPECT_NEAR(m[axis][0], 1.0 / 3, 1e-12);
        EXPECT_TRUE(hasUnitAxes(m));
        // The determinant is squared because either handedness is accepted; only its size must be
        // 1.
        EXPECT_NEAR(m.det3x3() * m.det3x3(), 1.0, 1e-12);
    }
    // A zero normal has no direction to follow: the frame falls back to the identity and the
    // perpendicular to zero, with no division by a zero length.
    EXPECT_EQ(axisFrameFromNormal(MVector(0, 0, 0), 1), MMatrix());
    EXPECT_EQ(perpendicularAxis(MVector(0, 0, 0)), MVector(0, 0, 0));
    // The input's length of 2 carries over, so callers must not take the result for a unit vector.
    EXPECT_EQ(perpendicularAxis(MVector(2, 0, 0)), MVector(0, 0, 2));
}

TEST_F(ManipGeometry, InverseWorldMatrixUndoesTheWorldMatrixUnderATurnedScaledParent) {
    // The shape node under its turned, unevenly scaled and moved transform.
    eval(
        "polyCube -n parent; setAttr parent.rotate 30 -40 70; setAttr parent.scale 2 0.5 3; setAttr "
        "parent.translate 1 2 3");
    const MDagPath child = shapeOf("parent");
    // Without this check, two functions that both returned the identity would pass the products
    // below.
    EXPECT_FALSE(worldMatrixOfPath(child).isEquivalent(MMatrix(), 0.1));
    EXPECT_TRUE((inverseWorldMatrixOfPath(child) * worldMatrixOfPath(child)).isEquivalent(MMatrix(), 1e-9));
    EXPECT_TRUE((worldMatrixOfPath(child) * inverseWorldMatrixOfPath(child)).isEquivalent(MMatrix(), 1e-9));
    // An empty path gives the identity rather than an error.
    EXPECT_EQ(inverseWorldMatrixOfPath(MDagPath()), MMatrix());
}

TEST_F(ManipGeometry, DragPointsAndTheirConstraintCodes) {
    M3dView& view = track("modelPanel3");  // orthographic rays along -Z
    vLManipulator manip;
    const MVector tilt = MVector(0, 1, 1).normal();
    // The ray the drag uses, so that a plane can contain it and an axis lie along it exactly.
    MPoint rayOrigin;
    MVector ray;
    // With two vector-like outputs of this kind the view gives the ray's start and direction.
    // Pixel (220, 170) is 20 right and 20 up from the centre.
    view.viewToWorld(220, 170, rayOrigin, ray);
    ray.normalize();
    struct Case {
        const char* name;
        MVector x, y, z;  // frame rows
        int handle;
        int code;  // -1: nothing written
        bool pointWritten;
    };
    // Code 0 is a plain hit. A plane whose normal points along the ray gives 1 but still a point.
    // A plane containing the ray gives 2 and no point; its normal (ray.z, 0, -ray.x) has a dot
    // product with the ray of exactly zero. An axis near the ray also gives 1: (0.09, 0, -1) meets
    // it at a dot product of about 0.996. Only the exactly parallel axis loses its point.
    const Case cases[] = {
        {"plane facing the ray", MVector(1, 0, 0), MVector(0, 1, 0), MVector(0, 0, 1), 4, 0, true},
        {"plane facing away", MVector(1, 0, 0), MVector(0, 1, 0), MVector(0, 0, -1), 4, 1, true},
        {"plane along the ray", MVector(1, 0, 0), MVector(0, 1, 0), MVector(ray.z, 0, -ray.x), 4, 2, false},
        {"tilted plane", MVector(1, 0, 0), MVector(0, 1, 0), tilt, 4, 0, true},
        {"centre", MVector(1, 0, 0), MVector(0, 1, 0), MVector(0, 0, 1), 7, 0, true},
        {"axis across the ray", MVector(1, 0, 0), MVector(0, 1, 0), MVector(0, 0, 1), 1, 0, true},
        {"axis near the ray", MVector(0.09, 0, -1).normal(), MVector(0, 1, 0), MVector(0, 0, 1), 1, 1, true},
        {"axis along the ray", MVector(1, 0, 0), MVector(0, 1, 0), ray, 3, 1, false},
        {"no handle", MVector(1, 0, 0), MVector(0, 1, 0), MVector(0, 0, 1), 0, -1, false},
        {"beyond the handles", MVector(1, 0, 0), MVector(0, 1, 0), MVector(0, 0, 1), 8, -1, false},
    };
    for (const Case& c : cases) {
        MMatrix frame = frameOf(c.x, c.y, c.z);
        // Moving the frame to (1, 2, 0) makes a result computed about the world origin fail the
        // checks below.
        frame[3][0] = 1;
        frame[3][1] = 2;
        manip.setFrame(frame, false);
        // The 99s and the -1 are markers: whatever still holds them afterwards was not written.
        MPoint point(99, 99, 99);
        int code = -1;
        // The return value is true in all ten cases, even where neither output is written, so it
        // cannot tell a caller whether there is a point.
        EXPECT_TRUE(manip.dragInPlane(220, 170, point, code, c.handle)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(point != MPoint(99, 99, 99), c.pointWritten) << c.name;
        if (!c.pointWritten) continue;
        for (double v : {point.x, point.y, point.z}) EXPECT_TRUE(std::isfinite(v)) << c.name;
        // The point lies on the handle's plane or line, under the cursor.
        MPoint origin;
        MVector direction;
        view.viewToWorld(220, 170, origin, direction);
        const MVector offset = point - MPoint(1, 2, 0);
        if (c.handle >= 4) {
            // The centre is dragged in a plane facing the view, whose normal here is world Z;
            // handle 4 uses the frame's own Z row. The offset from the frame position must have no
            // part along that normal.
            EXPECT_NEAR(offset * (c.handle == 7 ? MVector(0, 0, 1) : c.z), 0, 1e-9) << c.name;
        }
        if (c.handle == 1) {
            // For a unit axis the length of the cross product is the distance from the axis line.
            // The cursor's ray generally passes beside that line, so only plane hits are also
            // required to lie on the ray.
            EXPECT_NEAR((offset ^ c.x).length(), 0, 1e-9) << c.name;
        } else {
            EXPECT_NEAR(pointLineDistance(origin, direction, point), 0, 1e-9) << c.name;
        }
    }

    // The vector from the plane's hit to the frame position, for the angle drags.
    manip.setFrame(MMatrix(), false);
    MVector out(5, 5, 5);
    EXPECT_TRUE(manip.dragAlongAxis(220, 170, out, 3));
    MPoint origin;
    MVector direction;
    view.viewToWorld(220, 170, origin, direction);
    EXPECT_NEAR(out.z, 0, 1e-9);  // in the plane of Z through the frame position, under the cursor
    // The frame sits at the origin and the ray runs along -Z, so the hit is (origin.x, origin.y,
    // 0). The vector from there back to the frame is its negative.
    EXPECT_NEAR(out.x, -origin.x, 1e-9);
    EXPECT_NEAR(out.y, -origin.y, 1e-9);
    out = MVector(5, 5, 5);
    EXPECT_TRUE(manip.dragAlongAxis(200, 150, out, 4));
    // 4 is no axis number: the call still returns true but leaves the vector as it was.
    EXPECT_EQ(out, MVector(5, 5, 5));
}

TEST_F(ManipGeometry, APixelIsTheOrthoWidthOverThePortWidthOrProjectsToOnePixel) {
    M3dView& top = track("modelPanel1");
    const double orthoWidth = MFnCamera(cameraOf(top)).orthoWidth();
    // In an orthographic view the size does not depend on the point: the camera's width is spread
    // over the 400 pixels of the port.
    EXPECT_NEAR(worldSizeOfPixel(top, MPoint(3, 0, -2)), orthoWidth / 400, 1e-9);

    M3dView& persp = track("modelPanel4");
    MFnCamera(cameraOf(persp))
        .set(MPoint(10, 8, 20), MVector(-0.4, -0.3, -1), MVector(0, 1, 0), 0.9, 4.0 / 3);
    MPoint near0, far0, near1, far1;
    // With two points as outputs the view gives the near and far ends of the pixel's ray. Near
    // points of two pixels in one row differ only along the screen's horizontal.
    persp.viewToWorld(0, 0, near0, far0);
    persp.viewToWorld(10, 0, near1, far1);
    const MVector horizontal = (near1 - near0).normal();
    for (const MPoint& p : {MPoint(0, 0, 0), MPoint(3, -1, -8), MPoint(-2, 2, 5)}) {
        const double size = worldSizeOfPixel(persp, p);
        ASSERT_GT(size, 0) << p;
        short x0, y0, x1, y1;
        persp.worldToView(p, x0, y0);
        // A step along the screen's horizontal keeps its depth, so 100 pixel sizes must cover 100
        // pixels. The tolerance of 1 allows for worldToView rounding both ends to whole pixels.
        persp.worldToView(p + horizontal * (100 * size), x1, y1);
        EXPECT_NEAR(x1 - x0, 100, 1) << p;
    }
    // A point that does not project (behind the camera) gives no size rather than a wrong one.
    EXPECT_EQ(worldSizeOfPixel(persp, MPoint(20, 16, 40)), 0.0);
}

TEST_F(ManipGeometry, CameraDistanceViewPointsAndEdgeVectors) {
    M3dView& top = track("modelPanel1");
    // An orthographic view answers with its width, wherever the point is.
    EXPECT_EQ(cameraDistance(top, MPoint(4, 0, 4)), MFnCamera(cameraOf(top)).orthoWidth());
    M3dView& persp = track("modelPanel4");
    MFnCamera(cameraOf(persp)).set(MPoint(0, 3, 4), MVector(0, -3, -4), MVector(0, 1, 0), 0.9, 4.0 / 3);
    // The eye at (0, 3, 4) is 5 from the origin, a 3-4-5 triangle.
    EXPECT_NEAR(cameraDistance(persp, MPoint(0, 0, 0)), 5.0, 1e-9);
    short x = 0, y = 0;
    persp.worldToView(MPoint(0.5, 0.2, -1), x, y);
    EXPECT_EQ(worldToViewPoint(MPoint(0.5, 0.2, -1)), MPoint(x, y, 0));

    // The cube is 2 wide and moved to x = 10, so its vertices have x of 9 or 11 in world space but
    // -1 or 1 in object space.
    eval("polyCube -w 2 -h 2 -d 2; move -r 10 0 0 pCube1");
    MFnMesh mesh(shapeOf("pCube1"));
    int2 ends;
    mesh.getEdgeVertices(0, ends);
    MPoint first, second;
    mesh.getPoint(ends[0], first, MSpace::kWorld);
    mesh.getPoint(ends[1], second, MSpace::kWorld);
    MPoint start;
    EXPECT_EQ(edgeVector(mesh, 0, start), second - first);
    EXPECT_EQ(start, first);
    EXPECT_TRUE(std::fabs(start.x - 9) < 1e-9 || std::fabs(start.x - 11) < 1e-9) << start;  // world space
}

// ---- Gestures and hiding, with a tool context that is not entered.

class GestureTables : public ManipGeometry {
  protected:
    void SetUp() override {
        ManipGeometry::SetUp();
        // Without a selection the context counts as being in tweak mode, which hides the handles
        // whatever else a case sets.
        context.hasSelection = true;
        currentManipContext = &context;
    }
    void TearDown() override {
        // The global points at a member of this fixture, so it must be cleared before the fixture
        // is destroyed.
        currentManipContext = nullptr;
        context.gesture.clickDragTweak = false;
        gPluginGlobals.radiusDragKeyHeld = 0;
        for (int slot :
             {zemOptionSlot::shiftSlide, zemOptionSlot::shiftCtrlExtrude, zemOptionSlot::hideManipOnCtrl,
              zemOptionSlot::hideManipOnShift, zemOptionSlot::hideManipOnShiftCtrl})
            gOptionTable[slot].intValue = gOptionTable[slot].defaultInt;
        ManipGeometry::TearDown();
    }
    zemManipContext context;
};

TEST_F(GestureTables, SlideModifier) {
    struct Case {
        const char* name;
        MEvent::MouseButtonType button;
        bool shift, ctrl;
        int shiftSlide, shiftCtrlExtrude;
        bool written, slideOn, dragHovered;
    };
    constexpr auto M = MEvent::kMiddleMouse, L = MEvent::kLeftMouse;
    // Shift alone reads shiftSlide: 1 slides, 2 slides and drags the hovered component, 0 does
    // nothing. Shift+Ctrl reads shiftCtrlExtrude, where the meanings differ: 0 slides, 1 does
    // nothing, 2 slides and drags the hovered one. Other keys, or the left button without a tweak,
    // leave both outputs alone.
    const Case cases[] = {
        {"Shift, shiftSlide 1", M, true, false, 1, 2, true, true, false},
        {"Shift, shiftSlide 2", M, true, false, 2, 2, true, true, true},
        {"Shift, shiftSlide 0", M, true, false, 0, 2, false, false, false},
        {"Shift+Ctrl, extrude 0", M, true, true, 0, 0, true, true, false},
        {"Shift+Ctrl, extrude 1", M, true, true, 0, 1, false, false, false},
        {"Shift+Ctrl, extrude 2", M, true, true, 0, 2, true, true, true},
        {"Ctrl alone", M, false, true, 2, 2, false, false, false},
        {"no keys", M, false, false, 2, 2, false, false, false},
        {"left button, no tweak", L, true, false, 2, 2, false, false, false},
    };
    for (const Case& c : cases) {
        MEvent event;
        mayasim::setEventButton(event, c.button);
        event.setModifiers((c.shift ? MEvent::shiftKey : 0) | (c.ctrl ? MEvent::controlKey : 0));
        gOptionTable[zemOptionSlot::shiftSlide].intValue = c.shiftSlide;
        gOptionTable[zemOptionSlot::shiftCtrlExtrude].intValue = c.shiftCtrlExtrude;
        bool slideOn = false, dragHovered = false;
        // Starting from true makes an unwanted reset to false show up where the call should write
        // nothing.
        if (!c.written) slideOn = dragHovered = true;  // must stay as they were
        slideModifier(event, slideOn, dragHovered);
        EXPECT_EQ(slideOn, c.written ? c.slideOn : true) << c.name;
        EXPECT_EQ(dragHovered, c.written ? c.dragHovered : true) << c.name;
    }
}

TEST_F(GestureTables, HandlesHideForTheToolStateAndForTheirKeysOnlyOverATrackedView) {
    struct Case {
        const char* name;
        int state;  // 0 none, 1 manipHidden, 2 click-drag tweak, 3 local-Z drag, 4 radius key, 5 tweak mode,
                    // 6 extrude-as-move
        bool tracked, shift, ctrl;
        int onShift, onCtrl, onShiftCtrl;
        bool hidden;
    };
    // The rows for the tool states have no tracked view, no keys and every option off, so the
    // state alone must hide the handles. Shift+Ctrl is a combination of its own: with only the two
    // single-key options on, the handles stay visible.
    const Case cases[] = {
        {"nothing", 0, true, false, false, 1, 1, 1, false},
        {"manipulator hidden", 1, false, false, false, 0, 0, 0, true},
        {"click-drag tweak", 2, false, false, false, 0, 0, 0, true},
        {"local-Z drag", 3, false, false, false, 0, 0, 0, true},
        {"radius key", 4, false, false, false, 0, 0, 0, true},
        {"tweak mode", 5, false, false, false, 0, 0, 0, true},
        {"extrude as move", 6, false, false, false, 0, 0, 0, true},
        {"Ctrl", 0, true, false, true, 0, 1, 0, true},
        {"Ctrl, no view tracked", 0, false, false, true, 0, 1, 0, false},
        {"Ctrl, option off", 0, true, false, true, 1, 0, 1, false},
        {"Shift", 0, true, true, false, 1, 0, 0, true},
        {"Shift, option off", 0, true, true, false, 0, 1, 1, false},
        {"Shift+Ctrl", 0, true, true, true, 0, 0, 1, true},
        {"Shift+Ctrl, only the single-key options", 0, true, true, true, 1, 1, 0, false},
    };
    for (const Case& c : cases) {
        vLManipulator manip;
        context.manipHidden = c.state == 1;
        context.gesture.clickDragTweak = c.state == 2;
        manip.localZDrag = c.state == 3;
        gPluginGlobals.radiusDragKeyHeld = c.state == 4;
        context.hasSelection = c.state != 5;
        context.gesture.extrudeAsMove = c.state == 6;
        redrawManager().viewTracked = c.tracked;
        // isManipHidden takes no event, so the modifiers are set in the simulated keyboard state
        // instead.
        win32sim::setKeyState(VK_SHIFT, c.shift);
        win32sim::setKeyState(VK_CONTROL, c.ctrl);
        gOptionTable[zemOptionSlot::hideManipOnShift].intValue = c.onShift;
        gOptionTable[zemOptionSlot::hideManipOnCtrl].intValue = c.onCtrl;
        gOptionTable[zemOptionSlot::hideManipOnShiftCtrl].intValue = c.onShiftCtrl;
        EXPECT_EQ(manip.isManipHidden(), c.hidden) << c.name;
    }
}

TEST_F(GestureTables, ShiftHandleGestureNeedsADrivingPressWithShiftAloneAndNoExtrude) {
    struct Case {
        MEvent::MouseButtonType button;
        bool shift, ctrl, extrudePress, gesture;
    };
    constexpr auto M = MEvent::kMiddleMouse, L = MEvent::kLeftMouse;
    // The first row is the one that passes; the others each change one thing: Ctrl added, Shift
    // missing, a press already taken as an extrude, or the left button, which does not drive a
    // handle here.
    const Case cases[] = {{M, true, false, false, true},
                          {M, true, true, false, false},
                          {M, false, false, false, false},
                          {M, true, false, true, false},
                          {L, true, false, false, false}};
    for (const Case& c : cases) {
        MEvent event;
        mayasim::setEventButton(event, c.button);
        event.setModifiers((c.shift ? MEvent::shiftKey : 0) | (c.ctrl ? MEvent::controlKey : 0));
        context.gesture.pressOnHandleExtrude = c.extrudePress;
        EXPECT_EQ(isShiftHandleGesture(event), c.gesture) << c.button << c.shift << c.ctrl << c.extrudePress;
    }
}

TEST_F(GestureTables, ShiftExtrudeGestureDuringAPressIsThePressesDecision) {
    // Without an event, while the primary or middle button is down, the press has decided.
    struct Case {
        bool swapped;
        int button;
        bool extrudePress, gesture;
    };
    // Windows reports physical buttons in the key state, so with the buttons swapped the primary
    // one is VK_RBUTTON. That is why the right button counts only when swapped, and the left only
    // when not.
    const Case cases[] = {{false, VK_LBUTTON, true, true}, {false, VK_LBUTTON, false, false},
                          {false, VK_MBUTTON, true, true}, {true, VK_RBUTTON, true, true},
                          {true, VK_LBUTTON, true, false}, {false, VK_RBUTTON, true, false}};
    for (const Case& c : cases) {
        win32sim::setSystemMetric(SM_SWAPBUTTON, c.swapped);
        win32sim::clearKeyState();
        win32sim::setKeyState(c.button, true);
        // Shift is down in every case, yet the second row is false: while the press lasts, its
        // stored decision overrides the keys.
        win32sim::setKeyState(VK_SHIFT, true);
        context.gesture.pressOnHandleExtrude = c.extrudePress;
        EXPECT_EQ(isShiftExtrudeGesture(), c.gesture) << c.swapped << " " << c.button;
        EXPECT_EQ(isShiftExtrudeGesture(nullptr), c.gesture);
    }
    // The swap is a system metric, which clearing the key state does not undo.
    win32sim::setSystemMetric(SM_SWAPBUTTON, 0);
    // No context: no press to ask.
    currentManipContext = nullptr;
    // Shift is still down from the last case, so the false below comes from the missing context
    // and not from a missing key.
    win32sim::setKeyState(VK_LBUTTON, true);
    EXPECT_FALSE(isShiftExtrudeGesture());
    // With an event its keys count and no button is looked at: Ctrl spoils it.
    MEvent event;
    event.setModifiers(MEvent::shiftKey | MEvent::controlKey);
    // The left button is still down as well, but the event's Shift+Ctrl decides, through the
    // pointer and the reference overload alike.
    EXPECT_FALSE(isShiftExtrudeGesture(&event));
    EXPECT_FALSE(isShiftExtrudeGesture(event));
}

TEST_F(GestureTables, TheActiveHandleIsTheCurrentTransformModes) {
    // Three different numbers, so reading another mode's slot would show. Modes without an active
    // handle must give 0.
    gOptionTable[zemOptionSlot::activeMoveHandle].intValue = 1;
    gOptionTable[zemOptionSlot::activeRotateHandle].intValue = 2;
    gOptionTable[zemOptionSlot::activeScaleHandle].intValue = 5;
    struct Case {
        const char* mode;
        int handle;
    };
    for (const Case& c : {Case{"move", 1}, Case{"rotate", 2}, Case{"scale", 5}, Case{"pivot", 0},
                          Case{"select", 0}, Case{"extrude", 0}}) {
        gOptionTable[zemOptionSlot::manipType].stringValue = c.mode;
        EXPECT_EQ(activeHandleOfMode(), c.handle) << c.mode;
    }
    // The fixture's TearDown does not cover these slots, so they are put back here. Both fields
    // are reset because manipType holds its value as a string.
    for (int slot : {zemOptionSlot::activeMoveHandle, zemOptionSlot::activeRotateHandle,
                     zemOptionSlot::activeScaleHandle, zemOptionSlot::manipType}) {
        gOptionTable[slot].intValue = gOptionTable[slot].defaultInt;
        gOptionTable[slot].stringValue = gOptionTable[slot].defaultString;
    }
}

TEST(SmallGeometry, LinesPlanesAndSteps) {
    double t = 0;
    const MPoint hit =
        linePlaneIntersection(MPoint(1, 2, 3), MVector(0, 0, -2), MVector(0, 0, 1), MPoint(0, 0, -1), &t);
    EXPECT_EQ(hit, MPoint(1, 2, -1));
    // t counts multiples of the direction as given, not distance: from z = 3 down to -1 is 4,
    // which is 2 steps of length 2.
    EXPECT_EQ(t, 2.0);
    MPoint out;
    EXPECT_EQ(
        &linePlaneIntersection(out, MPoint(1, 2, 3), MVector(0, 0, -2), MVector(0, 0, 1), MPoint(0, 0, -1)),
        &out);
    EXPECT_EQ(out, hit);
    // The point is 3 and 4 away from the X axis in Y and Z, so 5 in all; the direction's length of
    // 2 must not scale that.
    EXPECT_DOUBLE_EQ(pointLineDistance(MPoint(0, 0, 0), MVector(2, 0, 0), MPoint(5, 3, 4)), 5.0);
    struct Step {
        double value, step, snapped;
    };
    // Values snap down to the step below, not to the nearest: 0.37 goes to 0.3 and -0.01 goes to
    // -0.25. A value already on a step, such as -4, stays.
    for (const Step& s : {Step{0.37, 0.1, 0.3}, Step{-0.01, 0.25, -0.25}, Step{7, 2, 6}, Step{-4, 2, -4}})
        EXPECT_NEAR(snapToStep(s.value, s.step), s.snapped, 1e-12) << s.value;
}

}  // namespace
