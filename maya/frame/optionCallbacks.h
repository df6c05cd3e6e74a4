// What runs when an option changes: the on-change callbacks that the option rows name.
#pragma once

// Set by the first coordinate-space change made while the tool is up, when the custom frame takes the
// active manipulator's frame; never cleared.
extern bool gCustomFrameSeeded;

void onUseSoftSelChanged();
void onManipTypeChanged();
void onSoftSelFalloffChanged();
void onManipCoordSpaceChanged();
void onSoftSelDistanceTypeChanged();
void onActiveHandleChanged();
void onUseToolEditKeysChanged();
void onUseBrushResizeKeysChanged();
void onUseSnapKeysChanged();
void onUseManipSizeKeysChanged();
void onSlideTypeChanged();
