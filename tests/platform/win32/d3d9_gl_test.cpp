// The default Direct3D adapter describes the OpenGL renderer current on the calling thread.
#include <win32sim/driver.h>

#include <gtest/gtest.h>

// After gtest: X11 defines None as a macro.
#include <GL/gl.h>
#include <GL/glx.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The display of the shared test Xvfb; run alone, the test starts a private one.
class XServer {
  public:
    // Uses DISPLAY if it is set, then the number in the shared server's "display" file (7 becomes
    // ":7"), and starts a private server only when neither is there. Returns true only with an
    // open connection.
    bool open() {
        if (!std::getenv("DISPLAY")) {
            const char* dir = std::getenv("VORLUND_XVFB_DIR");
            std::ifstream shared(std::string(dir ? dir : "") + "/display");
            std::string number;
            if (shared >> number)
                setenv("DISPLAY", (":" + number).c_str(), 1);
            else if (!startPrivate())
                return false;
        }
        // Xlib's default handler ends the process on a protocol error; this one lets the test go
        // on and fail at its own checks.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        display = XOpenDisplay(nullptr);
        return display != nullptr;
    }
    // Closes the connection before stopping the server it leads to. The check for a positive pid
    // matters: kill with -1 would signal every process it may reach.
    ~XServer() {
        if (display) XCloseDisplay(display);
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
    }
    Display* display = nullptr;

  private:
    bool startPrivate() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        server = fork();
        if (server == 0) {
            close(fds[0]);
            // The pipe's write end stays open across exec, so Xvfb can report its display number
            // through it.
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "640x480x24",
                   static_cast<char*>(nullptr));
            // Reached only if execlp fails. Leaving closes the child's write end, so the parent
            // reads end of file and returns false.
            _exit(127);
        }
        // Without this close the parent would hold the pipe open itself, and the read could wait
        // forever if the child died.
        close(fds[1]);
        char buffer[16] = {};
        ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
        close(fds[0]);
        if (n <= 0) return false;
        // Xvfb ends the number with a newline, which is cut off: "99\n" gives n = 3 and ":99".
        setenv("DISPLAY", (":" + std::string(buffer, static_cast<size_t>(n) - 1)).c_str(), 1);
        return true;
    }
    pid_t server = -1;
};

TEST(win32sim_Direct3DWithGl, DefaultAdapterDescribesTheCurrentRenderer) {
    XServer x;
    ASSERT_TRUE(x.open());
    const int attributes[] = {GLX_DRAWABLE_TYPE,
                              GLX_PBUFFER_BIT,
                              GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_RED_SIZE,
                              8,
                              GLX_GREEN_SIZE,
                              8,
                              GLX_BLUE_SIZE,
                              8,
                              None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(x.display, DefaultScreen(x.display), attributes, &count);
    ASSERT_TRUE(configs && count > 0);
    const int size[] = {GLX_PBUFFER_WIDTH, 8, GLX_PBUFFER_HEIGHT, 8, None};
    // A pbuffer needs no window, and 8 by 8 is enough because nothing is drawn.
    GLXPbuffer surface = glXCreatePbuffer(x.display, configs[0], size);
    GLXContext context = glXCreateNewContext(x.display, configs[0], GLX_RGBA_TYPE, nullptr, True);
    XFree(configs);
    // Must come before the strings and the adapter are read, since both depend on the context
    // current on this thread.
    ASSERT_TRUE(glXMakeContextCurrent(x.display, surface, surface, context));

    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DADAPTER_IDENTIFIER9 id;
    ASSERT_EQ(d3d->GetAdapterIdentifier(0, 0, &id), D3D_OK);
    EXPECT_EQ(id.Description, renderer);
    // "... Mesa 22.3.6" gives the driver version 22.3.6.0.
    size_t mesa = version.find("Mesa ");
    ASSERT_NE(mesa, std::string::npos) << version;
    unsigned major = 0, minor = 0, patch = 0;
    // Skips the five characters of "Mesa ". A missing patch number stays 0.
    std::sscanf(version.c_str() + mesa + 5, "%u.%u.%u", &major, &minor, &patch);
    EXPECT_EQ(id.DriverVersion.QuadPart, win32sim::makeDriverVersion(major, minor, patch, 0));
    d3d->Release();

    // Unbinds the context before it and its surface are destroyed, and all of this happens before
    // x closes the display.
    glXMakeContextCurrent(x.display, None, None, nullptr);
    glXDestroyContext(x.display, context);
    glXDestroyPbuffer(x.display, surface);
}

}  // namespace
