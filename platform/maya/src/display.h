// The X display and the GLX context the host keeps current on its UI thread, so that the plug-in's
// GL calls (and glewInit) work as inside Maya.
#pragma once

#include <string>

namespace mayasim {
namespace detail {

// Uses $DISPLAY, else the shared test X server named in $VORLUND_XVFB_DIR/display, else starts a
// private Xvfb (stopped at exit); then makes a GLX context current. False with the reason in `error`.
bool openDisplay(std::string& error);
void closeDisplay();
bool displayOpen();
// Makes the host's GL context current on the calling thread again (a plug-in may have switched).
bool makeContextCurrent();

}  // namespace detail
}  // namespace mayasim
