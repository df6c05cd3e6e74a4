// The smooth-preview proxy: building the smoothed copy and mapping indices between it and the base mesh.
#include "mesh/smoothProxy.h"

#include <maya/MFnDependencyNode.h>
#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MPlug.h>

#include <algorithm>

#include "manipulators/pathMatrices.h"

namespace {

// A failed read gives 0, which callers cannot tell from a stored 0: as "lev" it maps like level 1,
// as "dr" it means no smoothed mesh.
int readIntPlug(const MDagPath& path, const char* name) {
    MStatus status;
    MFnDependencyNode node(path.node(), &status);
    if (!status) return 0;
    MPlug plug = node.findPlug(name, &status);
    int value = 0;
    if (!status || !plug.getValue(value)) return 0;
    return value;
}

// Smoothed edges per base edge, from the level the mesh asks for now.
int edgeFactor(const zemSmoothProxy& entry) {
    int level = readIntPlug(entry.meshPath, "lev");
    readIntPlug(entry.meshPath, "dr");
    // Each level halves the edges again, so level 3 gives 8 pieces. The cap at 30 keeps the shift
    // within an int.
    return level <= 1 ? 2 : 1 << std::min(level, 30);
}

// Smoothed faces per polygon corner, from the level of the last build.
int faceFactor(int level) {
    // Level 1 makes one face per corner, and each further level splits every face into four: level
    // 3 gives 16 per corner.
    return level <= 1 ? 1 : 1 << (2 * std::min(level - 1, 14));
}

MMatrix worldMatrix(const zemSmoothProxy& entry) {
    return worldMatrixOfPath(entry.meshPath);
}

// The accelerator is reached through the mesh handle, so it has to be freed before the handle is
// cleared. Without a mesh this does nothing, so repeated calls do no harm.
void freeAccelerator(zemSmoothProxy& entry) {
    if (entry.smoothedMesh.isNull()) return;
    MFnMesh(entry.smoothedMesh).freeCachedIntersectionAccelerator();
    entry.smoothedMesh = MObject::kNullObj;
}

}  // namespace

bool smoothProxyHasMesh(const zemSmoothProxy& entry) {
    return !entry.smoothedMesh.isNull();
}

void readSmoothLevel(zemSmoothProxy& entry) {
    entry.level = readIntPlug(entry.meshPath, "lev");
    entry.displayValue = readIntPlug(entry.meshPath, "dr");
}

void buildSmoothProxy(zemSmoothProxy& entry) {
    readSmoothLevel(entry);
    // The level and display value are already updated here, but `smoothedMesh` is left alone;
    // rebuildSmoothMesh has cleared it beforehand.
    if (entry.displayValue < 2) return;
    // Stored before generating into it: a failed generation leaves the empty data object.
    MFnMeshData data;
    entry.smoothedMesh = data.create();
    MFnMesh base(entry.meshPath);
    base.generateSmoothMesh(entry.smoothedMesh);
    buildFaceRanges(entry);
}

// The old mesh goes first, because building overwrites the handle needed to free its accelerator.
void rebuildSmoothMesh(zemSmoothProxy& entry) {
    freeAccelerator(entry);
    buildSmoothProxy(entry);
}

// Edits to the base mesh's points or topology are not noticed here; after those the caller needs
// rebuildSmoothMesh. While "dr" is below 2, each call just drops the mesh and reads the plugs
// again.
void refreshSmoothProxy(zemSmoothProxy& entry) {
    int display = readIntPlug(entry.meshPath, "dr");
    int level = readIntPlug(entry.meshPath, "lev");
    if (!smoothProxyHasMesh(entry) || display < 2 || level != entry.level) rebuildSmoothMesh(entry);
}

// Uses `entry.level`, so readSmoothLevel must have run first. At level 2 a corner gives 4 faces: a
// quad takes 0 to 15 and a triangle after it 16 to 27. A polygon without corners gets a last index
// one below its first.
void buildFaceRanges(zemSmoothProxy& entry) {
    entry.faceRanges.clear();
    MStatus status;
    MFnMesh base(entry.meshPath, &status);
    if (!status) return;
    const int polygons = base.numPolygons();
    const int perCorner = faceFactor(entry.level);
    entry.faceRanges.reserve(polygons);
    int next = 0;
    for (int i = 0; i < polygons; ++i) {
        int first = next, last = first + perCorner * base.polygonVertexCount(i) - 1;
        entry.faceRanges.emplace_back(first, last);
        next = last + 1;
    }
}

void releaseSmoothProxy(zemSmoothProxy& entry) {
    freeAccelerator(entry);
    entry.meshPath = MDagPath();
    entry.faceRanges.clear();
    entry.faceRanges.shrink_to_fit();
}

