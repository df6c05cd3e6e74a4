// The frame of the "custom" coordinate space, which the pivot mode and the options set and the
// manipulator frame and the transforms read.
#pragma once

#include <maya/MMatrix.h>

// Rows 0 to 2 the axes, row 3 the position, world space; the identity until a writer changes it.
extern MMatrix customManipFrame;

// Resets part of the custom frame: 0 position and orientation, 1 the position (to the selection's
// manipulator centre, when the tool holds a selection), 2 the orientation (to the world axes). The
// active manipulator takes the frame while manipCoordSpace is "custom". Nothing while the tool is not
// active.
void resetCustomFrame(int part);
