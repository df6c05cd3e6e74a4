// The tap-or-hold mode keys: a tap switches the manipulator mode for good, a hold only while the
// key is down. Each is still an empty named entry, so that its row and runtime command exist.
#include "rowHandlers.h"

void onTargetWeldPress() {}
void onTargetWeldRelease() {}
void onBevelPress() {}
void onBevelRelease() {}
void onBridgePress() {}
void onBridgeRelease() {}
void onConnectPress() {}
void onConnectRelease() {}
void onExtrudePress() {}
void onExtrudeRelease() {}
void onExtrudeBevelPress() {}
void onExtrudeBevelRelease() {}
void onMultiCutPress() {}
void onMultiCutRelease() {}
void onTweakPress() {}
void onTweakRelease() {}
void onQuadDrawPress() {}
void onQuadDrawRelease() {}
