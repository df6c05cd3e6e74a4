// The manipulator mode memory.
#include "frame/manipModeMemory.h"

#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"

// A reset seeds the current mode from the stored option and leaves no earlier mode to return to.
MString gManipModeCurrent;
MString gManipModePrevious;

void resetManipModeMemory() {
    gManipModeCurrent = getOptionString(zemOptionSlot::manipType);
    gManipModePrevious = "";
}
