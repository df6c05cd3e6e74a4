// The MEL procedures the plug-in defines at every start-up (view, display and window toggles,
// recent files, select all) for the command-table rows.
#pragma once

#include <maya/MString.h>

extern const MString gEmbeddedMelProcs;
