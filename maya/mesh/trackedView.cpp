// The process-wide redraw manager.
#include "mesh/trackedView.h"

namespace {
vlRedrawManager gRedrawManager;
}

vlRedrawManager& redrawManager() {
    return gRedrawManager;
}
