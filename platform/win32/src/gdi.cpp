// Device contexts, WGL and monitors. A GL window owns its device context, bound to the X drawable its
// host registered; every other window's context is a counted common one, so a caller that forgets
// ReleaseDC shows up in outstandingDeviceContexts.
#include "handles.h"

#include <windows.h>
#include <win32sim/driver.h>

#include <algorithm>
#include <map>
#include <mutex>

// Last: Xlib's macros (None, Bool, Status ...) would clash with the headers above.
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

using namespace win32sim::detail;

struct GLWindow {
    HDC dc = nullptr;
    Display* display = nullptr;
    GLXDrawable drawable = 0;
};

struct Gdi {
    std::mutex mutex;
    std::map<HWND, GLWindow> glWindows;
    std::map<HDC, HWND> ownDCs;
    std::map<HGLRC, GLXContext> contexts;
    std::map<HDC, HWND> commonDCs;
    Display* display = nullptr;  // the last one registered: its screen is the default monitor
    std::vector<RECT> monitors;
};

// Never destroyed: hooks and GL calls may still run while the process exits.
Gdi& gdi() {
    static auto* g = new Gdi;
    return *g;
}

HDC newDC() {
    return toHandle<HDC>(newHandleValue());
}

bool glWindowOfDC(HDC dc, GLWindow& out) {
    std::lock_guard<std::mutex> lock(gdi().mutex);
    auto it = gdi().ownDCs.find(dc);
    if (it == gdi().ownDCs.end()) return false;
    out = gdi().glWindows[it->second];
    return true;
}

}  // namespace

