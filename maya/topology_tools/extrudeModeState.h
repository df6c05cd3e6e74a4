// Process-wide state of the extrude mode, read by its entry and set from outside it.
#pragma once

// The extrude/bevel key is switching to the extrude mode: the mode's entry then asks for the automatic
// kind (interior edges bevel, border edges extrude). The key clears it again once its switch is over.
extern bool extrudeFromHotkey;
