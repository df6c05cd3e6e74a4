// The plug-in-wide record and the frame's module globals that every subsystem reads.
#pragma once

#include <windows.h>

#include <maya/MString.h>

#include <cstdint>

struct zemPluginGlobals {
    uint32_t nodeFlag;       // node flag of the component picker, allocated at start-up
    HWND mainWindow;         // Maya's application shell; null in batch mode
    HINSTANCE moduleHandle;  // this library, stored by DllMain
    uint8_t radiusDragKeyHeld;
    uint8_t snapKeysHeld;  // bits: 1 curve, 2 grid, 4 point snap
    uint8_t hotkeyHeld;
    HHOOK mouseHook;
    HHOOK keyboardHook;
    HHOOK idleHook;
    int32_t cloneDragActive;
    int32_t syntheticMiddlePress;
    BOOL osVersion6OrLater;
    uint32_t hotkeyPressTick;
};

// Zero-initialised storage: valid before any constructor of the library has run.
extern zemPluginGlobals gPluginGlobals;

extern MString gPluginName;
extern MString gCurrentContextName;
extern MString gPreviousContextName;

// The loader's notification; on this platform the library calls it itself once it is loaded.
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);
