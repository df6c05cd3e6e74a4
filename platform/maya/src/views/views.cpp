// M3dView: the model panels' views, their projection, GL set-up and what they recorded; the view list
// behind view_access.h; the driver calls that resize, activate, add and delete views.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <maya/M3dView.h>
#include <mayasim/scene.h>
#include <win32sim/driver.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "../core.h"
#include "../scene/camera_math.h"
#include "../scene/scene.h"
#include "../view_access.h"
#include "view_state.h"

namespace mayasim {
namespace detail {

namespace {

// Each view is held by its own pointer, so a View* stays valid while the list grows or shifts and
// dies only when its entry is erased. activeId holds an id, not a list position, and ids start at
// 1 so that 0 can stand for no view.
struct Views {
    std::vector<std::unique_ptr<View>> list;
    int activeId = 0;
    int nextId = 1;
};

// Null until views() is first called and again during resetViews. renderPendingViews and
// closeViewWindows test it directly, because calling views() would create the panels they only
// want to ask about.
Views*& viewsSlot() {
    static Views* v = nullptr;
    return v;
}

// The id comes from a counter that only goes up within one Views, so deleting a panel never hands
// its id to a later one. The caller puts the view in the list; until then nothing can look it up.
std::unique_ptr<View> makeView(Views& views, const std::string& panel, const std::string& camera) {
    auto v = std::make_unique<View>();
    v->id = views.nextId++;
    v->panel = panel;
    v->camera = camera;
    return v;
}

Views* freshViews() {
    auto* views = new Views;
    const char* cameras[] = {"top", "side", "front", "persp"};
    for (int i = 0; i < 4; ++i)
        views->list.push_back(makeView(*views, "modelPanel" + std::to_string(i + 1), cameras[i]));
    // Index 3 is modelPanel4 on "persp", which starts as the active view.
    views->activeId = views->list[3]->id;
    return views;
}

// Creates the panels on first use. The slot is filled before positions are worked out, and the
// loop runs over the positions because layoutFits stops at the first size that finds no room.
Views& views() {
    if (!viewsSlot()) {
        viewsSlot() = freshViews();
        std::vector<std::pair<int, int>> positions;
        layoutFits({{640, 480}, {640, 480}, {640, 480}, {640, 480}}, &positions);
        for (size_t i = 0; i < positions.size(); ++i) {
            viewsSlot()->list[i]->x = positions[i].first;
            viewsSlot()->list[i]->y = positions[i].second;
        }
    }
    return *viewsSlot();
}

// Set from any thread by the scene's mutation points; read on the UI thread at idle.
std::atomic<bool> gSceneChanged{false};
// Unlike gSceneChanged this is not cleared when it is read: ndcOf compares it with the number its
// cache was built from, so several readers can each notice the same change.
std::atomic<unsigned long long> gSceneVersion{1};

// Answers -1 for an unknown panel, which viewAtIndex turns into null; callers can therefore chain
// the two without a test between them.
int indexOfPanel(const std::string& panel) {
    auto& list = views().list;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->panel == panel) return static_cast<int>(i);
    return -1;
}

View* viewOfPanel(const std::string& panel) {
    return viewAtIndex(indexOfPanel(panel));
}

// Tries a layout without touching a view. Rows are filled in list order, so the new size must
// stand in the changed view's own place, and an extra view goes last, where addModelPanel will
// append it. A null changed matches no view.
bool fitsWith(const View* changed, int width, int height, const View* extra = nullptr) {
    std::vector<std::pair<int, int>> sizes;
    for (auto& v : views().list)
        sizes.push_back(v.get() == changed ? std::make_pair(width, height)
                                           : std::make_pair(v->width, v->height));
    if (extra) sizes.push_back({extra->width, extra->height});
    return layoutFits(sizes, nullptr);
}

// After a change of the layout: windows placed, and the views that moved or changed size drawn again.
void relayoutAndRender() {
    for (View* v : applyLayout()) {
        if (v->context)
            renderView(*v);
        else
            v->dirty = true;
    }
}

}  // namespace

std::vector<std::unique_ptr<View>>& viewList() {
    return views().list;
}
// The lookup behind every M3dView: a handle keeps an id, and gets null here once its view has been
// deleted, however the list has shifted since.
View* viewById(int id) {
    for (auto& v : views().list)
        if (v->id == id) return v.get();
    return nullptr;
}
View* viewAtIndex(int index) {
    auto& list = views().list;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}
// Compares addresses and never reads through the pointer, so renderPendingViews can ask about a
// view that a callback may have deleted.
int indexOfView(const View* view) {
    auto& list = views().list;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == view) return static_cast<int>(i);
    return -1;
}
// Falls back to the first view when activeId matches none, and is null only for an empty list.
View* activeView() {
    View* v = viewById(views().activeId);
    return v ? v : viewAtIndex(0);
}

