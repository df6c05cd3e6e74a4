// Cameras: the start-up cameras and MFnCamera.
#include <maya/MEulerRotation.h>
#include <maya/MFnCamera.h>

#include <cmath>

#include "camera_math.h"
#include "scene.h"

namespace mayasim {
namespace detail {

namespace {

// Builds the start-up and user cameras as a transform with a camera shape beneath it, and derives
// angles and matrices from their attributes. MFnCamera's queries resolve object_ to the shape
// through cameraOf and read the attributes afresh, so they keep no second copy of the camera's
// state. Position and rotation live on the transform, lens and clipping values on the shape, and
// set() writes to both. Angles are in radians once stored; film apertures are in inches and focal
// lengths in millimetres, which is why 25.4 appears in the formulas.
const double kDeg = M_PI / 180.0;

// Takes rx and ry in degrees and stores radians.
void makeCamera(const char* name, double tx, double ty, double tz, double rx, double ry, bool ortho) {
    SceneNode* t = createNode("transform", name, nullptr);
    setAttr(t, "translateX", tx);
    setAttr(t, "translateY", ty);
    setAttr(t, "translateZ", tz);
    setAttr(t, "rotateX", rx * kDeg);
    setAttr(t, "rotateY", ry * kDeg);
    // Maya hides the start-up cameras, so "select -ado -vis" leaves them out.
    setAttr(t, "visibility", 0);
    SceneNode* shape = createNode("camera", std::string(name) + "Shape", t);
    setAttr(shape, "orthographic", ortho ? 1 : 0);
    // The distance to the origin, so that the centre of interest lands there: persp gets sqrt(28²
    // + 21² + 28²), about 44.82. The orthographic cameras stand 100.1 along one axis, which gives
    // the same result.
    setAttr(shape, "centerOfInterest", ortho ? 100.1 : std::sqrt(tx * tx + ty * ty + tz * tz));
}

}  // namespace

void createStartupScene() {
    // The pitch aims at the origin: 21 up over a horizontal distance of sqrt(28² + 28²), about
    // 39.6, is an angle of 27.94 degrees.
    makeCamera("persp", 28, 21, 28, -27.938, 45, false);
    makeCamera("top", 0, 100.1, 0, -90, 0, true);
    makeCamera("front", 0, 0, 100.1, 0, 0, true);
    makeCamera("side", 100.1, 0, 0, 0, 90, true);
    createNode("resolution", "defaultResolution", nullptr);
}

// Returns the shape, not the transform; callers reach the transform through the shape's parent.
SceneNode* createUserCamera(const std::string& shapeName) {
    SceneNode* t = createNode("transform", "camera#", nullptr);
    std::string name = shapeName;
    if (name.empty()) {
        // "Shape" goes before the first digit, so camera1 gives cameraShape1. Without digits the
        // whole name is kept, and the npos test below avoids substr(npos), which would throw.
        const size_t digits = t->name.find_first_of("0123456789");
        name =
            t->name.substr(0, digits) + "Shape" + (digits == std::string::npos ? "" : t->name.substr(digits));
    }
    SceneNode* shape = createNode("camera", name, t);
    setAttr(shape, "orthographic", 0);
    return shape;
}

double cameraAttr(const SceneNode* camera, const char* name) {
    // Stays 0 if getAttr writes nothing. Flags such as orthographic are read as doubles too, hence
    // the comparisons with 0.
    double v = 0;
    getAttr(camera, name, v);
    return v;
}

double horizontalFov(const SceneNode* camera) {
    // Twice the angle whose tangent is half the film width over the focal length: a 36 mm wide
    // film and a 35 mm lens give 2 * atan(18 / 35), about 54.4 degrees.
    return 2 * std::atan(cameraAttr(camera, "horizontalFilmAperture") * 25.4 / 2 /
                         cameraAttr(camera, "focalLength"));
}

void portFieldOfView(const SceneNode* camera, int width, int height, double& hfov, double& vfov) {
    hfov = horizontalFov(camera);
    // Height over width, the inverse of what aspectRatio() returns. The cast prevents integer
    // division, which would turn 480 / 640 into 0; a port without a size counts as 4:3.
    double aspect = width > 0 && height > 0 ? static_cast<double>(height) / width : 0.75;
    // The aspect scales the tangent of the half angle, not the angle itself: 90 degrees across at
    // 0.75 gives 2 * atan(0.75), about 73.7 degrees.
    vfov = 2 * std::atan(std::tan(hfov / 2) * aspect);
}

MMatrix projectionOf(const SceneNode* camera, int width, int height) {
    // Starts as the identity, so each branch writes only the entries that differ from it.
    MMatrix p;
    double n = cameraAttr(camera, "nearClipPlane"), f = cameraAttr(camera, "farClipPlane");
    double aspect = width > 0 && height > 0 ? static_cast<double>(height) / width : 0.75;
    if (cameraAttr(camera, "orthographic") != 0) {
        double w = cameraAttr(camera, "orthographicWidth"), h = w * aspect;
        p[0][0] = 2 / w;
        p[1][1] = 2 / h;
        // Eye space looks down -Z: z = -n maps to -1 and z = -f to 1.
        p[2][2] = -2 / (f - n);
        p[3][2] = -(f + n) / (f - n);
        return p;
    }
    double hfov, vfov;
    portFieldOfView(camera, width, height, hfov, vfov);
    p[0][0] = 1 / std::tan(hfov / 2);
    p[1][1] = 1 / std::tan(vfov / 2);
    p[2][2] = (f + n) / (n - f);
    // With row vectors this entry makes w equal to -z, the depth that x and y are divided by. At z
    // = -n the result is z = -n over w = n, so -1. The identity's 1 in p[3][3] must be cleared
    // below, or it would be added to w.
    p[2][3] = -1;
    p[3][2] = 2 * f * n / (n - f);
    p[3][3] = 0;
    return p;
}

// The world matrix takes camera space to world space; drawing needs the opposite direction.
MMatrix modelViewOf(const SceneNode* camera) {
    return worldMatrix(camera).inverse();
}

}  // namespace detail
}  // namespace mayasim

