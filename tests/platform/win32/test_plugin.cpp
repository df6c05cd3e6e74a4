// A plug-in-like shared object for the module tests: it learns its own module handle while it is being
// loaded, as the Maya plug-in does, and holds resources of its own.
#include <windows.h>

namespace {

HMODULE ownModule = nullptr;

__attribute__((constructor)) void onLoad() {
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&onLoad), &ownModule);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) HMODULE testPluginModule() {
    return ownModule;
}
