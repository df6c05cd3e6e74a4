// X display, private X server and GLX context.
#include "display.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <link.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

extern char** environ;

namespace mayasim {
namespace detail {

namespace {

struct DisplayState {
    Display* dpy = nullptr;
    GLXPbuffer pbuffer = 0;
    GLXContext context = nullptr;
    GLXFBConfig windowConfig = nullptr;
    pid_t privateServer = 0;
    bool displayVariableSet = false;  // DISPLAY was unset and the host set it
};

DisplayState& state() {
    static DisplayState* s = new DisplayState;
    return *s;
}

bool gXError = false;

// The default handler ends the process; the host only notes the error.
int onXError(Display* dpy, XErrorEvent* e) {
    char text[256];
    XGetErrorText(dpy, e->error_code, text, sizeof text);
    std::fprintf(stderr, "mayasim: X error: %s (request %d.%d)\n", text, e->request_code, e->minor_code);
    gXError = true;
    return 0;
}

void stopPrivateServer() {
    pid_t pid = state().privateServer;
    if (pid <= 0) return;
    state().privateServer = 0;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Starts Xvfb on a display number it picks itself and answers that number, or -1. The server ends
// itself when its last client goes (-terminate): the host's connection, which lasts until closeDisplay,
// goes with the process however the process ends (a sanitizer's exit or a kill runs no exit handler).
int startPrivateServer(std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = "cannot create a pipe for Xvfb";
        return -1;
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::string fd = std::to_string(fds[1]);
    std::string screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-terminate",   "-nolisten",
                          "tcp",  "-screen",    "0",        screen.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        error = "cannot start Xvfb";
        return -1;
    }
    state().privateServer = pid;
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(stopPrivateServer);
    }
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (number.empty() || number.back() != '\n') {
        if (poll(&p, 1, 10000) <= 0) break;
        char c;
        if (read(fds[0], &c, 1) != 1) break;
        number += c;
    }
    close(fds[0]);
    if (number.empty() || number.back() != '\n') {
        stopPrivateServer();
        error = "Xvfb did not report a display";
        return -1;
    }
    return std::atoi(number.c_str());
}

std::string chooseDisplay(std::string& error) {
    // An empty DISPLAY counts as unset (the pixel tests clear it to get a private server).
    if (const char* d = std::getenv("DISPLAY"); d && *d) return d;
    if (const char* dir = std::getenv("VORLUND_XVFB_DIR"); dir && *dir) {
        std::ifstream f(std::string(dir) + "/display");
        int n = -1;
        if (f >> n && n >= 0) return ":" + std::to_string(n);
    }
    int n = startPrivateServer(error);
    return n < 0 ? std::string() : ":" + std::to_string(n);
}

// An exactly R8G8B8, alpha-0 config with an X visual and a 24-bit depth buffer, for pbuffers (single
// buffered) or windows (double buffered): on Xvfb a pbuffer of an 8-bit-alpha config fails with
// BadMatch on its first draw, and windows need the visual.
GLXFBConfig chooseConfig(Display* dpy, bool window) {
    const int attrs[] = {GLX_DRAWABLE_TYPE,
                         window ? GLX_WINDOW_BIT : GLX_PBUFFER_BIT,
                         GLX_RENDER_TYPE,
                         GLX_RGBA_BIT,
                         GLX_X_RENDERABLE,
                         True,
                         GLX_RED_SIZE,
                         8,
                         GLX_GREEN_SIZE,
                         8,
                         GLX_BLUE_SIZE,
                         8,
                         GLX_DEPTH_SIZE,
                         24,
                         GLX_DOUBLEBUFFER,
                         window ? True : False,
                         None};
    int n = 0;
    GLXFBConfig* configs = glXChooseFBConfig(dpy, DefaultScreen(dpy), attrs, &n);
    if (!configs || n == 0) return nullptr;
    GLXFBConfig chosen = configs[0];
    for (int i = 0; i < n; ++i) {
        int r, g, b, a, visual, depth;
        glXGetFBConfigAttrib(dpy, configs[i], GLX_RED_SIZE, &r);
        glXGetFBConfigAttrib(dpy, configs[i], GLX_GREEN_SIZE, &g);
        glXGetFBConfigAttrib(dpy, configs[i], GLX_BLUE_SIZE, &b);
        glXGetFBConfigAttrib(dpy, configs[i], GLX_ALPHA_SIZE, &a);
        glXGetFBConfigAttrib(dpy, configs[i], GLX_VISUAL_ID, &visual);
        glXGetFBConfigAttrib(dpy, configs[i], GLX_DEPTH_SIZE, &depth);
        if (r == 8 && g == 8 && b == 8 && a == 0 && visual != 0 && depth == 24) {
            chosen = configs[i];
            break;
        }
    }
    XFree(configs);
    return chosen;
}

}  // namespace

bool displayOpen() {
    return state().context != nullptr;
}

Display* xDisplay() {
    return state().context ? state().dpy : nullptr;
}

GLXContext hostContext() {
    return state().context;
}

GLXFBConfig windowConfig() {
    DisplayState& s = state();
    if (!s.context) return nullptr;
    if (!s.windowConfig) s.windowConfig = chooseConfig(s.dpy, true);
    return s.windowConfig;
}

bool takeXError() {
    bool e = gXError;
    gXError = false;
    return e;
}

bool makeContextCurrent() {
    DisplayState& s = state();
    return s.context && glXMakeContextCurrent(s.dpy, s.pbuffer, s.pbuffer, s.context);
}

bool openDisplay(std::string& error) {
    DisplayState& s = state();
    if (s.context) return true;
    XSetErrorHandler(onXError);
    std::string name = chooseDisplay(error);
    if (name.empty()) return false;
    // Programs the plug-in starts, and the plug-in's own X calls, see the same server.
    if (const char* d = std::getenv("DISPLAY"); !d || !*d) {
        setenv("DISPLAY", name.c_str(), 1);
        s.displayVariableSet = true;
    }
    // The X server can refuse a connection for a moment (seen while other test programs start their
    // own X servers); a few retries over two seconds ride that out.
    s.dpy = XOpenDisplay(name.c_str());
    for (int attempt = 1; !s.dpy && attempt < 20; ++attempt) {
        usleep(100 * 1000);
        s.dpy = XOpenDisplay(name.c_str());
    }
    if (!s.dpy) {
        error = "cannot open display " + name;
        return false;
    }
    GLXFBConfig config = chooseConfig(s.dpy, false);
    if (!config) {
        error = "no GLX pbuffer configuration on display " + name;
        closeDisplay();
        return false;
    }
    const int pbufferAttrs[] = {GLX_PBUFFER_WIDTH, 64, GLX_PBUFFER_HEIGHT, 64, None};
    s.pbuffer = glXCreatePbuffer(s.dpy, config, pbufferAttrs);
    s.context = glXCreateNewContext(s.dpy, config, GLX_RGBA_TYPE, nullptr, True);
    gXError = false;
    if (!s.pbuffer || !s.context || !glXMakeContextCurrent(s.dpy, s.pbuffer, s.pbuffer, s.context)) {
        error = "cannot make a GLX context current on display " + name;
        closeDisplay();
        return false;
    }
    XSync(s.dpy, False);
    if (gXError) {
        error = "X error while creating the GLX context on display " + name;
        closeDisplay();
        return false;
    }
    return true;
}

namespace {

// Mesa's GL driver keeps a few blocks for the life of the process in globals of its own, and closing
// the last display unloads it: those blocks would be orphaned (the leak check reports them) and the
// next display would load the driver again. Once loaded it stays, as it would in Maya. The same holds
// for Mesa's GLX library: it keeps its client extension string (GLEW asks for it when the plug-in
// starts) for good, and the GL dispatcher unloads it as the process ends, before the leak check.
void keepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium") ||
                         std::strstr(name, "libGLX_mesa")))
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace

void closeDisplay() {
    DisplayState& s = state();
    if (s.dpy) {
        keepGlDriverLoaded();
        glXMakeContextCurrent(s.dpy, None, None, nullptr);
        if (s.context) glXDestroyContext(s.dpy, s.context);
        if (s.pbuffer) glXDestroyPbuffer(s.dpy, s.pbuffer);
        XCloseDisplay(s.dpy);
    }
    s.dpy = nullptr;
    s.context = nullptr;
    s.windowConfig = nullptr;
    s.pbuffer = 0;
    stopPrivateServer();
    if (s.displayVariableSet) unsetenv("DISPLAY");
    s.displayVariableSet = false;
}

}  // namespace detail
}  // namespace mayasim
