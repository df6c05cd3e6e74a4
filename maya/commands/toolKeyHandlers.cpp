// Tool entry, snapping, manipulator size, marking-menu, soft-selection and paint-selection keys.
// Each is still an empty named entry, so that its row and runtime command exist.
#include "rowHandlers.h"

void onZemToolRow() {}
void onCustomPivotTool() {}
void onCurveSnapPress() {}
void onCurveSnapRelease() {}
void onGridSnapPress() {}
void onGridSnapRelease() {}
void onPointSnapPress() {}
void onPointSnapRelease() {}
void onIncreaseManipSize() {}
void onDecreaseManipSize() {}
void onSelectPress() {}
void onSelectRelease() {}
void onMovePress() {}
void onMoveRelease() {}
void onRotatePress() {}
void onRotateRelease() {}
void onScalePress() {}
void onScaleRelease() {}
void onSoftSelToolToggle() {}
void onSoftSelStickyPress() {}
void onSoftSelStickyRelease() {}
void onPaintPress() {}
void onPaintRelease() {}
