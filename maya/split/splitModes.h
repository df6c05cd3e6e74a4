// The connect mode. Its paths, previews and commands are still to come; meanwhile it has its class
// values and the base behaviour.
#pragma once

#include "manipulators/vLManipulator.h"

class vLConnectManipulator : public vLManipulator {
  public:
    vLConnectManipulator() : vLManipulator(false, false) {}
    ~vLConnectManipulator() { teardown(); }
    // No handles or operation yet: no press is this mode\'s.
    bool doPress(MEvent&) override { return returnFalse(); }
    MString modeName() override { return "connect"; }
};
