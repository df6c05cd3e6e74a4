// The host the Maya-side fuzz entries run in: no display, batch mode, its preferences in the scratch
// folder and its output dropped.
#pragma once

#include <mayasim/host.h>

#include "fuzzSupport.h"

#include <cstdlib>
#include <string>

namespace fuzzsupport {

inline void startMayaHost() {
    mayasim::HostOptions options;
    options.prefsDir = scratchFolder().string();
    options.openGL = false;
    options.batch = true;
    if (!mayasim::startHost(options)) std::abort();
    mayasim::setOutput([](const std::string&) {});
}

}  // namespace fuzzsupport
