// Basic types and the export convention shared by every header of the Maya stand-in.
#pragma once

#include <cstddef>

#define OPENMAYA_EXPORT __attribute__((visibility("default")))
// What a plug-in marks its entry points with.
#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#define MAYA_API_VERSION 200800

typedef unsigned long MUintPtrSz;
typedef MUintPtrSz MCallbackId;
typedef MCallbackId MCallbackId_t;
typedef bool MBool;
typedef int int2[2];
typedef int int3[3];

class MSyntax;
class MStatus;
class MObject;

// Creator and initialiser signatures taken by MFnPlugin.
typedef void* (*MCreatorFunction)();
typedef MSyntax (*MCreateSyntaxFunction)();
typedef MStatus (*MInitializeFunction)();
