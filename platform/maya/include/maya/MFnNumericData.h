// Function set of numeric data: the value of a compound numeric plug (a float3) held outside a node.
#pragma once

#include <maya/MFnBase.h>

class OPENMAYA_EXPORT MFnNumericData : public MFnBase {
  public:
    enum Type { kInvalid = 0, k3Float = 11 };
    MFnNumericData();
    MFnNumericData(const MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnNumericData() override;
    MFn::Type type() const override;
    // Only k3Float is kept; the object lives as long as a handle to it does.
    MObject create(Type dataType, MStatus* ReturnStatus = nullptr);
    MStatus setData(float x, float y, float z);
    MStatus getData(float& x, float& y, float& z);
};
