// Function set of mesh data: a mesh held outside the scene (a smoothed copy, a scratch mesh).
#pragma once

#include <maya/MFnBase.h>

class OPENMAYA_EXPORT MFnMeshData : public MFnBase {
  public:
    MFnMeshData();
    MFnMeshData(const MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnMeshData() override;
    MFn::Type type() const override;
    // A new empty mesh data object; it lives as long as a handle to it does.
    MObject create(MStatus* ReturnStatus = nullptr);
};
