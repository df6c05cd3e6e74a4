// Any text as a maxsim input script, played into one 3ds Max session with VorlundMax started: each
// line plays or stops the script with a "cannot read" error on stderr.
#include "script.h"

#include <maxsim/host.h>
#include <win32sim/driver.h>

#include "maxHostFuzz.h"

#include <iostream>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::startMaxWithPlugin();
    std::cerr.setstate(std::ios::failbit);  // the script's "cannot read" lines
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    playScript(in, "fuzz");
    win32sim::runQueued();
    return 0;
}
