// zemManip: the manipulator container node through which the ZEM tool draws its manipulators; it holds
// one object of each of the twelve manipulator modes and points at the active one.
#pragma once

#include <maya/MPxManipContainer.h>
#include <maya/MStatus.h>
#include <maya/MTypeId.h>

#include "manipulators/vLManipulator.h"

class zemCtxCmd;

class zemManip : public MPxManipContainer {
  public:
    static void* creator();
    static MStatus initialize();

    static const MTypeId id;  // 717856

    // The active mode: one of the members below, never owned; null until the first activation.
    vLManipulator* activeManip = nullptr;
    // The modes with their class values (owns the mouse, has a transform frame).
    vLManipulator selectManip{false, false};
    vLManipulator moveManip{false, true};
    vLManipulator rotateManip{false, true};
    vLManipulator scaleManip{false, true};
    vLManipulator weldManip{false, false};
    vLManipulator pivotManip{false, true};
    vLManipulator quaDrawManip{true, true};
    vLManipulator connectManip{false, false};
    vLManipulator bridgeManip{false, false};
    vLManipulator cutManip{true, false};
    vLManipulator extrudeManip{true, false};
    vLManipulator bevelManip{true, false};
    // The tool command of the current manipulator drag or finished parameter drag; Maya owns it.
    zemCtxCmd* pendingCommand = nullptr;
};

// Makes the mode that option manipType names active, leaving the old one first; always success.
MStatus activateManipForMode(zemManip& node);
// The move, rotate and scale handles go back to the centre handle (7), each through its option setter.
void resetActiveHandles();
