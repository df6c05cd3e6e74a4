// The MEL procedures the plug-in defines at every start-up (view, display and window toggles,
// recent files, select all) for the command-table rows.
#pragma once

#include <maya/MString.h>

// The text of scripts/embedded/vlEmbeddedProcs.mel, embedded by the build.
extern const char kEmbeddedMelProcsText[];

extern const MString gEmbeddedMelProcs;
