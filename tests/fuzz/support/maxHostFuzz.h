// The session the VorlundMax fuzz entries run in: the 3ds Max host with its settings in the scratch
// folder, its trace dropped, and the plug-in started.
#pragma once

#include <maxsim/host.h>

#include "fuzzSupport.h"

#include <cstdlib>
#include <string>

extern "C" ClassDesc* LibClassDesc(int i);

namespace fuzzsupport {

inline void startMaxWithPlugin() {
    maxsim::HostConfig config;
    config.configDir = scratchFolder().string();
    maxsim::onTrace([](const std::string&) {});
    maxsim::startHost(config);
    maxsim::Plugin plugin = maxsim::startPlugin(LibClassDesc(0));
    if (!plugin.error.empty()) std::abort();
}

}  // namespace fuzzsupport
