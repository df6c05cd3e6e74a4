// The five GL primitives the transform modes draw their handles from. Each keeps a constant size on
// screen from the world size of one view pixel, draws relative to the manipulator position (the caller
// has translated the model-view matrix there) and puts back the GL state it changes. Filled areas that
// must be pickable without being seen are drawn invisibly: blended at alpha 0 with depth function
// GL_NEVER, which GL selection still reports as a hit.
#pragma once

#include <maya/M3dView.h>
#include <maya/MColor.h>
#include <maya/MFloatArray.h>
#include <maya/MPointArray.h>
#include <maya/MVector.h>

// A shaft from startPixels pixels out to lengthWorld, and a 24-pixel cone of base radius 5 pixels
// beyond it, in the current colour.
void drawArrowHandle(M3dView& view, MVector direction, double startPixels, double lengthWorld,
                     double pixelSize);
// The half of the circle about `axis` that faces the viewer (r . viewDir < 0.001), in the current
// colour; with fillDisc a translucent disc, or an invisible one with invisibleFill.
void drawRotateRing(M3dView& view, const MVector& axis, double radiusWorld, const MVector& viewDir,
                    bool fillDisc, bool invisibleFill);
// The handle of the plane spanned by u and v, as option manipPlaneHandleType says ("triangle" or
// "circle"; anything else draws nothing). Its fill shows while hovered or active, else it is invisible.
void drawPlaneHandle(M3dView& view, MVector u, MVector v, MColor colour, double lengthWorld, double pixelSize,
                     bool hovered, bool active);
// The picked edge as a solid line and the ring's split line dashed, in hiliteColorAdd. Always true.
bool drawRingSplitLines(const MPointArray& points, const MPointArray& edgeLine, const MFloatArray& tValues);
