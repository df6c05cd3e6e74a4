// M3dView: the four model panels' views, their projection, GL set-up and what they recorded.
#include <maya/M3dView.h>
#include <mayasim/scene.h>
#include <win32sim/driver.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "../display.h"
#include "../input/view_input.h"
#include "../view_access.h"
#include "camera_math.h"
#include "scene.h"

namespace mayasim {
namespace detail {

namespace {

// Keeps the state of four fixed model panels and serves it through M3dView and free functions. The
// M3dView methods find their panel by index at each call, so several objects with the same index
// see the same size, style, window and record. Cameras are kept by name and looked up again for
// each projection, which fails when no camera shape is found. A successful beginGL must be paired
// with endGL, because one pushes both matrix stacks and the other pops them. Refreshes and texts
// are only recorded here, not drawn.
struct View {
    View(const char* p, const char* c) : panel(p), camera(c) {}
    std::string panel, camera;
    int width = 640, height = 480;
    M3dView::DisplayStyle style = M3dView::kWireFrame;
    HWND window = nullptr;
    ViewRecord record;
};

struct Views {
    View views[4] = {View("modelPanel1", "top"), View("modelPanel2", "side"), View("modelPanel3", "front"),
                     View("modelPanel4", "persp")};
    int active = 3;
};

// Returns the pointer itself by reference so that resetViews can put a new set in its place. The
// set is made on first use.
Views*& viewsSlot() {
    static Views* v = new Views;
    return v;
}
Views& views() {
    return *viewsSlot();
}

// Null for any index outside 0 to 3. That includes the -1 of indexOf, so viewAt(indexOf(name))
// needs just one null check.
View* viewAt(int index) {
    return index >= 0 && index < 4 ? &views().views[index] : nullptr;
}

int indexOf(const std::string& panel) {
    for (int i = 0; i < 4; ++i)
        if (views().views[i].panel == panel) return i;
    return -1;
}

SceneNode* cameraShape(const View& v) {
    SceneNode* shape = shapeOf(findNode(v.camera));
    return shape && shape->apiType == MFn::kCamera ? shape : nullptr;
}

// The transform from world to normalised device coordinates.
bool worldToNdc(const View& v, MMatrix& m) {
    SceneNode* cam = cameraShape(v);
    if (!cam) return false;
    // Points are row vectors (point * m), so the matrix applied first, world to camera, stands on
    // the left.
    m = modelViewOf(cam) * projectionOf(cam, v.width, v.height);
    return true;
}

}  // namespace

int viewCount() {
    return 4;
}
int activeViewIndex() {
    return views().active;
}
void setActiveViewIndex(int index) {
    if (viewAt(index)) views().active = index;
}
// Panel names are tried on all four views before any camera name, so a panel wins if both match. A
// camera matches by the name of its transform or of its shape, and the first such view is
// returned.
int findViewIndex(const std::string& panelOrCamera) {
    int i = indexOf(panelOrCamera);
    if (i >= 0) return i;
    for (int k = 0; k < 4; ++k) {
        SceneNode* cam = findNode(views().views[k].camera);
        SceneNode* shape = shapeOf(cam);
        if ((cam && cam->name == panelOrCamera) || (shape && shape->name == panelOrCamera)) return k;
    }
    return -1;
}
std::string viewPanelName(int index) {
    View* v = viewAt(index);
    return v ? v->panel : std::string();
}
// Goes through M3dView::window, so asking may create the window. A negative index turns into a
// huge unsigned value, which get3dView refuses.
HWND viewWindow(int index) {
    M3dView view;
    if (!M3dView::get3dView(static_cast<unsigned>(index), view)) return nullptr;
    return view.window();
}
// A view whose window is not made yet holds null, so a null argument must be kept from matching
// it.
int viewIndexOfWindow(HWND window) {
    for (int i = 0; i < 4; ++i)
        if (window && views().views[i].window == window) return i;
    return -1;
}
bool viewPortSize(int index, int& width, int& height) {
    View* v = viewAt(index);
    if (!v) return false;
    width = v->width;
    height = v->height;
    return true;
}
bool resizeView(int index, int width, int height) {
    View* v = viewAt(index);
    // Sizes stay positive because viewToWorld divides by them.
    if (!v || width <= 0 || height <= 0) return false;
    v->width = width;
    v->height = height;
    return true;
}
void noteSceneChanged() {}
void renderPendingViews() {}

// Puts back the default cameras, sizes, styles and active panel, and empties the records. Any View
// pointer obtained earlier is dead after this, while an M3dView stays usable because it looks its
// panel up by index.
void resetViews() {
    // Windows of the old views belong to the old shell, which is gone with it.
    delete viewsSlot();
    viewsSlot() = new Views;
}

}  // namespace detail
}  // namespace mayasim

using namespace mayasim::detail;

// The active panel is read once, here: a later change of the active view does not move an existing
// M3dView.
M3dView::M3dView() : index_(views().active) {}
M3dView::~M3dView() = default;

