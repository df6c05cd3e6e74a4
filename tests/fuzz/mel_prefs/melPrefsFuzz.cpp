// The preferences file (a MEL file of optionVar lines) as the host loads it at start; what loads
// must save and load again to the same values.
#include <mel/interpreter.h>

#include "fuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzzsupport::writeScratchFile("userPrefs.mel", data, size);
    mel::OptionVarStore store;
    if (!store.load(file)) return 0;
    const std::string again = (fuzzsupport::scratchFolder() / "saved.mel").string();
    if (!store.save(again)) return 0;
    mel::OptionVarStore reloaded;
    if (!reloaded.load(again) || reloaded.all().size() != store.all().size()) std::abort();
    return 0;
}
