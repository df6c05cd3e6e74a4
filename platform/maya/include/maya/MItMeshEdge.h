// Iterator over the edges of a mesh (all, or those of an edge component in its order).
// getConnectedEdges lists the edges at vertex 0 in its fan order, then those at vertex 1 not listed
// yet, never the edge itself; getConnectedFaces the faces on the edge in ascending order.
#pragma once

#include <memory>

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MPoint.h>
#include <maya/MSpace.h>

namespace mayasim {
namespace detail {
struct MeshIterData;
}
}  // namespace mayasim

class OPENMAYA_EXPORT MItMeshEdge {
  public:
    MItMeshEdge(const MObject& polyObject, MStatus* ReturnStatus = nullptr);
    MItMeshEdge(const MDagPath& polyObject, const MObject& component = MObject::kNullObj,
                MStatus* ReturnStatus = nullptr);
    ~MItMeshEdge();

    bool isDone(MStatus* ReturnStatus = nullptr);
    MStatus next();
    MStatus reset();
    MStatus reset(const MObject& polyObject);
    MStatus reset(const MDagPath& polyObject, const MObject& component = MObject::kNullObj);
    int count(MStatus* ReturnStatus = nullptr);
    int index(MStatus* ReturnStatus = nullptr);
    // The vertex id of end 0 or 1.
    int index(int whichVertex, MStatus* ReturnStatus = nullptr);
    MObject currentItem(MStatus* ReturnStatus = nullptr);
    MStatus setIndex(int index, int& prevIndex);

    MPoint point(int whichVertex, MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr);
    MPoint center(MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr);
    MStatus getLength(double& length, MSpace::Space space = MSpace::kObject);
    int getConnectedEdges(MIntArray& edgeList, MStatus* ReturnStatus = nullptr);
    int getConnectedFaces(MIntArray& faceList, MStatus* ReturnStatus = nullptr);
    MStatus numConnectedEdges(int& edgeCount) const;
    MStatus numConnectedFaces(int& faceCount) const;
    bool connectedToEdge(int index, MStatus* ReturnStatus = nullptr);
    bool connectedToFace(int index, MStatus* ReturnStatus = nullptr);
    bool onBoundary(MStatus* ReturnStatus = nullptr);

  private:
    std::unique_ptr<mayasim::detail::MeshIterData> d_;
};
