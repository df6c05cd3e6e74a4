// The zemManip node.
#include "zemManip.h"

const MTypeId zemManip::id(0xAF420);

void* zemManip::creator() {
    return new zemManip;
}

MStatus zemManip::initialize() {
    return MPxManipContainer::initialize();
}
