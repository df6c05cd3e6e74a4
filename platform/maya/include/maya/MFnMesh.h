// Function set of polygon meshes. Vertex, edge and face numbering, the cyclic orders around a vertex
// and the triangulation are documented with the stand-in's mesh model (src/scene/mesh_topology.h,
// mesh_smooth.h): in short, edges in order of first appearance face by face, fans clockwise seen
// from the front starting at the opening border edge or the lowest edge, triangles fanned from
// the polygon's vertex 0, and generateSmoothMesh keeping base vertex v as v, base edge e as edges
// e*2^L .. e*2^L+2^L-1 and each polygon's faces as one consecutive run.
// World space is the mesh's object space times the world matrix of the path (or node) it is attached
// to; a function set on mesh data has no world matrix.
#pragma once

#include <maya/MFloatArray.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFloatVector.h>
#include <maya/MFnDagNode.h>
#include <maya/MIntArray.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MSpace.h>
#include <maya/MVector.h>

class MMeshSmoothOptions;
class MDGModifier;

// Parameters of the acceleration structure of the intersection queries. With them the mesh's
// accelerator (a uniform grid for allIntersections, a triangle tree for closestIntersection) is built
// by the first query and kept until the mesh changes or freeCachedIntersectionAccelerator drops it;
// without them every triangle is tested.
class OPENMAYA_EXPORT MMeshIsectAccelParams {
  public:
    MMeshIsectAccelParams() = default;
    int gridX = 0, gridY = 0, gridZ = 0;
    bool autoGrid = false;
};

class OPENMAYA_EXPORT MFnMesh : public MFnDagNode {
  public:
    MFnMesh();
    MFnMesh(const MObject& object, MStatus* ReturnStatus = nullptr);
    MFnMesh(const MDagPath& path, MStatus* ReturnStatus = nullptr);
    ~MFnMesh() override;
    MFn::Type type() const override;
    MStatus setObject(const MObject& object) override;
    MStatus setObject(const MDagPath& path);

    // A new mesh from a face list (see the numbering above). parentOrOwner: mesh data to fill, a
    // transform to put a new shape under, or null for a new transform with a new shape.
    MObject create(int numVertices, int numPolygons, const MFloatPointArray& vertexArray,
                   const MIntArray& polygonCounts, const MIntArray& polygonConnects,
                   MObject parentOrOwner = MObject::kNullObj, MStatus* ReturnStatus = nullptr);
    MObject create(int numVertices, int numPolygons, const MPointArray& vertexArray,
                   const MIntArray& polygonCounts, const MIntArray& polygonConnects,
                   MObject parentOrOwner = MObject::kNullObj, MStatus* ReturnStatus = nullptr);
    MObject copy(const MObject& source, MObject parentOrOwner = MObject::kNullObj,
                 MStatus* ReturnStatus = nullptr);
    // Catmull-Clark smoothing at the mesh's "smoothLevel" (at least one level), layout as above.
    MObject generateSmoothMesh(MObject parentOrOwner = MObject::kNullObj,
                               MMeshSmoothOptions* options = nullptr, MStatus* ReturnStatus = nullptr);

    int numVertices(MStatus* ReturnStatus = nullptr) const;
    int numEdges(MStatus* ReturnStatus = nullptr) const;
    int numPolygons(MStatus* ReturnStatus = nullptr) const;
    int numFaceVertices(MStatus* ReturnStatus = nullptr) const;
    int polygonVertexCount(int polygonId, MStatus* ReturnStatus = nullptr) const;
    MStatus getPolygonVertices(int polygonId, MIntArray& vertexList) const;
    MStatus getEdgeVertices(int edgeId, int2 vertexList) const;
    MStatus getVertices(MIntArray& vertexCount, MIntArray& vertexList) const;
    MStatus getPoint(int vertexId, MPoint& pos, MSpace::Space space = MSpace::kObject) const;
    MStatus getPoints(MPointArray& vertexArray, MSpace::Space space = MSpace::kObject) const;
    MStatus getPoints(MFloatPointArray& vertexArray, MSpace::Space space = MSpace::kObject) const;
    // Moving points fires the mesh's dirty callbacks.
    MStatus setPoint(int vertexId, const MPoint& pos, MSpace::Space space = MSpace::kObject);
    MStatus setPoints(MPointArray& vertexArray, MSpace::Space space = MSpace::kObject);
    MStatus setPoints(MFloatPointArray& vertexArray, MSpace::Space space = MSpace::kObject);
    MStatus getPolygonNormal(int polygonId, MVector& normal, MSpace::Space space = MSpace::kObject) const;
    MStatus getVertexNormal(int vertexId, MVector& normal, MSpace::Space space = MSpace::kObject) const;
    MStatus getVertexNormal(int vertexId, bool angleWeighted, MVector& normal,
                            MSpace::Space space = MSpace::kObject) const;
    MStatus getPolygonTriangleVertices(int polygonId, int triangleId, int vertexList[3]) const;
    MStatus getTriangles(MIntArray& triangleCounts, MIntArray& triangleVertices) const;
    MStatus getClosestPoint(const MPoint& toThisPoint, MPoint& theClosestPoint,
                            MSpace::Space space = MSpace::kObject, int* closestPolygon = nullptr) const;
    MStatus getClosestPointAndNormal(const MPoint& toThisPoint, MPoint& theClosestPoint, MVector& theNormal,
                                     MSpace::Space space = MSpace::kObject,
                                     int* closestPolygon = nullptr) const;

