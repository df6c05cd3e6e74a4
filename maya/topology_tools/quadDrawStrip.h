// Quad Draw's strips: Ctrl+Shift strokes that lay a row of quads, one strip width square each, along
// the cursor's path onto the reference surface, the overlap test that keeps a stroke from queuing a quad
// over one already queued, the strip previews and the strip-width drag. The mode's press, drag, release
// and hover call these with the mode itself, whose strip fields they read and write.
#pragma once

#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MVector.h>

class vLQuaDrawManipulator;

// One strip quad at view pixel (x, y): a square of the strip width in pixels around the stroke
// `direction`, its corners cast onto the reference surface (back faces allowed) and put in the winding
// of the summed hit normals. With `trailingEdge` (two world points) the quad runs from that edge to a
// new leading edge across (x, y), and only the two new corners are cast. `leadingEdge`, when given, gets
// the two world points of the new leading edge. False when a cast misses or when the quad would have
// no size (a zero direction, a strip width below 1); the outputs are then of no use.
bool buildStripQuad(int x, int y, const MVector& direction, MPointArray& quad,
                    MPointArray* leadingEdge = nullptr, const MPointArray* trailingEdge = nullptr);

// The Ctrl+Shift+left press: starts a strip at the press point along the recent hover motion, queuing
// its first quad and drawing it into the front buffer. An earlier strip's edge is never carried over.
void beginStrip(vLQuaDrawManipulator& manip);

// A drag step of the strip: once the cursor is farther than the strip width from where the last quad
// ended, queues the quad from that quad's leading edge to the cursor. While the strip has no quad yet
// (its first one missed) a fresh first quad is tried at the cursor instead.
void extendStrip(vLQuaDrawManipulator& manip, short x, short y);

// Whether `quad` (four world points) duplicates or crosses a quad already queued: four corners exactly
// equal, or an edge of it crossing a side or diagonal of a queued quad in view pixels (touching at an
// end point and parallel segments do not cross); or, for a strip (`aimedAtCorners` false), meets the
// queued quads at a corner only, where the built vertex would have two fans of faces no stroke asked
// for. A Shift stroke's quads are each the quad under the cursor: one may meet another at a corner.
bool stripQuadOverlaps(const vLQuaDrawManipulator& manip, const MPointArray& quad, bool aimedAtCorners = false);

// Ctrl+Shift hover: records the motion since the last hover step (the ten newest, newest first) and
// previews the strip quad a stroke from (x, y) would start.
void hoverStripPreview(vLQuaDrawManipulator& manip, short x, short y);
// Ctrl+Shift hover with the middle button held: the preview stays at the press point.
void drawStripPreviewAtPress(vLQuaDrawManipulator& manip);
// The strip quad at (x, y) over the saved clean view image, swapped in even when no quad was made.
void drawStripPreview(short x, short y, const MVector& direction);

// A step of the Ctrl+Shift+middle drag: the strip width follows the horizontal motion, within 4..200
// pixels, and the preview at the press point shows it. With `reset` it only remembers (x, y).
void dragStripSize(vLQuaDrawManipulator& manip, short x, short y, bool reset);

// The cursor at the previous strip hover step and at the previous strip-width drag step (view pixels);
// (0, 0) until first set.
MPoint& stripHoverLastPoint();
MPoint& stripSizeLastPoint();
