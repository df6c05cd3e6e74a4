// Function set of DAG nodes: parents, children, paths, matrices and the intermediate-object state.
#pragma once

#include <maya/MBoundingBox.h>
#include <maya/MDagPath.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MMatrix.h>

class OPENMAYA_EXPORT MFnDagNode : public MFnDependencyNode {
  public:
    MFnDagNode();
    MFnDagNode(const MObject& object, MStatus* ReturnStatus = nullptr);
    MFnDagNode(const MDagPath& path, MStatus* ReturnStatus = nullptr);
    ~MFnDagNode() override;
    MFn::Type type() const override;
    MStatus setObject(const MObject& object) override;
    MStatus setObject(const MDagPath& path);

    unsigned int parentCount(MStatus* ReturnStatus = nullptr) const;
    MObject parent(unsigned int i, MStatus* ReturnStatus = nullptr) const;
    unsigned int childCount(MStatus* ReturnStatus = nullptr) const;
    MObject child(unsigned int i, MStatus* ReturnStatus = nullptr) const;
    bool isChildOf(const MObject& node, MStatus* ReturnStatus = nullptr) const;
    bool isParentOf(const MObject& node, MStatus* ReturnStatus = nullptr) const;
    MStatus getPath(MDagPath& path) const;
    MDagPath dagPath(MStatus* ReturnStatus = nullptr) const;
    MString fullPathName(MStatus* ReturnStatus = nullptr) const;
    MString partialPathName(MStatus* ReturnStatus = nullptr) const;
    // The node's own local matrix (identity for a shape).
    MMatrix transformationMatrix(MStatus* ReturnStatus = nullptr) const;
    // Object-space bounds of a mesh shape, or of the shapes below a transform in its space.
    MBoundingBox boundingBox(MStatus* ReturnStatus = nullptr) const;
    bool isIntermediateObject(MStatus* ReturnStatus = nullptr) const;
    MStatus setIntermediateObject(bool isIntermediate);
    // Copies a transform (with its shapes) under the same parent, with new names. A shape's copy comes
    // under a new transform under the world, as Maya does, and answers that transform; it starts from
    // the shape's mesh without its tweaks and has no history and no tweaks of its own.
    MObject duplicate(bool instance = false, bool instanceLeaf = false,
                      MStatus* ReturnStatus = nullptr) const;
};
