// A path from the world to a DAG node. The stand-in has no instancing, so a node has one path.
#pragma once

#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MString.h>

namespace mayasim {
namespace detail {
struct SceneNode;
struct DagAccess;
}  // namespace detail
}  // namespace mayasim

class OPENMAYA_EXPORT MDagPath {
  public:
    MDagPath();
    MDagPath(const MDagPath& other);
    ~MDagPath();
    MDagPath& operator=(const MDagPath& other);
    bool operator==(const MDagPath& other) const;

    static MStatus getAPathTo(const MObject& node, MDagPath& path);

    // The node at the end of the path, or for a transform also the shape below it: a transform path
    // of a mesh is compatible with the mesh function set.
    bool hasFn(MFn::Type type, MStatus* ReturnStatus = nullptr) const;
    MFn::Type apiType(MStatus* ReturnStatus = nullptr) const;
    // False for an empty path or a path to a deleted node.
    bool isValid(MStatus* ReturnStatus = nullptr) const;
    MObject node(MStatus* ReturnStatus = nullptr) const;
    MObject transform(MStatus* ReturnStatus = nullptr) const;
    unsigned int length(MStatus* ReturnStatus = nullptr) const;
    unsigned int childCount(MStatus* ReturnStatus = nullptr) const;
    MObject child(unsigned int i, MStatus* ReturnStatus = nullptr) const;
    MStatus push(const MObject& child);
    MStatus pop(unsigned int num = 1);
    // Moves a path to a transform down to its only (first) shape; a shape path stays as it is.
    MStatus extendToShape();
    MStatus numberOfShapesDirectlyBelow(unsigned int& num) const;
    MString fullPathName(MStatus* ReturnStatus = nullptr) const;
    MString partialPathName(MStatus* ReturnStatus = nullptr) const;
    MMatrix inclusiveMatrix(MStatus* ReturnStatus = nullptr) const;
    MMatrix exclusiveMatrix(MStatus* ReturnStatus = nullptr) const;
    MMatrix inclusiveMatrixInverse(MStatus* ReturnStatus = nullptr) const;
    MMatrix exclusiveMatrixInverse(MStatus* ReturnStatus = nullptr) const;

  private:
    friend struct mayasim::detail::DagAccess;
    mayasim::detail::SceneNode* node_;
};
