// The manipulator frame (setting it from a matrix, reading its rotation and position) and the base
// handle cursor.
#include "manipulators/vLManipulator.h"

#include <maya/MTransformationMatrix.h>

#include "context/zemManipContext.h"

void vLManipulator::setFrame(const MMatrix& m, bool keepRotationOnly) {
    manipMatrix = m;
    if (!keepRotationOnly) {
        manipFrame = m;
        return;
    }
    const MTransformationMatrix parts(m);
    double x, y, z, w;
    parts.getRotationQuaternion(x, y, z, w);
    MTransformationMatrix rebuilt;
    rebuilt.setRotationQuaternion(x, y, z, w);
    rebuilt.setTranslation(parts.getTranslation(MSpace::kWorld), MSpace::kWorld);
    manipFrame = rebuilt.asMatrix();
}

MEulerRotation vLManipulator::frameRotation() const {
    return MTransformationMatrix(manipFrame).eulerRotation();
}

void vLManipulator::setManipPosition(const MPoint& p) {
    manipFrame[3][0] = p.x;
    manipFrame[3][1] = p.y;
    manipFrame[3][2] = p.z;
}

MPoint manipPosition(const vLManipulator& manip) {
    return MPoint(manip.manipFrame[3][0], manip.manipFrame[3][1], manip.manipFrame[3][2], 1.0);
}

void vLManipulator::setHandleCursor(int /*handle*/) {
    if (currentManipContext) currentManipContext->updateCursor();
}
