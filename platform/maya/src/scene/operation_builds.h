// What each operation builder hands back, and the helpers the builders share (operation_geometry.h
// gives the rules they follow).
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "mesh_data.h"
#include "mesh_topology.h"

namespace mayasim {
namespace detail {

struct SceneNode;

// Writes the points of an operation's output that its point-only attributes place, reading the
// node's current attributes and the input. The build calls it once for a new output; with caching on
// it runs again on the cached output when only such attributes changed.
using PlacePoints =
    std::function<void(const SceneNode* node, const MeshData& input, std::vector<Vec3>& points)>;

struct OperationBuild {
    MeshDataPtr mesh;   // the output; a copy of the input when the operation changes nothing
    PlacePoints place;  // null for a copy of the input
    // What the command selects afterwards in the output: its edges or its vertices.
    std::vector<int> selectEdges, selectVertices;
};

double nodeAttr(const SceneNode* node, const char* name, double fallback);
double vectorLength(const Vec3& v);
// A count attribute ("divisions", "segments") truncated toward zero, at least `least` (NaN counts as
// `least`; a value past the integers stops at the largest).
int countAttr(const SceneNode* node, const char* name, double fallback, int least);
// Whether an operation adding `count` points or faces would grow the mesh past what the stand-in
// builds (kMaxAddedElements); such an operation passes its input through.
constexpr long long kMaxAddedElements = 1 << 22;
inline bool addsTooMuch(long long count) {
    return count > kMaxAddedElements;
}
// The node's ids below `limit`, ascending, each once.
std::vector<int> nodeComponentIds(const SceneNode* node, int limit);
// The same from the node's "faces[i]" record (the faces a bridge deletes first).
std::vector<int> nodeFaceIds(const SceneNode* node, int limit);
// Fills build.mesh from the face list, the points placed by build.place; an input copy (and no
// place) when the faces do not fit.
void finishBuild(OperationBuild& build, const SceneNode* node, const MeshData& input,
                 std::vector<Vec3>&& points, const std::vector<int>& counts, std::vector<int>&& connects);
// Appends every face of `topo` to `counts`/`connects`, each corner listed in `cornerSeq` replaced by
// its sequence of vertices.
void writeFacesReplacingCorners(const MeshTopology& topo, const std::map<int, std::vector<int>>& cornerSeq,
                                std::vector<int>& counts, std::vector<int>& connects);
// The input unchanged.
OperationBuild passThrough(const MeshData& input);

OperationBuild extrudeFacets(const SceneNode* node, const MeshData& input);
OperationBuild extrudeEdges(const SceneNode* node, const MeshData& input);
OperationBuild extrudeVertices(const SceneNode* node, const MeshData& input);
OperationBuild bevelEdges(const SceneNode* node, const MeshData& input);
OperationBuild bridgeBorders(const SceneNode* node, const MeshData& input);

}  // namespace detail
}  // namespace mayasim
