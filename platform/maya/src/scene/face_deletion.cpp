// The face list and points left when faces go.
#include "face_deletion.h"

#include <memory>
#include <utility>

#include "graph.h"
#include "merge_vertices.h"

namespace mayasim {
namespace detail {

namespace {

const GraphAttr kDeleteFacesAttrs[] = {{"inputPolymesh", "ip", GraphKind::Mesh, false, {}},
                                       {"output", "out", GraphKind::Mesh, false, {}},
                                       {"inputComponents", "ics", GraphKind::Int, true, {}}};

}  // namespace

// Faces are renumbered in one pass and vertices in a second, so both keep their old order. With
// triangles (0,1,2) and (2,1,3) and face 0 removed, faceMap becomes -1, 0, vertexMap becomes -1,
// 0, 1, 2, and the face left reads 1, 0, 2.
FacesLeft facesLeft(const MeshData& mesh, const std::vector<char>& removed) {
    const MeshTopology& topo = mesh.topo;
    FacesLeft left;
    left.faceMap.assign(topo.numFaces(), -1);
    left.vertexMap.assign(topo.numVertices, -1);
    for (int f = 0; f < topo.numFaces(); ++f) {
        if (removed[f]) continue;
        left.faceMap[f] = static_cast<int>(left.counts.size());
        left.counts.push_back(topo.faceSize(f));
        for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c)
            left.connects.push_back(topo.faceVerts[c]);
    }
    // Zero only marks a vertex as used here; the next loop visits each vertex once and turns the
    // mark into its new number. A vertex that no remaining face uses stays at -1, even if no face
    // used it before.
    for (int v : left.connects) left.vertexMap[v] = 0;
    for (int v = 0; v < topo.numVertices; ++v)
        if (left.vertexMap[v] == 0) {
            left.vertexMap[v] = static_cast<int>(left.points.size());
            left.points.push_back(mesh.points[v]);
        }
    for (int& v : left.connects) v = left.vertexMap[v];
    return left;
}

bool isDeleteFacesNodeType(const std::string& typeName) {
    return typeName == "deleteComponent";
}

const GraphAttr* deleteFacesNodeAttribute(const std::string& name) {
    for (const GraphAttr& a : kDeleteFacesAttrs)
        if (name == a.longName || name == a.shortName) return &a;
    return nullptr;
}

MeshDataPtr computeDeleteFaces(const SceneNode* node, const MeshData& input) {
    MeshData scratch;
    const MeshData& mesh = tweakedInput(node, input, scratch);
    // Ids outside the mesh are skipped and a repeated id sets the same flag again, so the
    // component list needs no cleaning first.
    std::vector<char> removed(static_cast<size_t>(mesh.topo.numFaces()), 0);
    for (int f : nodeVertexIds(node))
        if (f >= 0 && f < mesh.topo.numFaces()) removed[f] = 1;
    FacesLeft left = facesLeft(mesh, removed);
    auto out = std::make_shared<MeshData>(mesh);
    setMeshFaces(*out, std::move(left.points), left.counts, std::move(left.connects));
    // The version counts on from the node's input, not from the tweaked copy.
    out->topologyVersion = input.topologyVersion + 1;
    return out;
}

}  // namespace detail
}  // namespace mayasim
