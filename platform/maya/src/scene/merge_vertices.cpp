// Merging vertices that lie close together: the mesh operation, the history node and the command.
#include "merge_vertices.h"

#include <maya/MFn.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <cmath>
#include <numeric>
#include <set>

#include "../core.h"
#include "../undo.h"
#include "graph.h"
#include "mel_args.h"
#include "operation_nodes.h"
#include "scene.h"
#include "scene_commands.h"
#include "selection_data.h"

namespace mayasim {
namespace detail {

namespace {

const GraphAttr kMergeAttrs[] = {{"inputPolymesh", "ip", GraphKind::Mesh, false, {}},
                                 {"output", "out", GraphKind::Mesh, false, {}},
                                 {"distance", "d", GraphKind::Number, false, {}},
                                 {"inputComponents", "ics", GraphKind::Int, true, {}}};

int findRoot(std::vector<int>& parent, int v) {
    while (parent[v] != v) v = parent[v] = parent[parent[v]];
    return v;
}

}  // namespace

std::vector<int> vertexIdsOf(const std::vector<SelectionItem>& items, const SceneNode* shape) {
    const MeshTopology& topo = shape->mesh->topo;
    std::set<int> ids;
    for (const SelectionItem& item : items) {
        if (shapeOf(item.node) != shape) continue;
        auto each = [&](int count, auto&& visit) {
            for (int e = 0; e < count; ++e)
                if (item.component.completeCount >= 0 ? e < item.component.completeCount : item.component.has(e))
                    visit(e);
        };
        switch (item.componentType) {
            case MFn::kInvalid:
                for (int v = 0; v < topo.numVertices; ++v) ids.insert(v);
                break;
            case MFn::kMeshVertComponent:
                each(topo.numVertices, [&](int v) { ids.insert(v); });
                break;
            case MFn::kMeshEdgeComponent:
                each(topo.numEdges(), [&](int e) { ids.insert(topo.edgeVerts[2 * e]), ids.insert(topo.edgeVerts[2 * e + 1]); });
                break;
            case MFn::kMeshPolygonComponent:
                each(topo.numFaces(), [&](int f) {
                    for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c) ids.insert(topo.faceVerts[c]);
                });
                break;
            default:
                break;
        }
    }
    return std::vector<int>(ids.begin(), ids.end());
}

using Tweaks = std::map<std::string, double>;

Tweaks takeTweaks(SceneNode* shape) {
    Tweaks tweaks;
    for (auto it = shape->attrs.lower_bound("pnts["); it != shape->attrs.end() && it->first.compare(0, 5, "pnts[") == 0;)
        tweaks.insert(*it), it = shape->attrs.erase(it);
    return tweaks;
}

Tweaks moveTweaksToNode(SceneNode* shape, SceneNode* node) {
    const Tweaks tweaks = takeTweaks(shape);
    for (const auto& [key, value] : tweaks) {
        const size_t open = key.find('['), close = key.find(']');
        node->attrs["tweak" + key.substr(open, close - open + 1) + "." + key.back()] = value;
    }
    return tweaks;
}

void putTweaksBack(SceneNode* shape, const Tweaks& tweaks) {
    for (const auto& t : tweaks) shape->attrs[t.first] = t.second;
    markDirty(shape);
    evaluateShape(shape);
}

namespace {

void addTweaks(const SceneNode* node, MeshData& mesh) {
    for (auto it = node->attrs.lower_bound("tweak["); it != node->attrs.end() && it->first.compare(0, 6, "tweak[") == 0; ++it) {
        const size_t close = it->first.find(']');
        const int v = std::atoi(it->first.c_str() + 6);
        if (close == std::string::npos || v < 0 || v >= static_cast<int>(mesh.points.size())) continue;
        const char c = it->first.back();
        Vec3& p = mesh.points[v];
        (c == 'x' ? p.x : c == 'y' ? p.y : p.z) += it->second;
    }
}

}  // namespace

namespace {

// The mesh with each group of `parent` (every vertex's root) made one vertex; `survivor` gets, for each
// vertex of the result, the input vertex whose id it took (its group's root). False when the faces
// cannot be built.
bool buildMerged(const MeshData& input, std::vector<int>& parent, const std::vector<int>& chosen,
                 MeshData& out, std::vector<int>& survivor) {
    const int n = input.topo.numVertices;
    // One pass over the vertices gives the survivors their new ids (a group lives on in its lowest id)
    // and copies their points; then each group's members, in root order, take their root's id and its
    // point becomes their average. Only chosen vertices can belong to a group.
    std::vector<int> newId(n);
    std::vector<Vec3> points;
    points.reserve(static_cast<size_t>(n));
    survivor.clear();
    for (int v = 0; v < n; ++v) {
        newId[v] = parent[v] == v ? static_cast<int>(points.size()) : -1;
        if (parent[v] == v) points.push_back(input.points[v]), survivor.push_back(v);
    }
    std::vector<std::pair<int, int>> members;  // (root, vertex) of every chosen vertex
    members.reserve(chosen.size());
    for (int v : chosen) members.emplace_back(findRoot(parent, v), v);
    std::sort(members.begin(), members.end());
    for (size_t i = 0; i < members.size();) {
        size_t j = i;
        Vec3 sum;
        for (; j < members.size() && members[j].first == members[i].first; ++j)
            sum = sum + input.points[members[j].second];
        if (j - i > 1) {
            const int root = members[i].first;
            points[newId[root]] = sum * (1.0 / static_cast<double>(j - i));
            for (size_t k = i; k < j; ++k) newId[members[k].second] = newId[root];
        }
        i = j;
    }

    // Every face straight into the new face list: repeated corners next to each other (around the
    // end too) are dropped. A corner that comes back later pinches the face into loops (12 13 12 17,
    // a quad whose diagonal corners merged, is the loops 12 13 and 12 17): each loop of three or more
    // corners stays as a face, in the face's place, and the others go, so that their sides join.
    const MeshTopology& topo = input.topo;
    std::vector<int> counts, connects, loop;
    counts.reserve(static_cast<size_t>(topo.numFaces()));
    connects.reserve(topo.faceVerts.size());
    auto keepLoop = [&](std::vector<int>::const_iterator begin, std::vector<int>::const_iterator end) {
        if (end - begin < 3) return;
        counts.push_back(static_cast<int>(end - begin));
        connects.insert(connects.end(), begin, end);
    };
    for (int f = 0; f < topo.numFaces(); ++f) {
        loop.clear();
        for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c) {
            const int v = newId[topo.faceVerts[c]];
            if (loop.empty() || loop.back() != v) loop.push_back(v);
        }
        while (loop.size() > 1 && loop.front() == loop.back()) loop.pop_back();
        // Walked with a stack: a corner met again closes the loop since its first visit.
        std::vector<int> open;
        for (int v : loop) {
            auto again = std::find(open.begin(), open.end(), v);
            if (again != open.end()) {
                keepLoop(again, open.end());
                open.erase(again + 1, open.end());
            } else {
                open.push_back(v);
            }
        }
        keepLoop(open.begin(), open.end());
    }
    // A vertex whose faces all went goes with them (the lone corner of a quad folded along its
    // diagonal), as polyDelFacet drops the vertices no face uses; the ones after it move down.
    std::vector<int> kept(points.size(), -1);
    for (int v : connects) kept[v] = 0;
    int next = 0;
    for (int& k : kept)
        if (k == 0) k = next++;
    if (next < static_cast<int>(points.size())) {
        for (size_t v = 0; v < points.size(); ++v)
            if (kept[v] >= 0) points[kept[v]] = points[v], survivor[kept[v]] = survivor[v];
        points.resize(static_cast<size_t>(next));
        survivor.resize(static_cast<size_t>(next));
        for (int& v : connects) v = kept[v];
    }
    return setMeshFaces(out, std::move(points), counts, std::move(connects));
}

// The edge's side in face f starts at this vertex (-1 when the face has no such side).
int sideStart(const MeshTopology& topo, int f, int e) {
    for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c)
        if (topo.faceEdges[c] == e) return topo.faceVerts[c];
    return -1;
}

