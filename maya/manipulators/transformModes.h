// The move, rotate, scale and pivot modes: transform frames, handles picked by drawing them. Their
// handles and drags are still to come; meanwhile they draw nothing and keep the base behaviour.
#pragma once

#include "manipulators/vLManipulator.h"

class vLMoveManipulator : public vLManipulator {
  public:
    vLMoveManipulator() : vLManipulator(false, true) {}
    ~vLMoveManipulator() { teardown(); }
    // No handles or operation yet: no press is this mode\'s.
    bool doPress(MEvent&) override { return returnFalse(); }
    MString modeName() override { return "move"; }
    int pickHandle(M3dView& view) override { return pickByDrawing(view); }
};

class vLRotateManipulator : public vLManipulator {
  public:
    vLRotateManipulator() : vLManipulator(false, true) {}
    ~vLRotateManipulator() { teardown(); }
    // No handles or operation yet: no press is this mode\'s.
    bool doPress(MEvent&) override { return returnFalse(); }
    MString modeName() override { return "rotate"; }
    int pickHandle(M3dView& view) override { return pickByDrawing(view); }
};

class vLScaleManipulator : public vLManipulator {
  public:
    vLScaleManipulator() : vLManipulator(false, true) {}
    ~vLScaleManipulator() { teardown(); }
    // No handles or operation yet: no press is this mode\'s.
    bool doPress(MEvent&) override { return returnFalse(); }
    MString modeName() override { return "scale"; }
    int pickHandle(M3dView& view) override { return pickByDrawing(view); }
};

class vLPivotManipulator : public vLManipulator {
  public:
    vLPivotManipulator() : vLManipulator(false, true) {}
    ~vLPivotManipulator() { teardown(); }
    // No handles or operation yet: no press is this mode\'s.
    bool doPress(MEvent&) override { return returnFalse(); }
    MString modeName() override { return "pivot"; }
    int pickHandle(M3dView& view) override { return pickByDrawing(view); }
};
