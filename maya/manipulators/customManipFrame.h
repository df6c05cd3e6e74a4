// The frame of the "custom" coordinate space, which the pivot mode and the options set and the
// manipulator frame and the transforms read.
#pragma once

#include <maya/MMatrix.h>

// Rows 0 to 2 the axes, row 3 the position, world space; the identity until a writer changes it.
extern MMatrix customManipFrame;
