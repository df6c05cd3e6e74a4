// The component walker: a cursor over one vertex, edge or face of a mesh that answers topological and
// geometric questions about it, optionally following the mesh's smooth-preview proxy for drawing and
// picking while indices stay those of the base mesh.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MStatus.h>
#include <maya/MVector.h>
#include <maya/MVectorArray.h>

#include <memory>
#include <vector>

#include "mesh/smoothProxy.h"

// Maya's component types as the tools pass them around.
enum zemComponentKind { kZemEdge = 538, kZemFace = 539, kZemVertex = 541 };

// One entry of the edge pick, nearest on screen first.
struct edgePickCandidate {
    int edge = -1;             // of the base mesh once the pick is complete
    float screenDistance = 0;  // squared, in view pixels, from the query point to `closest`
    float screenLength = 0;    // in view pixels
    float positionAlong = 0;   // fraction of the base edge from its first vertex (not clamped)
    MPoint closest;            // world point on the edge's line nearest to the query point
};

struct vertexPickCandidate {
    int vertex = -1;
    float screenDistance = 0;  // squared, in view pixels
    MPoint screenPoint;        // view position as (x, y, 0, 1)
};

// The walker keeps no current component of its own: it is whatever the iterator of its kind stands
// on. Several queries move iterators as they go, so callers reposition before each query.
class zemComponentWalker {
  public:
    zemComponentWalker(int kind, MDagPath meshPath);
    ~zemComponentWalker();
    zemComponentWalker(const zemComponentWalker&) = delete;
    zemComponentWalker& operator=(const zemComponentWalker&) = delete;

    // Moves the iterator of the walker's kind; other kinds change nothing and succeed.
    MStatus setComponentIndex(int index);
    // How many components of the walker's kind the mesh has.
    int componentCount() {
        return kind == kZemEdge ? mesh.numEdges() : kind == kZemFace ? mesh.numPolygons() : mesh.numVertices();
    }

    // Edge: edges sharing a vertex with it. Face: for each of its vertices in order, every face around
    // that vertex (repeats included; leaves the vertex iterator on the last vertex). Vertex: the
    // vertices one edge away.
    void getConnectedComponents(MIntArray& out);
    // Neighbours whose normal lies within `tolerance` (+ 0.001) radians of any direction; the walker
    // is left on the last neighbour examined.
    void getComponentsWithinAngle(MIntArray& out, const MVectorArray& directions, double tolerance);
    // World space; an edge's is the unnormalised sum of its faces' normals.
    MVector getComponentNormal();
    // True when the component faces away from the tracked view's camera; false while none is tracked.
    bool isBackFacing();
    // World points for drawing (see the cases in the source); false, writing nothing, on a mesh
    // without edges.
    bool getComponentDrawPoints(MPointArray& points, MIntArray* vertexIds, bool triangles);
    void componentCenter(MPoint& center);
    // A face's vertices in Maya's order, or, ordered, walked edge by edge from its lowest vertex
    // towards the lower-numbered of that vertex's two face edges.
    void componentVertices(MIntArray& out, bool ordered);
    // The two chains of edges around vertex v from startEdge, one per rotational direction, each
    // stopping at a border.
    void walkEdgeChains(int vertex, int startEdge, std::vector<MIntArray>& chains);

    // The point of the current face nearest to p, over its triangles (the first of equals wins);
    // false, with the outputs untouched, when no triangle offers a distance.
    bool closestPointOnPolygon(const MPoint& p, MPoint& closest, double& squaredDistance);
    // The current face's edges (vertices) ranked by their distance on screen from p in the tracked
    // view. Always true; the list is empty when no view is tracked or p is not a finite point.
    bool closestEdgeInView(const MPoint& p, std::vector<edgePickCandidate>& candidates);
    bool closestVertexInView(const MPoint& p, std::vector<vertexPickCandidate>& candidates);

    MDagPath meshPath;
    int kind;
    zemSmoothProxy* smoothProxy = nullptr;  // attached by the caller, never owned
    MFnMesh mesh;
    int previousIndex = 0;  // receives the previous index whenever the walker repositions an iterator
    std::unique_ptr<MItMeshEdge> edgeIter;
    std::unique_ptr<MItMeshPolygon> polyIter;
    std::unique_ptr<MItMeshVertex> vertexIter;
};
