// Iterator over the DAG below the world (or below a root), depth first or breadth first, optionally
// only nodes with a function type. Children are visited in creation order.
#pragma once

#include <vector>

#include <maya/MDagPath.h>
#include <maya/MObject.h>

class OPENMAYA_EXPORT MItDag {
  public:
    enum TraversalType { kInvalidType = 0, kDepthFirst, kBreadthFirst };

    MItDag(TraversalType type = kDepthFirst, MFn::Type filter = MFn::kInvalid,
           MStatus* ReturnStatus = nullptr);
    ~MItDag();

    MStatus reset();
    MStatus reset(const MObject& root, TraversalType type = kDepthFirst, MFn::Type filter = MFn::kInvalid);
    bool isDone(MStatus* ReturnStatus = nullptr) const;
    MStatus next();
    MObject currentItem(MStatus* ReturnStatus = nullptr) const;
    MObject item(MStatus* ReturnStatus = nullptr) const { return currentItem(ReturnStatus); }
    MStatus getPath(MDagPath& path) const;
    MString fullPathName(MStatus* ReturnStatus = nullptr) const;
    MString partialPathName(MStatus* ReturnStatus = nullptr) const;
    // The stand-in has no underworld; accepted and ignored.
    void traverseUnderWorld(bool flag) { underWorld_ = flag; }
    bool willTraverseUnderWorld() const { return underWorld_; }

  private:
    void collect(const MObject& root);
    TraversalType type_;
    MFn::Type filter_;
    std::vector<MObject> nodes_;
    void skipDead() const;
    mutable size_t index_ = 0;
    bool underWorld_ = false;
};
