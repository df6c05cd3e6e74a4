// Process-wide state of the extrude mode, read by its entry and set from outside it.
#pragma once

// The extrude/bevel key is switching to the extrude mode: the mode's entry then asks for the automatic
// kind (interior edges bevel, border edges extrude). The key clears it again once its switch is over.
extern bool extrudeFromHotkey;

struct zemPolyOpParams;
// The extrusion being edited follows undo and redo: a Shift continuation makes a new extrusion the one
// edited, and once an undo took it away the one before it (still in the scene) is edited again, until a
// redo brings it back. The mode's entry forgets the extrusions of an earlier visit; while the mode waits
// (nothing entered with, or left) the record is the last press's extrusion and follows nothing.
void forgetExtrusionsMade();
void noteExtrusionContinued(const zemPolyOpParams& next);
// Makes the newest extrusion of the visit whose nodes exist the one edited (extrudeOpParams).
void followLiveExtrusion();
