// zemManip: the manipulator container node through which the ZEM tool draws its manipulators.
#pragma once

#include <maya/MPxManipContainer.h>
#include <maya/MTypeId.h>

class zemManip : public MPxManipContainer {
  public:
    static void* creator();
    static MStatus initialize();

    static const MTypeId id;  // 717856
};
