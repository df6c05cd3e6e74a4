// The registry: an in-memory tree the driver seeds, read through RegOpenKeyExA and RegQueryValueExA.
// Key and value names compare without case. The 32-bit view of HKEY_LOCAL_MACHINE\Software is its
// Wow6432Node branch, so a value written in one view is not seen through the other.
#include <win32sim/driver.h>

#include "handles.h"
#include "strings.h"

#include <map>
#include <mutex>

namespace {

using win32sim::RegistryView;
using namespace win32sim::detail;

struct Value {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// Subkeys are not linked from here: a key exists when the tree has an entry for its full path.
struct Key {
    std::map<std::string, Value> values;  // by lower-case name
};

// Holds a path rather than a pointer to a Key, so each query looks the key up afresh and a handle
// cannot dangle when the tree is cleared.
struct OpenKey {
    uintptr_t root;
    // Kept without the inserted Wow6432Node part, so that a subkey opened from here in the other
    // view maps correctly.
    std::string logicalPath;  // as the program named it, lower case
    RegistryView view;
    REGSAM access;
};

// Guards the tree. The table of open handles is used outside it.
std::mutex registryMutex;

// A flat map from root and physical lower-case path to key; the empty path is the root itself.
std::map<std::pair<uintptr_t, std::string>, Key>& tree() {
    static auto* keys = new std::map<std::pair<uintptr_t, std::string>, Key>;
    return *keys;
}

HandleTable<OpenKey>& openKeys() {
    static auto* table = new HandleTable<OpenKey>;
    return *table;
}

uintptr_t rootValue(HKEY key) {
    return reinterpret_cast<uintptr_t>(key);
}

bool isPredefined(HKEY key) {
    return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE ||
           key == HKEY_USERS;
}

std::vector<std::string> components(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    // The added backslash flushes the last part. Empty parts are dropped, so leading, trailing and
    // doubled backslashes make no difference.
    for (char c : path + "\\") {
        if (c == '\\') {
            if (!part.empty()) parts.push_back(toLower(part));
            part.clear();
        } else {
            part += c;
        }
    }
    return parts;
}

std::string join(const std::vector<std::string>& parts) {
    std::string path;
    for (const std::string& p : parts) path += (path.empty() ? "" : "\\") + p;
    return path;
}

// Splits both sides again, so the result is lower case with single separators, and an empty side
// adds nothing.
std::string joinPaths(const std::string& base, const std::string& sub) {
    std::vector<std::string> parts = components(base), more = components(sub);
    parts.insert(parts.end(), more.begin(), more.end());
    return join(parts);
}

// Where a logical path of a view is kept: the 32-bit view of HKLM\Software lives under Wow6432Node.
std::string physicalPath(uintptr_t root, const std::string& logical, RegistryView view) {
    // In the 32-bit view Software\Foo becomes software\wow6432node\foo, and Software alone becomes
    // software\wow6432node. A path that already names Wow6432Node is left as it is, so the branch
    // is not inserted twice.
    std::vector<std::string> parts = components(logical);
    if (view == RegistryView::Wow64_32 && root == rootValue(HKEY_LOCAL_MACHINE) && !parts.empty() &&
        parts[0] == "software" && (parts.size() < 2 || parts[1] != "wow6432node"))
        parts.insert(parts.begin() + 1, "wow6432node");
    return join(parts);
}

// The caller holds registryMutex. Creates the ancestors as well: for a\b the entries are the root,
// a, and a\b. Entries that exist keep their values, since operator[] adds only what is absent.
void createKeyLocked(uintptr_t root, const std::string& physical) {
    std::vector<std::string> parts = components(physical);
    for (size_t n = 0; n <= parts.size(); ++n)
        tree()[{root, join(std::vector<std::string>(parts.begin(), parts.begin() + n))}];
}

// The open key a handle stands for: a predefined root or a key opened before.
bool resolve(HKEY handle, OpenKey& key) {
    if (isPredefined(handle)) {
        // Predefined roots are not in the handle table, so they get full access and the native
        // view here.
        key = OpenKey{rootValue(handle), "", RegistryView::Native, KEY_ALL_ACCESS};
        return true;
    }
    std::shared_ptr<OpenKey> open = openKeys().find(handle);
    if (!open) return false;
    // Copied out, so the caller's data stays valid even if the handle is closed meanwhile.
    key = *open;
    return true;
}

}  // namespace

extern "C" {

LSTATUS WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                             PHKEY phkResult) {
    (void)ulOptions;
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    OpenKey base;
    if (!resolve(hKey, base)) return ERROR_INVALID_HANDLE;
    // An explicit flag wins, the 32-bit one first if both are given; without one, the subkey
    // inherits the view of the key it is opened from.
    RegistryView view = (samDesired & KEY_WOW64_32KEY)   ? RegistryView::Wow64_32
                        : (samDesired & KEY_WOW64_64KEY) ? RegistryView::Native
                                                         : base.view;
    // Joined from logical paths, so a change of view applies to the whole path: from Software in
    // the 32-bit view, opening Foo with KEY_WOW64_64KEY looks for software\foo.
    auto key = std::make_shared<OpenKey>(
        OpenKey{base.root, joinPaths(base.logicalPath, lpSubKey ? lpSubKey : ""), view, samDesired});
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        // An empty path is a root, which opens even when nothing has been seeded under it.
        if (!tree().count({key->root, physicalPath(key->root, key->logicalPath, view)}) &&
            !key->logicalPath.empty())
            return ERROR_FILE_NOT_FOUND;
    }
    *phkResult = toHandle<HKEY>(openKeys().add(key));
    return ERROR_SUCCESS;
}

