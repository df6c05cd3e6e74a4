// The global utility plug-in object: its Start sequence wires the plug-in into 3ds Max.
#pragma once

#include <gup.h>

class VorlundMax : public GUP {
  public:
    DWORD Start() override;
    void Stop() override {}
    DWORD_PTR Control(DWORD) override { return 0; }
    IOResult Save(ISave*) override { return 0; }
    IOResult Load(ILoad*) override { return 0; }
};

// Below release 7, viewports filter the arrow keys while Maya-style navigation is on.
void subclassViewportWindows();
WNDPROC findOriginalViewportProc(HWND window);
LRESULT CALLBACK viewportKeyFilterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
