// The weld, bridge, Quad Draw, extrude and bevel modes.
#pragma once

#include "manipulators/vLManipulator.h"
#include "topology_tools/vLBevelManipulator.h"
#include "topology_tools/vLBridgeManipulator.h"
#include "topology_tools/vLExtrudeManipulator.h"
#include "topology_tools/vLQuaDrawManipulator.h"
#include "topology_tools/vLWeldManipulator.h"