using namespace mayasim::detail;

namespace {
SceneNode* cameraOf(const MObject& o) {
    SceneNode* n = shapeOf(nodeOf(o));
    return n && n->apiType == MFn::kCamera ? n : nullptr;
}
// Sets the status if the caller asked for one and passes v through, so a failing query can return
// in one statement.
template <class T>
T answer(MStatus* s, bool ok, T v) {
    if (s) *s = ok ? MS::kSuccess : MS::kFailure;
    return v;
}
// Only world space needs a transformation; any other space gets the local axis back. The
// translation row is left out because a direction has no position.
MVector direction(const SceneNode* cam, const MVector& local, MSpace::Space space) {
    if (space != MSpace::kWorld) return local;
    MMatrix m = worldMatrix(cam);
    MVector v(local.x * m[0][0] + local.y * m[1][0] + local.z * m[2][0],
              local.x * m[0][1] + local.y * m[1][1] + local.z * m[2][1],
              local.x * m[0][2] + local.y * m[1][2] + local.z * m[2][2]);
    // Scale in the world matrix changes the length, so it is brought back to 1. An axis scaled
    // down to zero is returned as it is instead of being divided by 0.
    double l = v.length();
    return l > 0 ? v / l : v;
}
}  // namespace

// Opens a query: declares cam, or leaves the method with `value` and a failure status. It expands
// to several statements and needs a parameter called ReturnStatus, so it must stand directly in
// the method's body, not under an unbraced if.
#define CAMERA_OR(value)                                 \
    SceneNode* cam = cameraOf(object_);                  \
    if (!cam) return answer(ReturnStatus, false, value); \
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;

