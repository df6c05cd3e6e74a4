// Any file as VorlundMax's Vorlund.ini, read the ways the plug-in reads it: the options, the options
// sheet's position and the help popup's flag.
#include "options/options.h"

#include <maxsim/host.h>
#include <win32sim/driver.h>

#include "maxHostFuzz.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::startMaxWithPlugin();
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