// How many fans the faces at vertex v make: the corners at v, joined where two of them share an edge.
// One for a manifold vertex (closed inside, open at the border); more where fans meet at a point only.
int fanCount(const MeshTopology& topo, int v) {
    const std::vector<int> fans = cornerFans(topo, v);
    return static_cast<int>(std::set<int>(fans.begin(), fans.end()).size());
}

// The groups (by their input roots) whose merge broke the mesh around them: a merged vertex on an
// edge that the merge left on more than two faces or between two faces that run along it the same
// way, and a vertex of a face the merge changed (or folded away), other than a merged vertex, whose
// faces no longer make one fan. Two fans meeting at a merged vertex itself (a corner welded onto a
// vertex it shares no face with) are sound: the merge was aimed at that vertex, and it is the usual
// step between two welds that join two pieces. Only the faces at merged vertices changed: a fault
// elsewhere was in the input and is none of the merge's doing. `rootOf` is every input vertex's group
// root.
std::set<int> groupsBreakingTheMesh(const MeshData& input, const MeshData& out,
                                    const std::vector<int>& survivor, const std::vector<char>& mergedRoot,
                                    const std::vector<int>& rootOf) {
    const MeshTopology& topo = out.topo;
    std::set<int> broken;
    auto blame = [&](int v) {
        if (mergedRoot[survivor[v]]) broken.insert(survivor[v]);
    };
    // Where each input vertex went (-1: gone), and the vertices of the faces at merged vertices with
    // the groups that changed those faces.
    std::vector<int> outputOfRoot(input.points.size(), -1);
    for (int v = 0; v < topo.numVertices; ++v) outputOfRoot[survivor[v]] = v;
    std::map<int, std::set<int>> touched;  // output vertex -> groups
    const MeshTopology& in = input.topo;
    for (int u = 0; u < in.numVertices; ++u) {
        if (!mergedRoot[rootOf[u]]) continue;
        for (int k = in.vertCornerStart[u]; k < in.vertCornerStart[u + 1]; ++k) {
            const int f = in.cornerFace[in.vertCorners[k]];
            for (int c = in.faceStart[f]; c < in.faceStart[f + 1]; ++c) {
                const int o = outputOfRoot[rootOf[in.faceVerts[c]]];
                if (o >= 0) touched[o].insert(rootOf[u]);
            }
        }
    }
    for (const auto& [w, groups] : touched) {
        // A vertex pinched already in the input is left as it was found.
        if (mergedRoot[survivor[w]] || fanCount(topo, w) <= 1 || fanCount(in, survivor[w]) > 1) continue;
        broken.insert(groups.begin(), groups.end());
    }
    for (int v = 0; v < topo.numVertices; ++v) {
        if (!mergedRoot[survivor[v]]) continue;
        for (int k = topo.vertCornerStart[v]; k < topo.vertCornerStart[v + 1]; ++k) {
            const int c = topo.vertCorners[k];
            for (const int e : {topo.faceEdges[c], topo.faceEdges[topo.prevCorner(c)]}) {
                const int faces = topo.edgeFaceCount(e);
                bool bad = faces > 2;
                if (faces == 2) {
                    const int* f = &topo.edgeFaces[topo.edgeFaceStart[e]];
                    bad = sideStart(topo, f[0], e) == sideStart(topo, f[1], e);
                }
                if (!bad) continue;
                blame(topo.edgeVerts[2 * e]);
                blame(topo.edgeVerts[2 * e + 1]);
            }
        }
    }
    return broken;
}

}  // namespace

