// zemManipContext and its context command.
#include "zemManipContext.h"

#include "zemCtxCmd.h"

zemManipContext* currentManipContext = nullptr;

void zemManipContext::reloadSelection() {}

bool zemManipContext::hasValidManipSelection() {
    return false;
}

zemCtxCmd* zemManipContext::newToolCommandOfKind(int editKind) {
    auto* cmd = static_cast<zemCtxCmd*>(newToolCommand());
    if (cmd) cmd->editKind = editKind;
    return cmd;
}

MPxContext* zemContextCmd::makeObj() {
    return new zemManipContext;
}

void* zemContextCmd::creator() {
    return new zemContextCmd;
}
