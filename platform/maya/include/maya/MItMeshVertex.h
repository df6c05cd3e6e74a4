// Iterator over the vertices of a mesh (all, or those of a vertex component in its order).
// Connected edges, faces and vertices come in the cyclic order documented in MFnMesh.h; a call costs
// time in the vertex's valence only. count() is the number of vertices of the mesh.
#pragma once

#include <memory>

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MPoint.h>
#include <maya/MSpace.h>
#include <maya/MVector.h>

namespace mayasim {
namespace detail {
struct MeshIterData;
}
}  // namespace mayasim

class OPENMAYA_EXPORT MItMeshVertex {
  public:
    MItMeshVertex(const MObject& polyObject, MStatus* ReturnStatus = nullptr);
    MItMeshVertex(const MDagPath& polyObject, const MObject& component = MObject::kNullObj,
                  MStatus* ReturnStatus = nullptr);
    ~MItMeshVertex();

    bool isDone(MStatus* ReturnStatus = nullptr);
    MStatus next();
    MStatus reset();
    MStatus reset(const MObject& polyObject);
    MStatus reset(const MDagPath& polyObject, const MObject& component = MObject::kNullObj);
    int count(MStatus* ReturnStatus = nullptr);
    int index(MStatus* ReturnStatus = nullptr);
    MObject currentItem(MStatus* ReturnStatus = nullptr);
    // Moves to any vertex of the mesh; prevIndex receives the one it was on.
    MStatus setIndex(int index, int& prevIndex);

    MPoint position(MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr);
    MStatus setPosition(const MPoint& point, MSpace::Space space = MSpace::kObject);
    MStatus getNormal(MVector& vector, MSpace::Space space = MSpace::kObject);
    MStatus getConnectedEdges(MIntArray& edgeList);
    MStatus getConnectedFaces(MIntArray& faceList);
    MStatus getConnectedVertices(MIntArray& vertexList);
    MStatus numConnectedEdges(int& edgeCount) const;
    MStatus numConnectedFaces(int& faceCount) const;
    // The far end of edge edgeId from this vertex; fails when the edge does not touch it.
    MStatus getOppositeVertex(int& vertexId, int edgeId);
    bool connectedToEdge(int index, MStatus* ReturnStatus = nullptr);
    bool connectedToFace(int index, MStatus* ReturnStatus = nullptr);
    bool onBoundary(MStatus* ReturnStatus = nullptr);

  private:
    std::unique_ptr<mayasim::detail::MeshIterData> d_;
};