MFnCamera::MFnCamera() = default;
MFnCamera::MFnCamera(const MObject& object, MStatus* ReturnStatus) {
    MStatus s = setObject(object);
    if (ReturnStatus) *ReturnStatus = s;
}
MFnCamera::MFnCamera(const MDagPath& path, MStatus* ReturnStatus) {
    MStatus s = setObject(path);
    if (ReturnStatus) *ReturnStatus = s;
}
MFnCamera::~MFnCamera() = default;
MFn::Type MFnCamera::type() const {
    return MFn::kCamera;
}
MStatus MFnCamera::setObject(const MObject& object) {
    SceneNode* cam = cameraOf(object);
    // Keeps the handle of the shape that cameraOf found, not the one passed in. A refused object
    // clears object_, so later calls fail instead of acting on the previous camera.
    object_ = cam ? objectOf(cam) : MObject::kNullObj;
    return cam ? MS::kSuccess : MS::kInvalidParameter;
}
MStatus MFnCamera::setObject(const MDagPath& path) {
    return setObject(path.node());
}
MPoint MFnCamera::eyePoint(MSpace::Space space, MStatus* ReturnStatus) const {
    CAMERA_OR(MPoint());
    if (space != MSpace::kWorld) return MPoint();
    MMatrix m = worldMatrix(cam);
    // Row 3 of a row-vector matrix holds the translation.
    return MPoint(m[3][0], m[3][1], m[3][2]);
}
MVector MFnCamera::viewDirection(MSpace::Space space, MStatus* ReturnStatus) const {
    CAMERA_OR(MVector());
    return direction(cam, MVector(0, 0, -1), space);
}
MVector MFnCamera::upDirection(MSpace::Space space, MStatus* ReturnStatus) const {
    CAMERA_OR(MVector());
    return direction(cam, MVector(0, 1, 0), space);
}
MVector MFnCamera::rightDirection(MSpace::Space space, MStatus* ReturnStatus) const {
    CAMERA_OR(MVector());
    return direction(cam, MVector(1, 0, 0), space);
}
MPoint MFnCamera::centerOfInterestPoint(MSpace::Space space, MStatus* ReturnStatus) const {
    CAMERA_OR(MPoint());
    // The direction has unit length, so the product is exactly centerOfInterest long in either
    // space.
    MVector d = viewDirection(space) * cameraAttr(cam, "centerOfInterest");
    return eyePoint(space) + d;
}
double MFnCamera::centerOfInterest(MStatus* ReturnStatus) const {
    CAMERA_OR(0.0);
    return cameraAttr(cam, "centerOfInterest");
}
bool MFnCamera::isOrtho(MStatus* ReturnStatus) const {
    CAMERA_OR(false);
    return cameraAttr(cam, "orthographic") != 0;
}
double MFnCamera::orthoWidth(MStatus* ReturnStatus) const {
    CAMERA_OR(0.0);
    return cameraAttr(cam, "orthographicWidth");
}
MStatus MFnCamera::setOrthoWidth(double width) {
    SceneNode* cam = cameraOf(object_);
    // Written as !(width > 0) so that NaN is refused along with zero and negative widths.
    if (!cam || !(width > 0)) return MS::kFailure;
    setAttr(cam, "orthographicWidth", width);
    return MS::kSuccess;
}
double MFnCamera::horizontalFieldOfView(MStatus* ReturnStatus) const {
    CAMERA_OR(0.0);
    return horizontalFov(cam);
}
// Uses the film's own height, whereas getPortFieldOfView derives the vertical angle from the
// port's shape.
double MFnCamera::verticalFieldOfView(MStatus* ReturnStatus) const {
    CAMERA_OR(0.0);
    return 2 * std::atan(cameraAttr(cam, "verticalFilmAperture") * 25.4 / 2 / cameraAttr(cam, "focalLength"));
}
double MFnCamera::aspectRatio(MStatus* ReturnStatus) const {
    CAMERA_OR(0.0);
    return cameraAttr(cam, "horizontalFilmAperture") / cameraAttr(cam, "verticalFilmAperture");
}
double MFnCamera::focalLength(MStatus* ReturnStatus) const {
    CAMERA_OR(0.0);
    return cameraAttr(cam, "focalLength");
}
double MFnCamera::nearClippingPlane(MStatus* ReturnStatus) const {
    CAMERA_OR(0.0);
    return cameraAttr(cam, "nearClipPlane");
}
double MFnCamera::farClippingPlane(MStatus* ReturnStatus) const {
    CAMERA_OR(0.0);
    return cameraAttr(cam, "farClipPlane");
}
double MFnCamera::overscan(MStatus* ReturnStatus) const {
    CAMERA_OR(0.0);
    return cameraAttr(cam, "overscan");
}
MStatus MFnCamera::getPortFieldOfView(int width, int height, double& horizontalFOV,
                                      double& verticalFOV) const {
    SceneNode* cam = cameraOf(object_);
    if (!cam) return MS::kFailure;
    portFieldOfView(cam, width, height, horizontalFOV, verticalFOV);
    return MS::kSuccess;
}
MStatus MFnCamera::set(const MPoint& eye, const MVector& viewDir, const MVector& up, double hfov,
                       double aspect) {
    SceneNode* cam = cameraOf(object_);
    SceneNode* t = cam ? cam->parent : nullptr;
    // All checks come before the first setAttr, so a refused call leaves the camera unchanged. The
    // negated comparisons refuse NaN as well.
    if (!t || viewDir.length() == 0 || !(hfov > 0 && hfov < M_PI) || !(aspect > 0))
        return MS::kInvalidParameter;
    // The camera looks along its local -Z, so its Z axis points backwards.
    MVector z = -viewDir.normal();
    MVector x = up ^ z;
    // The cross product vanishes when up is parallel to the view, so world Y is tried, then X for
    // a vertical view. Looking along (0,-1,0) with up (0,1,0) ends with x = (1,0,0) and y =
    // (0,0,-1).
    if (x.length() < 1e-12) x = MVector(0, 1, 0) ^ z;
    if (x.length() < 1e-12) x = MVector(1, 0, 0);
    x.normalize();
    // Recomputed from the other two axes, so up need not be perpendicular to the view.
    MVector y = z ^ x;
    MMatrix r;
    const MVector axes[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) r[i][0] = axes[i].x, r[i][1] = axes[i].y, r[i][2] = axes[i].z;
    // The camera's transform is placed in world space; a parent above it is taken out.
    MMatrix local = r;
    local[3][0] = eye.x, local[3][1] = eye.y, local[3][2] = eye.z;
    // With row vectors world = local * parent, so the parent's inverse goes on the right. An eye
    // at x = 12 under a parent moved to x = 10 gets translateX 2.
    local = local * worldMatrix(t->parent).inverse();
    MEulerRotation e;
    e = local;
    setAttr(t, "rotateX", e.x);
    setAttr(t, "rotateY", e.y);
    setAttr(t, "rotateZ", e.z);
    setAttr(t, "translateX", local[3][0]);
    setAttr(t, "translateY", local[3][1]);
    setAttr(t, "translateZ", local[3][2]);
    double hfa = cameraAttr(cam, "horizontalFilmAperture");
    // The inverse of horizontalFov: the film width stays and the focal length gives the angle. For
    // 90 degrees on a 36 mm film that is 18 mm.
    setAttr(cam, "focalLength", hfa * 25.4 / 2 / std::tan(hfov / 2));
    setAttr(cam, "verticalFilmAperture", hfa / aspect);
    return MS::kSuccess;
}
MStatus MFnCamera::setTumblePivot(const MPoint& point) {
    SceneNode* cam = cameraOf(object_);
    if (!cam) return MS::kFailure;
    setAttr(cam, "tumblePivotX", point.x);
    setAttr(cam, "tumblePivotY", point.y);
    setAttr(cam, "tumblePivotZ", point.z);
    return MS::kSuccess;
}
MPoint MFnCamera::tumblePivot(MStatus* ReturnStatus) const {
    CAMERA_OR(MPoint());
    return MPoint(cameraAttr(cam, "tumblePivotX"), cameraAttr(cam, "tumblePivotY"),
                  cameraAttr(cam, "tumblePivotZ"));
}
#undef CAMERA_OR
