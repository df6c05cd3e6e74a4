// The weld, bridge, Quad Draw, extrude and bevel modes. Those still without their own files have
// their class values and the base behaviour.
#pragma once

#include "manipulators/vLManipulator.h"
#include "topology_tools/vLBridgeManipulator.h"
#include "topology_tools/vLQuaDrawManipulator.h"
#include "topology_tools/vLWeldManipulator.h"

class vLExtrudeManipulator : public vLManipulator {
  public:
    vLExtrudeManipulator() : vLManipulator(true, false) {}
    ~vLExtrudeManipulator() { teardown(); }
    // No handles or operation yet: no press is this mode\'s.
    bool doPress(MEvent&) override { return returnFalse(); }
};

// Named "extrudevertex" only while a vertex extrude is being edited.
class vLBevelManipulator : public vLManipulator {
  public:
    vLBevelManipulator() : vLManipulator(true, false) {}
    ~vLBevelManipulator() { teardown(); }
    // No handles or operation yet: no press is this mode\'s.
    bool doPress(MEvent&) override { return returnFalse(); }
    MString modeName() override { return "bevel"; }
};
