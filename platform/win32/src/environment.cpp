// Environment variables, read and written in the real process environment (names keep Linux's case rules).
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

std::mutex environmentMutex;  // getenv and setenv are not safe against each other

bool validName(LPCSTR name) {
    return name && *name && !std::strchr(name, '=');
}

}  // namespace

extern "C" {

DWORD WINAPI GetEnvironmentVariableA(LPCSTR lpName, LPSTR lpBuffer, DWORD nSize) {
    if (!validName(lpName)) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    std::string value;
    {
        std::lock_guard<std::mutex> lock(environmentMutex);
        const char* raw = std::getenv(lpName);
        if (!raw) {
            SetLastError(ERROR_ENVVAR_NOT_FOUND);
            return 0;
        }
        value = raw;
    }
    // Too small a buffer is left untouched; the answer is then the size needed, terminating zero included.
    if (!lpBuffer || nSize <= value.size()) return static_cast<DWORD>(value.size() + 1);
    std::memcpy(lpBuffer, value.c_str(), value.size() + 1);
    if (value.empty()) SetLastError(ERROR_SUCCESS);  // tells an empty variable from a missing one
    return static_cast<DWORD>(value.size());
}

BOOL WINAPI SetEnvironmentVariableA(LPCSTR lpName, LPCSTR lpValue) {
    if (!validName(lpName)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(environmentMutex);
    int rc = lpValue ? setenv(lpName, lpValue, 1) : unsetenv(lpName);
    if (rc != 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    return TRUE;
}

}  // extern "C"
