// The reflection across the planar symmetry seam, in world space for a mesh as it stands now: what
// turns a position, a vector or a whole edit of one half into its mirror image on the other half.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MMatrix.h>
#include <maya/MPoint.h>
#include <maya/MVector.h>

// The reflection (rows, as Maya multiplies points and vectors) across the plane through `point` with
// the normal `normal`.
MMatrix planeReflection(const MPoint& point, const MVector& normal);

class zemSeamMirror {
  public:
    // On when symmetry is active, the path lies on the symmetry mesh and the seam is planar.
    explicit zemSeamMirror(const MDagPath& path);
    bool on() const { return on_; }
    MPoint point(const MPoint& p) const { return p * matrix_; }
    MVector vector(const MVector& v) const { return v * matrix_; }
    const MMatrix& matrix() const { return matrix_; }

  private:
    bool on_ = false;
    MMatrix matrix_;
};
