// The redraw manager's drawing services: its one display list, and world-space drawing into a view from
// outside Maya's own draw.
#pragma once

#include <maya/M3dView.h>

#include "mesh/trackedView.h"

// Makes the manager's display list once, and only while a view is tracked (its GL context makes it). A
// GL error there is reported once, with option showOpenGlWarnings on.
void ensureDisplayList();

// Loads the view's model-view and projection matrices over the pushed ones, so that world-space points
// can be drawn while Maya is not drawing; the matrix mode is left on the projection stack.
// popViewMatrices pops both stacks again and leaves the model-view stack current.
void pushViewMatrices(M3dView& view);
void popViewMatrices();
