// OutputDebugStringA: what a debugger would show, kept for the driver.
#include "observers.h"

#include <win32sim/driver.h>

namespace {

win32sim::detail::RecordLog<std::string>& debugLog() {
    static auto* log = new win32sim::detail::RecordLog<std::string>;
    return *log;
}

}  // namespace

extern "C" void WINAPI OutputDebugStringA(LPCSTR lpOutputString) {
    debugLog().add(lpOutputString ? lpOutputString : "");
}

namespace win32sim {

std::vector<std::string> debugOutput() {
    return debugLog().all();
}

void clearDebugOutput() {
    debugLog().clear();
}

}  // namespace win32sim
