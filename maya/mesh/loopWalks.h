// Loop, ring and four-direction walks over a mesh's components, run on a component walker: single
// steps along edge loops, edge rings, face loops and vertex loops, and the walk in four directions
// at once that the click selection of loops and rings keeps in its history.
#pragma once

#include <maya/MIntArray.h>

#include "mesh/componentWalker.h"

// Every step repositions the walker's iterators freely.

// The edges that continue the edge loop through `edge`: both ends without a previous edge, else the
// one continuation away from `previous`. Appends to `out` (passed empty); true for 1 or 2 edges found,
// exactly 1 when `previous` is given.
bool nextLoopEdges(zemComponentWalker& walker, int edge, MIntArray& out, int previous = -1);
// The edges across the quads on `edge` from it (an edge ring); same contract as nextLoopEdges.
bool nextRingEdges(zemComponentWalker& walker, int edge, MIntArray& out, int previous = -1);
// The faces sharing an edge with `face`, in order around it, with -1 standing for a missing side so
// that positions i and i + 2 lie opposite. False for a face of more than 4 edges, or with no or more
// than 4 neighbours.
bool orderedFaceNeighbours(zemComponentWalker& walker, int face, MIntArray& out);
// The vertex after `vertex` on the vertex loop coming from `previous`; false at a vertex of more than
// 4 neighbours or where nothing continues.
bool nextVertexLoopStep(zemComponentWalker& walker, int vertex, int previous, int& next);
// The face after `face` on the face loop coming from `previous`.
bool nextFaceLoopStep(zemComponentWalker& walker, int face, int previous, int& next);

// The loops (and for an edge, the ring) through `start`, of the walker's kind, walked in four
// directions at once. For an edge, lists 0 and 2 are the halves of its ring, 1 and 3 those of its
// loop; for a face or vertex, 0 with 2 and 1 with 3 are the halves of its two loops. `directions`
// gets, per component of the kind, the direction that reached it first (-1: the start, or never
// reached). `meets[d]` is how many entries of list d lie before the meeting point of a closed loop
// whose halves ran into each other, -1 when no meeting was recorded. Lists never end in -1.
// With `ringsOnly` an edge walk follows only its two ring directions (0 and 2); lists 1 and 3 stay
// empty, so that a ring costs what its length costs however long the loops through it are.
void walkComponentLoops(zemComponentWalker& walker, int start, MIntArray lists[4], MIntArray& directions,
                        int meets[4], bool ringsOnly = false);
