// The smooth-preview proxy: a private smoothed copy of a mesh that shows Maya's smooth preview, with
// the index mappings between the smoothed mesh and the base mesh the tools work on.
#pragma once

#include <maya/MDagPath.h>
#include <maya/MIntArray.h>
#include <maya/MObject.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>

#include <utility>
#include <vector>

struct zemSmoothProxy {
    int level = 0;         // "lev" as read at the last build
    int displayValue = 0;  // "dr" as read at the last build; no smoothed mesh while below 2
    // Per base polygon, in polygon order, the first and last smoothed face it became.
    std::vector<std::pair<int, int>> faceRanges;
    MDagPath meshPath;     // the base mesh shape; the cache key
    MObject smoothedMesh;  // mesh data holding the smoothed mesh; null when none exists
};

bool smoothProxyHasMesh(const zemSmoothProxy& entry);
// Stores the mesh's current "lev" and "dr" (a missing plug reads as 0).
void readSmoothLevel(zemSmoothProxy& entry);
void buildSmoothProxy(zemSmoothProxy& entry);
void rebuildSmoothMesh(zemSmoothProxy& entry);
// Rebuilds when there is no smoothed mesh, "dr" is below 2 or "lev" changed; "dr" alone does not.
void refreshSmoothProxy(zemSmoothProxy& entry);
void buildFaceRanges(zemSmoothProxy& entry);
void releaseSmoothProxy(zemSmoothProxy& entry);

// Index mappings. Level 0 maps as level 1, the level the smoothing then applies.
int originalFaceOfSmoothFace(const zemSmoothProxy& entry, int smoothFace);  // -1 when no polygon owns it
int originalEdgeOfSmoothEdge(const zemSmoothProxy& entry, int smoothEdge);
void smoothEdgesOfPolygon(const zemSmoothProxy& entry, int polygon, MIntArray& edges);

// World-space points of the smoothed mesh, appended. Indices the smoothed mesh does not have add
// nothing (the vertex point is then left as it was).
void edgePointsWorld(const zemSmoothProxy& entry, int smoothEdge, MPointArray& points);
void smoothEdgePoints(const zemSmoothProxy& entry, int baseEdge, MPointArray& points);
void smoothFacePoints(const zemSmoothProxy& entry, int polygon, MPointArray& points);
void smoothVertexPoint(const zemSmoothProxy& entry, int vertex, MPoint& point);
