#include "extrudeModeState.h"

bool extrudeFromHotkey = false;
