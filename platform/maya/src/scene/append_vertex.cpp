// A face appended to a mesh, in place or as a node of its history.
#include "append_vertex.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "graph.h"
#include "merge_vertices.h"
#include "scene.h"

namespace mayasim {
namespace detail {

namespace {

const GraphAttr kAppendVertexAttrs[] = {{"inputPolymesh", "ip", GraphKind::Mesh, false, {}},
                                        {"output", "out", GraphKind::Mesh, false, {}},
                                        {"inputComponents", "ics", GraphKind::Int, true, {}}};

// The face's vertices in the order of their indices (the attributes sort as text, [10] before [2]).
std::vector<int> faceOfNode(const SceneNode* node) {
    std::vector<std::pair<long, int>> corners;
    const std::string prefix = "inputComponents[";
    for (auto it = node->attrs.lower_bound(prefix);
         it != node->attrs.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        corners.emplace_back(std::strtol(it->first.c_str() + prefix.size(), nullptr, 10), static_cast<int>(it->second));
    std::sort(corners.begin(), corners.end());
    std::vector<int> face;
    for (const auto& corner : corners) face.push_back(corner.second);
    return face;
}

}  // namespace

bool appendFace(const MeshData& input, const std::vector<int>& face, MeshData& out) {
    const MeshTopology& topo = input.topo;
    for (int v : face)
        if (v < 0 || v >= topo.numVertices) return false;
    std::vector<int> counts, connects = topo.faceVerts;
    for (int f = 0; f < topo.numFaces(); ++f) counts.push_back(topo.faceSize(f));
    counts.push_back(static_cast<int>(face.size()));
    connects.insert(connects.end(), face.begin(), face.end());
    MeshData made;
    if (!setMeshFaces(made, input.points, counts, connects)) return false;
    made.topologyVersion = input.topologyVersion + 1;
    out = std::move(made);
    return true;
}

bool isAppendVertexNodeType(const std::string& typeName) {
    return typeName == "polyAppendVertex";
}

const GraphAttr* appendVertexNodeAttribute(const std::string& name) {
    for (const GraphAttr& a : kAppendVertexAttrs)
        if (name == a.longName || name == a.shortName) return &a;
    return nullptr;
}

MeshDataPtr computeAppendVertex(const SceneNode* node, const MeshData& input) {
    MeshData scratch;
    const MeshData& tweaked = tweakedInput(node, input, scratch);
    auto out = std::make_shared<MeshData>();
    // An input that no longer has the face's vertices (an edit upstream took some) passes through.
    if (!appendFace(tweaked, faceOfNode(node), *out)) *out = tweaked;
    return out;
}

}  // namespace detail
}  // namespace mayasim
