// The manipulation state of one mesh in the transform snapshot, and the module path of the slide-target
// surface. The snapshot code fills in most of the record; the mesh services read it.
#pragma once

#include <maya/MBoundingBox.h>
#include <maya/MDagPath.h>
#include <maya/MDoubleArray.h>
#include <maya/MFnMesh.h>
#include <maya/MIntArray.h>
#include <maya/MItMeshVertex.h>
#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MVector.h>
#include <maya/MVectorArray.h>

#include <memory>
#include <vector>

#include "mesh/KTPoints.h"
#include "mesh/KTTree.h"

// The slide-target surface, set from MEL and forgotten when the slide type changes; it counts as set
// while its full path name is not empty.
extern MDagPath slideTargetMeshPath;

// One direction a moved vertex may slide along: the edge with its unit vector and length, worked out
// once per load because every step of a drag compares and scales by them.
struct zemSlideRail {
    MVector edge;
    MVector unit;
    double length;
};

// Where the corner places of one slide-tree point's triangles start in slideFanCorners, and how many
// there are; start -1 until a query first lands on the point.
struct zemSlideFan {
    int start = -1;
    int count = 0;
};

struct zemMeshRecord {
    enum Kind : int { kEmptySlot = 0, kMesh = 1 };
    int recordKind = kEmptySlot;
    bool holdsMesh() const { return recordKind == kMesh; }
    MObject referenceMesh;              // mesh data: the mesh as it was at load time
    MFnMesh referenceMeshFn;            // attached to referenceMesh
    std::unique_ptr<KTTree> slideTree;  // over slidePoints; null until the first slide
    MIntArray slideTreeVertex;          // per tree point, the vertex it stands for
    // The triangles around the vertex of each slide-tree point on the reference mesh, made when a query
    // first lands on the point and emptied with the tree. slideFanCorners holds three places in
    // slideCornerPoints per triangle; slideCornerPoints the start points of the corners, each once, in
    // the order the queries first met them, so that the steps of a drag read both arrays forwards.
    // slideCornerSlot gives per vertex its place in slideCornerPoints (-1: not met yet).
    std::vector<zemSlideFan> slideFans;
    std::vector<int> slideFanCorners;
    std::vector<MPoint> slideCornerPoints;
    std::vector<int> slideCornerSlot;
    // Drags move a vertex a little from one step to the next, so its nearest slide-tree point seldom
    // changes. Per query slot (moved vertex i is slot i, soft vertex j slot movedVertices.length() + j)
    // the tree point its last query found, or the point standing for the vertex itself before any
    // (-1: none); per tree point the squared radius within which no other point can be as near (a
    // quarter of the squared distance to its nearest neighbour; NaN until asked for, -1 when none).
    // Both are emptied with the fans.
    std::vector<int> slideLastNearest;
    std::vector<double> slideTreeClearance;
    MDagPath path;                        // the mesh shape
    MPointArray startPoints;              // every vertex in world space at load time
    // The same in object space, kept only for a mesh whose world matrix is not the identity: the way
    // back from world space is not exact, and undo must give the points back as they were. The undo
    // state of an edit also keeps the points the edit left, in object space, for its redo.
    MPointArray objectStartPoints;
    MPointArray objectFinalPoints;
    MPointArray points;                   // every vertex in world space after the last operation
    std::vector<unsigned char> lockMask;  // per vertex: bit 1 X, 2 Y, 4 Z locked; empty until read
    int lastKind = 0;
    int lastIndex = -1;
    MVectorArray normalSums;
    std::vector<MMatrix> vertexFrames;
    // The axis rows of the moved vertices' frames, nine doubles per frame, made by the first local move,
    // whose steps then read them instead of whole frames. Where few distinct frames occur (flat parts of
    // a mesh share theirs) each is held once and movedFrameIndex gives each moved vertex, in the order of
    // movedVertices, its frame's number; otherwise movedFrameIndex is empty and the rows follow
    // movedVertices.
    std::vector<double> movedFrameRows;
    std::vector<unsigned> movedFrameIndex;
    MBoundingBox box;
    int groupCount = 0;
    MVectorArray groupNormals;
    MPointArray groupCenters;
    MIntArray groupSizes;
    std::vector<MMatrix> groupFrames;
    std::vector<MVectorArray> edgeVectors;
    // The usable rails of the moved vertices, made from edgeVectors with the slide tree: those of
    // movedVertices[i] are slideRails[slideRailStart[i]] up to slideRailStart[i + 1].
    std::vector<zemSlideRail> slideRails;
    std::vector<unsigned> slideRailStart;
    // Per position in movedVertices, the rank of its vertex among them by vertex number (equal vertices
    // in the order of movedVertices), made with the rails: an edge slide stores its results in that
    // order.
    std::vector<unsigned> slideWriteRank;
    MIntArray movedVertices;
    MIntArray vertexFlags;  // bit 1 selected vertex, 2 end of a selected edge, 4 corner of a selected face
    MIntArray edgeSelected;
    MIntArray faceSelected;
    MIntArray vertexGroup;
    kdPointArray slidePoints = nullptr;  // owned; the points of slideTree
    MDoubleArray softWeights;
    MIntArray softVertices;
    MDoubleArray softDistances;
    // Every soft vertex has its normal and frame; whatever changes the soft vertices clears it.
    bool softFramesMade = false;

    zemMeshRecord() = default;
    // A copy is the undo state: kind, path and the point arrays, nothing owned.
    zemMeshRecord(const zemMeshRecord& other);
    zemMeshRecord& operator=(const zemMeshRecord& other);
    ~zemMeshRecord();

    // The point of the slide surface nearest to p: the triangles of the faces around the slide-tree
    // vertex nearest to p, on the slide target when one is set, else on the mesh as it was when the
    // snapshot was loaded. `referenceVertices` stands on referenceMesh. False without a slide tree or
    // when no triangle offers a distance.
    // `slot` names the query slot p stands for (see slideLastNearest), -1 for none; the answer is the
    // same either way.
    bool closestPointOnReferenceMesh(MItMeshVertex& referenceVertices, const MPoint& p, MPoint& closest,
                                     int slot = -1);
    // Forgets the triangles kept for the slide tree's points (slideFans and what they point into) and
    // the last nearest points of the query slots.
    void clearSlideFans();

  private:
    // The kept triangles of slide-tree point treePoint, whose vertex is `vertex`, made on first use; null
    // when the iterator cannot stand on the vertex.
    const zemSlideFan* slideFanOf(MItMeshVertex& referenceVertices, int treePoint, int vertex);
    // The slide-tree point nearest to p (the tree's own answer), -1 when there is none.
    int nearestSlideTreePoint(const MPoint& p, int slot);
};
