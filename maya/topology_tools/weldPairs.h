// Welding vertices onto vertices: the pairs a pending weld (the pre-selection's pressed record onto its
// current record) makes, and the one undoable MEL command that moves each source onto its target and
// merges them.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>

// Welds the pressed record onto the current record; the pressed record is invalid afterwards. Vertices
// pair directly, edges by a shared vertex or else end to end so that the two run the same way; under
// symmetry the mirrored pairs join them. Nothing happens across objects, onto the pressed component
// itself, for faces or for invalid records.
void weldPendingPairs(bool withHistory);
// One command: select every target and source, move each source onto its target's world position
// (queried before anything moves) and merge within 0.0001, then clear the selection. Pairs whose
// target position cannot be read are left out; with none left nothing runs.
void weldVertexPairs(const MDagPath& mesh, const MIntArray& sources, const MIntArray& targets, bool withHistory);