M3dView M3dView::active3dView(MStatus* ReturnStatus) {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    M3dView v;
    v.index_ = views().active;
    return v;
}
unsigned int M3dView::numberOf3dViews() {
    return 4;
}
MStatus M3dView::get3dView(unsigned int index, M3dView& view) {
    if (index >= 4) return MS::kFailure;
    view.index_ = static_cast<int>(index);
    return MS::kSuccess;
}
MStatus M3dView::getM3dViewFromModelPanel(const MString& modelPaneName, M3dView& view) {
    int i = indexOf(modelPaneName.asChar());
    if (i < 0) return MS::kFailure;
    view.index_ = i;
    return MS::kSuccess;
}

MNativeWindowHdl M3dView::window(MStatus* ReturnStatus) {
    View* v = viewAt(index_);
    HWND shell = applicationShell();
    if (!v || !shell) {
        if (ReturnStatus) *ReturnStatus = MS::kFailure;
        return nullptr;
    }
    // Made on first use, and again once the host's shell (and the views with it) was rebuilt.
    if (!v->window || !IsWindow(v->window)) {
        win32sim::WindowSpec spec;
        spec.className = "ModelView";
        spec.title = "ModelView";
        spec.parent = shell;
        // The port size at this moment sets the window's size.
        spec.rect = {0, 0, v->width, v->height};
        spec.proc = modelViewWindowProc;
        v->window = win32sim::createWindow(spec);
    }
    if (ReturnStatus) *ReturnStatus = v->window ? MS::kSuccess : MS::kFailure;
    return v->window;
}
int M3dView::portWidth(MStatus* ReturnStatus) const {
    View* v = viewAt(index_);
    if (ReturnStatus) *ReturnStatus = v ? MS::kSuccess : MS::kFailure;
    return v ? v->width : 0;
}
int M3dView::portHeight(MStatus* ReturnStatus) const {
    View* v = viewAt(index_);
    if (ReturnStatus) *ReturnStatus = v ? MS::kSuccess : MS::kFailure;
    return v ? v->height : 0;
}

