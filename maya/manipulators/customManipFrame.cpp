// The custom manipulator frame.
#include "manipulators/customManipFrame.h"

MMatrix customManipFrame;
