// Camera navigation. Each step works from the camera as it is now, so anything else that moves the
// camera between two steps is respected.
#include "camera_navigation.h"

#include <maya/M3dView.h>
#include <maya/MEulerRotation.h>
#include <maya/MMatrix.h>

#include <algorithm>
#include <cmath>

#include "../scene/camera_math.h"
#include "../scene/scene.h"
#include "../view_access.h"

namespace mayasim {
namespace detail {

namespace {

// How far the camera turns and how fast it dollies per pixel of cursor travel.
const double kTumbleRadiansPerPixel = 0.5 * M_PI / 180.0;
const double kDollyRatePerPixel = 0.01;

struct Navigation {
    int view = -1;
    NavigationKind kind = NavigationKind::Tumble;
    int lastX = 0, lastY = 0;
};

Navigation& navigation() {
    static Navigation n;
    return n;
}

struct CameraNodes {
    SceneNode* transform = nullptr;
    SceneNode* shape = nullptr;
};

CameraNodes cameraOfView(int index) {
    M3dView view;
    MDagPath path;
    if (!M3dView::get3dView(static_cast<unsigned>(index), view) || !view.getCamera(path)) return {};
    SceneNode* shape = DagAccess::node(path);
    return {shape ? shape->parent : nullptr, shape};
}

double attr(const SceneNode* n, const char* name) {
    double v = 0;
    getAttr(n, name, v);
    return v;
}

MPoint eyeOf(const SceneNode* t) {
    return MPoint(attr(t, "translateX"), attr(t, "translateY"), attr(t, "translateZ"));
}

void setEye(SceneNode* t, const MPoint& eye) {
    setAttr(t, "translateX", eye.x);
    setAttr(t, "translateY", eye.y);
    setAttr(t, "translateZ", eye.z);
}

MMatrix rotationOf(const SceneNode* t) {
    return MEulerRotation(attr(t, "rotateX"), attr(t, "rotateY"), attr(t, "rotateZ")).asMatrix();
}

// Rows 0, 1 and 2 of a camera's rotation are its right, up and backward axes.
MVector axis(const MMatrix& m, int row) {
    return MVector(m[row][0], m[row][1], m[row][2]);
}

// World units per pixel at the centre of interest, so that tracking keeps what lies there under the
// cursor.
double worldPerPixel(const SceneNode* shape, int width, int height) {
    if (attr(shape, "orthographic") != 0) return attr(shape, "orthographicWidth") / std::max(width, 1);
    double hfov, vfov;
    portFieldOfView(shape, width, height, hfov, vfov);
    return 2 * attr(shape, "centerOfInterest") * std::tan(hfov / 2) / std::max(width, 1);
}

bool finitePoint(const MPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The centre of interest as far as the dolly could have taken it: a camera turned about a centre
// 1e308 away (set so by hand) would land at infinity. The camera takes the distance it turns about.
double heldCentreOfInterest(CameraNodes cam) {
    const double coi = attr(cam.shape, "centerOfInterest");
    const double held =
        std::isfinite(coi) ? std::clamp(coi, kNearestDistance, kFarthestDistance) : kFarthestDistance;
    if (held != coi) setAttr(cam.shape, "centerOfInterest", held);
    return held;
}

// A step that would put the camera where no finite number reaches is not taken.
void tumble(CameraNodes cam, int dx, int dy) {
    // Orthographic views keep their axis, as Maya's default cameras do.
    if (attr(cam.shape, "orthographic") != 0) return;
    const double coi = heldCentreOfInterest(cam);
    const double rx = attr(cam.transform, "rotateX"), ry = attr(cam.transform, "rotateY");
    MPoint centre = eyeOf(cam.transform) - axis(rotationOf(cam.transform), 2) * coi;
    setAttr(cam.transform, "rotateX", rx + dy * kTumbleRadiansPerPixel);
    setAttr(cam.transform, "rotateY", ry - dx * kTumbleRadiansPerPixel);
    const MPoint eye = centre + axis(rotationOf(cam.transform), 2) * coi;
    if (finitePoint(eye)) {
        setEye(cam.transform, eye);
        return;
    }
    setAttr(cam.transform, "rotateX", rx);
    setAttr(cam.transform, "rotateY", ry);
}

void track(CameraNodes cam, int view, int dx, int dy) {
    int width = 0, height = 0;
    viewPortSize(view, width, height);
    if (attr(cam.shape, "orthographic") == 0) heldCentreOfInterest(cam);
    double step = worldPerPixel(cam.shape, width, height);
    MMatrix r = rotationOf(cam.transform);
    const MPoint eye = eyeOf(cam.transform) - axis(r, 0) * (dx * step) - axis(r, 1) * (dy * step);
    if (finitePoint(eye)) setEye(cam.transform, eye);
}

// `value` scaled by `factor` and held to [low, high]. A value that is not finite (set so by hand) has
// no scale to keep and stays as it is.
double scaledWithin(double value, double factor, double low, double high) {
    if (!std::isfinite(value)) return value;
    return std::clamp(std::max(value, low) * factor, low, high);
}

// Dragging right or up dollies in.
void dolly(CameraNodes cam, int dx, int dy) {
    double factor = std::exp(-(dx + dy) * kDollyRatePerPixel);
    if (attr(cam.shape, "orthographic") != 0) {
        setAttr(cam.shape, "orthographicWidth",
                scaledWithin(attr(cam.shape, "orthographicWidth"), factor, kNarrowestWidth, kWidestWidth));
        return;
    }
    double coi = attr(cam.shape, "centerOfInterest");
    MVector back = axis(rotationOf(cam.transform), 2);
    MPoint centre = eyeOf(cam.transform) - back * coi;
    double newCoi = scaledWithin(coi, factor, kNearestDistance, kFarthestDistance);
    if (newCoi == coi) return;
    setAttr(cam.shape, "centerOfInterest", newCoi);
    setEye(cam.transform, centre + back * newCoi);
}

}  // namespace

void beginNavigation(int viewIndex, NavigationKind kind, int x, int y) {
    navigation() = Navigation{viewIndex, kind, x, y};
}

void continueNavigation(int x, int y) {
    Navigation& n = navigation();
    if (n.view < 0) return;
    int dx = x - n.lastX, dy = y - n.lastY;
    n.lastX = x;
    n.lastY = y;
    CameraNodes cam = cameraOfView(n.view);
    if (!cam.transform || !cam.shape || (dx == 0 && dy == 0)) return;
    switch (n.kind) {
        case NavigationKind::Tumble:
            tumble(cam, dx, dy);
            break;
        case NavigationKind::Track:
            track(cam, n.view, dx, dy);
            break;
        case NavigationKind::Dolly:
            dolly(cam, dx, dy);
            break;
    }
    // Maya redraws the view while the camera moves, not only once the gesture is over.
    M3dView view;
    if (M3dView::get3dView(static_cast<unsigned>(n.view), view)) view.refresh(false, true);
}

void endNavigation() {
    navigation() = Navigation();
}

}  // namespace detail
}  // namespace mayasim
