// Any file as VorlundMax's Vorlund.ini, read the ways the plug-in reads it: the options, the options
// sheet's position and the help popup's flag.
#include "options/options.h"

#include <maxsim/host.h>
#include <win32sim/driver.h>

#include "fuzzSupport.h"

#include <string>

extern "C" ClassDesc* LibClassDesc(int i);

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    maxsim::HostConfig config;
    config.configDir = fuzzsupport::scratchFolder().string();
    maxsim::onTrace([](const std::string&) {});
    maxsim::startHost(config);
    maxsim::Plugin plugin = maxsim::startPlugin(LibClassDesc(0));
    if (!plugin.error.empty()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::writeScratchFile("Vorlund.ini", data, size);
    loadOptions();
    POINT position{};
    loadOptionsWindowPos(position);
    readNavoraPopupFlag();
    return 0;
}
