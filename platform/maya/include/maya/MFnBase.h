// Base of the function sets: the object a function set is attached to.
#pragma once

#include <maya/MObject.h>

class OPENMAYA_EXPORT MFnBase {
  public:
    MFnBase();
    virtual ~MFnBase();
    virtual MFn::Type type() const;
    bool hasObj(MFn::Type type) const;
    bool hasObj(const MObject& object) const;
    MObject object(MStatus* ReturnStatus = nullptr) const;
    virtual MStatus setObject(const MObject& object);

  protected:
    MObject object_;
};
