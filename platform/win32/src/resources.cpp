// FindResourceA and LoadStringA over the resource section that rc/rc.py compiled into a module.
#include "resources.h"

#include "strings.h"

#include <cstdlib>
#include <cstring>

namespace win32sim::detail {

namespace {

// A resource name or type given as a number, either MAKEINTRESOURCEA(n) or the string "#n"; -1 otherwise.
long ordinalOf(LPCSTR name) {
    if (IS_INTRESOURCE(name)) return static_cast<long>(reinterpret_cast<ULONG_PTR>(name));
    if (name[0] == '#' && name[1] >= '0' && name[1] <= '9') return std::strtol(name + 1, nullptr, 10);
    return -1;
}

bool nameMatches(const Win32simResource& entry, LPCSTR name) {
    long ordinal = ordinalOf(name);
    if (ordinal >= 0) return !entry.name && entry.nameId == ordinal;
    return entry.name && toUpper(name) == entry.name;
}

Module* moduleOrProgram(HMODULE handle) {
    return handle ? findModule(handle) : programModule();
}

}  // namespace

const Win32simResource* findResourceEntry(HMODULE handle, LPCSTR name, LPCSTR type, DWORD& error) {
    Module* module = moduleOrProgram(handle);
    if (!module || !name || !type) {
        error = module ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE;
        return nullptr;
    }
    const Win32simResourceSection* section = resourceSection(module, error);
    if (!section) return nullptr;
    long typeId = ordinalOf(type);
    bool typeSeen = false;
    for (int i = 0; i < section->resourceCount; ++i) {
        const Win32simResource& entry = section->resources[i];
        if (entry.typeId != typeId) continue;
        typeSeen = true;
        if (nameMatches(entry, name)) return &entry;
    }
    error = typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND;
    return nullptr;
}

}  // namespace win32sim::detail

using namespace win32sim::detail;

extern "C" {

HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
    DWORD error = ERROR_SUCCESS;
    const Win32simResource* entry = findResourceEntry(hModule, lpName, lpType, error);
    if (!entry) SetLastError(error);
    return reinterpret_cast<HRSRC>(const_cast<Win32simResource*>(entry));
}

int WINAPI LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
    if (!lpBuffer || cchBufferMax <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    lpBuffer[0] = '\0';
    Module* module = hInstance ? findModule(hInstance) : programModule();
    if (!module) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    DWORD error = ERROR_SUCCESS;
    const Win32simResourceSection* section = resourceSection(module, error);
    if (!section) {
        SetLastError(error);
        return 0;
    }
    for (int i = 0; i < section->stringCount; ++i) {
        if (section->strings[i].id == uID)
            return static_cast<int>(
                copyTruncated(section->strings[i].text, lpBuffer, static_cast<size_t>(cchBufferMax)));
    }
    SetLastError(section->stringCount ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return 0;
}

}  // extern "C"
