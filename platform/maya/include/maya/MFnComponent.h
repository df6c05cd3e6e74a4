// Function set of components: which kind of element and how many.
#pragma once

#include <maya/MFnBase.h>

class OPENMAYA_EXPORT MFnComponent : public MFnBase {
  public:
    MFnComponent();
    MFnComponent(MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnComponent() override;
    MFn::Type type() const override;
    MStatus setObject(const MObject& object) override;

    int elementCount(MStatus* ReturnStatus = nullptr) const;
    MFn::Type componentType(MStatus* ReturnStatus = nullptr) const;
    bool isEmpty(MStatus* ReturnStatus = nullptr) const;
    // A complete component stands for every element of its object; its count is set with it.
    bool isComplete(MStatus* ReturnStatus = nullptr) const;
    MStatus setComplete(bool complete);
};
