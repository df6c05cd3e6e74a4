// One mayasim session playing one input script with the checker loaded, and what came of it.
#pragma once

#include <string>

namespace gesturefuzz {

struct SessionSettings {
    std::string mayasim, checker;
    int timeoutSeconds = 120;
    std::string workDir;  // sessions make their folders below it
};

struct Outcome {
    // "" when the script ran to its end with every invariant held; else the invariant broken
    // ("unsound", "undo", "mirror", "key-held", "mode", ..., "crash", "hang", "sanitizer",
    // "incident"), or "script" when the script itself could not be played (a fault of the generator).
    std::string invariant;
    std::string message;
    int steps = 0;  // the steps checked
    double seconds = 0;
};

Outcome playScript(const SessionSettings& settings, const std::string& script);
// The script's standard output, for the probe (with the outcome).
Outcome playScript(const SessionSettings& settings, const std::string& script, std::string* output);

}  // namespace gesturefuzz
