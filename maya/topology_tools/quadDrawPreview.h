// Quad Draw's Shift quads: the quad the user most likely means at the cursor, from the dots and the
// border vertices of the build mesh nearest to where the cursor meets the reference surface, kept only
// when it fits the build mesh's faces and contains the cursor. Hover shows it; a Shift stroke queues
// such quads for the release to build.
#pragma once

#include <maya/MIntArray.h>
#include <maya/MPointArray.h>

class vLQuaDrawManipulator;

// The number of nearest candidates the search keeps: option quadDrawCheckPoints within 4..1,000, so
// that a quad has four corners to start from and a saved absurd value cannot exhaust memory.
int quadDrawCheckPointCount();

// The quad at view pixel (x, y): its four world corners in winding order (facing like the reference
// surface under the cursor) and, in the order the candidates were found, the dot each corner came
// from (-1 for a build-mesh vertex). False when none fits; the outputs are then of no use.
bool findPreviewQuad(const vLQuaDrawManipulator& manip, short x, short y, MPointArray& corners,
                     MIntArray& dotIndices);

// A Shift press or drag step: the quad at (x, y), unless it overlaps a queued one, is drawn into the
// front buffer and queued, its dots already used by a queued quad listed as -1. True when queued.
bool queuePreviewQuad(vLQuaDrawManipulator& manip, short x, short y);

// Shift hover: the quad at (x, y) over the saved clean view image; true when there is one.
bool hoverPreviewQuad(const vLQuaDrawManipulator& manip, short x, short y);