    bool closestIntersection(const MFloatPoint& raySource, const MFloatVector& rayDirection,
                             MIntArray* faceIds, MIntArray* triIds, bool idsSorted, MSpace::Space space,
                             float maxParam, bool testBothDirections, MMeshIsectAccelParams* accelParams,
                             MFloatPoint& hitPoint, float* hitRayParam, int* hitFace, int* hitTriangle,
                             float* hitBary1, float* hitBary2, float tolerance = 1e-6f,
                             MStatus* ReturnStatus = nullptr);
    bool allIntersections(const MFloatPoint& raySource, const MFloatVector& rayDirection, MIntArray* faceIds,
                          MIntArray* triIds, bool idsSorted, MSpace::Space space, float maxParam,
                          bool testBothDirections, MMeshIsectAccelParams* accelParams, bool sortHits,
                          MFloatPointArray& hitPoints, MFloatArray* hitRayParams, MIntArray* hitFaces,
                          MIntArray* hitTriangles, MFloatArray* hitBary1s, MFloatArray* hitBary2s,
                          float tolerance = 1e-6f, MStatus* ReturnStatus = nullptr);
    static MMeshIsectAccelParams autoUniformGridParams();
    static MMeshIsectAccelParams uniformGridParams(int xDivs, int yDivs, int zDivs);
    MStatus freeCachedIntersectionAccelerator();

    // The placements of split: on an edge at a factor, or at an internal point.
    enum SplitPlacement { kOnEdge = 0, kInternalPoint = 1, kInvalid = 2 };

    // Appends one polygon (object space) and answers its face index. With mergeVertices a point
    // within pointTolerance of an existing vertex (the lowest such) reuses it; other points become
    // new vertices after the old ones. Fails, changing nothing, for fewer than three points, points
    // that are not finite or a polygon that would use one vertex twice. parentOrOwner is not used:
    // the polygon goes into the mesh the function set is attached to.
    MStatus addPolygon(const MPointArray& vertexArray, int& faceIndex, bool mergeVertices = true,
                       double pointTolerance = 1e-10, MObject parentOrOwner = MObject::kNullObj);
    // Removes one face; the faces above it move down by one and vertices that no face uses any more
    // are dropped, the rest keeping their order (as polyDelFacet does). The modifier is not used.
    MStatus deleteFace(int faceId, MDGModifier* modifier = nullptr);
    // Replaces this mesh's points and faces with those of the mesh (shape or mesh data) `source`.
    MStatus copyInPlace(const MObject& source);

    // Splits faces along a path of points: placement 0 takes the next edge and factor (a factor of 0
    // or 1 is the edge's vertex), placement 1 the next internal point (object space). Fails, changing
    // nothing, for ids or factors out of range, points that are not finite, or consecutive points with
    // no face in common. New vertices and edges are numbered in path order after the old ones; a
    // divided edge keeps its vertex 0 and its id.
    MStatus split(MIntArray& placements, MIntArray& edgeList, MFloatArray& edgeFactors,
                  MFloatPointArray& internalPoints);

    MStatus updateSurface();
    MStatus syncObject();

  private:
    MDagPath path_;
    bool hasPath_ = false;
};
