// Split points and split paths: the points a topology split passes through (a vertex, a place on an
// edge, a place inside a face) in path order on one mesh, and the choice of the edge that names a
// vertex point in an edge-point argument.
//
// How a point is written as a split argument (the command builders write it, vlPolySplit reads it):
//   edge point    -ep <index> <t>
//   vertex point  -ep <edge> <t>   after snapSplitPointToEdge: t is 0 or 1, so it lands on the vertex
//   face point    -fp <index> <facePoint.x> <facePoint.y> <facePoint.z>
#pragma once

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MPoint.h>

#include <deque>
#include <vector>

struct SplitPoint {
    int kind = 0;      // 541 vertex, 538 edge, 539 face
    int index = 0;     // that vertex, edge or face
    MPoint position;   // world space: what is drawn, measured and compared
    MPoint facePoint;  // face points: the position in the mesh's object space
    int viaFace = -1;  // connect: the face the path grew through to reach this point
    // Vertex points, valid with hasEdge: the edge at this vertex that names the point. Starts at -1
    // so that a vertex point that never got an edge cannot name one by chance.
    int edge = -1;
    double t = 0.5;      // along the edge from its vertex 0; a vertex point's is exactly 0 or 1
    int newEdgeId = -1;  // connect: the id of the edge the split adds when it divides this edge
    bool hasEdge = false;
    bool autoInserted = false;   // put in by the cut's walk between placed points
    MPoint weights;              // face points on a symmetry mesh: barycentric weights (x, y, z)
    MIntArray triangleVertices;  // ... and the fan triangle's vertices in their order
    MPoint edgeOrigin;           // connect edge points: world position of the edge's vertex 0
    MPoint edgeSpan;             // ... and the world vector to its vertex 1
};

struct SplitPath {
    MDagPath path;
    std::deque<SplitPoint> points;
    MIntArray newEdges;  // connect: ids the split gives the edges it inserts
    int newEdgeCount = 0;
};

// The connect mode's paths of the current selection, and those left for vL_doMeshConnect.
extern std::vector<SplitPath>& connectPreviewPaths;
extern std::vector<SplitPath>& connectPendingPaths;

// For a vertex point (others: false, nothing changes): chooses its edge, t and hasEdge from the
// neighbour (the previous point, or the second for the first point). With a next point that lies
// beyond the faces of the chosen edge, fills `extra` with the same vertex on the next edge around it
// and answers true; the caller puts extra after the point and visits it next.
bool snapSplitPointToEdge(SplitPoint& point, const MDagPath& meshPath, std::deque<SplitPoint>& points,
                          const SplitPoint& neighbour, const SplitPoint* next, SplitPoint& extra);

// Visits every point of the path in order with snapSplitPointToEdge and inserts each extra point after
// the one that produced it. A vertex point produces at most as many extra points as its vertex has
// edges: beyond that every edge around it is taken, and the path is left as it stands.
void snapPathPointsToEdges(const MDagPath& meshPath, std::deque<SplitPoint>& points);
