// Storage of the plug-in-wide record and of the frame's named module globals.
#include "pluginGlobals.h"

zemPluginGlobals gPluginGlobals;

MString gPluginName;
MString gCurrentContextName;
MString gPreviousContextName;

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    gPluginGlobals.moduleHandle = module;
    return TRUE;
}
