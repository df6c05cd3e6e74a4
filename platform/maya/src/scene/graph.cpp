// The dependency graph of the stand-in: attributes of graph node types, connections, dirty
// propagation and computation on demand.
#include "graph.h"

#include <maya/MFn.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <unordered_set>

#include "../messages.h"
#include "../view_access.h"
#include "append_vertex.h"
#include "delete_vertices.h"
#include "face_deletion.h"
#include "merge_vertices.h"
#include "operation_geometry.h"
#include "operation_nodes.h"

namespace mayasim {
namespace detail {

namespace {

// Order matters in these tables: code below takes kMeshGraphAttrs[2], kSplitAttrs[4] and
// kMoveVertexAttrs[2] by position, so a row added before those would make it read another
// attribute. Each row gives long name, short name, kind, whether it is an array, and the long and
// short names of the children.
const GraphAttr kMeshGraphAttrs[] = {
    {"inMesh", "i", GraphKind::Mesh, false, {}},
    {"outMesh", "o", GraphKind::Mesh, false, {}},
    {"pnts", "pt", GraphKind::Float3, true, {{"pntx", "px"}, {"pnty", "py"}, {"pntz", "pz"}}}};
// "edge" and "d" go together by logical index: edge[i] is the factor for the cut point described
// by d[i]. "v" has an indexing of its own, which the values of "d" refer to.
const GraphAttr kSplitAttrs[] = {
    {"inputPolymesh", "ip", GraphKind::Mesh, false, {}},
    {"output", "out", GraphKind::Mesh, false, {}},
    {"edge", "e", GraphKind::Number, true, {}},
    {"d", "d", GraphKind::Int, true, {}},
    {"v", "v", GraphKind::Float3, true, {{"vx", "vx"}, {"vy", "vy"}, {"vz", "vz"}}},
    {"sma", "sma", GraphKind::Angle, false, {}}};
const GraphAttr kMoveVertexAttrs[] = {
    {"inputPolymesh", "ip", GraphKind::Mesh, false, {}},
    {"output", "out", GraphKind::Mesh, false, {}},
    {"tweak", "tk", GraphKind::Float3, true, {{"tweakX", "tx"}, {"tweakY", "ty"}, {"tweakZ", "tz"}}}};
const GraphAttr kCreatorAttrs[] = {{"output", "out", GraphKind::Mesh, false, {}}};

// Takes the array by reference so that its length is deduced and a table can grow without a count
// to update. Either name matches, and an unknown name gives null.
template <size_t N>
const GraphAttr* findIn(const GraphAttr (&defs)[N], const std::string& name) {
    for (const GraphAttr& d : defs)
        if (name == d.longName || name == d.shortName) return &d;
    return nullptr;
}

bool isCreatorType(const std::string& type) {
    return type == "polyPlane" || type == "polyCube" || type == "polyCylinder" || type == "polySphere";
}

// Evaluation in progress: a shape's mesh change then is the computed output, not a point edit.
int evaluating = 0;

// An index other than 0 or 1 gives z, so callers keep i within 0 to 2.
double& component(Vec3& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

// Every float3 element value of an array attribute ("pnts", "tweak", "v"), by logical index.
std::map<int, Vec3> float3Elements(const SceneNode* node, const GraphAttr& attr) {
    // Keys sort as text, so "pnts[10].pntx" comes before "pnts[2].pntx", but all keys with the
    // prefix stand together: the scan starts at the first and stops at the first key without it.
    // The result is ordered by number again.
    std::map<int, Vec3> out;
    const std::string prefix = std::string(attr.longName) + "[";
    for (auto it = node->attrs.lower_bound(prefix); it != node->attrs.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        const size_t close = it->first.find(']', prefix.size());
        if (close == std::string::npos) continue;
        const int index = std::atoi(it->first.c_str() + prefix.size());
        const std::string child = it->first.substr(close + 1);
        // Only the long child names are matched, since stored keys are built with them. An element
        // with just some of its children stored still gets an entry, and its other components keep
        // the Vec3 default.
        for (int c = 0; c < 3; ++c)
            if (child == std::string(".") + attr.children[c][0]) component(out[index], c) = it->second;
    }
    return out;
}

// The single-number counterpart of float3Elements: "edge[3]" gives index 3, because atoi stops at
// the closing bracket.
std::map<int, double> numberElements(const SceneNode* node, const std::string& name) {
    std::map<int, double> out;
    const std::string prefix = name + "[";
    for (auto it = node->attrs.lower_bound(prefix); it != node->attrs.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        out[std::atoi(it->first.c_str() + prefix.size())] = it->second;
    }
    return out;
}

// Offsets for ids outside the mesh are skipped: tweaks can outlast the vertices they were made for
// when the input later has fewer points.
void addOffsets(MeshData& mesh, const std::map<int, Vec3>& offsets) {
    for (const auto& [v, offset] : offsets)
        if (v >= 0 && v < static_cast<int>(mesh.points.size())) mesh.points[v] = mesh.points[v] + offset;
}

// Turns the node's attributes into the lists splitMesh takes. placements gets one entry for each
// "d" element, 0 for a point on an edge and 1 for a point inside a face; edges and ts grow only
// with the former, internal only with the latter. The order of the cut is the index order of "d".
MeshDataPtr computeSplit(const SceneNode* node, const MeshData& input) {
    auto out = std::make_shared<MeshData>();
    const std::map<int, double> factors = numberElements(node, "edge");
    const std::map<int, double> ids = numberElements(node, "d");
    const std::map<int, Vec3> inside = float3Elements(node, kSplitAttrs[4]);
    std::vector<int> placements, edges;
    std::vector<double> ts;
    std::vector<Vec3> internal;
    for (const auto& [i, idValue] : ids) {
        // The high bit marks an edge point and the low 31 bits are the edge id. A stored
        // -2147483643 becomes 0x80000005, which is edge 5. The step through long long is needed
        // because converting a negative double straight to unsigned is undefined.
        const auto id = static_cast<unsigned int>(static_cast<long long>(idValue));
        if (id & 0x80000000u) {
            placements.push_back(0);
            edges.push_back(static_cast<int>(id & 0x7fffffffu));
            // A cut point without an edge element of the same index gets the factor 0.5.
            auto f = factors.find(i);
            ts.push_back(f == factors.end() ? 0.5 : f->second);
        } else {
            // Without the high bit, the number is the logical index of the element of "v" that
            // holds the position.
            auto p = inside.find(static_cast<int>(id));
            if (p == inside.end()) {  // no such face point: the input passes unchanged
                *out = input;
                return out;
            }
            placements.push_back(1);
            internal.push_back(p->second);
        }
    }
    // Made from the input in one go: a copy first and a split of the copy would copy twice.
    if (!splitMesh(input, *out, placements, edges, ts, internal)) *out = input;
    return out;
}

// Shapes whose evaluation is reading their input now: they take what it answers as their value.
std::vector<const SceneNode*> awaitingInput;

// A live connection wins over a mesh stored on the plug itself. If there is no connection, or its
// source node is no longer alive, the stored mesh is used, and null is returned when there is none
// either.
ConstMeshDataPtr inputOf(SceneNode* node, const std::string& key) {
    SceneNode* src = nullptr;
    std::string srcKey;
    if (sourceOf(node, key, src, srcKey)) return readMeshPlug(src, srcKey);
    auto it = node->meshAttrs.find(key);
    return it == node->meshAttrs.end() ? nullptr : it->second;
}

// Pulls the output on demand: inputOf reads the source plug, which through readMeshPlug comes back
// here for the node above, and so on up the history. A clean node answers from its cached output,
// so only the marked part of a long history is computed again.
ConstMeshDataPtr computeNode(SceneNode* node) {
    auto& output = node->meshAttrs["output"];
    // A clean node that has never been computed still goes on, because its output entry was only
    // just created and is null.
    if (!node->dirty && output) return output;
    node->dirty = false;
    ++node->computes;
    // Creators have no mesh input. Their output is a copy of the "built" mesh stored on them, or
    // an empty mesh when none was stored.
    if (isCreatorType(node->typeName)) {
        auto built = node->meshAttrs.find("built");
        output = std::make_shared<MeshData>(built == node->meshAttrs.end() ? MeshData() : *built->second);
        return output;
    }
    ConstMeshDataPtr input = inputOf(node, "inputPolymesh");
    // With nothing to work on, the output is an empty mesh and not null, so a shape below takes it
    // as a value instead of keeping its old mesh.
    if (!input) {
        output = std::make_shared<MeshData>();
        return output;
    }
    if (node->typeName == "polySplit") {
        output = computeSplit(node, *input);
    } else if (node->typeName == "polyCut") {
        output = computeCut(node, *input);
    } else if (isMergeNodeType(node->typeName)) {
        output = computeMerge(node, *input);
    } else if (isDelVertexNodeType(node->typeName)) {
        output = computeDelVertex(node, *input);
    } else if (isAppendVertexNodeType(node->typeName)) {
        output = computeAppendVertex(node, *input);
    } else if (isDeleteFacesNodeType(node->typeName)) {
        output = computeDeleteFaces(node, *input);
    } else if (MeshDataPtr made = computeOperation(node, *input)) {
        output = made;
    } else {
        // Reached when computeOperation returns null too: the input passes through as a copy. The
        // copy is what lets polyMoveVertex add its tweaks without changing the mesh that the node
        // above has cached.
        output = std::make_shared<MeshData>(*input);
        if (node->typeName == "polyMoveVertex")
            addOffsets(*output, float3Elements(node, kMoveVertexAttrs[2]));
    }
    return output;
}

bool sameFaces(const MeshTopology& a, const MeshTopology& b) {
    return a.faceStart == b.faceStart && a.faceVerts == b.faceVerts;
}

// Exact comparison without a tolerance, as the kept points are to be given back bit for bit. A
// point with a NaN coordinate equals nothing, not even itself.
bool samePoint(const Vec3& a, const Vec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool samePoints(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), samePoint);
}

// Whether `a` and `b` move the first `count` points alike. A missing tweak and a zero one move a point
// alike, and a tweak past the last point moves none: an undo that takes vertices away leaves the zero
// tweaks of its own point edits on them, and these must not hide the points kept before.
bool sameTweaks(const std::map<int, Vec3>& a, const std::map<int, Vec3>& b, size_t count) {
    // An absent tweak reads as a zero offset, which makes it equal to a stored zero one.
    const auto offsetAt = [](const std::map<int, Vec3>& tweaks, int v) {
        auto it = tweaks.find(v);
        return it == tweaks.end() ? Vec3() : it->second;
    };
    const auto covers = [&](const std::map<int, Vec3>& x, const std::map<int, Vec3>& y) {
        for (const auto& [v, offset] : x)
            if (v >= 0 && static_cast<size_t>(v) < count && !samePoint(offset, offsetAt(y, v))) return false;
        return true;
    };
    // Both directions are needed, since covers looks only at the entries of its first map. With a
    // = {3: (1,0,0)} and b empty, covers(b, a) holds because there is nothing to check, and only
    // covers(a, b) finds the difference.
    return covers(a, b) && covers(b, a);
}

// Kept points are valid only for the very situation they were recorded in: the same faces, the
// same input points and equivalent tweaks. A change anywhere further up alters the input and rules
// them out.
bool keptFor(const KeptPointEdit& kept, const MeshData& input, const std::map<int, Vec3>& tweaks) {
    return kept.input && kept.points.size() == input.points.size() &&
           sameFaces(kept.input->topo, input.topo) && samePoints(kept.input->points, input.points) &&
           sameTweaks(kept.tweaks, tweaks, input.points.size());
}

// The points a point edit left on the shape against `input` and `tweaks`, the latest such; null when
// none is kept.
const std::vector<Vec3>* keptPointsFor(const SceneNode* shape, const MeshData& input,
                                       const std::map<int, Vec3>& tweaks) {
    // The current edit is tried first, then the replaced ones from newest to oldest. The pointer
    // leads into a record the shape owns, so the caller copies the points before that list is
    // changed.
    if (shape->keptPointEdit && keptFor(*shape->keptPointEdit, input, tweaks))
        return &shape->keptPointEdit->points;
    for (auto it = shape->replacedPointEdits.rbegin(); it != shape->replacedPointEdits.rend(); ++it)
        if (keptFor(**it, input, tweaks)) return &(*it)->points;
    return nullptr;
}

// As many as an undo queue of some length may need, and no more points in all than a few large
// meshes hold, so that a long session on a dense mesh does not pile them up; the oldest go first.
constexpr size_t kReplacedPointEditsKept = 256;
// 1,048,576 points, counted over all the replaced edits of one shape.
constexpr size_t kReplacedPointsKept = size_t(1) << 20;

// The shape's mesh becomes `value` (its tweaks added when asked), with the callbacks of a change.
// Without tweaks the shape shares the value (copy on write) instead of copying it.
void replaceShapeMesh(SceneNode* shape, const ConstMeshDataPtr& value, bool addTweaks) {
    // Both this and the version must be read before shape->mesh is replaced below. The same
    // pointer means the same faces, which spares the comparison.
    const bool topology = shape->mesh != value && !sameFaces(shape->mesh->topo, value->topo);
    const unsigned long long version = shape->mesh->topologyVersion;
    std::map<int, Vec3> tweaks = addTweaks ? float3Elements(shape, kMeshGraphAttrs[2]) : std::map<int, Vec3>();
    if (tweaks.empty()) {
        shape->mesh = share(value);
    } else {
        auto tweaked = std::make_shared<MeshData>(*value);
        // Kept points are preferred because input + (point - input) need not give the point back
        // in floating point. With input 1e16 and point 1 the difference rounds to -1e16, and
        // adding it gives 0.
        if (const std::vector<Vec3>* kept = keptPointsFor(shape, *value, tweaks))
            tweaked->points = *kept;
        else
            addOffsets(*tweaked, tweaks);
        shape->mesh = tweaked;
    }
    shape->evaluatedTweaks = std::move(tweaks);
    if (shape->keptPointEdit) {
        std::vector<std::shared_ptr<const KeptPointEdit>>& replaced = shape->replacedPointEdits;
        replaced.push_back(std::move(shape->keptPointEdit));
        // Drops the oldest records while there are more than 256 or their points exceed the limit.
        // Records of 600,000, 300,000 and 400,000 points make 1,300,000, so the first goes and
        // 700,000 remain. The bound drop + 1 < size keeps the newest even when it is over the
        // limit alone.
        size_t points = 0;
        for (const auto& kept : replaced) points += kept->points.size();
        size_t drop = 0;
        for (; drop + 1 < replaced.size() &&
               (replaced.size() - drop > kReplacedPointEditsKept || points > kReplacedPointsKept);
             ++drop)
            points -= replaced[drop]->points.size();
        replaced.erase(replaced.begin(), replaced.begin() + static_cast<std::ptrdiff_t>(drop));
        shape->keptPointEdit = nullptr;
    }
    // The count belongs to the shape and not to the incoming mesh: at 7 it becomes 8 when the
    // faces changed and stays 7 when only points moved, whatever the value carried.
    shape->mesh->topologyVersion = topology ? version + 1 : version;
    // While this is raised keepPointEditsAsTweaks returns at once; otherwise a computed mesh could
    // be recorded as a user's point edit. It is a counter so that an evaluation started from
    // within a callback does not clear it too early.
    ++evaluating;
    meshChanged(shape, topology);
    --evaluating;
}

}  // namespace

// Shapes are recognised by API type, the other nodes by type name, and a name none of the tests
// knows is left to operationNodeAttribute.
const GraphAttr* graphAttribute(const SceneNode* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->apiType == MFn::kMesh) return findIn(kMeshGraphAttrs, name);
    if (node->typeName == "polySplit") return findIn(kSplitAttrs, name);
    if (node->typeName == "polyCut") return polyCutAttribute(name);
    if (node->typeName == "polyMoveVertex") return findIn(kMoveVertexAttrs, name);
    if (isMergeNodeType(node->typeName)) return mergeNodeAttribute(name);
    if (isDelVertexNodeType(node->typeName)) return delVertexNodeAttribute(name);
    if (isAppendVertexNodeType(node->typeName)) return appendVertexNodeAttribute(name);
    if (isDeleteFacesNodeType(node->typeName)) return deleteFacesNodeAttribute(name);
    if (isCreatorType(node->typeName)) return findIn(kCreatorAttrs, name);
    return operationNodeAttribute(node->typeName, name);
}

// A type accepted here also needs its attributes in graphAttribute and its computation in
// computeNode or computeOperation. Without the latter its output would be a plain copy of its
// input.
bool isGraphNodeType(const std::string& typeName) {
    return typeName == "polySplit" || typeName == "polyMoveVertex" || typeName == "polyCut" ||
           isCreatorType(typeName) || isOperationNodeType(typeName) || isMergeNodeType(typeName) ||
           isDelVertexNodeType(typeName) || isAppendVertexNodeType(typeName) || isDeleteFacesNodeType(typeName);
}

// The one spelling under which values and connections are stored. Long names are used throughout,
// so "pt[3].px" and "pnts[3].pntx" both give "pnts[3].pntx" once parsed.
std::string PlugPath::key() const {
    if (!attr) return "";
    std::string k = attr->longName;
    if (index >= 0) k += "[" + std::to_string(index) + "]";
    if (child >= 0) k += std::string(".") + attr->children[child][0];
    return k;
}

// True only for a plug that holds one number: "sma", "edge[2]" and "pnts[3].pntx" qualify, while
// "pnts[3]" lacks a child and "edge" an index.
bool PlugPath::numericLeaf() const {
    if (!attr || attr->kind == GraphKind::Mesh) return false;
    if (attr->array && index < 0) return false;
    return attr->kind != GraphKind::Float3 || child >= 0;
}

// Splits the text into name, optional index and optional child, and accepts long and short names.
// out is reset at the start and may be partly filled when false is returned, so it is to be used
// only after true.
bool parsePlugPath(const SceneNode* node, const std::string& text, PlugPath& out) {
    out = PlugPath();
    std::string base = text, child;
    const size_t dot = text.find('.');
    if (dot != std::string::npos) {
        base = text.substr(0, dot);
        child = text.substr(dot + 1);
    }
    // -1 stands for no index, and an array attribute named without one means the whole array.
    int index = -1;
    const size_t open = base.find('[');
    if (open != std::string::npos) {
        const size_t close = base.find(']', open);
        // The bracket must close at the end of the name and hold at least one character, which the
        // loop then requires to be digits: "d[]", "d[2]x" and "d[-1]" are all refused.
        if (close == std::string::npos || close + 1 != base.size() || close == open + 1) return false;
        for (size_t i = open + 1; i < close; ++i)
            if (base[i] < '0' || base[i] > '9') return false;
        index = std::atoi(base.c_str() + open + 1);
        base = base.substr(0, open);
    }
    const GraphAttr* attr = graphAttribute(node, base);
    if (!attr || (index >= 0 && !attr->array)) return false;
    out.attr = attr;
    out.index = index;
    if (!child.empty()) {
        // A child needs a single float3 to belong to: "pnts[0].px" passes, "pnts.px" and "sma.px"
        // do not.
        if (attr->kind != GraphKind::Float3 || (attr->array && index < 0)) return false;
        for (int c = 0; c < 3; ++c)
            if (child == attr->children[c][0] || child == attr->children[c][1]) out.child = c;
        if (out.child < 0) return false;
    }
    return true;
}

// A connection from a node that is no longer alive counts as none, though its entry stays in the
// map. src and srcKey are left alone when false is returned.
bool sourceOf(const SceneNode* dst, const std::string& dstKey, SceneNode*& src, std::string& srcKey) {
    if (!dst) return false;
    auto it = dst->sources.find(dstKey);
    if (it == dst->sources.end() || !it->second.first->alive) return false;
    src = it->second.first;
    srcKey = it->second.second;
    return true;
}

void markDirty(SceneNode* node) {
    if (!node || !node->alive) return;
    const bool shape = node->apiType == MFn::kMesh;
    // An unconnected shape has nothing to compute: its mesh is its value.
    const bool computes = !shape || node->sources.count("inMesh");
    // The walk ends at a node that is already dirty, as what lies below it was marked when it was.
    // This keeps repeated edits cheap, and it is why code that changes a connection clears the
    // flag before it calls markDirty.
    if (computes && node->dirty) return;
    if (computes) node->dirty = true;
    if (shape) {
        noteSceneChanged();
        MObject obj = objectOf(node);
        fireNodeCallbacks(NodeEvent::Dirty, obj);
    }
    dirtyDownstream(node);
}

// markDirty and this function call each other, which carries the mark through the whole graph
// below the node.
void dirtyDownstream(SceneNode* node) {
    for (SceneNode* n : consumersOf(node)) markDirty(n);
}

// Counts the shapes fed by this node's output that hold `mesh` now but are due to replace it. A
// shape in the middle of its evaluation has its dirty flag cleared already, so awaitingInput is
// consulted for those.
int dirtyShapesHolding(const SceneNode* node, const MeshData* mesh) {
    int count = 0;
    for (SceneNode* n : allNodes()) {
        if (n->apiType != MFn::kMesh || n->mesh.get() != mesh) continue;
        if (!n->dirty && std::find(awaitingInput.begin(), awaitingInput.end(), n) == awaitingInput.end()) continue;
        auto in = n->sources.find("inMesh");
        if (in != n->sources.end() && in->second.first == node && in->second.second == "output") ++count;
    }
    return count;
}

namespace {

bool hasConsumer(const SceneNode* node) {
    return !consumersOf(node).empty();
}

}  // namespace

// Refuses a destination that already has a live source, so a caller must disconnect first. An
// entry left by a dead source does not block and is overwritten.
bool connectPlugs(SceneNode* src, const std::string& srcKey, SceneNode* dst, const std::string& dstKey) {
    if (!src || !dst || !src->alive || !dst->alive || src == dst) return false;
    SceneNode* existing = nullptr;
    std::string existingKey;
    if (sourceOf(dst, dstKey, existing, existingKey)) return false;
    // No cycles: the source must not depend on the destination already. Only a destination something
    // reads from can be upstream of anything; a node being put into a long history (a connect of many
    // segments adds a node per split) is read by nothing yet, so its history is not walked per node.
    if (hasConsumer(dst)) {
        // Searches everything upstream of the source, and meeting dst there means the new
        // connection would close a loop. The set keeps a node that is reached by several branches
        // from being walked more than once.
        std::vector<const SceneNode*> upstream = {src};
        std::unordered_set<const SceneNode*> met = {src};
        for (size_t i = 0; i < upstream.size(); ++i) {
            if (upstream[i] == dst) return false;
            for (const auto& source : upstream[i]->sources)
                if (source.second.first->alive && met.insert(source.second.first).second)
                    upstream.push_back(source.second.first);
        }
    }
    dst->sources[dstKey] = {src, srcKey};
    dst->dirty = false;  // marked below, with everything downstream
    markDirty(dst);
    return true;
}

// Only the exact connection is removed: if the plug is fed by another node or another output,
// nothing changes and false is returned.
bool disconnectPlugs(SceneNode* src, const std::string& srcKey, SceneNode* dst, const std::string& dstKey) {
    if (!dst) return false;
    auto it = dst->sources.find(dstKey);
    if (it == dst->sources.end() || it->second.first != src || it->second.second != srcKey) return false;
    // A shape keeps what it last received.
    if (dst->apiType == MFn::kMesh && dstKey == "inMesh" && src->alive) evaluateShape(dst);
    dst->sources.erase(it);
    // With the flag still set, markDirty would return at once and the consumers would not hear of
    // the change.
    dst->dirty = false;
    markDirty(dst);
    return true;
}

// The entry point for reading a mesh, which computes what is out of date. Reading a shape's
// "outMesh" evaluates the shape and can replace its mesh, while "inMesh" only fetches what feeds
// it. Null means a dead node, an unknown shape plug or an input with nothing on it.
ConstMeshDataPtr readMeshPlug(SceneNode* node, const std::string& key) {
    if (!node || !node->alive) return nullptr;
    if (node->apiType == MFn::kMesh) {
        if (key == "outMesh") {
            evaluateShape(node);
            return node->mesh;
        }
        if (key == "inMesh") return inputOf(node, key);
        return nullptr;
    }
    if (key == "output") return computeNode(node);
    return inputOf(node, key);
}

bool writeMeshPlug(SceneNode* node, const std::string& key, const ConstMeshDataPtr& mesh) {
    if (!node || !node->alive || !mesh) return false;
    if (node->apiType == MFn::kMesh) {
        if (key != "outMesh") return false;
        // Cleared so that a pending evaluation does not overwrite the written mesh at the next
        // read. The mesh is taken as final, which is why no tweaks are added to it.
        node->dirty = false;
        replaceShapeMesh(node, mesh, false);
        return true;
    }
    // The node gets a copy of its own, so later changes to the caller's mesh do not reach it.
    node->meshAttrs[key] = std::make_shared<MeshData>(*mesh);
    markDirty(node);
    return true;
}

// Does work only for a dirty shape. The flag is cleared before the input is read, and
// awaitingInput holds the shape meanwhile so that dirtyShapesHolding still counts it. If the input
// is null the shape keeps its present mesh.
void evaluateShape(SceneNode* shape) {
    if (!shape || !shape->alive || !shape->dirty || shape->apiType != MFn::kMesh) return;
    shape->dirty = false;
    awaitingInput.push_back(shape);
    ConstMeshDataPtr input = inputOf(shape, "inMesh");
    awaitingInput.pop_back();
    if (!input) return;
    ++shape->computes;
    replaceShapeMesh(shape, input, true);
}

// Forces the shape to take its input again and put its tweaks on it even when it is clean. Nodes
// above that are clean answer from their cache.
bool evaluateShapeInput(SceneNode* shape) {
    if (!shape || shape->apiType != MFn::kMesh || !shape->sources.count("inMesh")) return false;
    shape->dirty = true;
    evaluateShape(shape);
    return true;
}

bool shapeHasHistory(const SceneNode* shape) {
    SceneNode* src = nullptr;
    std::string key;
    return sourceOf(shape, "inMesh", src, key);
}

// Components that are not stored keep the Vec3 default, so a vertex without a tweak gives a zero
// offset.
Vec3 shapeTweak(const SceneNode* shape, int v) {
    Vec3 t;
    for (int c = 0; c < 3; ++c) {
        auto it = shape->attrs.find("pnts[" + std::to_string(v) + "]." + kMeshGraphAttrs[2].children[c][0]);
        if (it != shape->attrs.end()) component(t, c) = it->second;
    }
    return t;
}

// Records a direct edit of a shape's points as offsets from its input, since the next evaluation
// would otherwise replace the edited mesh. With input x = 2 and the point moved to 5 the tweak is
// 3, and evaluating gives 2 + 3 = 5 again. Shapes without history need none, and with differing
// point counts there is no vertex to vertex match.
void keepPointEditsAsTweaks(SceneNode* shape) {
    if (evaluating || !shape || !shapeHasHistory(shape)) return;
    ConstMeshDataPtr input = inputOf(shape, "inMesh");
    if (!input || input->points.size() != shape->mesh->points.size()) return;
    for (size_t v = 0; v < input->points.size(); ++v) {
        const Vec3 p = shape->mesh->points[v];
        Vec3 d = p - input->points[v];
        const std::string prefix = "pnts[" + std::to_string(v) + "].";
        const bool had = shape->attrs.count(prefix + "pntx") != 0;
        // Unmoved points get no entry, which keeps the attributes small. A point that had a tweak
        // is still written, as its old offset would otherwise move it again at the next
        // evaluation.
        if (!had && d.x == 0 && d.y == 0 && d.z == 0) continue;
        // A tweak that gives the point exactly stays as it is: a point put back keeps its tweak, or
        // takes again the one the last evaluation gave it (the undo of an edit made since then; the
        // undo of an operation further up then finds the points kept for those tweaks).
        const auto gives = [&](const Vec3& tweak) { return samePoint(input->points[v] + tweak, p); };
        const Vec3 old = had ? shapeTweak(shape, static_cast<int>(v)) : Vec3();
        const auto evaluated = shape->evaluatedTweaks.find(static_cast<int>(v));
        if (had && gives(old))
            d = old;
        else if (evaluated != shape->evaluatedTweaks.end() && gives(evaluated->second))
            d = evaluated->second;
        shape->attrs[prefix + "pntx"] = d.x;
        shape->attrs[prefix + "pnty"] = d.y;
        shape->attrs[prefix + "pntz"] = d.z;
    }
    // The exact points are stored with the input and tweaks they belong to, which is what
    // keptPointsFor compares when replaceShapeMesh looks for points to give back.
    auto kept = std::make_shared<KeptPointEdit>();
    kept->input = input;
    kept->tweaks = float3Elements(shape, kMeshGraphAttrs[2]);
    kept->points = shape->mesh->points;
    shape->keptPointEdit = kept;
}

// Only takes the const away and makes no copy: for a shape without tweaks the result comes from
// share() on the shape's own mesh.
MeshDataPtr untweakedNodeInput(SceneNode* shape) {
    return std::const_pointer_cast<MeshData>(untweakedMeshShared(shape));
}

// The shape is evaluated first so that its mesh and its tweaks match. A copy is made only when
// there are offsets to take off again.
ConstMeshDataPtr untweakedMeshShared(SceneNode* shape) {
    evaluateShape(shape);
    const std::map<int, Vec3> tweaks = float3Elements(shape, kMeshGraphAttrs[2]);
    if (tweaks.empty()) return share(shape->mesh);
    auto copy = std::make_shared<MeshData>(*shape->mesh);
    for (const auto& [v, offset] : tweaks)
        if (v >= 0 && v < static_cast<int>(copy->points.size())) copy->points[v] = copy->points[v] - offset;
    return copy;
}

// Gives a shape a history whose result is the mesh it has now. The connection is written directly,
// without connectPlugs, so the shape is not marked dirty; the creator is, and makes its output
// from "built" when first read.
SceneNode* addCreatorNode(SceneNode* shape, const std::string& typeName) {
    SceneNode* creator = createNode(typeName, typeName + "#", nullptr);
    creator->meshAttrs["built"] = std::make_shared<MeshData>(*shape->mesh);
    shape->sources["inMesh"] = {creator, "output"};
    creator->dirty = true;
    return creator;
}

HistoryRemoval deleteHistory(SceneNode* shape) {
    HistoryRemoval removal;
    if (!shape || shape->apiType != MFn::kMesh) return removal;
    // Must come before anything is taken away: the shape's mesh then holds the result of the
    // history and the tweaks, and is all that remains of them.
    evaluateShape(shape);
    auto in = shape->sources.find("inMesh");
    if (in == shape->sources.end()) return removal;
    removal.shape = shape;
    removal.input = in->second;
    std::vector<SceneNode*> upstream = {in->second.first};
    // The list grows while it is walked, so the size is read again in each round. The inner loop
    // runs over the node's own map, which push_back does not disturb.
    for (size_t i = 0; i < upstream.size(); ++i)
        for (const auto& source : upstream[i]->sources) {
            SceneNode* s = source.second.first;
            if (s->alive && std::find(upstream.begin(), upstream.end(), s) == upstream.end())
                upstream.push_back(s);
        }
    for (auto it = shape->attrs.lower_bound("pnts[");
         it != shape->attrs.end() && it->first.compare(0, 5, "pnts[") == 0;)
        removal.tweaks.insert(*it), it = shape->attrs.erase(it);  // the tweaks are part of the output now
    // Of the nodes found, dag nodes that are not meshes are left in the scene.
    for (SceneNode* n : upstream)
        if (n->alive && (!n->dag || n->apiType == MFn::kMesh)) removal.removed.push_back(n);
    // The first removal and a later redo take the same path, so both leave the same state.
    redoHistoryRemoval(removal);
    return removal;
}

void redoHistoryRemoval(const HistoryRemoval& removal) {
    if (!removal.shape) return;
    // After an undo the shape may be dirty, and its mesh has to be brought up to date while its
    // sources are still connected and alive.
    evaluateShape(removal.shape);
    removal.shape->sources.erase("inMesh");
    removal.shape->dirty = false;
    for (auto it = removal.shape->attrs.lower_bound("pnts[");
         it != removal.shape->attrs.end() && it->first.compare(0, 5, "pnts[") == 0;)
        it = removal.shape->attrs.erase(it);
    for (SceneNode* n : removal.removed) detachNode(n);
}

void undoHistoryRemoval(const HistoryRemoval& removal) {
    if (!removal.shape) return;
    // Nodes come back in the reverse order of their removal, and before the connection is used,
    // because sourceOf ignores a source that is not alive.
    for (auto it = removal.removed.rbegin(); it != removal.removed.rend(); ++it) restoreNode(*it);
    // The tweaks come back as the deletion found them. Point edits on the shape since then, though
    // undone, may have left tweaks of their own (zero ones, say): kept, they would hide the ones put
    // back, and the next evaluation of the history would lose the points they gave.
    auto& attrs = removal.shape->attrs;
    for (auto it = attrs.lower_bound("pnts["); it != attrs.end() && it->first.compare(0, 5, "pnts[") == 0;)
        it = attrs.erase(it);
    attrs.insert(removal.tweaks.begin(), removal.tweaks.end());
    removal.shape->sources["inMesh"] = removal.input;
    removal.shape->dirty = false;
    markDirty(removal.shape);
}

// Replaces the whole array: elements past the new size go too, so writing two values over five
// leaves exactly indices 0 and 1. Nothing is marked dirty here, which is left to the caller.
bool setFloat3Elements(SceneNode* node, const GraphAttr& attr, const std::vector<Vec3>& values) {
    if (!node || attr.kind != GraphKind::Float3 || !attr.array) return false;
    const std::string prefix = std::string(attr.longName) + "[";
    auto& attrs = node->attrs;
    for (auto it = attrs.lower_bound(prefix); it != attrs.end() && it->first.compare(0, prefix.size(), prefix) == 0;)
        it = attrs.erase(it);
    for (size_t i = 0; i < values.size(); ++i)
        for (int c = 0; c < 3; ++c) {
            Vec3 v = values[i];
            attrs[prefix + std::to_string(i) + "]." + attr.children[c][0]] = component(v, c);
        }
    return true;
}

namespace {
// Off until it is set, and shared by the whole process, not kept per scene or per shape.
bool gHistoryStays = false;
}  // namespace

bool historyStaysOnDelete() {
    return gHistoryStays;
}

void setHistoryStaysOnDeleteFlag(bool stays) {
    gHistoryStays = stays;
}

}  // namespace detail
}  // namespace mayasim
