// The installation folder lookup: environment first, then the current user's and the machine's
// registry values.
#include "installDir.h"

#include "incidentReporter.h"
#include "osVersion.h"

namespace {

const char kVariable[] = "VORLUND_BASE_PATH";
const char kKey[] = "Software\\Vorlund";
const char kValue[] = "Installdir";
const DWORD kBufferSize = kInstallDirMax + 1;

enum class Source { Found, Absent, TooLong };

Source fromEnvironment(char* folder) {
    DWORD length = GetEnvironmentVariableA(kVariable, folder, kBufferSize);
    if (length == 0) return Source::Absent;
    // A length of kBufferSize or more is the size the value would need.
    return length < kBufferSize ? Source::Found : Source::TooLong;
}

bool notFound(char* folder, HWND parent, int line) {
    folder[0] = '\0';
    reportIncidentOnce(parent, "installDir", line);
    return false;
}

bool fromRegistry(HKEY root, REGSAM access, char* folder) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, kKey, 0, access, &key) != ERROR_SUCCESS) return false;
    DWORD size = kBufferSize;
    LONG result = RegQueryValueExA(key, kValue, nullptr, nullptr, reinterpret_cast<LPBYTE>(folder), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return false;
    // The value's bytes are taken as text; one that fills the buffer without a terminator is too long.
    if (size == kBufferSize && folder[kInstallDirMax] != '\0') return false;
    folder[size < kBufferSize ? size : kInstallDirMax] = '\0';
    return true;
}

}  // namespace

bool findInstallDir(char* folder, HWND parent) {
    // The variable overrides everything: one that does not fit is a failed lookup, not a reason to
    // fall back on an installation the user chose to bypass.
    switch (fromEnvironment(folder)) {
        case Source::Found:
            return true;
        case Source::TooLong:
            return notFound(folder, parent, __LINE__);
        case Source::Absent:
            break;
    }
    folder[0] = '\0';
    if (fromRegistry(HKEY_CURRENT_USER, KEY_READ, folder)) return true;
    folder[0] = '\0';
    // A 64-bit Maya reads the value a 32-bit installer wrote.
    REGSAM machineAccess = KEY_READ | (windowsVersionAtLeast(5, 1) ? KEY_WOW64_32KEY : 0);
    if (fromRegistry(HKEY_LOCAL_MACHINE, machineAccess, folder)) return true;
    return notFound(folder, parent, __LINE__);
}
