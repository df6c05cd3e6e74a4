// GetModuleHandleA/ExA and GetModuleFileNameA over module records. A record is either a name the driver
// listed (Maya's "MayaRes.dll") or a real shared object found from an address, which is how a plug-in
// learns its own handle at load time; the program itself is one too.
#include "modules.h"

#include "resources.h"

#include "strings.h"

#include <win32sim/driver.h>
#include <win32sim/resources.h>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <deque>
#include <memory>
#include <mutex>

namespace win32sim::detail {

struct Module {
    std::string name;  // file name, as listed or as the object is called
    std::string path;
    bool isProgram = false;
    bool realObject = false;     // a shared object or the program, as opposed to a listed name
    const void* base = nullptr;  // where a shared object is mapped
    bool loaded = true;
    // Read lazily: a plug-in asks for its handle while it is still being loaded.
    bool sectionLooked = false;
    std::shared_ptr<const ResourceTable> section = nullptr;
};

namespace {

std::mutex modulesMutex;

std::deque<Module>& records() {
    static auto* list = new std::deque<Module>{Module{"MayaRes.dll", "MayaRes.dll"}};
    return *list;
}

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Windows compares module names without case and implies ".dll" when the name has no extension.
std::string comparableName(const std::string& name) {
    std::string base = toLower(baseName(name));
    if (base.find('.') == std::string::npos) base += ".dll";
    return base;
}

std::string programPath() {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// The program is the first object dl_iterate_phdr reports; an address is in it when one of its loaded
// segments covers the address.
bool addressInProgram(const void* address) {
    struct Query {
        uintptr_t address;
        bool inside;
    } query{reinterpret_cast<uintptr_t>(address), false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
            auto* q = static_cast<Query*>(data);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                uintptr_t start = info->dlpi_addr + ph.p_vaddr;
                if (ph.p_type == PT_LOAD && q->address >= start && q->address < start + ph.p_memsz)
                    q->inside = true;
            }
            return 1;
        },
        &query);
    return query.inside;
}

Module* programLocked() {
    for (Module& m : records())
        if (m.isProgram) return &m;
    std::string path = programPath();
    records().push_back(Module{baseName(path), path, true, true});
    return &records().back();
}

// Where an address lies, asked of the loader before the module list is locked: a plug-in asks for its
// handle from inside the loader (its constructors run under the loader's lock).
struct ObjectOf {
    bool found = false, inProgram = false;
    const void* base = nullptr;
    std::string path;
};

ObjectOf objectOf(const void* address) {
    ObjectOf object;
    if (addressInProgram(address)) {
        object.found = object.inProgram = true;
        return object;
    }
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fbase) return object;
    object.found = true;
    object.base = info.dli_fbase;
    object.path = info.dli_fname ? info.dli_fname : "";
    return object;
}

Module* recordOfLocked(const ObjectOf& object) {
    if (!object.found) return nullptr;
    if (object.inProgram) return programLocked();
    for (Module& m : records())
        if (m.realObject && !m.isProgram && m.base == object.base) return &m;
    Module m{baseName(object.path), object.path, false, true};
    m.base = object.base;
    records().push_back(m);
    return &records().back();
}

Module* byNameLocked(const std::string& name) {
    std::string wanted = comparableName(name);
    for (Module& m : records())
        if (m.loaded && comparableName(m.name) == wanted) return &m;
    return nullptr;
}

bool belongsTo(const Module& module, const void* address) {
    if (module.isProgram) return addressInProgram(address);
    Dl_info info{};
    return dladdr(address, &info) && info.dli_fbase == module.base;
}

}  // namespace

Module* findModule(HMODULE handle) {
    std::lock_guard<std::mutex> lock(modulesMutex);
    for (Module& m : records())
        if (reinterpret_cast<HMODULE>(&m) == handle) return &m;
    return nullptr;
}

Module* programModule() {
    std::lock_guard<std::mutex> lock(modulesMutex);
    return programLocked();
}

std::string moduleFileName(const Module* module) {
    std::lock_guard<std::mutex> lock(modulesMutex);
    return module->name;
}