// The camera is kept as a name and looked up on each call, so the answer follows the scene. It is
// null when the name no longer leads to a camera shape.
SceneNode* cameraShape(const View& v) {
    SceneNode* shape = shapeOf(findNode(v.camera));
    return shape && shape->apiType == MFn::kCamera ? shape : nullptr;
}

namespace {

// A pick projects every candidate vertex and edge through the view: the camera's attributes and world
// matrix are read once per scene change rather than once per point.
const View::NdcCache& ndcOf(const View& v) {
    View::NdcCache& c = v.ndc;
    // Both versions are read before the matrices are built. A change that lands during the build
    // leaves the older number in the cache, so the next call builds again. Port size and camera
    // name are compared as well, since both alter the result without a scene change.
    const unsigned long long scene = sceneVersion(), transforms = transformVersion();
    if (c.width == v.width && c.height == v.height && c.scene == scene && c.transforms == transforms &&
        c.camera == v.camera)
        return c;
    c.scene = scene;
    c.transforms = transforms;
    c.camera = v.camera;
    c.width = v.width;
    c.height = v.height;
    SceneNode* cam = cameraShape(v);
    // A missing camera is cached too: the keys above are already stored, so repeated calls do not
    // search again until one of them changes.
    c.ok = cam != nullptr;
    if (c.ok) {
        // Points are row vectors here (point * matrix), so the model view comes first and the
        // projection second. The inverse is taken once for viewToWorld.
        c.toNdc = modelViewOf(cam) * projectionOf(cam, v.width, v.height);
        c.fromNdc = c.toNdc.inverse();
    }
    return c;
}

}  // namespace

// Leaves m untouched when it returns false, as ndcToWorld does.
bool worldToNdc(const View& v, MMatrix& m) {
    const View::NdcCache& c = ndcOf(v);
    if (c.ok) m = c.toNdc;
    return c.ok;
}

bool ndcToWorld(const View& v, MMatrix& m) {
    const View::NdcCache& c = ndcOf(v);
    if (c.ok) m = c.fromNdc;
    return c.ok;
}

// Every target is counted before the first one is drawn. The force flag changes only the record; a
// view without a context has nothing to draw and just loses its dirty mark.
void refreshViews(const std::vector<View*>& targets, bool force) {
    for (View* v : targets) {
        ++v->record.refreshes;
        if (force) ++v->record.forcedRefreshes;
    }
    for (View* v : targets) {
        if (v->context)
            renderView(*v);
        else
            v->dirty = false;
    }
}

void markAllViewsDirty() {
    for (auto& v : views().list) v->dirty = true;
}

// ---- view_access.h

