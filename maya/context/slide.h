// Sliding: the per-record slide tree and edge directions, the slide along edges by one shared
// fraction, and the shrink-wrap of the selection onto the slide-target mesh.
#pragma once

#include <maya/MPoint.h>
#include <maya/MVector.h>
#include <maya/MVectorArray.h>

#include <vector>

#include "context/transformSnapshot.h"

// The kd-tree bucket size for n slide points: ceil(n / 500), at least 1.
int slideTreeBucketSize(int pointCount);
// Builds the record's slide tree, its points and vertices and its edge vectors unless the tree exists.
void buildSlideTree(zemTransformSnapshot& snapshot, zemMeshRecord& record);
// Appends the slide directions of vertex v (at position i of movedVertices) to edgeVectors[i].
void collectEdgeVectors(zemMeshRecord& record, int vertex, int position);
// Appends the usable rails of one vertex to `rails`: every edge of length 1e-4 or more, in order.
void makeSlideRails(const MVectorArray& edges, std::vector<zemSlideRail>& rails);
// Q := P + e * f along the rail best aligned with the reference direction, with f shared by every
// vertex of one record and call (`fractionSet` clear at the start of a record). `direction` gives the
// reference when not zero and receives the chosen edge. False, writing nothing, when no rail leads
// towards the reference.
bool slideAlongEdge(const zemSlideRail* rails, unsigned railCount, const MPoint& start, const MPoint& target,
                    bool& fractionSet, MPoint& result, bool chain, MVector& direction);
// Projects every moved (and with soft selection every soft) vertex onto the slide-target mesh as one
// undoable edit per record.
void slideToSurface(zemTransformSnapshot& snapshot);
