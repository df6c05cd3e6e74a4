// FindResourceA and LoadStringA over the resources compiled into a module.
#include "resources.h"

#include "strings.h"

#include <win32sim/driver.h>

#include <cstdlib>
#include <cstring>

namespace win32sim::detail {

namespace {

// A resource name or type given as a number, either MAKEINTRESOURCEA(n) or the string "#n"; -1 otherwise.
long ordinalOf(LPCSTR name) {
    // Must come before name is read as a string, since a MAKEINTRESOURCEA value is not a valid
    // address.
    if (IS_INTRESOURCE(name)) return static_cast<long>(reinterpret_cast<ULONG_PTR>(name));
    // "#12" gives 12, while "#abc" has no digit after the mark and is treated as an ordinary name.
    if (name[0] == '#' && name[1] >= '0' && name[1] <= '9') return std::strtol(name + 1, nullptr, 10);
    return -1;
}

// Numbers match only entries without a string name, and strings only those with one. Only the
// argument is upper-cased, because the reader has already done so for the stored text.
bool matches(int number, const std::string& text, LPCSTR name) {
    long ordinal = ordinalOf(name);
    if (ordinal >= 0) return text.empty() && number == ordinal;
    return !text.empty() && toUpper(name) == text;
}

Module* moduleOrProgram(HMODULE handle) {
    return handle ? findModule(handle) : programModule();
}

}  // namespace

// The result points into the module's resource table, so the caller must not free it. `error` is
// set when null is returned.
const ResourceEntry* findResourceEntry(HMODULE handle, LPCSTR name, LPCSTR type, DWORD& error) {
    Module* module = moduleOrProgram(handle);
    if (!module || !name || !type) {
        error = module ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE;
        return nullptr;
    }
    const ResourceTable* section = resourceSection(module, error);
    if (!section) return nullptr;
    // Tells a missing type from a missing name within a type that exists. If several entries
    // match, the first in file order is taken.
    bool typeSeen = false;
    for (const ResourceEntry& entry : section->entries) {
        if (!matches(entry.typeId, entry.typeName, type)) continue;
        typeSeen = true;
        if (matches(entry.nameId, entry.name, name)) return &entry;
    }
    error = typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND;
    return nullptr;
}

}  // namespace win32sim::detail

using namespace win32sim::detail;

extern "C" {

HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
    DWORD error = ERROR_SUCCESS;
    const ResourceEntry* entry = findResourceEntry(hModule, lpName, lpType, error);
    if (!entry) SetLastError(error);
    // The handle is the entry's own address, which resourceBytes turns back into a pointer.
    return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(entry));
}

int WINAPI LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
    if (!lpBuffer || cchBufferMax <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Leaves the caller an empty string on the failures that follow.
    lpBuffer[0] = '\0';
    Module* module = hInstance ? findModule(hInstance) : programModule();
    if (!module) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    DWORD error = ERROR_SUCCESS;
    const ResourceTable* section = resourceSection(module, error);
    if (!section) {
        SetLastError(error);
        return 0;
    }
    auto found = section->strings.find(uID);
    if (found != section->strings.end())
        return static_cast<int>(copyTruncated(found->second, lpBuffer, static_cast<size_t>(cchBufferMax)));
    // Empty strings are not stored when the table is read, so an id whose text is empty also ends
    // here as not found.
    SetLastError(section->strings.empty() ? ERROR_RESOURCE_TYPE_NOT_FOUND : ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
}

}  // extern "C"

namespace win32sim {

// Expects null or a handle from FindResourceA. Null gives an empty string; otherwise the length
// comes from the entry, so zero bytes inside the data are kept.
std::string resourceBytes(HRSRC resource) {
    auto* entry = reinterpret_cast<const ResourceEntry*>(resource);
    return entry ? std::string(reinterpret_cast<const char*>(entry->data), entry->size) : std::string();
}

}  // namespace win32sim
