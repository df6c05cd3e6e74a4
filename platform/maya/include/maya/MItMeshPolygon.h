// Iterator over the polygons of a mesh (all, or those of a face component in its order).
// getEdges gives the edges in side order (edge k joins vertex k and k+1); getConnectedFaces the faces
// sharing an edge with it, edge by edge in side order, each once; getTriangles the fan triangulation
// documented in MFnMesh.h.
#pragma once

#include <memory>

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MSpace.h>
#include <maya/MVector.h>

namespace mayasim {
namespace detail {
struct MeshIterData;
}
}  // namespace mayasim

class OPENMAYA_EXPORT MItMeshPolygon {
  public:
    MItMeshPolygon(const MObject& polyObject, MStatus* ReturnStatus = nullptr);
    MItMeshPolygon(const MDagPath& polyObject, const MObject& component = MObject::kNullObj,
                   MStatus* ReturnStatus = nullptr);
    ~MItMeshPolygon();

    bool isDone(MStatus* ReturnStatus = nullptr);
    MStatus next();
    MStatus reset();
    MStatus reset(const MObject& polyObject);
    MStatus reset(const MDagPath& polyObject, const MObject& component = MObject::kNullObj);
    unsigned int count(MStatus* ReturnStatus = nullptr);
    unsigned int index(MStatus* ReturnStatus = nullptr);
    MObject currentItem(MStatus* ReturnStatus = nullptr);
    MStatus setIndex(int index, int& prevIndex);

    unsigned int polygonVertexCount(MStatus* ReturnStatus = nullptr);
    int vertexIndex(int index, MStatus* ReturnStatus = nullptr);
    MStatus getVertices(MIntArray& vertices);
    MStatus getEdges(MIntArray& edges);
    MStatus getConnectedFaces(MIntArray& faces);
    MStatus getConnectedEdges(MIntArray& edges);
    MStatus getConnectedVertices(MIntArray& vertices);
    MPoint point(int index, MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr);
    MStatus getPoints(MPointArray& pointArray, MSpace::Space space = MSpace::kObject);
    MPoint center(MSpace::Space space = MSpace::kObject, MStatus* ReturnStatus = nullptr);
    MStatus getNormal(MVector& normal, MSpace::Space space = MSpace::kObject);
    MStatus getArea(double& area, MSpace::Space space = MSpace::kObject);
    MStatus numTriangles(int& triCount) const;
    MStatus getTriangle(int localTriIndex, MPointArray& points, MIntArray& vertexList,
                        MSpace::Space space = MSpace::kObject);
    MStatus getTriangles(MPointArray& points, MIntArray& vertexList, MSpace::Space space = MSpace::kObject);
    bool isConnectedToFace(int index, MStatus* ReturnStatus = nullptr);
    bool isConnectedToEdge(int index, MStatus* ReturnStatus = nullptr);
    bool isConnectedToVertex(int index, MStatus* ReturnStatus = nullptr);
    bool onBoundary(MStatus* ReturnStatus = nullptr);
    bool zeroArea(MStatus* ReturnStatus = nullptr);

  private:
    std::unique_ptr<mayasim::detail::MeshIterData> d_;
};
