// Stages of the mouse hook that belong to the time scrubber and to the quick transforms and selection
// modifiers. Each answers true when it handled (and so swallows) the message.
#pragma once

#include "navEvent.h"

bool timeScrubEvent(NavEvent& event, UINT message);  // while scrubbing: moves and releases
bool timeScrubStart(NavEvent& event, UINT message);  // a press while the scrubber is armed
bool quickTransformStage(NavEvent& event, UINT message, int windowKind);
bool selectionModifierStage(NavEvent& event, UINT message, int windowKind);
