// The split modes the zemManip container switches between: connect and cut.
#pragma once

#include "split/vLConnectManipulator.h"
#include "split/vLCutManipulator.h"
