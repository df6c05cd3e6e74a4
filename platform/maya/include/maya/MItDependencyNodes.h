// Iterator over every node of the scene in creation order, optionally only nodes with a function
// type.
#pragma once

#include <vector>

#include <maya/MObject.h>

class OPENMAYA_EXPORT MItDependencyNodes {
  public:
    MItDependencyNodes(MFn::Type filter = MFn::kInvalid, MStatus* ReturnStatus = nullptr);
    ~MItDependencyNodes();

    MStatus reset(MFn::Type filter = MFn::kInvalid);
    bool isDone(MStatus* ReturnStatus = nullptr) const;
    MStatus next();
    MObject item(MStatus* ReturnStatus = nullptr) const;
    MObject thisNode(MStatus* ReturnStatus = nullptr) const { return item(ReturnStatus); }

  private:
    std::vector<MObject> nodes_;
    void skipDead() const;
    mutable size_t index_ = 0;
};
