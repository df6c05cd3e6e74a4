// What runs when an option changes: the on-change callbacks that the option rows name.
#pragma once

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
