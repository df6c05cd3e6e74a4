// The cut path's walk: extending a split path from its last point to the component under the cursor
// across the faces that the straight screen line between them crosses.
#pragma once

#include "overlay/hiliteRedraw.h"
#include "split/splitPoint.h"

class vLCutManipulator;

// 0 when the cut cannot reach the hit's component, 1 when the path was extended (crossings, then the
// new point), 2 when the hit closes the path onto its first point. Without `commit` the path is left
// as it was and only the answer counts. A path takes the hit's mesh only while it has no points; a
// hit on another mesh is out of reach. A failing call on the manipulator's workPath itself trims the
// crossings it ends in.
int computeCutPath(vLCutManipulator& manip, const zemHitRecord& hit, SplitPath& path, bool commit);
// Removes the trailing auto-inserted points of the manipulator's workPath; always 0.
int trimAutoInsertedPoints(vLCutManipulator& manip);
