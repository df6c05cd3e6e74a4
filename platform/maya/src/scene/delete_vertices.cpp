// Vertex deletion: the faces around a vertex become one face, or a vertex in the middle of a side
// leaves its faces.
#include "delete_vertices.h"

#include <maya/MFn.h>

#include <algorithm>
#include <map>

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

// One vertex out of the face lists; false (nothing changed) where its faces are not one fan.
bool deleteOne(Faces& faces, int v) {
    std::vector<size_t> around;
    for (size_t f = 0; f < faces.size(); ++f)
        if (std::find(faces[f].begin(), faces[f].end(), v) != faces[f].end()) around.push_back(f);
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
    // A vertex in the middle of a side (two neighbours): each face loses the corner.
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
        for (size_t f : around) faces[f].erase(std::find(faces[f].begin(), faces[f].end(), v));
        faces.erase(std::remove_if(faces.begin(), faces.end(), [](const std::vector<int>& f) { return f.size() < 3; }),
                    faces.end());
        return true;
    }
    if (around.empty()) return true;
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
    const size_t keep = around.front();
    faces[keep] = merged;
    for (auto it = around.rbegin(); it != around.rend(); ++it)
        if (*it != keep) faces.erase(faces.begin() + static_cast<long>(*it));
    if (faces[keep].size() < 3) faces.erase(faces.begin() + static_cast<long>(keep));
    return true;
}

// Sides run the same way by two faces (their windings clash there, or three faces share the side) and
// corners a face holds twice.
int clashes(const Faces& faces) {
    std::map<std::pair<int, int>, int> sides;
    int count = 0;
    for (const std::vector<int>& face : faces) {
        for (size_t i = 0; i < face.size(); ++i) {
            if (++sides[{face[i], face[(i + 1) % face.size()]}] > 1) ++count;
            if (std::find(face.begin() + static_cast<long>(i) + 1, face.end(), face[i]) != face.end()) ++count;
        }
    }
    return count;
}

}  // namespace

MeshData deleteMeshVertices(const MeshData& input, const std::vector<int>& vertices, std::vector<int>* refused) {
    const MeshTopology& topo = input.topo;
    Faces faces(topo.numFaces());
    for (int f = 0; f < topo.numFaces(); ++f)
        faces[f].assign(topo.faceVerts.begin() + topo.faceStart[f], topo.faceVerts.begin() + topo.faceStart[f + 1]);
    std::vector<char> gone(topo.numVertices, 0);
    bool any = false;
    // A vertex whose faces, joined or cut short, would run a side another face already runs the same
    // way (two faces meeting at two corners but along no side, say) stays: the mesh would not be sound.
    int clashing = clashes(faces);
    for (int v : vertices) {
        if (v < 0 || v >= topo.numVertices || gone[v]) continue;
        Faces trial = faces;
        if (!deleteOne(trial, v)) continue;
        const int after = clashes(trial);
        if (after > clashing) {
            if (refused) refused->push_back(v);
            continue;
        }
        faces = std::move(trial);
        clashing = after;
        gone[v] = 1, any = true;
    }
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
        if (refused.empty()) continue;
        std::sort(refused.begin(), refused.end());
        refused.erase(std::unique(refused.begin(), refused.end()), refused.end());
        SelectionItem named;
        named.node = shape;
        named.componentType = MFn::kMeshVertComponent;
        named.component.type = MFn::kMeshVertComponent;
        for (int v : refused) named.component.add(v);
        std::string names;
        for (const std::string& s : selectionStrings(named)) names += " " + s;
        in.warning("polyDelVertex:" + names +
                   " were left: deleted, they would leave two faces running the same way along an edge.");
    }
}

}  // namespace detail
}  // namespace mayasim
