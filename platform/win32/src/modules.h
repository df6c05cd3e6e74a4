// Module records behind HMODULE values: the driver's list of named modules and the real shared objects
// (the program, the plug-ins) whose resource sections the stand-in reads.
#pragma once

#include <windows.h>

#include <string>

namespace win32sim::detail {

struct Module;
struct ResourceTable;

Module* findModule(HMODULE handle);  // null unless the handle is a module record
Module* programModule();
std::string moduleFileName(const Module* module);  // "MayaRes.dll", "VorlundMaya.so" ...
// The module's resources, read from its section at the first call, or null (with error set to 1812) when
// it has none.
const ResourceTable* resourceSection(Module* module, DWORD& error);

}  // namespace win32sim::detail