int originalFaceOfSmoothFace(const zemSmoothProxy& entry, int smoothFace) {
    // The ranges ascend without gaps (empty polygons aside), so the first range that ends at or after
    // the face is the only candidate.
    auto it = std::lower_bound(entry.faceRanges.begin(), entry.faceRanges.end(), smoothFace,
                               [](const std::pair<int, int>& range, int s) { return range.second < s; });
    // With ranges 0-15 and 16-27, face 20 finds the second range and returns 1. Face 28 finds
    // none, and a negative face stops at the first range but lies before it.
    if (it == entry.faceRanges.end() || smoothFace < it->first) return -1;
    return static_cast<int>(it - entry.faceRanges.begin());
}

int originalEdgeOfSmoothEdge(const zemSmoothProxy& entry, int smoothEdge) {
    // The factor follows the mesh's current "lev", while face ranges keep the level of the last
    // build, so refresh the proxy before mixing the two. At factor 4, edge 7 maps to 1 and edge -1
    // to -1.
    int factor = edgeFactor(entry);
    // Floor division, so that no negative index maps onto edge 0.
    return smoothEdge >= 0 ? smoothEdge / factor : -((-smoothEdge + factor - 1) / factor);
}

// The inverse of originalEdgeOfSmoothEdge: at factor 4, base edge 5 gives 20 to 23. It relies on
// the pieces of a base edge being numbered consecutively, and does not check them against the
// smoothed mesh.
void smoothEdgesOfPolygon(const zemSmoothProxy& entry, int polygon, MIntArray& edges) {
    MStatus status;
    MItMeshPolygon it(entry.meshPath, MObject::kNullObj, &status);
    int previous;
    if (!status || !it.setIndex(polygon, previous)) return;
    MIntArray baseEdges;
    it.getEdges(baseEdges);
    const int factor = edgeFactor(entry);
    for (unsigned i = 0; i < baseEdges.length(); ++i)
        for (int k = 0; k < factor; ++k) edges.append(baseEdges[i] * factor + k);
}

// Each edge appends a pair of points, so the array reads as separate segments, not as a polyline.
// The smoothed mesh is stored in object space, hence the world matrix.
void edgePointsWorld(const zemSmoothProxy& entry, int smoothEdge, MPointArray& points) {
    if (!smoothProxyHasMesh(entry)) return;
    MFnMesh smooth(entry.smoothedMesh);
    if (smoothEdge < 0 || smoothEdge >= smooth.numEdges()) return;
    int2 ends;
    if (!smooth.getEdgeVertices(smoothEdge, ends)) return;
    const MMatrix world = worldMatrix(entry);
    MPoint a, b;
    smooth.getPoint(ends[0], a);
    smooth.getPoint(ends[1], b);
    points.append(a * world);
    points.append(b * world);
}

void smoothEdgePoints(const zemSmoothProxy& entry, int baseEdge, MPointArray& points) {
    const int factor = edgeFactor(entry);
    for (int k = 0; k < factor; ++k) edgePointsWorld(entry, baseEdge * factor + k, points);
}

void smoothFacePoints(const zemSmoothProxy& entry, int polygon, MPointArray& points) {
    if (!smoothProxyHasMesh(entry) || polygon < 0 || polygon >= static_cast<int>(entry.faceRanges.size()))
        return;
    MStatus status;
    MItMeshPolygon it(entry.smoothedMesh, &status);
    if (!status) return;
    const MMatrix world = worldMatrix(entry);
    const int faces = static_cast<int>(it.count());
    int previous;
    // The ranges are computed from corner counts, not read from the smoothed mesh, so `faces`
    // stops the loop if generation produced fewer faces.
    for (int s = entry.faceRanges[polygon].first; s <= entry.faceRanges[polygon].second && s < faces; ++s) {
        if (!it.setIndex(s, previous)) continue;
        MPointArray corners;
        MIntArray vertices;
        // Three corners per triangle, in order, so the appended points form a triangle list.
        it.getTriangles(corners, vertices, MSpace::kObject);
        for (unsigned i = 0; i < corners.length(); ++i) points.append(corners[i] * world);
    }
}

void smoothVertexPoint(const zemSmoothProxy& entry, int vertex, MPoint& point) {
    if (!smoothProxyHasMesh(entry)) return;
    MFnMesh smooth(entry.smoothedMesh);
    if (vertex < 0 || vertex >= smooth.numVertices()) return;
    // Read into a local so that a failed getPoint() leaves the caller's point unchanged.
    MPoint p;
    if (smooth.getPoint(vertex, p)) point = p * worldMatrix(entry);
}
