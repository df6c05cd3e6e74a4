// zemManipContext and its context command.
#include "zemManipContext.h"

MPxContext* zemContextCmd::makeObj() {
    return new zemManipContext;
}

void* zemContextCmd::creator() {
    return new zemContextCmd;
}
