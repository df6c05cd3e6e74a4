// Welding vertices onto vertices: the pairs a pending weld (the pre-selection's pressed record onto its
// current record) makes, and the one undoable MEL command that moves each source onto its target and
// merges them.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>

#include <vector>

// Welds the pressed record onto the current record at a release at (x, y); the pressed record is invalid
// afterwards. Vertices pair directly, edges by a shared vertex or else end to end so that the two run
// the same way; under symmetry the mirrored pairs join them (a pair that is its own mirror image
// turned round meets halfway, on the mirror plane; a mirror image that would move a vertex of the
// pairs otherwise is refused with a warning). Nothing happens across objects, onto the
// pressed component itself, for faces or for invalid records, nor when the component of the source's
// kind nearest the release is the source (a click, or a release beside it) or one of another object.
// `dragged`: the press was dragged away, so a release back over the source says why nothing was
// welded (the drag showed another component as its target). True when vertices were merged.
bool weldPendingPairs(bool withHistory, short x, short y, bool dragged = false);
// One command: select every target and source, move each source onto its target's world position
// (queried before anything moves) and merge within 0.0001, then clear the selection. Pairs whose
// target position cannot be read are left out; with none left nothing runs. A weld that would fold a
// face over its neighbour runs nothing either, with a warning. When the merge joins no vertex (Maya
// leaves apart vertices whose merge would break the mesh), the command is undone with a warning and
// the answer is false.
bool weldVertexPairs(const MDagPath& mesh, const MIntArray& sources, const MIntArray& targets,
                     bool withHistory);
// The same, where a pair flagged in `meetHalfway` moves both its vertices to the point halfway between
// them (the weld of a vertex onto its own mirror image lands on the mirror plane).
bool weldVertexPairsMeeting(const MDagPath& mesh, const MIntArray& sources, const MIntArray& targets,
                            const std::vector<bool>& meetHalfway, bool withHistory);
