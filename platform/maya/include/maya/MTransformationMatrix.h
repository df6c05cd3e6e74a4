// A transformation kept as its parts (scale, shear, rotation, translation), composed for row vectors as
// S * SH * R * T. There are no pivots or parents: every valid space reads the same values.
#pragma once

#include <maya/MEulerRotation.h>
#include <maya/MMatrix.h>
#include <maya/MQuaternion.h>
#include <maya/MSpace.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

#define MTransformationMatrix_kTol 1.0e-10

class OPENMAYA_EXPORT MTransformationMatrix {
  public:
    enum RotationOrder { kInvalid, kXYZ, kYZX, kZXY, kXZY, kYXZ, kZYX, kLast };

    constexpr MTransformationMatrix() : scale_{1.0, 1.0, 1.0}, shear_{0.0, 0.0, 0.0} {}
    // Splits the matrix into its parts; the rotation reads in order kXYZ. A reflection shows as a
    // negative Z scale.
    MTransformationMatrix(const MMatrix& m);
    MTransformationMatrix& operator=(const MMatrix& m);

    MMatrix asMatrix() const;
    MMatrix asMatrixInverse() const;
    MMatrix asScaleMatrix() const;
    MMatrix asRotateMatrix() const;

    MVector getTranslation(MSpace::Space space, MStatus* status = nullptr) const;
    MStatus setTranslation(const MVector& t, MSpace::Space space);
    MStatus translateBy(const MVector& t, MSpace::Space space);

    MStatus getScale(double scale[3], MSpace::Space space) const;
    MStatus setScale(const double scale[3], MSpace::Space space);
    MStatus scaleBy(const double scale[3], MSpace::Space space);
    // Shear factors xy, xz, yz.
    MStatus getShear(double shear[3], MSpace::Space space) const;
    MStatus setShear(const double shear[3], MSpace::Space space);

    MQuaternion rotation() const;
    MEulerRotation eulerRotation() const { return rotation_; }
    MStatus getRotation(double angles[3], RotationOrder& order,
                        MSpace::Space space = MSpace::kTransform) const;
    // Also makes the given order this matrix's rotation order.
    MStatus setRotation(const double angles[3], RotationOrder order,
                        MSpace::Space space = MSpace::kTransform);
    MStatus getRotationQuaternion(double& x, double& y, double& z, double& w,
                                  MSpace::Space space = MSpace::kTransform) const;
    // Keeps the rotation order.
    MStatus setRotationQuaternion(double x, double y, double z, double w,
                                  MSpace::Space space = MSpace::kTransform);
    MTransformationMatrix& rotateTo(const MQuaternion& q, MSpace::Space space = MSpace::kTransform,
                                    MStatus* status = nullptr);
    // Takes the rotation's own order.
    MTransformationMatrix& rotateTo(const MEulerRotation& r, MSpace::Space space = MSpace::kTransform,
                                    MStatus* status = nullptr);
    // kTransform and kPreTransform (kObject) turn about the object's own axes, kPostTransform and kWorld
    // about the parent's; the translation stays. Every call with kInvalid is refused (kInvalidParameter).
    MTransformationMatrix& rotateBy(const MQuaternion& q, MSpace::Space space, MStatus* status = nullptr);
    MTransformationMatrix& rotateBy(const MEulerRotation& r, MSpace::Space space, MStatus* status = nullptr);
    RotationOrder rotationOrder(MStatus* status = nullptr) const;
    // Same rotation, other order.
    MStatus reorderRotation(const RotationOrder& order);

    bool isEquivalent(const MTransformationMatrix& o, double tolerance = MTransformationMatrix_kTol) const;
    bool operator==(const MTransformationMatrix& o) const { return asMatrix() == o.asMatrix(); }
    bool operator!=(const MTransformationMatrix& o) const { return !(*this == o); }

    static const MTransformationMatrix identity;

  private:
    MVector translation_;
    double scale_[3];
    double shear_[3];
    MEulerRotation rotation_;
};
