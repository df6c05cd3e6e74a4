// The manipulator base class: the frame every manipulator mode carries and the operations that place
// it. The modes and their virtual operations build on this.
#pragma once

#include <maya/MEulerRotation.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>

class vLManipulator {
  public:
    MMatrix manipMatrix;  // the matrix last given to setFrame, scale and shear included
    MMatrix manipFrame;   // rows 0 to 2 the frame's axes, row 3 its position (world space)

    // The manipulator matrix becomes m; the frame becomes m, or with keepRotationOnly only m's rotation
    // (as a quaternion) and translation, so that an object's scale or shear never reaches the handles.
    void setFrame(const MMatrix& m, bool keepRotationOnly);
    MEulerRotation frameRotation() const;
    // Moves the frame's position only; the axes and row 3's w stay as they are.
    void setManipPosition(const MPoint& p);
};

// Row 3 of the manipulator's frame as a point.
MPoint manipPosition(const vLManipulator& manip);
