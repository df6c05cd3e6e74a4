// Mouse-hook stages of the time scrubber, the quick transforms and the selection modifiers: they pass
// every message on until those features are built.
#include "hookStages.h"

bool timeScrubEvent(NavEvent&, UINT) { return false; }
bool timeScrubStart(NavEvent&, UINT) { return false; }
bool quickTransformStage(NavEvent&, UINT, int) { return false; }
bool selectionModifierStage(NavEvent&, UINT, int) { return false; }
