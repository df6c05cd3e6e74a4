// The X display and the GLX context the host keeps current on its UI thread, so that the plug-in's
// GL calls (and glewInit) work as inside Maya.
#pragma once

#include <string>

// The X and GLX types as Xlib and glx.h declare them, without their macros (None, Bool, Status ...).
typedef struct _XDisplay Display;
typedef struct __GLXcontextRec* GLXContext;
typedef struct __GLXFBConfigRec* GLXFBConfig;

namespace mayasim {
namespace detail {

// Uses $DISPLAY, else the shared test X server named in $VORLUND_XVFB_DIR/display, else starts a
// private Xvfb (stopped by closeDisplay or at exit, and ending by itself when the process ends in any
// other way); then makes a GLX context current. False with the reason in `error`.
bool openDisplay(std::string& error);
void closeDisplay();
bool displayOpen();
// Makes the host's GL context current on the calling thread again (a plug-in may have switched).
bool makeContextCurrent();

// The views' screen: a model view's port is at most kMaxPortWidth x kMaxPortHeight pixels, and the
// X screen (the private Xvfb, and the shared one of scripts/xvfb.sh) holds four of the largest views
// side by side, two by two.
constexpr int kMaxPortWidth = 1280, kMaxPortHeight = 1024;
constexpr int kScreenWidth = 2 * kMaxPortWidth, kScreenHeight = 2 * kMaxPortHeight;

// What the views build their windows and contexts from; null / 0 while the display is closed.
Display* xDisplay();
GLXContext hostContext();
// A double-buffered R8G8B8 window configuration with a 24-bit depth buffer and an X visual.
GLXFBConfig windowConfig();
// True when an X error was reported since the last call (the handler only notes errors).
bool takeXError();

}  // namespace detail
}  // namespace mayasim
