// The update check's reading of the server's answer: any body gives a version, and the comparison
// with the running version is a strict order.
#include "frame/updateCheck.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const zemVersion answered = parseVersion(body);
    const zemVersion running = parseVersion("1.5.1.3");
    if (isNewerVersion(answered, running) && isNewerVersion(running, answered)) std::abort();
    if (isNewerVersion(answered, answered)) std::abort();
    // What the update dialog shows reads back as the same version.
    const zemVersion shown = parseVersion(answered.text());
    if (!answered.isNone() && (isNewerVersion(shown, answered) || isNewerVersion(answered, shown))) std::abort();
    std::vector<std::string> pieces;
    splitString(body, '.', pieces);
    return 0;
}