int viewCount() {
    return static_cast<int>(views().list.size());
}
int activeViewIndex() {
    return indexOfView(activeView());
}
void setActiveViewIndex(int index) {
    // An index out of range leaves the active view as it was.
    if (View* v = viewAtIndex(index)) views().activeId = v->id;
}
// A panel name wins over a camera name. For a camera, either the transform's or the shape's name
// will do, and the first panel in list order looking through it is taken.
int findViewIndex(const std::string& panelOrCamera) {
    int i = indexOfPanel(panelOrCamera);
    if (i >= 0) return i;
    auto& list = views().list;
    for (size_t k = 0; k < list.size(); ++k) {
        SceneNode* cam = findNode(list[k]->camera);
        SceneNode* shape = shapeOf(cam);
        if ((cam && cam->name == panelOrCamera) || (shape && shape->name == panelOrCamera))
            return static_cast<int>(k);
    }
    return -1;
}
std::string viewPanelName(int index) {
    View* v = viewAtIndex(index);
    return v ? v->panel : std::string();
}
HWND viewWindow(int index) {
    View* v = viewAtIndex(index);
    return v && v->frame && IsWindow(v->frame) ? v->frame : nullptr;
}
int viewIndexOfWindow(HWND window) {
    // A view without windows has null handles, so a null window would otherwise match the first
    // such view.
    if (!window) return -1;
    auto& list = views().list;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->frame == window || list[i]->drawing == window) return static_cast<int>(i);
    return -1;
}
bool viewPortSize(int index, int& width, int& height) {
    View* v = viewAtIndex(index);
    if (!v) return false;
    width = v->width;
    height = v->height;
    return true;
}
// The limits and a trial layout of all views come before any change, so a refused size leaves
// every view as it was. Asking for the present size succeeds without drawing.
bool resizeView(int index, int width, int height) {
    View* v = viewAtIndex(index);
    if (!v || width <= 0 || height <= 0 || width > kMaxPortWidth || height > kMaxPortHeight) return false;
    if (!fitsWith(v, width, height)) return false;
    if (v->width == width && v->height == height) return true;
    v->width = width;
    v->height = height;
    // Neighbours may move as well: with two 640-wide views in a row, widening the first to 800
    // shifts the second from x 640 to x 800, or to the next row if the screen is too narrow.
    relayoutAndRender();
    return true;
}
void noteSceneChanged() {
    gSceneChanged = true;
    gSceneVersion.fetch_add(1, std::memory_order_relaxed);
}
unsigned long long sceneVersion() {
    return gSceneVersion.load(std::memory_order_relaxed);
}
void renderPendingViews() {
    // With no views created there is nothing to draw; the changed flag stays set for later.
    if (!viewsSlot()) return;
    // Reading and clearing is one atomic step, so a change noted by another thread just afterwards
    // stays set for the next idle.
    if (gSceneChanged.exchange(false)) markAllViewsDirty();
    // A render's callbacks may change the scene again: that waits for the next idle.
    std::vector<View*> due;
    // Collected first, because a render's callbacks may add or delete views and so change the list
    // during a loop over it.
    for (auto& v : views().list)
        if (v->dirty) due.push_back(v.get());
    for (View* v : due) {
        if (indexOfView(v) < 0) continue;  // a callback deleted it
        if (v->context)
            renderView(*v);
        else
            v->dirty = false;
    }
}

void openViewWindows() {
    if (!viewsWindowed()) return;
    // Must come before the windows are made: createViewWindows places them at each view's x and y.
    applyLayout();
    for (auto& v : views().list) createViewWindows(*v);
    gSceneChanged = true;
}

void closeViewWindows() {
    if (!viewsSlot()) return;
    bool any = false;
    for (auto& v : views().list) any = any || v->context;
    // Done while the views' contexts still exist: releaseTextFont deletes its display lists only
    // when some context is current.
    if (any) {
        releaseSceneBuffers();
        releaseTextFont();
    }
    for (auto& v : views().list) destroyViewWindows(*v);
    // Destroying a view's context may leave none current, so the host's own is made current again.
    if (displayOpen()) makeContextCurrent();
}

// Windows and contexts go before the views that hold their handles. The new panels have no windows
// until openViewWindows runs. Ids start again at 1, while the scene version keeps counting.
void resetViews() {
    closeViewWindows();
    delete viewsSlot();
    viewsSlot() = nullptr;
    views();
    gSceneChanged = false;
}

}  // namespace detail
}  // namespace mayasim

using namespace mayasim::detail;

// Despite its name, index_ holds a view's id, or 0 for none. The handle stays with the view that
// was active at construction and does not follow later activations.
M3dView::M3dView() : index_(activeView() ? activeView()->id : 0) {}
M3dView::~M3dView() = default;

M3dView M3dView::active3dView(MStatus* ReturnStatus) {
    View* v = activeView();
    if (ReturnStatus) *ReturnStatus = v ? MS::kSuccess : MS::kFailure;
    M3dView view;
    view.index_ = v ? v->id : 0;
    return view;
}
unsigned int M3dView::numberOf3dViews() {
    return static_cast<unsigned int>(viewList().size());
}
MStatus M3dView::get3dView(unsigned int index, M3dView& view) {
    // An index too large for int turns negative in the cast and is refused by viewAtIndex like any
    // other out of range.
    View* v = viewAtIndex(static_cast<int>(index));
    if (!v) return MS::kFailure;
    view.index_ = v->id;
    return MS::kSuccess;
}
MStatus M3dView::getM3dViewFromModelPanel(const MString& modelPaneName, M3dView& view) {
    View* v = viewAtIndex(findViewIndex(modelPaneName.asChar()));
    // findViewIndex also accepts camera names, so the panel name is compared again: "persp" finds
    // modelPanel4 through its camera, but "modelPanel4" differs from "persp" and the call fails.
    if (!v || v->panel != modelPaneName.asChar()) return MS::kFailure;
    view.index_ = v->id;
    return MS::kSuccess;
}

