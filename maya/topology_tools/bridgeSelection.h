// Whether a selection can be bridged: on one mesh, either border edges in exactly two connected groups
// or faces in exactly two connected regions, the two alike in size. It only reads.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MSelectionList.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include <map>

// Two border-edge groups or two face regions of equal size on one mesh.
bool checkBridgeSelection(const MSelectionList& list);
// Why the selection cannot be bridged, as the warning the user sees; "" when it can.
MString bridgeSelectionProblem(const MSelectionList& list);

// The grouping and comparison for one mesh and one component kind (538 edges, 539 faces; 541 vertices
// group too, without the border rules).
bool countBridgeLoops(const MSelectionList& list, const MDagPath& mesh, int kind);

// Adds to `selected` (index -> true) every component of `kind` that the list holds on `mesh`.
void collectComponentIds(const MDagPath& mesh, const MSelectionList& list, int kind, std::map<int, bool>& selected);

// With symmetry on and the list on the symmetry mesh: the bridges that join the selection and its mirror
// image pair by pair, each entry the components of one bridge (its two groups) as the bridges before it
// leave the mesh numbered. False when symmetry does not apply or the list cannot be bridged.
bool mirroredBridgeEntries(const MSelectionList& list, MStringArray& entries);
