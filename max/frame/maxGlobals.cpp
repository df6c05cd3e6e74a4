// Module variables of VorlundMax and the string-table helper.
#include "maxGlobals.h"

HINSTANCE hInstance = nullptr;
// Taken at load: 3ds Max's core interface exists before any plug-in is loaded.
Interface* coreInterface = GetCOREInterface();
GUP* gupInstance = nullptr;
int maxRelease = 0;

HWND selectionLockButton = nullptr;
HWND angleSnapButton = nullptr;
HWND zoomExtentsButton = nullptr;
HWND viewNavPanel = nullptr;

int stickySnapId = 0;
int nudgeActive = 0;
int nudgeMacroRecorderState = 0;
int nudgeGizmoHidden = 0;
DWORD nudgeStartTick = 0;
int timeScrubState = 0;
int selectionLockBits = 0;

HWND optionsSheet = nullptr;
int optionsPageOpen = 0;
HWND helpPopup = nullptr;

namespace {
char resStringBuffer[256];
}

const char* loadResString(int id) {
    if (!hInstance) return nullptr;
    if (LoadStringA(hInstance, static_cast<UINT>(id), resStringBuffer, sizeof resStringBuffer) <= 0)
        return nullptr;
    return resStringBuffer;
}
