// Coordinate spaces in which transformations are read and applied.
#pragma once

#include <maya/MTypes.h>

class OPENMAYA_EXPORT MSpace {
  public:
    enum Space {
        kInvalid = 0,
        kTransform = 1,
        kPreTransform = 2,
        kPostTransform = 3,
        kWorld = 4,
        kLast = 5,
        kObject = kPreTransform,
    };
};
