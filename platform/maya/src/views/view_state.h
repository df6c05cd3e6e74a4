// The model views as the host keeps them: one record per model panel, in M3dView::get3dView order,
// with its camera, port, display style, windows and GL context, and what it recorded. Shared by the
// files of this folder only.
//
// Windows: when the host has an application shell and OpenGL, each view is a Win32 "ModelView" window
// (a child of the shell, with mayasim::detail::modelViewWindowProc) whose first child is the drawing
// window (M3dView::window()), and a mapped, double-buffered X window at the same screen position with
// its own GLX context; the contexts share display lists and buffer objects with the host's context.
// The shell covers the X screen from its top left corner, so Win32 and X screen coordinates agree.
// Views are laid out on the screen in get3dView order, left to right in rows (a view that does not
// fit the rest of a row starts the next row); they never overlap. A port is at most kMaxPortWidth x
// kMaxPortHeight (display.h), so four views always fit; a size or a new panel that would not fit is
// refused. In batch mode and without OpenGL there are no windows, and nothing is drawn.
#pragma once

#include <maya/M3dView.h>
#include <maya/MMatrix.h>
#include <mayasim/scene.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../display.h"
#include "../view_access.h"

namespace mayasim {
namespace detail {

struct SceneNode;

// The GL context (with its drawables) that was current before a view took over.
struct SavedContext {
    Display* dpy = nullptr;
    GLXContext context = nullptr;
    unsigned long draw = 0, read = 0;
};

struct View {
    int id = 0;  // never reused: what an M3dView holds
    std::string panel, camera;
    int width = 640, height = 480;
    int x = 0, y = 0;  // screen position of the port's top left corner
    M3dView::DisplayStyle style = M3dView::kGouraudShaded;  // the stand-in's views start shaded
    std::map<std::string, std::string> editorFlags;  // modelEditor flags the views do not act on
    HWND frame = nullptr, drawing = nullptr;         // "ModelView" and its first child
    HDC dc = nullptr;                                // the drawing window's own device context
    HGLRC glrc = nullptr;                            // `context` as WGL names it
    unsigned long xWindow = 0, glxWindow = 0, colormap = 0;
    GLXContext context = nullptr;
    bool dirty = true;       // renders at the next idle
    bool rendering = false;  // inside its own render (post-render callbacks run then)
    int glDepth = 0;         // beginGL nesting
    SavedContext beforeGL;   // what the outermost beginGL found current
    ViewRecord record;
    // The world-to-device transform and its inverse as worldToNdc last computed them, good while the
    // scene, the transforms, the camera's name and the port are as they were then.
    struct NdcCache {
        unsigned long long scene = 0, transforms = 0;
        std::string camera;
        int width = -1, height = -1;
        bool ok = false;
        MMatrix toNdc, fromNdc;
    };
    mutable NdcCache ndc;
};

// ---- the view list (views.cpp)
std::vector<std::unique_ptr<View>>& viewList();
View* viewById(int id);
View* viewAtIndex(int index);
int indexOfView(const View* view);
View* activeView();
SceneNode* cameraShape(const View& v);
// The transform from world to normalised device coordinates of the view, and back.
bool worldToNdc(const View& v, MMatrix& m);
bool ndcToWorld(const View& v, MMatrix& m);
// Counts the scene's changes (every call of noteSceneChanged).
unsigned long long sceneVersion();
void markAllViewsDirty();
// M3dView::refresh and MEL refresh: each view's refresh is counted, then it renders at once (views
// without a window only count).
void refreshViews(const std::vector<View*>& targets, bool force);

// ---- windows and contexts (view_windows.cpp)
// True when views get windows: the host has a shell and an open display.
bool viewsWindowed();
bool createViewWindows(View& v);
void destroyViewWindows(View& v);
// Positions of views of these sizes, in list order; false when they do not fit on the screen.
bool layoutFits(const std::vector<std::pair<int, int>>& sizes, std::vector<std::pair<int, int>>* positions);
// Puts every view at its laid-out place and size (windows moved and resized); answers the views that
// moved or changed size.
std::vector<View*> applyLayout();
// Makes the view's context current on its window; `saved` receives what was current.
bool makeViewCurrent(View& v, SavedContext* saved);
void restoreContext(const SavedContext& saved);
bool viewContextIsCurrent(const View& v);
void swapViewBuffers(View& v);

// ---- drawing (view_render.cpp)
void renderView(View& v);
// Releases the GL buffers of every mesh (a context of the host's share group is made current).
void releaseSceneBuffers();

// ---- text (view_text.cpp): draws at the projected world point with the current colour, into the
// current draw buffer of the current context (which must be the view's).
void drawViewText(const View& v, const std::string& text, double x, double y, double z, int position);
void releaseTextFont();

}  // namespace detail
}  // namespace mayasim
