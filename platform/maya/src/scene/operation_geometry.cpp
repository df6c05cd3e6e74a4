// The operation nodes' outputs: which builder makes them, and the cache that lets a change of a
// point-only attribute re-place the points of the last output.
#include "operation_geometry.h"

#include <maya/MFn.h>
#include <mayasim/operations.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "graph.h"
#include "merge_vertices.h"
#include "operation_builds.h"
#include "operation_nodes.h"
#include "scene.h"

namespace mayasim {
namespace detail {

double nodeAttr(const SceneNode* node, const char* name, double fallback) {
    auto it = node->attrs.find(name);
    return it == node->attrs.end() ? fallback : it->second;
}

double vectorLength(const Vec3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

int countAttr(const SceneNode* node, const char* name, double fallback, int least) {
    const double v = nodeAttr(node, name, fallback);
    if (!(v >= least)) return least;
    return v >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                     : static_cast<int>(v);
}

namespace {

std::vector<int> idsBelow(std::vector<int> ids, int limit) {
    ids.erase(std::remove_if(ids.begin(), ids.end(), [limit](int i) { return i < 0 || i >= limit; }),
              ids.end());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::vector<int> arrayValues(const SceneNode* node, const std::string& name) {
    std::vector<int> values;
    const std::string prefix = name + "[";
    for (auto it = node->attrs.lower_bound(prefix);
         it != node->attrs.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        values.push_back(static_cast<int>(it->second));
    return values;
}

}  // namespace

std::vector<int> nodeComponentIds(const SceneNode* node, int limit) {
    return idsBelow(nodeVertexIds(node), limit);
}

std::vector<int> nodeFaceIds(const SceneNode* node, int limit) {
    return idsBelow(arrayValues(node, kBridgeFacesAttr), limit);
}

void writeFacesReplacingCorners(const MeshTopology& topo, const std::map<int, std::vector<int>>& cornerSeq,
                                std::vector<int>& counts, std::vector<int>& connects) {
    for (int f = 0; f < topo.numFaces(); ++f) {
        const size_t start = connects.size();
        for (int c = topo.faceStart[f]; c < topo.faceStart[f + 1]; ++c) {
            auto it = cornerSeq.find(c);
            if (it == cornerSeq.end())
                connects.push_back(topo.faceVerts[c]);
            else
                connects.insert(connects.end(), it->second.begin(), it->second.end());
        }
        counts.push_back(static_cast<int>(connects.size() - start));
    }
}

OperationBuild passThrough(const MeshData& input) {
    OperationBuild build;
    build.mesh = std::make_shared<MeshData>(input);
    return build;
}

void finishBuild(OperationBuild& build, const SceneNode* node, const MeshData& input,
                 std::vector<Vec3>&& points, const std::vector<int>& counts, std::vector<int>&& connects) {
    build.place(node, input, points);
    build.mesh = std::make_shared<MeshData>();
    build.mesh->topologyVersion = input.topologyVersion;
    if (!setMeshFaces(*build.mesh, std::move(points), counts, std::move(connects)))
        build = passThrough(input);
}

namespace {

// What a node's last output was made from, so that the next compute can tell whether only its
// points need placing again.
struct CacheEntry {
    std::weak_ptr<MeshData> output;
    std::weak_ptr<MeshData> input;  // expired for an input that may change in place (a shape's)
    unsigned long long inputVersion = 0, inputGeneration = 0;
    size_t inputPoints = 0;
    std::vector<double> key;  // the attributes the topology depends on
    // The "inputComponents" and "inputFaces" elements: where the map keeps each value and the value,
    // with the number of the node's attributes. Nothing erases an operation node's elements while it
    // lives, so while that number stands the addresses hold; a changed number rebuilds first.
    std::vector<const double*> slots;
    std::vector<double> values;
    size_t attrCount = 0;
    PlacePoints place;
    std::vector<int> selectEdges, selectVertices;
    unsigned long long generation = 0;  // outputs handed out, re-placed ones included
    unsigned long long topologyBuilds = 0;
};

std::map<const SceneNode*, CacheEntry>& cacheEntries() {
    static auto* entries = new std::map<const SceneNode*, CacheEntry>;
    return *entries;
}

// Where the node keeps the elements of its array attribute `name`, in the order of their keys.
void arraySlots(const SceneNode* node, const std::string& name, std::vector<const double*>& slots) {
    const std::string prefix = name + "[";
    for (auto it = node->attrs.lower_bound(prefix);
         it != node->attrs.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        slots.push_back(&it->second);
}

// Whether the component arrays hold what they held when the entry was made.
bool componentsHold(const SceneNode* node, const CacheEntry& entry) {
    if (node->attrs.size() != entry.attrCount) return false;
    for (size_t i = 0; i < entry.slots.size(); ++i)
        if (*entry.slots[i] != entry.values[i]) return false;
    return true;
}

// The attributes that decide the faces besides the component arrays (the rest only place points).
std::vector<double> topologyKey(const SceneNode* node) {
    std::vector<double> key;
    auto add = [&](const char* name, double fallback) { key.push_back(nodeAttr(node, name, fallback)); };
    auto atLeast = [&](const char* name, double fallback, int least) {
        key.push_back(countAttr(node, name, fallback, least));
    };
    const std::string& t = node->typeName;
    if (t == "polyExtrudeFacet")
        atLeast("divisions", 1, 1), key.push_back(nodeAttr(node, "keepFacesTogether", 1) != 0);
    if (t == "polyExtrudeEdge") key.push_back(nodeAttr(node, "keepFacesTogether", 1) != 0);
    if (t == "polyExtrudeVertex") atLeast("divisions", 1, 1);
    if (t == "polyBevel") atLeast("segments", 1, 1);
    if (t == "polyBridgeEdge")
        atLeast("divisions", 0, 0), add("bridgeOffset", 0), add(kBridgeAlignmentAttr, 0);
    return key;
}

// The node's input as a shared mesh, when it cannot change without a new mesh or a new generation.
MeshDataPtr stableInput(const SceneNode* node, unsigned long long& generation) {
    generation = 0;
    auto source = node->sources.find("inputPolymesh");
    if (source == node->sources.end()) {
        auto own = node->meshAttrs.find("inputPolymesh");
        return own == node->meshAttrs.end() ? nullptr : own->second;
    }
    SceneNode* upstream = source->second.first;
    if (!upstream->alive || upstream->apiType == MFn::kMesh) return nullptr;
    auto it = upstream->meshAttrs.find(source->second.second);
    if (it == upstream->meshAttrs.end()) return nullptr;
    // An operation node upstream may have re-placed its points in place.
    auto entry = cacheEntries().find(upstream);
    if (entry != cacheEntries().end()) generation = entry->second.generation;
    return it->second;
}

OperationBuild build(const SceneNode* node, const MeshData& input) {
    const std::string& t = node->typeName;
    if (t == "polyExtrudeFacet") return extrudeFacets(node, input);
    if (t == "polyBevel") return bevelEdges(node, input);
    if (t == "polyExtrudeVertex") return extrudeVertices(node, input);
    if (t == "polyExtrudeEdge") return extrudeEdges(node, input);
    return bridgeBorders(node, input);
}

}  // namespace

MeshDataPtr computeOperation(const SceneNode* node, const MeshData& given) {
    if (!isOperationNodeType(node->typeName)) return nullptr;
    auto& entries = cacheEntries();
    // Entries of nodes that were freed go now and then.
    static size_t pruneAt = 64;
    if (entries.size() >= pruneAt) {
        for (auto it = entries.begin(); it != entries.end();)
            it = it->second.output.expired() ? entries.erase(it) : std::next(it);
        pruneAt = std::max<size_t>(64, 2 * entries.size());
    }
    auto last = node->meshAttrs.find("output");
    MeshDataPtr previous = last == node->meshAttrs.end() ? nullptr : last->second;
    CacheEntry& entry = entries[node];
    // A node's first compute, or another node that took a freed node's place, starts afresh.
    if (!previous || entry.output.lock() != previous) entry = CacheEntry();

    unsigned long long generation = 0;
    MeshDataPtr stable = stableInput(node, generation);
    if (stable.get() != &given) stable = nullptr;
    // The tweaks the node took over from its shape only move points: the cache keys on the mesh given.
    MeshData scratch;
    const MeshData& input = tweakedInput(node, given, scratch);
    std::vector<double> key = topologyKey(node);
    const bool caching = nodeAttr(node, "caching", 0) != 0;
    if (caching && previous && entry.place && stable && entry.input.lock() == stable &&
        entry.inputGeneration == generation && entry.inputVersion == input.topologyVersion &&
        entry.inputPoints == input.points.size() && entry.key == key && componentsHold(node, entry)) {
        // Only points move: the last output keeps its faces and connectivity. It is changed in place
        // unless something besides this node (its plug and `previous` here) holds it, or the shapes it
        // feeds that take it as their value at their next evaluation (they wait for it, dirty, and
        // are told of the change then). Anything else (mesh data handed out, an undo step, a shape
        // that already took it in) gets the old points kept, in the old mesh.
        const long holders = 2 + dirtyShapesHolding(node, previous.get());
        MeshDataPtr out = previous.use_count() <= holders ? previous : std::make_shared<MeshData>(*previous);
        entry.place(node, input, out->points);
        out->accel.reset();
        entry.output = out;
        ++entry.generation;
        return out;
    }
    OperationBuild made = build(node, input);
    entry.output = made.mesh;
    entry.input = stable;
    entry.inputGeneration = generation;
    entry.inputVersion = input.topologyVersion;
    entry.inputPoints = input.points.size();
    entry.key = std::move(key);
    entry.slots.clear();
    arraySlots(node, "inputComponents", entry.slots);
    arraySlots(node, kBridgeFacesAttr, entry.slots);
    entry.values.clear();
    for (const double* slot : entry.slots) entry.values.push_back(*slot);
    entry.attrCount = node->attrs.size();
    entry.place = std::move(made.place);
    entry.selectEdges = std::move(made.selectEdges);
    entry.selectVertices = std::move(made.selectVertices);
    ++entry.generation;
    ++entry.topologyBuilds;
    return made.mesh;
}

bool operationSelection(const SceneNode* node, std::vector<int>& edges, std::vector<int>& vertices) {
    auto it = cacheEntries().find(node);
    if (it == cacheEntries().end() || it->second.output.expired()) return false;
    edges = it->second.selectEdges;
    vertices = it->second.selectVertices;
    return true;
}

}  // namespace detail

unsigned long long operationTopologyBuilds(const std::string& node) {
    const detail::SceneNode* n = detail::findNode(node);
    if (!n) return 0;
    auto it = detail::cacheEntries().find(n);
    return it == detail::cacheEntries().end() ? 0 : it->second.topologyBuilds;
}

}  // namespace mayasim