extern "C" {

HDC WINAPI GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags) {
    (void)hrgnClip;
    (void)flags;
    if (hWnd && !IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    Gdi& g = gdi();
    std::lock_guard<std::mutex> lock(g.mutex);
    auto own = g.glWindows.find(hWnd);
    if (own != g.glWindows.end()) return own->second.dc;
    HDC dc = newDC();
    g.commonDCs[dc] = hWnd;
    return dc;
}

HDC WINAPI GetDC(HWND hWnd) {
    return GetDCEx(hWnd, nullptr, DCX_CACHE);
}

// 1 when the context was released (an owned one always stays with its window), 0 otherwise.
int WINAPI ReleaseDC(HWND hWnd, HDC hDC) {
    Gdi& g = gdi();
    std::lock_guard<std::mutex> lock(g.mutex);
    if (g.ownDCs.count(hDC)) return 1;
    auto it = g.commonDCs.find(hDC);
    if (it == g.commonDCs.end() || it->second != hWnd) return 0;
    g.commonDCs.erase(it);
    return 1;
}

HWND WINAPI WindowFromDC(HDC hDC) {
    Gdi& g = gdi();
    std::lock_guard<std::mutex> lock(g.mutex);
    auto own = g.ownDCs.find(hDC);
    if (own != g.ownDCs.end()) return own->second;
    auto common = g.commonDCs.find(hDC);
    return common == g.commonDCs.end() ? nullptr : common->second;
}

BOOL WINAPI SwapBuffers(HDC hdc) {
    GLWindow w;
    if (!glWindowOfDC(hdc, w) || !w.display) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    glXSwapBuffers(w.display, w.drawable);
    return TRUE;
}

HGLRC WINAPI wglGetCurrentContext(void) {
    GLXContext current = glXGetCurrentContext();
    if (!current) return nullptr;
    Gdi& g = gdi();
    std::lock_guard<std::mutex> lock(g.mutex);
    for (auto& [handle, context] : g.contexts)
        if (context == current) return handle;
    return nullptr;
}

HDC WINAPI wglGetCurrentDC(void) {
    GLXDrawable current = glXGetCurrentDrawable();
    if (!current) return nullptr;
    Gdi& g = gdi();
    std::lock_guard<std::mutex> lock(g.mutex);
    for (auto& [window, w] : g.glWindows)
        if (w.drawable == current) return w.dc;
    return nullptr;
}

// A null context makes no context current; an unknown device context or GL context fails.
BOOL WINAPI wglMakeCurrent(HDC hdc, HGLRC hglrc) {
    if (!hglrc) {
        if (Display* dpy = glXGetCurrentDisplay()) glXMakeContextCurrent(dpy, 0, 0, nullptr);
        return TRUE;
    }
    GLWindow w;
    GLXContext context = nullptr;
    {
        Gdi& g = gdi();
        std::lock_guard<std::mutex> lock(g.mutex);
        auto c = g.contexts.find(hglrc);
        if (c != g.contexts.end()) context = c->second;
    }
    if (!context || !glWindowOfDC(hdc, w) || !w.display) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return glXMakeContextCurrent(w.display, w.drawable, w.drawable, context) ? TRUE : FALSE;
}

BOOL WINAPI EnumDisplayMonitors(HDC hdc, LPCRECT lprcClip, MONITORENUMPROC lpfnEnum, LPARAM dwData) {
    (void)lprcClip;
    if (!lpfnEnum) return FALSE;
    std::vector<RECT> monitors;
    {
        Gdi& g = gdi();
        std::lock_guard<std::mutex> lock(g.mutex);
        monitors = g.monitors;
        if (monitors.empty() && g.display) {
            Screen* screen = DefaultScreenOfDisplay(g.display);
            monitors.push_back({0, 0, WidthOfScreen(screen), HeightOfScreen(screen)});
        }
    }
    if (monitors.empty())
        monitors.push_back({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    for (size_t i = 0; i < monitors.size(); ++i) {
        RECT r = monitors[i];
        if (!lpfnEnum(toHandle<HMONITOR>(i + 1), hdc, &r, dwData)) break;
    }
    return TRUE;
}

}  // extern "C"

namespace win32sim {

HDC registerGLWindow(HWND window, void* display, unsigned long drawable) {
    Gdi& g = gdi();
    std::lock_guard<std::mutex> lock(g.mutex);
    GLWindow& w = g.glWindows[window];
    if (!w.dc) w.dc = newDC();
    w.display = static_cast<Display*>(display);
    w.drawable = drawable;
    g.ownDCs[w.dc] = window;
    if (display) g.display = w.display;
    return w.dc;
}

void unregisterGLWindow(HWND window) {
    Gdi& g = gdi();
    std::lock_guard<std::mutex> lock(g.mutex);
    auto it = g.glWindows.find(window);
    if (it == g.glWindows.end()) return;
    g.ownDCs.erase(it->second.dc);
    g.glWindows.erase(it);
    // The display may be closed next: the default monitor must not be read from it any more.
    const bool displayInUse = std::any_of(g.glWindows.begin(), g.glWindows.end(), [&](const auto& entry) {
        return entry.second.display == g.display;
    });
    if (!displayInUse) g.display = nullptr;
}

HGLRC registerGLContext(void* glxContext) {
    Gdi& g = gdi();
    std::lock_guard<std::mutex> lock(g.mutex);
    for (auto& [handle, context] : g.contexts)
        if (context == glxContext) return handle;
    HGLRC handle = toHandle<HGLRC>(newHandleValue());
    g.contexts[handle] = static_cast<GLXContext>(glxContext);
    return handle;
}

void unregisterGLContext(HGLRC context) {
    Gdi& g = gdi();
    std::lock_guard<std::mutex> lock(g.mutex);
    g.contexts.erase(context);
}

int outstandingDeviceContexts() {
    Gdi& g = gdi();
    std::lock_guard<std::mutex> lock(g.mutex);
    return static_cast<int>(g.commonDCs.size());
}

void setMonitors(const std::vector<RECT>& monitors) {
    Gdi& g = gdi();
    std::lock_guard<std::mutex> lock(g.mutex);
    g.monitors = monitors;
}

}  // namespace win32sim