const ResourceTable* resourceSection(Module* module, DWORD& error) {
    bool look;
    std::string path;
    bool isProgram;
    {
        std::lock_guard<std::mutex> lock(modulesMutex);
        look = !module->sectionLooked && module->realObject;
        path = module->path;
        isProgram = module->isProgram;
    }
    if (look) {
        // The loader is asked without the module list locked (see objectOf).
        void* dl = isProgram ? dlopen(nullptr, RTLD_LAZY) : dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        void* symbol = dl ? dlsym(dl, WIN32SIM_RESOURCE_SECTION_SYMBOL) : nullptr;
        std::shared_ptr<ResourceTable> found;
        // dlsym may find the name in another object (the program's search reaches the whole process).
        if (symbol && belongsTo(*module, symbol)) {
            auto* section = static_cast<const Win32simResourceSection*>(symbol);
            if (section->version == WIN32SIM_RESOURCE_SECTION_VERSION && section->end >= section->begin) {
                found = std::make_shared<ResourceTable>();
                // A broken file keeps the resources read before the break.
                readResourceFile(section->begin, static_cast<size_t>(section->end - section->begin), *found);
            }
        }
        std::lock_guard<std::mutex> lock(modulesMutex);
        if (!module->sectionLooked) {  // another thread may have read it meanwhile
            module->section = found;
            module->sectionLooked = true;
        }
    }
    std::lock_guard<std::mutex> lock(modulesMutex);
    if (!module->section) error = ERROR_RESOURCE_DATA_NOT_FOUND;
    return module->section.get();
}

}  // namespace win32sim::detail

using namespace win32sim::detail;

extern "C" {

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
    std::lock_guard<std::mutex> lock(modulesMutex);
    Module* m = lpModuleName ? byNameLocked(lpModuleName) : programLocked();
    if (!m) SetLastError(ERROR_MOD_NOT_FOUND);
    return reinterpret_cast<HMODULE>(m);
}

// Reference counts are not kept (modules never unload here), so PIN and UNCHANGED_REFCOUNT change nothing.
BOOL WINAPI GetModuleHandleExA(DWORD dwFlags, LPCSTR lpModuleName, HMODULE* phModule) {
    const DWORD known = GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT |
                        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS;
    bool contradictory =
        (dwFlags & GET_MODULE_HANDLE_EX_FLAG_PIN) && (dwFlags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT);
    if (!phModule || (dwFlags & ~known) || contradictory) {
        if (phModule) *phModule = nullptr;
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Module* m;
    if (dwFlags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) {
        ObjectOf object = objectOf(lpModuleName);
        std::lock_guard<std::mutex> lock(modulesMutex);
        m = recordOfLocked(object);
    } else {
        std::lock_guard<std::mutex> lock(modulesMutex);
        m = lpModuleName ? byNameLocked(lpModuleName) : programLocked();
    }
    *phModule = reinterpret_cast<HMODULE>(m);
    if (!m) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
    Module* m = hModule ? findModule(hModule) : programModule();
    if (!m) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    std::string path;
    {
        std::lock_guard<std::mutex> lock(modulesMutex);
        path = m->path;
    }
    // A path that does not fit is cut and terminated; the full size and ERROR_INSUFFICIENT_BUFFER tell so.
    size_t copied = copyTruncated(path, lpFilename, nSize);
    if (copied < path.size() || nSize == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    return static_cast<DWORD>(copied);
}

}  // extern "C"

namespace win32sim {

void addLoadedModule(const std::string& name, const std::string& path) {
    std::lock_guard<std::mutex> lock(modulesMutex);
    std::string wanted = comparableName(name);
    for (Module& m : records()) {
        if (!m.realObject && comparableName(m.name) == wanted) {
            m.loaded = true;
            if (!path.empty()) m.path = path;
            return;
        }
    }
    records().push_back(Module{name, path.empty() ? name : path});
}

bool removeLoadedModule(const std::string& name) {
    std::lock_guard<std::mutex> lock(modulesMutex);
    std::string wanted = comparableName(name);
    for (Module& m : records()) {
        if (!m.realObject && m.loaded && comparableName(m.name) == wanted) {
            m.loaded = false;
            return true;
        }
    }
    return false;
}

std::vector<std::string> loadedModules() {
    std::lock_guard<std::mutex> lock(modulesMutex);
    std::vector<std::string> names;
    for (const Module& m : records())
        if (!m.realObject && m.loaded) names.push_back(m.name);
    return names;
}

void resetLoadedModules() {
    {
        std::lock_guard<std::mutex> lock(modulesMutex);
        for (Module& m : records())
            if (!m.realObject) m.loaded = false;
    }
    addLoadedModule("MayaRes.dll");
}

}  // namespace win32sim
