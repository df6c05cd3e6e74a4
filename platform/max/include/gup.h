// Global utility plug-ins: objects that 3ds Max creates at start-up and keeps until it ends.
#pragma once

#include "max.h"

#define GUPRESULT_KEEP 0x00
#define GUPRESULT_NOKEEP 0x01
#define GUPRESULT_ABORT 0x03

#pragma GCC visibility push(default)

class GUP {
  public:
    virtual void* GetInterface(ulong id) { return nullptr; }
    virtual ~GUP() = default;
    HINSTANCE MaxInst();
    HWND MaxWnd();
    const MCHAR* MaxDllDir();
    Interface* Max();
    // Runs a MAXScript text: the host records it and calls registered primitives named by it.
    BOOL ExecuteStringScript(const MCHAR* string);
    BOOL ExecuteFileScript(const MCHAR* file);
    virtual DWORD Start() = 0;
    virtual void Stop() = 0;
    virtual DWORD_PTR Control(DWORD parameter) { return 0; }
    virtual IOResult Save(ISave* isave) { return IO_OK; }
    virtual IOResult Load(ILoad* iload) { return IO_OK; }
    virtual void DeleteThis() { delete this; }
};

#pragma GCC visibility pop
