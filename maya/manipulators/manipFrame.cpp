// The manipulator frame: set from a matrix, its position and its rotation.
#include <maya/MTransformationMatrix.h>

#include "manipulators/vLManipulator.h"

// manipMatrix keeps m whole in both cases; only manipFrame, which the position and rotation are
// read from, loses scale and shear when rotationOnly is set.
void vLManipulator::setFrame(const MMatrix& m, bool rotationOnly) {
    manipMatrix = m;
    if (!rotationOnly) {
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

MPoint vLManipulator::manipPosition() const {
    return MPoint(manipFrame[3][0], manipFrame[3][1], manipFrame[3][2], 1.0);
}

// Writes only the translation row of manipFrame, so the axes stay as they are and manipMatrix
// keeps its former position.
void vLManipulator::setManipPosition(const MPoint& p) {
    manipFrame[3][0] = p.x;
    manipFrame[3][1] = p.y;
    manipFrame[3][2] = p.z;
}

MEulerRotation vLManipulator::frameRotation() const {
    return MTransformationMatrix(manipFrame).eulerRotation();
}
