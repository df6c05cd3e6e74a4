// Maya's 3D views. For now: the application's main window.
#pragma once

#include <windows.h>

#include <maya/MStatus.h>
#include <maya/MTypes.h>

typedef HWND MNativeWindowHdl;

class OPENMAYA_EXPORT M3dView {
  public:
    // Maya's main window; null when Maya runs without one (batch mode).
    static MNativeWindowHdl applicationShell(MStatus* ReturnStatus = nullptr);
};
