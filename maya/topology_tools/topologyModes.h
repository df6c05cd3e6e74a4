// The weld, bridge, extrude and bevel modes. Their drawing, picking and operations are still
// to come; meanwhile each has its class values and the base behaviour.
#pragma once

#include "manipulators/vLManipulator.h"

class vLWeldManipulator : public vLManipulator {
  public:
    vLWeldManipulator() : vLManipulator(false, false) {}
    ~vLWeldManipulator() { teardown(); }
    // No handles or operation yet: no press is this mode\'s.
    bool doPress(MEvent&) override { return returnFalse(); }
    MString modeName() override { return "weld"; }
    int pickHandle(M3dView& view) override { return pickByDrawing(view); }
};

// Named "bridge" only while a bridge is being edited.
class vLBridgeManipulator : public vLManipulator {
  public:
    vLBridgeManipulator() : vLManipulator(false, false) {}
    ~vLBridgeManipulator() { teardown(); }
    // No handles or operation yet: no press is this mode\'s.
    bool doPress(MEvent&) override { return returnFalse(); }
    MString modeName() override { return ""; }
};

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
