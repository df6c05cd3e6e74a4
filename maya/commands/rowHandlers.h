// The row handlers that vL_DoCmd calls by pointer: tap-or-hold mode keys, tool entry, snapping,
// marking menus, soft selection, paint selection and select similar.
#pragma once

// Tap-or-hold mode keys.
void onTargetWeldPress();
void onTargetWeldRelease();
void onBevelPress();
void onBevelRelease();
void onBridgePress();
void onBridgeRelease();
void onConnectPress();
void onConnectRelease();
void onExtrudePress();
void onExtrudeRelease();
void onExtrudeBevelPress();
void onExtrudeBevelRelease();
void onMultiCutPress();
void onMultiCutRelease();
void onTweakPress();
void onTweakRelease();
void onQuadDrawPress();
void onQuadDrawRelease();

// Tool entry, pivot, snapping, manipulator size, marking menus, soft and paint selection.
void onZemToolRow();
void onCustomPivotTool();
void onCurveSnapPress();
void onCurveSnapRelease();
void onGridSnapPress();
void onGridSnapRelease();
void onPointSnapPress();
void onPointSnapRelease();
void onIncreaseManipSize();
void onDecreaseManipSize();
void onSelectPress();
void onSelectRelease();
void onMovePress();
void onMoveRelease();
void onRotatePress();
void onRotateRelease();
void onScalePress();
void onScaleRelease();
void onSoftSelToolToggle();
void onSoftSelStickyPress();
void onSoftSelStickyRelease();
void onPaintPress();
void onPaintRelease();

// Selects the components that resemble the selected ones.
void selectSimilarHandler();
// The signature of the walker's current vertex, edge or face: unchanged by moving or turning the mesh.
class zemComponentWalker;
void measureComponentsForSimilar(zemComponentWalker& walker, double signature[2]);
