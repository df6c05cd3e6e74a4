// Vertex deletion: the faces around a vertex become one face, or a vertex in the middle of a side
// leaves its faces.
#include "delete_vertices.h"

#include <maya/MFn.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "graph.h"
#include "mel_args.h"
#include "merge_vertices.h"
#include "scene.h"
#include "selection_data.h"

namespace mayasim {
namespace detail {

namespace {

const GraphAttr kDelVertexAttrs[] = {{"inputPolymesh", "ip", GraphKind::Mesh, false, {}},
                                     {"output", "out", GraphKind::Mesh, false, {}},
                                     {"inputComponents", "ics", GraphKind::Int, true, {}}};

using Faces = std::vector<std::vector<int>>;

// The faces as the deletions leave them, with what a deletion needs to look at only the faces around
// its vertex: a deleted mesh of many vertices stays linear in its size. A face that went is empty (the
// faces keep their numbers until the end, so the lowest of merged faces keeps its place in the order).
struct Deletion {
    Faces faces;
    std::vector<std::vector<int>> facesOf;  // per vertex; may still name faces it left
    // Sides by their direction (first corner, second corner) and how many faces run each.
    std::unordered_map<std::uint64_t, int> sides;

    static std::uint64_t side(int a, int b) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32 | static_cast<std::uint32_t>(b);
    }
    // Sides run the same way by more than one face, and corners a face holds twice, that this change in
    // the count of a face's sides adds (or, with -1, takes away).
    int countFace(const std::vector<int>& face, int by) {
        int clashes = 0;
        for (size_t i = 0; i < face.size(); ++i) {
            int& runs = sides[side(face[i], face[(i + 1) % face.size()])];
            const int before = std::max(0, runs - 1);
            runs += by;
            clashes += std::max(0, runs - 1) - before;
        }
        return clashes + by * repeatedCorners(face);
    }
    // A face grows as its neighbours' vertices go (a row of them deleted makes one long face): sorted,
    // not searched corner by corner.
    static int repeatedCorners(const std::vector<int>& face) {
        if (face.size() <= 8) {
            int repeated = 0;
            for (size_t i = 0; i < face.size(); ++i)
                repeated += std::find(face.begin() + static_cast<long>(i) + 1, face.end(), face[i]) != face.end();
            return repeated;
        }
        std::vector<int> sorted(face);
        std::sort(sorted.begin(), sorted.end());
        return static_cast<int>(sorted.end() - std::unique(sorted.begin(), sorted.end()));
    }
};

// One vertex out of the face lists; false (nothing changed) where its faces are not one fan, or where
// the faces it leaves would run a side another face already runs the same way (two faces meeting at two
// corners but along no side, say): the mesh would no longer be sound, and the vertex stays (`refused`).
bool deleteOne(Deletion& d, int v, bool& refused) {
    Faces& faces = d.faces;
    std::vector<size_t> around;
    for (int f : d.facesOf[v])
        if (std::find(faces[f].begin(), faces[f].end(), v) != faces[f].end()) around.push_back(static_cast<size_t>(f));
    std::sort(around.begin(), around.end());
    around.erase(std::unique(around.begin(), around.end()), around.end());
    std::map<int, int> next, incoming;
    for (size_t f : around) {
        const std::vector<int>& face = faces[f];
        for (size_t i = 0; i < face.size(); ++i) {
            const int a = face[i], b = face[(i + 1) % face.size()];
            if (a == v || b == v) continue;
            if (next.count(a)) return false;
            next[a] = b;
            ++incoming[b];
        }
    }
    // What becomes of each face around: a vertex in the middle of a side (two neighbours) leaves each
    // face; otherwise the lowest face takes the sides away from the vertex and the others go.
    Faces after(around.size());
    std::vector<int> neighbours;
    for (size_t f : around)
        for (size_t i = 0; i < faces[f].size(); ++i)
            if (faces[f][i] == v) {
                neighbours.push_back(faces[f][(i + 1) % faces[f].size()]);
                neighbours.push_back(faces[f][(i + faces[f].size() - 1) % faces[f].size()]);
            }
    std::sort(neighbours.begin(), neighbours.end());
    neighbours.erase(std::unique(neighbours.begin(), neighbours.end()), neighbours.end());
    if (neighbours.size() == 2) {
        for (size_t k = 0; k < around.size(); ++k) {
            after[k] = faces[around[k]];
            after[k].erase(std::find(after[k].begin(), after[k].end(), v));
        }
    } else if (!around.empty()) {
        // The sides away from the vertex, walked from where the path starts (a border) or anywhere (a loop).
        int start = next.begin()->first;
        for (const auto& [a, b] : next)
            if (!incoming.count(a)) {
                start = a;
                break;
            }
        std::vector<int> merged{start};
        for (int at = start; next.count(at);) {
            at = next[at];
            if (at == start) break;
            if (merged.size() > next.size()) return false;
            merged.push_back(at);
        }
        if (merged.size() != next.size() + (next.count(merged.back()) ? 0 : 1)) return false;
        after[0] = std::move(merged);
    }
    for (std::vector<int>& face : after)
        if (face.size() < 3) face.clear();
    int clashes = 0;
    for (size_t f : around) clashes += d.countFace(faces[f], -1);
    for (const std::vector<int>& face : after) clashes += d.countFace(face, 1);
    if (clashes > 0) {
        for (const std::vector<int>& face : after) d.countFace(face, -1);
        for (size_t f : around) d.countFace(faces[f], 1);
        refused = true;
        return false;
    }
    for (size_t k = 0; k < around.size(); ++k) {
        faces[around[k]] = std::move(after[k]);
        for (int corner : faces[around[k]]) d.facesOf[corner].push_back(static_cast<int>(around[k]));
    }
    return true;
}

}  // namespace

MeshData deleteMeshVertices(const MeshData& input, const std::vector<int>& vertices, std::vector<int>* refused) {
    const MeshTopology& topo = input.topo;
    Deletion d;
    d.faces.resize(topo.numFaces());
    d.facesOf.resize(topo.numVertices);
    d.sides.reserve(topo.faceVerts.size());
    for (int f = 0; f < topo.numFaces(); ++f) {
        d.faces[f].assign(topo.faceVerts.begin() + topo.faceStart[f], topo.faceVerts.begin() + topo.faceStart[f + 1]);
        for (int v : d.faces[f]) d.facesOf[v].push_back(f);
        d.countFace(d.faces[f], 1);
    }
    std::vector<char> gone(topo.numVertices, 0);
    bool any = false;
    for (int v : vertices) {
        if (v < 0 || v >= topo.numVertices || gone[v]) continue;
        bool stays = false;
        if (deleteOne(d, v, stays)) gone[v] = 1, any = true;
        else if (stays && refused) refused->push_back(v);
    }
    Faces& faces = d.faces;
    faces.erase(std::remove_if(faces.begin(), faces.end(), [](const std::vector<int>& f) { return f.empty(); }),
                faces.end());
    if (!any) return input;
    // A face that lost too many corners went: corners it had alone are used by no face now, and go too.
    std::vector<char> used(topo.numVertices, 0);
    for (const std::vector<int>& face : faces)
        for (int v : face) used[v] = 1;
    for (int v : topo.faceVerts)
        if (!used[v]) gone[v] = 1;
    std::vector<int> newId(topo.numVertices, -1);
    std::vector<Vec3> points;
    for (int v = 0; v < topo.numVertices; ++v)
        if (!gone[v]) newId[v] = static_cast<int>(points.size()), points.push_back(input.points[v]);
    std::vector<int> counts, connects;
    for (const std::vector<int>& face : faces) {
        counts.push_back(static_cast<int>(face.size()));
        for (int v : face) connects.push_back(newId[v]);
    }
    MeshData out;
    if (!setMeshFaces(out, std::move(points), counts, std::move(connects))) return input;
    out.topologyVersion = input.topologyVersion + 1;
    return out;
}

bool isDelVertexNodeType(const std::string& typeName) {
    return typeName == "polyDelVertex";
}

const GraphAttr* delVertexNodeAttribute(const std::string& name) {
    for (const GraphAttr& a : kDelVertexAttrs)
        if (name == a.longName || name == a.shortName) return &a;
    return nullptr;
}

namespace {
// Where the command's own evaluation of its history node reports the vertices that stayed.
std::vector<int>* gRefusedByCompute = nullptr;
}  // namespace

MeshDataPtr computeDelVertex(const SceneNode* node, const MeshData& input) {
    MeshData scratch;
    return std::make_shared<MeshData>(
        deleteMeshVertices(tweakedInput(node, input, scratch), nodeVertexIds(node), gRefusedByCompute));
}

void deleteSelectedVertices(mel::Interpreter& in, const std::vector<SelectionItem>& items, const std::string& text) {
    std::vector<SceneNode*> shapes;
    for (const SelectionItem& item : items) {
        SceneNode* shape = shapeOf(item.node);
        if (item.componentType == MFn::kMeshVertComponent && shape && shape->mesh && shape->apiType == MFn::kMesh &&
            std::find(shapes.begin(), shapes.end(), shape) == shapes.end())
            shapes.push_back(shape);
    }
    for (SceneNode* shape : shapes) {
        std::vector<SelectionItem> vertexItems;
        for (const SelectionItem& item : items)
            if (item.componentType == MFn::kMeshVertComponent && shapeOf(item.node) == shape) vertexItems.push_back(item);
        const std::vector<int> ids = vertexIdsOf(vertexItems, shape);
        std::vector<int> refused;
        gRefusedByCompute = &refused;
        applyVertexEdit(shape, ids, "polyDelVertex", recordsConstructionHistory(), {},
                        [&](const MeshData& mesh) { return deleteMeshVertices(mesh, ids, &refused); }, text);
        gRefusedByCompute = nullptr;
        if (!refused.empty())
            in.warning("polyDelVertex:" + vertexNames(shape, refused) +
                       " were left: deleted, they would leave two faces running the same way along an edge.");
    }
}

}  // namespace detail
}  // namespace mayasim
