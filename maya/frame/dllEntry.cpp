// Gives the library the load and unload notifications that a Windows loader would send to DllMain.
//
// This file is linked last, so its initialiser runs after every module global of the library has
// been built, in the order the loader would keep.
#include "pluginGlobals.h"

namespace {

HMODULE ownModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&gPluginGlobals), &module);
    return module;
}

struct LoaderNotifications {
    LoaderNotifications() { DllMain(ownModule(), DLL_PROCESS_ATTACH, nullptr); }
    ~LoaderNotifications() { DllMain(gPluginGlobals.moduleHandle, DLL_PROCESS_DETACH, nullptr); }
};

LoaderNotifications loaderNotifications;

}  // namespace
