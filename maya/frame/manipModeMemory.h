// The memory of the current and the previous manipulator mode that the manipType on-change callback
// keeps and the tool resets when it is entered.
#pragma once

#include <maya/MString.h>

extern MString gManipModeCurrent;   // the mode last applied; empty when none
extern MString gManipModePrevious;  // the mode current before it; empty when none

// The current mode becomes manipType's value, the previous one empty.
void resetManipModeMemory();
