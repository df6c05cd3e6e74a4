// Helpers over Maya selection lists and scene nodes that several tools share: growing a picked
// selection by the special selection type, converting components to vertices, path checks, the
// smooth-preview plugs, the intermediate-object test and framing the view on one face.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MSelectionList.h>
#include <maya/MString.h>

// Merge modes of a pick: 0 replace, 1 toggle, 2 add, 3 remove.

// The special selection type in force: option specialSelType while useSpecialSelType is on, else
// "border" or "shell" from Maya's polySelectConstraint, else "".
MString currentSelectionConstraint();
// Spreads what a click or drag changed (the difference of `previous` and `picked`, Maya's own merge
// of the picked components) over the border, within the angle tolerance, or over the whole shell,
// and merges it into `previous` by the merge mode. `result` is empty when `picked` is.
void growSelectionByBorderOrAngle(MSelectionList previous, const MSelectionList& picked,
                                  MSelectionList& result, int mergeMode);
// Vertex, edge and face components as vertex components, one item per mesh item; other items are
// left out. True when the output is not empty.
bool convertToVertices(const MSelectionList& selection, MSelectionList& vertices);
// False as soon as an item has no valid DAG path or an empty path name; true for an empty list.
bool selectionHasPath(const MSelectionList& selection);
// The mesh's "dsm" plug; false, with `value` untouched, when it cannot be read.
bool getSmoothPreview(const MDagPath& mesh, int& value);
// Writes "dsm" first, then "ssm".
void setSmoothPreview(const MDagPath& mesh, int selectionMode, int displayMode);
bool isIntermediateObject(const MDagPath& path);
// Turns the active view's camera to look straight at the face the iterator stands on and frames it,
// leaving the active selection as it was.
void frameFace(const MDagPath& mesh, MItMeshPolygon& face);
