// The library entry: what a Windows loader would do through DllMain, run by a load-time initialiser.
//
// This file is linked last, so its initialiser runs after every module variable of the library exists.
#include "frame/maxGlobals.h"
#include "navigation/keyboardHook.h"
#include "navigation/mouseHook.h"
#include "navigation/syntheticInput.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    hInstance = instance;
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    // Thread hooks of 3ds Max's UI thread, which loads the plug-in; they stay until the process ends.
    SetWindowsHookExA(WH_KEYBOARD, keyboardHookProc, nullptr, GetCurrentThreadId());
    SetWindowsHookExA(WH_MOUSE, mouseHookProc, nullptr, GetCurrentThreadId());
    initSyntheticInputs();
    return TRUE;
}

namespace {

HMODULE ownModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&hInstance), &module);
    return module;
}

struct LoaderNotifications {
    LoaderNotifications() { DllMain(ownModule(), DLL_PROCESS_ATTACH, nullptr); }
    ~LoaderNotifications() { DllMain(hInstance, DLL_PROCESS_DETACH, nullptr); }
};

LoaderNotifications loaderNotifications;

}  // namespace
