// Function set of cameras. A camera looks down its local -z axis with +y up; its eye is the origin
// of its transform. The field of view comes from the focal length and the film aperture.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MFnDagNode.h>
#include <maya/MPoint.h>
#include <maya/MSpace.h>
#include <maya/MVector.h>

class OPENMAYA_EXPORT MFnCamera : public MFnDagNode {
  public:
    MFnCamera();
    MFnCamera(const MObject& object, MStatus* ReturnStatus = nullptr);
    MFnCamera(const MDagPath& path, MStatus* ReturnStatus = nullptr);
    ~MFnCamera() override;
    MFn::Type type() const override;
    MStatus setObject(const MObject& object) override;
    MStatus setObject(const MDagPath& path);

    MPoint eyePoint(MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr) const;
    MVector viewDirection(MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr) const;
    MVector upDirection(MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr) const;
    MVector rightDirection(MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr) const;
    MPoint centerOfInterestPoint(MSpace::Space space = MSpace::kObject,
                                 MStatus* ReturnStatus = nullptr) const;
    double centerOfInterest(MStatus* ReturnStatus = nullptr) const;
    bool isOrtho(MStatus* ReturnStatus = nullptr) const;
    double orthoWidth(MStatus* ReturnStatus = nullptr) const;
    MStatus setOrthoWidth(double width);
    double horizontalFieldOfView(MStatus* ReturnStatus = nullptr) const;
    double verticalFieldOfView(MStatus* ReturnStatus = nullptr) const;
    double aspectRatio(MStatus* ReturnStatus = nullptr) const;
    double focalLength(MStatus* ReturnStatus = nullptr) const;
    double nearClippingPlane(MStatus* ReturnStatus = nullptr) const;
    double farClippingPlane(MStatus* ReturnStatus = nullptr) const;
    double overscan(MStatus* ReturnStatus = nullptr) const;
    // The fields of view a port of that size shows (see M3dView.h).
    MStatus getPortFieldOfView(int width, int height, double& horizontalFOV, double& verticalFOV) const;
    // Places the camera: its transform moves to the eye and turns to look along viewDirection with
    // up as close to upDirection as it can; the focal length follows the field of view.
    MStatus set(const MPoint& wsEyeLocation, const MVector& wsViewDirection, const MVector& wsUpDirection,
                double horizFieldOfView, double aspectRatio);
    MStatus setTumblePivot(const MPoint& point);
    MPoint tumblePivot(MStatus* ReturnStatus = nullptr) const;
};
