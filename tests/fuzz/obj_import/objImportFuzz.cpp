// Any file imported as an OBJ mesh: it makes a mesh or is refused with a reason, and the scene stays
// whole either way.
#include <mayasim/host.h>
#include <mayasim/scene.h>

#include "mayaHostFuzz.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::startMayaHost();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzzsupport::writeScratchFile("input.obj", data, size);
    std::string name, error;
    if (mayasim::importObj(file, &name, &error)) {
        if (name.empty()) std::abort();
        // The new mesh answers the queries every tool starts with.
        mayasim::executeUserCommand("polyEvaluate -v -e -f " + name);
    } else if (error.empty()) {
        std::abort();
    }
    mayasim::resetScene();
    return 0;
}