MStatus M3dView::beginGL() {
    View* v = viewAt(index_);
    SceneNode* cam = v ? cameraShape(*v) : nullptr;
    // Every check comes before the first push, so a failed call leaves the matrix stacks as they
    // were and must not be followed by endGL.
    if (!cam || !displayOpen() || !makeContextCurrent()) return MS::kFailure;
    ++v->record.beginGLCalls;
    MMatrix p = projectionOf(cam, v->width, v->height), mv = modelViewOf(cam);
    glViewport(0, 0, v->width, v->height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    // Row-vector matrices stored by rows have the same memory layout as OpenGL's column-vector
    // matrices stored by columns, so no transpose is needed.
    glLoadMatrixd(&p.matrix[0][0]);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixd(&mv.matrix[0][0]);
    return MS::kSuccess;
}
// Undoes the two pushes of beginGL and leaves the model-view stack selected. The viewport set
// there stays.
MStatus M3dView::endGL() {
    if (!displayOpen()) return MS::kFailure;
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glFlush();
    return MS::kSuccess;
}

MStatus M3dView::refresh(bool all, bool force) {
    return refresh(all, force, false);
}
// A forced refresh counts in both counters: refresh(true, true) adds one to each of them in all
// four panels, while all = false touches this panel alone.
MStatus M3dView::refresh(bool all, bool force, bool) {
    for (int i = 0; i < 4; ++i) {
        if (!all && i != index_) continue;
        ++views().views[i].record.refreshes;
        if (force) ++views().views[i].record.forcedRefreshes;
    }
    return MS::kSuccess;
}

MStatus M3dView::getCamera(MDagPath& camera) {
    View* v = viewAt(index_);
    SceneNode* cam = v ? cameraShape(*v) : nullptr;
    if (!cam) return MS::kFailure;
    camera = DagAccess::make(cam);
    return MS::kSuccess;
}
MStatus M3dView::setCamera(MDagPath& camera) {
    View* v = viewAt(index_);
    SceneNode* cam = shapeOf(DagAccess::node(camera));
    if (!v || !cam || !cam->alive || cam->apiType != MFn::kCamera || !cam->parent)
        return MS::kInvalidParameter;
    // The full path of the transform is kept, so cameras that share a short name stay apart. This
    // is why a camera without a parent is refused above.
    v->camera = fullPathName(cam->parent);
    return MS::kSuccess;
}

// The status tells whether the view has a usable camera; the return value tells whether the point
// lies inside the port. A point outside it can still get pixel coordinates, but one with no finite
// projection leaves both outputs unset.
bool M3dView::worldToView(const MPoint& worldPt, short& x_pos, short& y_pos, MStatus* ReturnStatus) const {
    View* v = viewAt(index_);
    MMatrix m;
    if (!v || !worldToNdc(*v, m)) {
        if (ReturnStatus) *ReturnStatus = MS::kFailure;
        return false;
    }
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    MPoint c = worldPt * m;
    if (!(c.w != 0) || !std::isfinite(c.w)) return false;
    // A point meant to sit on a pixel border must not drop into the pixel below by rounding noise.
    const double kNoise = 1e-7;
    double x = (c.x / c.w + 1) / 2 * v->width + kNoise, y = (c.y / c.w + 1) / 2 * v->height + kNoise;
    if (!std::isfinite(x) || !std::isfinite(y)) return false;  // a NaN has no pixel to land in
    // Clamped before the cast, since converting a double beyond the range of short is undefined.
    x_pos = static_cast<short>(std::clamp(std::floor(x), -32768.0, 32767.0));
    y_pos = static_cast<short>(std::clamp(std::floor(y), -32768.0, 32767.0));
    // A point behind a perspective camera has negative w, and dividing by it can still land inside
    // the port, so w is tested too. The far borders are exclusive: in a 640 wide view, x = 640 is
    // outside.
    return c.w > 0 && x >= 0 && x < v->width && y >= 0 && y < v->height;
}

// Maps a pixel back to its ends on the near and far clipping planes. In a 640 wide view, pixel 320
// gives nx = 320.5 / 640 * 2 - 1 = 0.0015625, which worldToView turns into 320.5 and floors to
// 320.
MStatus M3dView::viewToWorld(short x_pos, short y_pos, MPoint& nearClipPt, MPoint& farClipPt) const {
    View* v = viewAt(index_);
    MMatrix m;
    if (!v || !worldToNdc(*v, m)) return MS::kFailure;
    MMatrix inv = m.inverse();
    // Pixel centres, so that worldToView of the answer gives the pixel back.
    double nx = (x_pos + 0.5) / v->width * 2 - 1, ny = (y_pos + 0.5) / v->height * 2 - 1;
    nearClipPt = MPoint(nx, ny, -1) * inv;
    farClipPt = MPoint(nx, ny, 1) * inv;
    // The inverse of a perspective projection leaves w different from 1, so both points are
    // divided by it before use as positions.
    nearClipPt.cartesianize();
    farClipPt.cartesianize();
    return MS::kSuccess;
}
// The ray starts on the near clipping plane, not at the camera's eye, and its direction has unit
// length.
MStatus M3dView::viewToWorld(short x_pos, short y_pos, MPoint& worldPt, MVector& worldVector) const {
    MPoint farPt;
    MStatus s = viewToWorld(x_pos, y_pos, worldPt, farPt);
    if (!s) return s;
    worldVector = (farPt - worldPt).normal();
    return MS::kSuccess;
}
MStatus M3dView::projectionMatrix(MMatrix& projection) const {
    View* v = viewAt(index_);
    SceneNode* cam = v ? cameraShape(*v) : nullptr;
    if (!cam) return MS::kFailure;
    projection = projectionOf(cam, v->width, v->height);
    return MS::kSuccess;
}
MStatus M3dView::modelViewMatrix(MMatrix& modelView) const {
    View* v = viewAt(index_);
    SceneNode* cam = v ? cameraShape(*v) : nullptr;
    if (!cam) return MS::kFailure;
    modelView = modelViewOf(cam);
    return MS::kSuccess;
}
M3dView::DisplayStyle M3dView::displayStyle(MStatus* ReturnStatus) const {
    View* v = viewAt(index_);
    if (ReturnStatus) *ReturnStatus = v ? MS::kSuccess : MS::kFailure;
    return v ? v->style : kWireFrame;
}
MStatus M3dView::setDisplayStyle(DisplayStyle style, bool) {
    View* v = viewAt(index_);
    if (!v) return MS::kFailure;
    v->style = style;
    return MS::kSuccess;
}
// The position is recorded as given, without projecting it or testing whether it is in view.
MStatus M3dView::drawText(const MString& text, const MPoint position, TextPosition textPosition) {
    View* v = viewAt(index_);
    if (!v) return MS::kFailure;
    v->record.texts.push_back(
        {text.asChar(), position.x, position.y, position.z, static_cast<int>(textPosition)});
    return MS::kSuccess;
}

namespace mayasim {

bool setViewPortSize(const std::string& panel, int width, int height) {
    View* v = viewAt(indexOf(panel));
    if (!v || width <= 0 || height <= 0) return false;
    v->width = width;
    v->height = height;
    return true;
}
bool setActiveView(const std::string& panel) {
    int i = indexOf(panel);
    if (i < 0) return false;
    views().active = i;
    return true;
}
bool savePng(const std::string&, std::string* error) {
    if (error) *error = "views are not drawn";
    return false;
}
// Returns a copy, so later calls do not change it. An unknown panel gives the same empty record as
// a panel nothing has used.
ViewRecord viewRecord(const std::string& panel) {
    View* v = viewAt(indexOf(panel));
    return v ? v->record : ViewRecord();
}
// Sizes, cameras, styles and windows are kept.
void clearViewRecords() {
    for (View& v : views().views) v.record = ViewRecord();
}

}  // namespace mayasim