MeshData mergeMeshVertices(const MeshData& input, const std::vector<int>& vertices, double distance,
                           std::vector<int>* refused) {
    const int n = input.topo.numVertices;
    std::vector<int> chosen;
    chosen.reserve(vertices.size());
    for (int v : vertices)
        if (v >= 0 && v < n) chosen.push_back(v);
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    // Groups by a sweep along x: only vertices within `distance` in x can be within it.
    std::vector<int> byX = chosen;
    std::sort(byX.begin(), byX.end(), [&](int a, int b) { return input.points[a].x < input.points[b].x; });
    std::vector<int> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    const double d2 = distance * distance;
    bool merged = false;
    for (size_t i = 0; i < byX.size(); ++i) {
        const Vec3& p = input.points[byX[i]];
        for (size_t j = i + 1; j < byX.size(); ++j) {
            const Vec3& q = input.points[byX[j]];
            if (q.x - p.x > distance) break;
            if (dot(q - p, q - p) > d2) continue;
            int a = findRoot(parent, byX[i]), b = findRoot(parent, byX[j]);
            if (a == b) continue;
            parent[std::max(a, b)] = std::min(a, b);
            merged = true;
        }
    }
    if (!merged) return input;

    // A group whose merge would leave an edge on three faces, two faces running the same way along an
    // edge or another vertex with two fans, stays apart, and the merge is worked out again without it (rarely
    // more than once).
    std::vector<char> mergedRoot(static_cast<size_t>(n), 0);
    std::vector<int> survivor, rootOf(static_cast<size_t>(n));
    for (;;) {
        std::fill(mergedRoot.begin(), mergedRoot.end(), 0);
        for (int v : chosen) {
            const int root = findRoot(parent, v);
            if (root != v) mergedRoot[root] = 1;
        }
        MeshData out;
        if (!buildMerged(input, parent, chosen, out, survivor)) return input;
        for (int v = 0; v < n; ++v) rootOf[v] = findRoot(parent, v);
        const std::set<int> broken = groupsBreakingTheMesh(input, out, survivor, mergedRoot, rootOf);
        if (broken.empty()) {
            out.topologyVersion = input.topologyVersion + 1;
            return out;
        }
        std::vector<int> apart;
        for (int v : chosen)
            if (broken.count(findRoot(parent, v))) apart.push_back(v);
        for (int v : apart) {
            parent[v] = v;
            if (refused) refused->push_back(v);
        }
        bool any = false;
        for (int v : chosen) any = any || findRoot(parent, v) != v;
        if (!any) return input;
    }
}

