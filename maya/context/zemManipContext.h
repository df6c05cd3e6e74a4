// The ZEM tool context and the context command that makes it.
#pragma once

#include <maya/MPxContextCommand.h>
#include <maya/MPxSelectionContext.h>

class zemManipContext : public MPxSelectionContext {};

// The tool context while the ZEM tool is active; null otherwise, and then no tool state is touched.
extern zemManipContext* currentManipContext;

// zemManipContext: the context command; the bootstrap makes the instance "zemCtx1" with it.
class zemContextCmd : public MPxContextCommand {
  public:
    MPxContext* makeObj() override;
    static void* creator();
};
