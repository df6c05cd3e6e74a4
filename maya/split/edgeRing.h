// The edge-ring pick and the split-line previews: the ring through the edge under the cursor with the
// split position on each ring edge, its mirror under topology symmetry, the hover preview of the ring,
// and the drawing of split paths for the connect and cut previews.
//
// A ring result is four outputs the caller passes in empty: tValues (the split position on each ring
// edge, from its first vertex), edgeIds (the ring edges in order), points (the world split points) and
// edgeLine (the picked edge's two world vertices). The first three run from the far end of the ring's
// second direction, through the picked edge, to the far end of its first direction; a ring that closes
// on itself repeats its first entry at the end.
#pragma once

#include <maya/M3dView.h>
#include <maya/MDagPath.h>
#include <maya/MFloatArray.h>
#include <maya/MIntArray.h>
#include <maya/MPointArray.h>

#include <vector>

#include "overlay/hiliteRedraw.h"
#include "split/splitPoint.h"

class vLManipulator;

// The ring through record.index at record.edgeParam (every split at the middle with `centre`; in the
// cut mode with Shift held, snapped to the option cutSnapAngle's percentage step, none when that is
// 0 or less). False, with only edgeLine written, when the edge has no ring neighbour.
bool walkEdgeRing(zemHitRecord& record, MFloatArray& tValues, MIntArray& edgeIds, MPointArray& points,
                  MPointArray& edgeLine, bool centre);
// Replaces a ring result by the ring through the mirrored edge (the record's index and edgeParam
// become the mirror's), split at the mirror image of the ring's split position; false, outputs
// untouched, off the symmetry mesh, for a ring on or across the seam, or an edge without a mirror.
bool mirrorEdgeRing(zemHitRecord& record, MFloatArray& tValues, MIntArray& edgeIds, MPointArray& points,
                    MPointArray& edgeLine, bool centre);
// The split position on the picked edge: in the middle with `centre`, else where it was picked, or in
// the cut mode with Shift held the step below that.
double ringParameter(const zemHitRecord& record, bool centre);
// walkEdgeRing and mirrorEdgeRing with the split position `t` on the record's edge given.
bool walkEdgeRingAt(zemHitRecord& record, double t, MFloatArray& tValues, MIntArray& edgeIds,
                    MPointArray& points, MPointArray& edgeLine);
bool mirrorEdgeRingAt(zemHitRecord& record, double t, MFloatArray& tValues, MIntArray& edgeIds,
                      MPointArray& points, MPointArray& edgeLine);
// Picks the edge at view pixel (x, y) and walks its ring; true when an edge was picked, also when it
// has no ring. An invalid or unnamed meshPath learns the picked mesh.
bool pickEdgeRing(zemHitRecord& record, MDagPath& meshPath, short x, short y, MFloatArray& tValues,
                  MIntArray& edgeIds, MPointArray& points, MPointArray& edgeLine, bool centre);
// The hover preview: the ring at (x, y) and its mirror in one overlay frame. True when an edge was
// under the cursor, whether or not it has a ring.
bool drawEdgeRingUnderCursor(MDagPath& meshPath, short x, short y, bool centre);
// The same as Quad Draw calls it; the manipulator plays no part in it.
bool drawEdgeRingUnderCursor(vLManipulator* manipulator, MDagPath& meshPath, short x, short y, bool centre);
// The points and dashed lines of the paths; in preview mode each path from its last placed point
// before the end. Every GL state it changes is put back.
void drawSplitPaths(M3dView& view, const std::vector<SplitPath>& paths, bool preview);
