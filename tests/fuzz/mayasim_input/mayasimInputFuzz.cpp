// Any text as an input script of the Maya stand-in's driver, played in a host without a display:
// every line plays or stops the script with "NAME:LINE: reason". Scripts that would write a picture
// are skipped, so the fuzzer writes no file outside its own folder.
#include <mayasim/host.h>
#include <mayasim/input.h>
#include <mayasim/scene.h>

#include "mayaHostFuzz.h"

#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::startMayaHost();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find("png") != std::string::npos) return 0;
    std::istringstream in(text);
    std::string error;
    if (!mayasim::playInputStream(in, "fuzz", &error) && error.rfind("fuzz:", 0) != 0) std::abort();
    mayasim::clearDialogAnswers();
    mayasim::resetScene();
    return 0;
}
