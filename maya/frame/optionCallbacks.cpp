// The options' on-change callbacks. The tool, the manipulators and the MEL side they update are not
// in place yet, so for now a change takes effect when those read the option next.
#include "optionCallbacks.h"

void onUseSoftSelChanged() {}
void onManipTypeChanged() {}
void onSoftSelFalloffChanged() {}
void onManipCoordSpaceChanged() {}
void onSoftSelDistanceTypeChanged() {}
void onActiveHandleChanged() {}
void onUseToolEditKeysChanged() {}
void onUseBrushResizeKeysChanged() {}
void onUseSnapKeysChanged() {}
void onUseManipSizeKeysChanged() {}
void onSlideTypeChanged() {}