// Answers the drawing child, not the frame around it. The frame is tested with IsWindow because a
// stored handle may outlive its window.
MNativeWindowHdl M3dView::window(MStatus* ReturnStatus) {
    View* v = viewById(index_);
    HWND drawing = v && v->frame && IsWindow(v->frame) ? v->drawing : nullptr;
    if (ReturnStatus) *ReturnStatus = drawing ? MS::kSuccess : MS::kFailure;
    return drawing;
}
HDC M3dView::deviceContext(MStatus* ReturnStatus) {
    View* v = viewById(index_);
    HDC dc = v && v->frame && IsWindow(v->frame) ? v->dc : nullptr;
    if (ReturnStatus) *ReturnStatus = dc ? MS::kSuccess : MS::kFailure;
    return dc;
}
int M3dView::portWidth(MStatus* ReturnStatus) const {
    View* v = viewById(index_);
    if (ReturnStatus) *ReturnStatus = v ? MS::kSuccess : MS::kFailure;
    return v ? v->width : 0;
}
int M3dView::portHeight(MStatus* ReturnStatus) const {
    View* v = viewById(index_);
    if (ReturnStatus) *ReturnStatus = v ? MS::kSuccess : MS::kFailure;
    return v ? v->height : 0;
}

// Makes the view's context current, or the host's when the view has no window, then pushes the
// camera's matrices. Calls may nest; each successful one needs an endGL, which pops both stacks. A
// failed call pushes nothing and leaves glDepth alone.
MStatus M3dView::beginGL() {
    View* v = viewById(index_);
    SceneNode* cam = v ? cameraShape(*v) : nullptr;
    if (!cam || !displayOpen()) return MS::kFailure;
    if (v->context) {
        // Inside the view's own render, or nested in its own beginGL, its context is current already.
        if (!v->rendering && v->glDepth == 0 && !makeViewCurrent(*v, &v->beforeGL)) return MS::kFailure;
    } else if (!makeContextCurrent()) {
        return MS::kFailure;
    }
    ++v->glDepth;
    ++v->record.beginGLCalls;
    MMatrix p = projectionOf(cam, v->width, v->height), mv = modelViewOf(cam);
    glViewport(0, 0, v->width, v->height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    // No transpose is needed: a row-vector matrix stored by rows has the same memory order as the
    // column-vector matrix GL reads by columns.
    glLoadMatrixd(&p.matrix[0][0]);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixd(&mv.matrix[0][0]);
    return MS::kSuccess;
}
MStatus M3dView::endGL() {
    View* v = viewById(index_);
    // An endGL without a beginGL is refused before it can pop matrices that belong to someone
    // else.
    if (!v || v->glDepth <= 0 || !displayOpen()) return MS::kFailure;
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // Popped last so that GL_MODELVIEW is the current matrix mode afterwards, as beginGL leaves
    // it.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glFlush();
    --v->glDepth;
    ++v->record.endGLCalls;
    // Mirrors the test in beginGL: only the outermost bracket outside a render saved a context, so
    // only that one puts it back.
    if (v->glDepth == 0 && v->context && !v->rendering) restoreContext(v->beforeGL);
    return MS::kSuccess;
}

MStatus M3dView::refresh(bool all, bool force) {
    return refresh(all, force, false);
}
// The last argument has no effect. Without all, only this handle's own view is drawn.
MStatus M3dView::refresh(bool all, bool force, bool) {
    View* self = viewById(index_);
    if (!self) return MS::kFailure;
    std::vector<View*> targets;
    for (auto& v : viewList())
        if (all || v.get() == self) targets.push_back(v.get());
    refreshViews(targets, force);
    return MS::kSuccess;
}

MStatus M3dView::getCamera(MDagPath& camera) {
    View* v = viewById(index_);
    SceneNode* cam = v ? cameraShape(*v) : nullptr;
    if (!cam) return MS::kFailure;
    // The path leads to the camera's shape, whereas setCamera stores the transform above it.
    camera = DagAccess::make(cam);
    return MS::kSuccess;
}
MStatus M3dView::setCamera(MDagPath& camera) {
    View* v = viewById(index_);
    SceneNode* cam = shapeOf(DagAccess::node(camera));
    if (!v || !cam || !cam->alive || cam->apiType != MFn::kCamera || !cam->parent)
        return MS::kInvalidParameter;
    // Stored as a full path, so another node with the same short name is not picked up. The new
    // string also makes ndcOf rebuild its matrices.
    v->camera = fullPathName(cam->parent);
    v->dirty = true;
    return MS::kSuccess;
}

// The return value says whether the point lies inside the port; ReturnStatus says whether the view
// could project at all. A point off the view therefore gives false with kSuccess, usually with
// x_pos and y_pos still written. They stay untouched when the projection has no finite result.
bool M3dView::worldToView(const MPoint& worldPt, short& x_pos, short& y_pos, MStatus* ReturnStatus) const {
    View* v = viewById(index_);
    MMatrix m;
    if (!v || !worldToNdc(*v, m)) {
        if (ReturnStatus) *ReturnStatus = MS::kFailure;
        return false;
    }
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    MPoint c = worldPt * m;
    // NaN passes the first test, since it differs from 0, and is caught by isfinite.
    if (!(c.w != 0) || !std::isfinite(c.w)) return false;
    // A point meant to sit on a pixel border must not drop into the pixel below by rounding noise.
    const double kNoise = 1e-7;
    double x = (c.x / c.w + 1) / 2 * v->width + kNoise, y = (c.y / c.w + 1) / 2 * v->height + kNoise;
    if (!std::isfinite(x) || !std::isfinite(y)) return false;  // a NaN has no pixel to land in
    // Clamped before the cast, because converting a double outside short's range is undefined. The
    // inside test below uses the unclamped values.
    x_pos = static_cast<short>(std::clamp(std::floor(x), -32768.0, 32767.0));
    y_pos = static_cast<short>(std::clamp(std::floor(y), -32768.0, 32767.0));
    // A negative w is a point behind the camera: the division still gives a pixel, but it does not
    // count as visible.
    return c.w > 0 && x >= 0 && x < v->width && y >= 0 && y < v->height;
}

MStatus M3dView::viewToWorld(short x_pos, short y_pos, MPoint& nearClipPt, MPoint& farClipPt) const {
    View* v = viewById(index_);
    MMatrix inv;
    if (!v || !ndcToWorld(*v, inv)) return MS::kFailure;
    // Pixel centres, so that worldToView of the answer gives the pixel back.
    double nx = (x_pos + 0.5) / v->width * 2 - 1, ny = (y_pos + 0.5) / v->height * 2 - 1;
    // For x_pos 320 in a port 640 wide, nx is 320.5 / 640 * 2 - 1 = 0.0015625, which worldToView
    // turns back into 320.5 and floors to 320. Depth -1 is the near plane and 1 the far plane;
    // cartesianize then divides out w.
    nearClipPt = MPoint(nx, ny, -1) * inv;
    farClipPt = MPoint(nx, ny, 1) * inv;
    nearClipPt.cartesianize();
    farClipPt.cartesianize();
    return MS::kSuccess;
}
MStatus M3dView::viewToWorld(short x_pos, short y_pos, MPoint& worldPt, MVector& worldVector) const {
    MPoint farPt;
    MStatus s = viewToWorld(x_pos, y_pos, worldPt, farPt);
    if (!s) return s;
    // The direction is taken between the near and far points, not from the eye, so it also holds
    // for an orthographic camera, whose rays are parallel.
    worldVector = (farPt - worldPt).normal();
    return MS::kSuccess;
}
MStatus M3dView::projectionMatrix(MMatrix& projection) const {
    View* v = viewById(index_);
    SceneNode* cam = v ? cameraShape(*v) : nullptr;
    if (!cam) return MS::kFailure;
    projection = projectionOf(cam, v->width, v->height);
    return MS::kSuccess;
}
MStatus M3dView::modelViewMatrix(MMatrix& modelView) const {
    View* v = viewById(index_);
    SceneNode* cam = v ? cameraShape(*v) : nullptr;
    if (!cam) return MS::kFailure;
    modelView = modelViewOf(cam);
    return MS::kSuccess;
}
M3dView::DisplayStyle M3dView::displayStyle(MStatus* ReturnStatus) const {
    View* v = viewById(index_);
    if (ReturnStatus) *ReturnStatus = v ? MS::kSuccess : MS::kFailure;
    return v ? v->style : kWireFrame;
}
MStatus M3dView::setDisplayStyle(DisplayStyle style, bool) {
    View* v = viewById(index_);
    // The range test relies on kBoundingBox being the first style and kPoints the last.
    if (!v || style < kBoundingBox || style > kPoints) return MS::kFailure;
    if (v->style != style) v->dirty = true;
    v->style = style;
    return MS::kSuccess;
}
// The text is recorded before any drawing, so the record has it even when the view has no context,
// which counts as success, or when its context cannot be made current.
MStatus M3dView::drawText(const MString& text, const MPoint position, TextPosition textPosition) {
    View* v = viewById(index_);
    if (!v) return MS::kFailure;
    v->record.texts.push_back(
        {text.asChar(), position.x, position.y, position.z, static_cast<int>(textPosition)});
    if (!v->context) return MS::kSuccess;
    if (viewContextIsCurrent(*v)) {
        drawViewText(*v, text.asChar(), position.x, position.y, position.z, textPosition);
        return MS::kSuccess;
    }
    // Outside the view's GL bracket: straight onto the screen, until the view renders again.
    SavedContext saved;
    if (!makeViewCurrent(*v, &saved)) return MS::kFailure;
    // These two bits cover the draw buffer and the viewport changed below. The pop must come
    // before restoreContext, since the attribute stack belongs to the view's context.
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_VIEWPORT_BIT);
    // No buffer swap follows, so only drawing to the front buffer shows; the glFlush below sends
    // it off.
    glDrawBuffer(GL_FRONT);
    glViewport(0, 0, v->width, v->height);
    drawViewText(*v, text.asChar(), position.x, position.y, position.z, textPosition);
    glPopAttrib();
    glFlush();
    restoreContext(saved);
    return MS::kSuccess;
}

