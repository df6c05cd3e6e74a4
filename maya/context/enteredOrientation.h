// The orientation that zemCtx's absolute angles refer to. The frames of the world, object and custom
// spaces do not turn with the selection, and a local frame keeps only the normal of what it turned, so
// the orientation an absolute entry reached is kept for as long as the snapshot holds that selection
// with the points the entry left.
#pragma once

#include <maya/MEulerRotation.h>
#include <maya/MMatrix.h>

class vLManipulator;
class zemTransformSnapshot;

// The selection's orientation (rotation rows, no translation): the one the last absolute entry reached
// while it still holds, else the rotation of the manipulator's frame.
MMatrix selectionOrientation(const vLManipulator& manip, const zemTransformSnapshot& snapshot);
// The rotation in the axes of the manipulator's frame, as rotateSnapshot takes it, that turns the
// selection from `orientation` to `target`; false when it is already there.
bool turnBetween(const vLManipulator& manip, const MMatrix& orientation, const MMatrix& target,
                 MEulerRotation& turn);
// After an absolute entry: the selection now has `orientation`, the snapshot holds it as loaded.
void rememberEnteredOrientation(const MMatrix& orientation, const zemTransformSnapshot& snapshot);
void forgetEnteredOrientation();
// An edit that moves the selection keeps the orientation: what it was before the edit, with whether an
// entry's orientation held then.
struct zemOrientationBefore {
    bool entered = false;
    MMatrix orientation;
};
zemOrientationBefore orientationBeforeEdit(const vLManipulator& manip, const zemTransformSnapshot& snapshot);
// After the edit, once the snapshot holds the selection where the edit left it: the orientation before
// turned by `worldTurn` (the identity for a move or a scale) is the selection's, when the edit turned
// it or an entry's orientation held before it.
void keepOrientationThroughEdit(const zemOrientationBefore& before, const MMatrix& worldTurn,
                                const zemTransformSnapshot& snapshot);
