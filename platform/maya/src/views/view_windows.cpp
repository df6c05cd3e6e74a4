// The views' windows: the Win32 "ModelView" window with its drawing child, the X window at the same
// screen position, its GLX context, the layout on the screen, and switching contexts.
#include <maya/M3dView.h>
#include <win32sim/driver.h>

#include <algorithm>

#include "../core.h"
#include "../input/view_input.h"
#include "view_state.h"

// Last: Xlib's macros (None, Bool, Status ...) would clash with the headers above.
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace mayasim {
namespace detail {

bool viewsWindowed() {
    return hostOptions().openGL && displayOpen() && M3dView::applicationShell() != nullptr;
}

bool layoutFits(const std::vector<std::pair<int, int>>& sizes, std::vector<std::pair<int, int>>* positions) {
    int x = 0, y = 0, rowHeight = 0;
    if (positions) positions->clear();
    for (auto [w, h] : sizes) {
        if (w > kScreenWidth) return false;
        if (x + w > kScreenWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        if (y + h > kScreenHeight) return false;
        if (positions) positions->push_back({x, y});
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    return true;
}

namespace {

void placeXWindow(View& v) {
    Display* dpy = xDisplay();
    if (!dpy || !v.xWindow) return;
    XMoveResizeWindow(dpy, v.xWindow, v.x, v.y, static_cast<unsigned>(v.width),
                      static_cast<unsigned>(v.height));
    XSync(dpy, False);
    // The GL driver takes a window's new size at the next swap of its buffers: until then the view
    // would draw into buffers of the old size.
    SavedContext saved;
    if (v.context && makeViewCurrent(v, &saved)) {
        glXSwapBuffers(dpy, v.glxWindow);
        restoreContext(saved);
    }
}

}  // namespace

std::vector<View*> applyLayout() {
    std::vector<View*> changed;
    std::vector<std::pair<int, int>> sizes, positions;
    for (auto& v : viewList()) sizes.push_back({v->width, v->height});
    layoutFits(sizes, &positions);
    for (size_t i = 0; i < viewList().size() && i < positions.size(); ++i) {
        View& v = *viewList()[i];
        bool moved = v.x != positions[i].first || v.y != positions[i].second;
        v.x = positions[i].first;
        v.y = positions[i].second;
        bool resized = false;
        if (v.frame && IsWindow(v.frame)) {
            RECT r;
            GetClientRect(v.frame, &r);
            resized = r.right != v.width || r.bottom != v.height;
            MoveWindow(v.frame, v.x, v.y, v.width, v.height, TRUE);
            if (v.drawing && IsWindow(v.drawing)) MoveWindow(v.drawing, 0, 0, v.width, v.height, TRUE);
        }
        if (v.xWindow && (moved || resized)) placeXWindow(v);
        if (moved || resized) changed.push_back(&v);
    }
    return changed;
}

bool createViewWindows(View& v) {
    if (!viewsWindowed()) return false;
    if (v.context && v.frame && IsWindow(v.frame)) return true;
    destroyViewWindows(v);
    Display* dpy = xDisplay();
    GLXFBConfig config = windowConfig();
    if (!dpy || !config) return false;

    // The Win32 side: "ModelView" under the shell, the drawing window its first child. The shell's
    // client area starts at the screen's origin, so the view's place in it is its screen position.
    win32sim::WindowSpec frame;
    frame.className = "ModelView";
    frame.title = "ModelView";
    frame.parent = M3dView::applicationShell();
    frame.proc = modelViewWindowProc;
    frame.rect = {v.x, v.y, v.x + v.width, v.y + v.height};
    v.frame = win32sim::createWindow(frame);
    if (!v.frame) return false;
    win32sim::WindowSpec drawing;
    drawing.className = "ModelViewDrawing";
    drawing.parent = v.frame;
    drawing.rect = {0, 0, v.width, v.height};
    drawing.transparent = true;
    v.drawing = win32sim::createWindow(drawing);
    RECT screen{};
    GetWindowRect(v.frame, &screen);

    // The X side: a mapped window at the same screen position, and a context sharing the host's lists.
    takeXError();
    XVisualInfo* visual = glXGetVisualFromFBConfig(dpy, config);
    if (!visual) {
        destroyViewWindows(v);
        return false;
    }
    Window root = RootWindow(dpy, visual->screen);
    XSetWindowAttributes attrs{};
    attrs.colormap = v.colormap = XCreateColormap(dpy, root, visual->visual, AllocNone);
    attrs.override_redirect = True;
    attrs.background_pixmap = None;
    attrs.border_pixel = 0;
    v.xWindow = XCreateWindow(dpy, root, screen.left, screen.top, static_cast<unsigned>(v.width),
                              static_cast<unsigned>(v.height), 0, visual->depth, InputOutput, visual->visual,
                              CWColormap | CWOverrideRedirect | CWBackPixmap | CWBorderPixel, &attrs);
    XFree(visual);
    XStoreName(dpy, v.xWindow, v.panel.c_str());
    XMapWindow(dpy, v.xWindow);
    v.glxWindow = glXCreateWindow(dpy, config, v.xWindow, nullptr);
    v.context = glXCreateNewContext(dpy, config, GLX_RGBA_TYPE, hostContext(), True);
    XSync(dpy, False);
    if (!v.context || !v.glxWindow || takeXError()) {
        show(LineKind::Warning, "The view " + v.panel + " could not get its GL window.");
        destroyViewWindows(v);
        return false;
    }
    // What the Win32 side answers for the drawing window: its own device context and the GL context.
    v.dc = win32sim::registerGLWindow(v.drawing, dpy, v.glxWindow);
    v.glrc = win32sim::registerGLContext(v.context);
    v.dirty = true;
    return true;
}

void destroyViewWindows(View& v) {
    if (v.drawing) win32sim::unregisterGLWindow(v.drawing);
    if (v.glrc) win32sim::unregisterGLContext(v.glrc);
    v.dc = nullptr;
    v.glrc = nullptr;
    Display* dpy = xDisplay();
    if (dpy) {
        if (v.context && glXGetCurrentContext() == v.context) makeContextCurrent();
        if (v.context) glXDestroyContext(dpy, v.context);
        if (v.glxWindow) glXDestroyWindow(dpy, v.glxWindow);
        if (v.xWindow) XDestroyWindow(dpy, v.xWindow);
        if (v.colormap) XFreeColormap(dpy, v.colormap);
        XSync(dpy, False);
    }
    v.context = nullptr;
    v.glxWindow = 0;
    v.xWindow = 0;
    v.colormap = 0;
    if (v.frame && IsWindow(v.frame)) win32sim::destroyWindow(v.frame);
    v.frame = v.drawing = nullptr;
    v.glDepth = 0;
    v.rendering = false;
}

bool makeViewCurrent(View& v, SavedContext* saved) {
    Display* dpy = xDisplay();
    if (!dpy || !v.context) return false;
    if (saved) {
        saved->context = glXGetCurrentContext();
        saved->dpy = glXGetCurrentDisplay();
        saved->draw = glXGetCurrentDrawable();
        saved->read = glXGetCurrentReadDrawable();
    }
    return glXMakeContextCurrent(dpy, v.glxWindow, v.glxWindow, v.context);
}

void restoreContext(const SavedContext& saved) {
    Display* dpy = saved.dpy ? saved.dpy : xDisplay();
    if (!dpy) return;
    if (saved.context)
        glXMakeContextCurrent(dpy, saved.draw, saved.read, saved.context);
    else
        makeContextCurrent();  // nothing was current: the host's context, as after start-up
}

bool viewContextIsCurrent(const View& v) {
    return v.context && glXGetCurrentContext() == v.context;
}

void swapViewBuffers(View& v) {
    if (Display* dpy = xDisplay(); dpy && v.glxWindow) glXSwapBuffers(dpy, v.glxWindow);
}

}  // namespace detail
}  // namespace mayasim
