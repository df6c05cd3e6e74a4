// Function set of vector-array data: an array plug's value held outside a node ("pnts").
#pragma once

#include <maya/MFnBase.h>
#include <maya/MVectorArray.h>

class OPENMAYA_EXPORT MFnVectorArrayData : public MFnBase {
  public:
    MFnVectorArrayData();
    MFnVectorArrayData(const MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnVectorArrayData() override;
    MFn::Type type() const override;
    // A new object holding a copy of `in`; it lives as long as a handle to it does.
    MObject create(const MVectorArray& in, MStatus* ReturnStatus = nullptr);
    MVectorArray array(MStatus* ReturnStatus = nullptr);
};