namespace mayasim {

// An unknown panel reaches resizeView as -1 and is refused there.
bool setViewPortSize(const std::string& panel, int width, int height) {
    return detail::resizeView(indexOfPanel(panel), width, height);
}
bool setActiveView(const std::string& panel) {
    int i = indexOfPanel(panel);
    if (i < 0) return false;
    detail::setActiveViewIndex(i);
    return true;
}
// Returns a copy, or an empty record for an unknown panel.
ViewRecord viewRecord(const std::string& panel) {
    View* v = viewOfPanel(panel);
    return v ? v->record : ViewRecord();
}
void clearViewRecords() {
    for (auto& v : viewList()) v->record = ViewRecord();
}
std::string addModelPanel() {
    Views& vs = views();
    // Takes the lowest free number: with modelPanel1, 3 and 4 present, the new one is modelPanel2.
    int n = 1;
    while (indexOfPanel("modelPanel" + std::to_string(n)) >= 0) ++n;
    std::unique_ptr<View> v = makeView(vs, "modelPanel" + std::to_string(n), "persp");
    // Checked before the view joins the list, so a refusal drops it and changes no layout; only
    // its id is used up.
    if (!fitsWith(nullptr, 0, 0, v.get())) return "";
    View* added = v.get();
    vs.list.push_back(std::move(v));
    // Gives the new view its position, which createViewWindows needs.
    applyLayout();
    if (viewsWindowed()) createViewWindows(*added);
    added->dirty = true;
    return added->panel;
}
bool deleteModelPanel(const std::string& panel) {
    Views& vs = views();
    int i = indexOfPanel(panel);
    // The last remaining panel cannot be deleted, so the choice of a new active view below always
    // finds one.
    if (i < 0 || vs.list.size() <= 1) return false;
    View* v = vs.list[i].get();
    if (v->rendering) return false;  // not from inside its own render
    // Needs the view alive: its contexts and windows are released through the handles it holds,
    // and the erase below destroys it.
    destroyViewWindows(*v);
    bool wasActive = vs.activeId == v->id;
    vs.list.erase(vs.list.begin() + i);
    // After the erase, i is the view that followed the deleted one. Deleting index 3 of 4 leaves 3
    // views, and min(3, 2) picks the new last one.
    if (wasActive) vs.activeId = vs.list[std::min<size_t>(i, vs.list.size() - 1)]->id;
    relayoutAndRender();
    return true;
}

}  // namespace mayasim