LSTATUS WINAPI RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                                LPBYTE lpData, LPDWORD lpcbData) {
    // A buffer without a size cannot be filled safely, while a size without a buffer is a valid
    // question about the length.
    if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
    OpenKey key;
    if (!resolve(hKey, key)) return ERROR_INVALID_HANDLE;
    // Tests the rights requested at opening, so a handle opened without KEY_QUERY_VALUE, which
    // KEY_READ includes, cannot read.
    if (!(key.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    // Copied under the lock, so that the caller's memory is written after its release.
    Value value;
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        auto k = tree().find({key.root, physicalPath(key.root, key.logicalPath, key.view)});
        if (k == tree().end()) return ERROR_FILE_NOT_FOUND;
        // A null name and an empty one both mean the key's default value.
        auto v = k->second.values.find(toLower(lpValueName ? lpValueName : ""));
        if (v == k->second.values.end()) return ERROR_FILE_NOT_FOUND;
        value = v->second;
    }
    // Written before the size test, so the type is known even when the answer is ERROR_MORE_DATA.
    if (lpType) *lpType = value.type;
    DWORD size = static_cast<DWORD>(value.data.size());
    if (!lpcbData) return ERROR_SUCCESS;
    // The string abc takes 4 bytes with its zero. A buffer of 3 gets ERROR_MORE_DATA, a size of 4
    // and no data; a null buffer gets the size and ERROR_SUCCESS.
    if (lpData && *lpcbData < size) {
        *lpcbData = size;
        return ERROR_MORE_DATA;
    }
    if (lpData) std::copy(value.data.begin(), value.data.end(), lpData);
    *lpcbData = size;
    return ERROR_SUCCESS;
}

LSTATUS WINAPI RegCloseKey(HKEY hKey) {
    // Predefined roots need no closing and stay usable afterwards.
    if (isPredefined(hKey)) return ERROR_SUCCESS;
    return openKeys().remove(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // extern "C"

namespace win32sim {

void createRegistryKey(HKEY root, const std::string& keyPath, RegistryView view) {
    std::lock_guard<std::mutex> lock(registryMutex);
    createKeyLocked(rootValue(root), physicalPath(rootValue(root), keyPath, view));
}

void setRegistryValue(HKEY root, const std::string& keyPath, const std::string& valueName, DWORD type,
                      const std::vector<BYTE>& data, RegistryView view) {
    std::lock_guard<std::mutex> lock(registryMutex);
    std::string physical = physicalPath(rootValue(root), keyPath, view);
    // Creates the same normalized path that the next line indexes, so the value lands in a key
    // whose ancestors all exist. An existing value of that name is replaced, type included.
    createKeyLocked(rootValue(root), physical);
    tree()[{rootValue(root), physical}].values[toLower(valueName)] = Value{type, data};
}

// Strings are kept with their terminating zero, which the reader's size then includes.
void setRegistryString(HKEY root, const std::string& keyPath, const std::string& valueName,
                       const std::string& value, RegistryView view) {
    std::vector<BYTE> data(value.begin(), value.end());
    data.push_back(0);
    setRegistryValue(root, keyPath, valueName, REG_SZ, data, view);
}

// Open handles are kept; queries through them report ERROR_FILE_NOT_FOUND until their key is
// seeded again.
void clearRegistry() {
    std::lock_guard<std::mutex> lock(registryMutex);
    tree().clear();
}

}  // namespace win32sim
