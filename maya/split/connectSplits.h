// Where the connect's splits go on each path (segments, slide, pinch) and the polySplit text that
// applies them.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MString.h>

#include <vector>

#include "split/splitPoint.h"

// The split parameter of each segment e = 1..n along an edge, for n segments, stored slide and pinch;
// empty for n < 1.
std::vector<double> connectSplitParameters(int segments, double slide, double pinch);

// Replaces the paths by one path per segment and input path, in segment-major order, placed with the
// current connect values. Absolute: every point on its unsplit edge with a world position (drawing).
// Otherwise each later segment is placed on the piece the split before it left, addressed by the ids
// that split gives its new edges, so that the splits run one after the other in this order.
void computeConnectSplits(std::vector<SplitPath>& paths, bool absolute);

// Whether the current edge point must be measured from its other end to follow the path's side,
// walking round the face that the previous point's edge shares with it; updates `orientation`.
bool walkSharedPolygon(const MDagPath& meshPath, const SplitPoint& previous, const SplitPoint& current,
                       bool& orientation);

// One "polySplit" per path, then the selection of the edges the splits add across the faces when no
// path holds a vertex point.
MString connectSplitCommand(std::vector<SplitPath> paths);
