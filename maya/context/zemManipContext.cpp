// zemManipContext and its context command.
#include "zemManipContext.h"

zemManipContext* currentManipContext = nullptr;

MPxContext* zemContextCmd::makeObj() {
    return new zemManipContext;
}

void* zemContextCmd::creator() {
    return new zemContextCmd;
}