bool isMergeNodeType(const std::string& typeName) {
    return typeName == "polyMergeVert";
}

const GraphAttr* mergeNodeAttribute(const std::string& name) {
    for (const GraphAttr& a : kMergeAttrs)
        if (name == a.longName || name == a.shortName) return &a;
    return nullptr;
}

namespace {

// While polyMergeVertex puts its node into the history, the node's compute tells it what it left apart.
std::vector<int>* gRefusedByCompute = nullptr;

}  // namespace

MeshDataPtr computeMerge(const SceneNode* node, const MeshData& input) {
    auto d = node->attrs.find("distance");
    const double distance = d == node->attrs.end() ? 0 : d->second;
    MeshData scratch;
    return std::make_shared<MeshData>(mergeMeshVertices(tweakedInput(node, input, scratch),
                                                        nodeVertexIds(node), distance, gRefusedByCompute));
}

std::vector<int> nodeVertexIds(const SceneNode* node) {
    std::vector<int> ids;
    const std::string prefix = "inputComponents[";
    for (auto it = node->attrs.lower_bound(prefix);
         it != node->attrs.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        ids.push_back(static_cast<int>(it->second));
    return ids;
}

const MeshData& tweakedInput(const SceneNode* node, const MeshData& input, MeshData& scratch) {
    auto first = node->attrs.lower_bound("tweak[");
    if (first == node->attrs.end() || first->first.compare(0, 6, "tweak[") != 0) return input;
    scratch = input;
    addTweaks(node, scratch);
    return scratch;
}

HistoryEdit insertEditNode(SceneNode* shape, const std::vector<int>& ids, const char* nodeType,
                           const std::map<std::string, double>& attrs) {
    SceneNode* upstream = nullptr;
    std::string upstreamKey;
    const bool fed = sourceOf(shape, "inMesh", upstream, upstreamKey);
    HistoryInsertion s{shape, createNode(nodeType, std::string(nodeType) + "#", nullptr), fed ? upstream : nullptr,
                       fed ? upstreamKey : ""};
    for (const auto& [key, value] : attrs) s.node->attrs[key] = value;
    for (size_t i = 0; i < ids.size(); ++i) s.node->attrs["inputComponents[" + std::to_string(i) + "]"] = ids[i];
    if (!fed) s.node->meshAttrs["inputPolymesh"] = untweakedNodeInput(shape);
    const Tweaks tweaks = moveTweaksToNode(shape, s.node);
    // A shape without history keeps the last mesh it received when the node leaves; it gets its own
    // mesh back (which is the node's input when it had no tweaks).
    MeshDataPtr own = fed ? nullptr
                          : tweaks.empty() ? s.node->meshAttrs["inputPolymesh"]
                                           : std::make_shared<MeshData>(*shape->mesh);
    s.node->dirty = true;
    insertIntoHistory(s);
    HistoryEdit edit;
    edit.nodeName = s.node->name;
    edit.takeBack = [s, tweaks, own] {
        takeOutOfHistory(s);
        if (own) writeMeshPlug(s.shape, "outMesh", own);
        putTweaksBack(s.shape, tweaks);
    };
    edit.putAgain = [s] {
        takeTweaks(s.shape);
        restoreNode(s.node);
        insertIntoHistory(s);
    };
    return edit;
}

std::string applyVertexEdit(SceneNode* shape, const std::vector<int>& ids, const char* nodeType, bool history,
                            const std::map<std::string, double>& attrs,
                            const std::function<MeshData(const MeshData&)>& direct, const std::string& text) {
    if (history || hasUpstreamHistory(shape)) {
        const HistoryEdit edit = insertEditNode(shape, ids, nodeType, attrs);
        if (undoEnabledHere()) recordUndoableChange(text, edit.takeBack, edit.putAgain);
        return edit.nodeName;
    }
    auto before = std::make_shared<MeshData>(*shape->mesh);
    auto after = std::make_shared<MeshData>(direct(*before));
    writeMeshPlug(shape, "outMesh", after);
    if (undoEnabledHere())
        recordUndoableChange(text, [shape, before] { writeMeshPlug(shape, "outMesh", before); },
                             [shape, after] { writeMeshPlug(shape, "outMesh", after); });
    return "";
}

bool hasUpstreamHistory(const SceneNode* shape) {
    SceneNode* upstream = nullptr;
    std::string upstreamKey;
    return sourceOf(shape, "inMesh", upstream, upstreamKey);
}

std::string vertexNames(const SceneNode* shape, std::vector<int> vertices) {
    std::sort(vertices.begin(), vertices.end());
    vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
    SelectionItem item;
    item.node = const_cast<SceneNode*>(shape);
    item.componentType = MFn::kMeshVertComponent;
    item.component.type = MFn::kMeshVertComponent;
    for (int v : vertices) item.component.add(v);
    std::string names;
    for (const std::string& s : selectionStrings(item)) names += " " + s;
    return names;
}

void registerMergeVertexCommand(mel::Interpreter& in) {
    in.registerCommand("polyMergeVertex", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        CommandArgs a;
        if (!parseCommandArgs(in, call,
                              {{"d", "distance", 1}, {"ch", "constructionHistory", 1}, {"am", "alwaysMergeTwoVertices", 1}},
                              a))
            return false;
        double distance = 0, history = 1;
        if (a.has("distance") && (!parseNumber(a.text("distance"), distance) || distance < 0)) {
            in.error("polyMergeVertex: '" + a.text("distance") + "' is not a distance");
            return false;
        }
        if (a.has("constructionHistory")) {
            const std::string w = a.text("constructionHistory");
            if (w == "on" || w == "true" || w == "yes") history = 1;
            else if (w == "off" || w == "false" || w == "no") history = 0;
            else if (!parseNumber(w, history)) {
                in.error("polyMergeVertex: '" + w + "' is not a value of -constructionHistory");
                return false;
            }
        }
        std::vector<SelectionItem> items;
        if (!commandTargets(in, call.name, a.positional, items)) return false;
        std::vector<SceneNode*> shapes;
        for (const SelectionItem& item : items) {
            SceneNode* shape = shapeOf(item.node);
            if (shape && shape->mesh && shape->apiType == MFn::kMesh &&
                std::find(shapes.begin(), shapes.end(), shape) == shapes.end())
                shapes.push_back(shape);
        }
        if (shapes.empty()) {
            in.error("polyMergeVertex: no polygon vertices were given.");
            return false;
        }
        const std::string text = call.text.empty() ? call.name : call.text;
        std::vector<std::string> names;
        for (SceneNode* shape : shapes) {
            const std::vector<int> ids = vertexIdsOf(items, shape);
            std::vector<int> refused;
            gRefusedByCompute = &refused;
            const std::string name = applyVertexEdit(
                shape, ids, "polyMergeVert", history != 0, {{"distance", distance}},
                [&](const MeshData& mesh) { return mergeMeshVertices(mesh, ids, distance, &refused); }, text);
            gRefusedByCompute = nullptr;
            if (!name.empty()) names.push_back(name);
            if (!refused.empty())
                in.warning("polyMergeVertex:" + vertexNames(shape, refused) +
                           " were left unmerged: merged, they would leave an edge on more than two faces, two "
                           "faces running the same way along an edge, or faces that meet at a vertex beside "
                           "them without sharing an edge there.");
        }
        result = stringArray(names);
        return true;
    });
}

}  // namespace detail
}  // namespace mayasim
