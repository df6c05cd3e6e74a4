// The connect and multi-cut modes. Their paths, previews and commands are still to come; meanwhile each
// has its class values and the base behaviour.
#pragma once

#include "manipulators/vLManipulator.h"
#include "split/vLConnectManipulator.h"

class vLCutManipulator : public vLManipulator {
  public:
    vLCutManipulator() : vLManipulator(true, false) {}
    ~vLCutManipulator() { teardown(); }
    // No handles or operation yet: no press is this mode\'s.
    bool doPress(MEvent&) override { return returnFalse(); }
    MString modeName() override { return "cut"; }
};
