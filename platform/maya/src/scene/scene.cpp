// Scene nodes: creation, naming, paths, matrices, attributes, deletion and the callbacks they fire.
#include "scene.h"

#include <maya/MEulerRotation.h>
#include <maya/MModelMessage.h>

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

#include "../messages.h"
#include "../object_access.h"
#include "../view_access.h"
#include "graph.h"
#include "selection_data.h"
#include "string_attributes.h"

namespace mayasim {
namespace detail {

namespace {

// The state shared by the functions below. `nodes` and `released` own the records, and a record
// sits in one of the two; every other pointer here is a plain one into them. Moving a record
// between the vectors moves only its unique_ptr, so the node's address never changes.
struct Scene {
    std::vector<std::unique_ptr<SceneNode>> nodes;  // every node made, dead ones included
    // Dead nodes that can no longer come back, out of the walks over `nodes`; kept so that handles to
    // them stay safe.
    std::vector<std::unique_ptr<SceneNode>> released;
    // Nodes taken out whole (detachNode) since the undo queue last asked: the step being recorded or
    // replayed is what can bring them back.
    std::vector<SceneNode*> detached;
    // Counts releases and is not lowered when restoreNode takes a record back, so it can be larger
    // than `released.size()`.
    unsigned long long releasedTotal = 0;
    // The address of every node createNode made; nothing is ever erased. nodeOf looks a handle's
    // pointer up here before it reads through it.
    std::unordered_set<const void*> known;
    // The live nodes by name, so that no name look-up walks the scene.
    std::unordered_map<std::string, std::vector<SceneNode*>> byName;
    // For a numbered name's stem, a number below which every number is taken: a numbered name is
    // looked for from there rather than from 1, so a long run of one type's nodes (a split per
    // segment of a connect) does not try every number before it once per node.
    std::unordered_map<std::string, int> numberedFrom;
    // The first `startupCount` entries of `nodes` are the start-up nodes, and `startupStates` runs
    // parallel to them by index. It is still 0 while createStartupScene runs.
    size_t startupCount = 0;
    // What the start-up nodes held when they were made: each session starts from it.
    struct StartupState {
        std::string name;
        std::map<std::string, double> attrs;
        std::map<std::string, std::string> dynamicAttrs;
        std::map<std::string, std::pair<SceneNode*, std::string>> sources;
        unsigned long long flags = 0;
        bool locked = false;
        SceneNode* parent = nullptr;
        size_t childIndex = 0;  // its place among the parent's children
    };
    std::vector<StartupState> startupStates;
    // takeOut drops dead nodes from both lists, but only a change of the active one fires a
    // callback.
    MSelectionList active, hilite;
};

// Builds the scene on first use, then records each start-up node's state for resetScene. The
// object is never freed, so pointers into it hold until the process ends.
Scene& scene() {
    static Scene* s = new Scene;
    static bool started = false;
    if (!started) {
        // Set before createStartupScene, because createNode calls scene() again: the nested call
        // must skip this block and work on the half-filled `s` instead of starting over.
        started = true;
        createStartupScene();
        s->startupCount = s->nodes.size();
        for (const auto& n : s->nodes) {
            // Stays 0 for a node without a parent, where resetScene does not use it.
            size_t index = 0;
            if (n->parent)
                index = static_cast<size_t>(
                    std::find(n->parent->children.begin(), n->parent->children.end(), n.get()) -
                    n->parent->children.begin());
            s->startupStates.push_back(
                {n->name, n->attrs, n->dynamicAttrs, n->sources, n->flags, n->locked, n->parent, index});
        }
    }
    return *s;
}

// One row of an alias table. The long name is the key under which the value is kept in `attrs`;
// the short name only serves look-ups.
struct AttrDef {
    const char* longName;
    const char* shortName;
    double defaultValue;
};

// "drawOverride" carries no value of its own here: a display layer's "drawInfo" connects into it.
const AttrDef kDagAttrs[] = {{"visibility", "v", 1},
                             {"template", "tmp", 0},
                             {"intermediateObject", "io", 0},
                             {"drawOverride", "do", 0}};
const AttrDef kDisplayLayerAttrs[] = {{"visibility", "v", 1}, {"displayType", "dt", 0}, {"drawInfo", "di", 0}};
// Scales start at 1 and the rest at 0, so localMatrix of a new transform is the identity.
const AttrDef kTransformAttrs[] = {{"translateX", "tx", 0}, {"translateY", "ty", 0}, {"translateZ", "tz", 0},
                                   {"rotateX", "rx", 0},    {"rotateY", "ry", 0},    {"rotateZ", "rz", 0},
                                   {"scaleX", "sx", 1},     {"scaleY", "sy", 1},     {"scaleZ", "sz", 1}};
// "dr" is the display resolution of the smooth preview: no smoothed mesh is drawn below 2.
// "bck" above 0 culls back faces in the views (Maya: 1 wire, 2 hard, 3 full).
const AttrDef kMeshAttrs[] = {{"displaySmoothMesh", "dsm", 0},
                              {"smoothMeshSelectionMode", "ssm", 0},
                              {"smoothLevel", "lev", 2},
                              {"displayResolution", "dr", 2},
                              {"backfaceCulling", "bck", 0}};
const AttrDef kCameraAttrs[] = {{"orthographic", "o", 0},
                                {"orthographicWidth", "ow", 30},
                                {"focalLength", "fl", 35},
                                {"horizontalFilmAperture", "hfa", 1.417},
                                {"verticalFilmAperture", "vfa", 0.945},
                                {"nearClipPlane", "ncp", 0.1},
                                {"farClipPlane", "fcp", 10000},
                                {"centerOfInterest", "coi", 5},
                                {"overscan", "ovr", 1},
                                {"tumblePivotX", "tpx", 0},
                                {"tumblePivotY", "tpy", 0},
                                {"tumblePivotZ", "tpz", 0}};
// The render settings' "defaultResolution" node.
const AttrDef kResolutionAttrs[] = {{"width", "w", 640}, {"height", "h", 480}};
// String attributes: their values live in string_attributes.cpp, not in the numeric map.
const AttrDef kFileTextureAttrs[] = {{"fileTextureName", "ftn", 0}};

// Takes either name and answers a pointer into the static table, which callers may keep. Null when
// neither name matches.
template <size_t N>
const AttrDef* findIn(const AttrDef (&defs)[N], const std::string& name) {
    for (const AttrDef& d : defs)
        if (name == d.longName || name == d.shortName) return &d;
    return nullptr;
}

// Looks in the table shared by DAG nodes first, then in the one of the node's own type; the first
// hit wins. "resolution" is matched by type name because apiTypeOfName gives it no type of its
// own. Attributes from addAttr are not found here; attributeName adds them.
const AttrDef* findAttr(const SceneNode* node, const std::string& name) {
    if (!node) return nullptr;
    const AttrDef* d = nullptr;
    if (node->dag) d = findIn(kDagAttrs, name);
    if (!d && node->apiType == MFn::kTransform) d = findIn(kTransformAttrs, name);
    if (!d && node->apiType == MFn::kMesh) d = findIn(kMeshAttrs, name);
    if (!d && node->apiType == MFn::kCamera) d = findIn(kCameraAttrs, name);
    if (!d && node->apiType == MFn::kFileTexture) d = findIn(kFileTextureAttrs, name);
    if (!d && node->typeName == "resolution") d = findIn(kResolutionAttrs, name);
    if (!d && node->apiType == MFn::kDisplayLayer) d = findIn(kDisplayLayerAttrs, name);
    return d;
}

// Stores the defaults under their long names only. The file texture table is not passed here,
// since its value is a string.
template <size_t N>
void addDefaults(SceneNode* node, const AttrDef (&defs)[N]) {
    for (const AttrDef& d : defs) node->attrs[d.longName] = d.defaultValue;
}

// A type not listed becomes a plain dependency node, which createNode treats as non-DAG: it gets
// no parent and no DAG attributes. A new DAG type has to be added here and to the `dag` test in
// createNode.
MFn::Type apiTypeOfName(const std::string& type) {
    if (type == "transform") return MFn::kTransform;
    if (type == "mesh") return MFn::kMesh;
    if (type == "camera") return MFn::kCamera;
    if (type == "objectSet") return MFn::kSet;
    if (type == "file") return MFn::kFileTexture;
    if (type == "joint") return MFn::kJoint;
    if (type == "displayLayer") return MFn::kDisplayLayer;
    return MFn::kDependencyNode;
}

// Relies on unindexName erasing an entry once its list is empty: an empty list left behind would
// keep the name taken for good.
bool nameTaken(const std::string& name) {
    return scene().byName.count(name) != 0;
}

// Files the node under the name it has now. The name must not change while it is filed, or
// unindexName would search under the wrong key; renameNode therefore unindexes first.
void indexName(SceneNode* n) {
    scene().byName[n->name].push_back(n);
}

// Must run while `n->name` is still the name it was filed under. When other live nodes share that
// name it stays taken, and the number bookkeeping below is skipped.
void unindexName(SceneNode* n) {
    auto& byName = scene().byName;
    auto it = byName.find(n->name);
    if (it == byName.end()) return;
    auto& same = it->second;
    same.erase(std::remove(same.begin(), same.end(), n), same.end());
    if (!same.empty()) return;
    byName.erase(it);
    // The name's number is free again: a numbered name may take it.
    std::string stem = n->name;
    while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) stem.pop_back();
    // "pCube12" splits into the stem "pCube" and the digits "12". A name without digits has no
    // number to give back.
    const std::string digits = n->name.substr(stem.size());
    auto from = scene().numberedFrom.find(stem);
    if (digits.empty() || from == scene().numberedFrom.end()) return;
    // Nine digits or more could exceed an int, so they fall back to 1. That only makes the next
    // search start earlier; it cannot give a wrong name.
    const int number = digits.size() < 9 ? std::stoi(digits) : 1;
    // Only ever lowers the start. With 5 stored for "pCube", freeing pCube3 stores 3, so the next
    // "pCube#" tries 3 first. The lower bound of 1 keeps a freed "pCube0" from starting the
    // numbering at 0.
    from->second = std::min(from->second, std::max(1, number));
}

// The live nodes of that name; one for every name but those of DAG nodes under different parents.
const std::vector<SceneNode*>* nodesNamed(const std::string& name) {
    auto it = scene().byName.find(name);
    return it == scene().byName.end() ? nullptr : &it->second;
}

// Answers a name no live node has, but does not reserve it: the caller has to index it before
// asking for another. With pCube1 and pCube2 live, "pCube#" gives pCube3; a free "ball" is
// returned as it is, a taken one becomes ball1; an empty request for type "mesh" is treated as
// "mesh#".
std::string uniqueName(const std::string& requested, const std::string& typeName) {
    std::string name = requested.empty() ? typeName + "#" : requested;
    bool numbered = name.back() == '#';
    if (numbered) name.pop_back();
    if (!numbered && !nameTaken(name)) return name;
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
    // A request of nothing but digits, or a lone "#", leaves no stem, so the type name stands in.
    if (name.empty()) name = typeName;
    // Starts at 1 for a stem not seen before; emplace leaves a stored number alone. The reference
    // stays valid through the loop because nameTaken only looks names up.
    int& from = scene().numberedFrom.emplace(name, 1).first->second;
    for (int n = from;; ++n) {
        std::string candidate = name + std::to_string(n);
        if (nameTaken(candidate)) continue;
        // Keeps n rather than n + 1, since the caller has not indexed the name yet. Once it has,
        // the next search finds n taken and moves on by itself.
        from = n;
        return candidate;
    }
}

// Children come before their parent, which gives takeOut its children-first removal order. It
// follows `children` whether the nodes are alive or not, so it also walks a detached subtree.
void collectSubtree(SceneNode* node, std::vector<SceneNode*>& out) {
    for (SceneNode* c : node->children) collectSubtree(c, out);
    out.push_back(node);
}

// Drops every item of a dead node from a list; true when something was dropped.
bool dropDeadItems(MSelectionList& list) {
    return SelectionData::of(list).removeIf(
        [](const SelectionItem& item) { return !item.node || !item.node->alive; });
}

}  // namespace

// Builds the node completely (name, defaults, parent link, entry in `nodes`) before the node-added
// callbacks run, so that a callback can look it up by handle, name or path. A parent given for a
// non-DAG node is ignored.
SceneNode* createNode(const std::string& typeName, const std::string& name, SceneNode* parent) {
    auto node = std::make_unique<SceneNode>();
    SceneNode* n = node.get();
    n->typeName = typeName;
    n->apiType = apiTypeOfName(typeName);
    n->dag = n->apiType == MFn::kTransform || n->apiType == MFn::kMesh || n->apiType == MFn::kCamera ||
             n->apiType == MFn::kJoint;
    n->name = uniqueName(name, typeName);
    indexName(n);
    if (n->dag) addDefaults(n, kDagAttrs);
    if (n->apiType == MFn::kTransform || n->apiType == MFn::kJoint) addDefaults(n, kTransformAttrs);
    // A mesh node starts with empty mesh data rather than a null pointer; setAttr reads the points
    // of a shape without testing for null.
    if (n->apiType == MFn::kMesh) {
        addDefaults(n, kMeshAttrs);
        n->mesh = std::make_shared<MeshData>();
    }
    if (n->apiType == MFn::kCamera) addDefaults(n, kCameraAttrs);
    if (typeName == "resolution") addDefaults(n, kResolutionAttrs);
    if (n->apiType == MFn::kDisplayLayer) addDefaults(n, kDisplayLayerAttrs);
    if (parent && n->dag) {
        n->parent = parent;
        parent->children.push_back(n);
    }
    // Has to come before the callbacks: nodeOf answers null for an address not listed here.
    scene().known.insert(n);
    scene().nodes.push_back(std::move(node));
    MObject obj = objectOf(n);
    noteSceneChanged();
    fireNodeAddedCallbacks(obj, typeName);
    return n;
}

namespace {

// The shared body of deleteNode and detachNode; a null or dead node is left alone. `keepWhole`
// decides whether the subtree keeps its child links and meshes for restoreNode. Either way
// `node->parent` stays set, which is how restoreNode knows where to put the node back.
void takeOut(SceneNode* node, bool keepWhole) {
    if (!node || !node->alive) return;
    std::vector<SceneNode*> doomed;
    collectSubtree(node, doomed);
    for (SceneNode* n : doomed) {
        MObject obj = objectOf(n);
        // Both callbacks run while the node is still alive and indexed, so nodeOf and findNode
        // still answer it. Only then does it go dead and give up its name.
        fireNodeCallbacks(NodeEvent::PreRemoval, obj);
        fireNodeRemovedCallbacks(obj, n->typeName);
        n->alive = false;
        unindexName(n);
    }
    // Only the root leaves its parent's list; the links inside the subtree are untouched at this
    // point.
    if (node->parent) {
        auto& siblings = node->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
    }
    // Records just the root, since the rest is reached through its children.
    if (keepWhole) scene().detached.push_back(node);
    if (!keepWhole)
        for (SceneNode* n : doomed) {
            n->children.clear();
            n->mesh.reset();
            n->meshAttrs.clear();
        }
    noteSceneChanged();
    // Runs after the nodes went dead, because dropDeadItems goes by `alive`. One active-list
    // callback covers the whole subtree, and none fires when nothing in it was selected.
    dropDeadItems(scene().hilite);
    if (dropDeadItems(scene().active)) fireModelCallbacks(MModelMessage::kActiveListModified);
}

// Works parent first: each node is named, alive and indexed before its callback, and its children
// follow. If pCube1 was detached and another node took that name meanwhile, this one comes back
// under the lowest free number, such as pCube2.
void bringBack(SceneNode* n) {
    if (nameTaken(n->name)) n->name = uniqueName(n->name, n->typeName);
    n->alive = true;
    // Brought back by something outside the undo queue after its meshes were released: an empty mesh
    // rather than none.
    if (n->apiType == MFn::kMesh && !n->mesh) n->mesh = std::make_shared<MeshData>();
    indexName(n);
    MObject obj = objectOf(n);
    fireNodeAddedCallbacks(obj, n->typeName);
    for (SceneNode* c : n->children) bringBack(c);
}

}  // namespace

// The dead record stays in `nodes` until releaseDeadNodes or releaseDeadSubtree moves it out.
void deleteNode(SceneNode* node) {
    takeOut(node, false);
}

// Also lists the node for takeDetachedNodes.
void detachNode(SceneNode* node) {
    takeOut(node, true);
}

// Does nothing for a live node or one whose parent is dead, so a parent has to be restored before
// a child that was detached separately.
void restoreNode(SceneNode* node) {
    if (!node || node->alive || (node->parent && !node->parent->alive)) return;
    // Only something outside the undo queue can bring back a released node; it comes back empty.
    std::vector<SceneNode*> subtree;
    collectSubtree(node, subtree);
    // A released record goes back to the end of `nodes`, so it no longer has its old place in
    // creation order. Ownership is moved out before the erase; erasing first would destroy the
    // node.
    for (SceneNode* n : subtree) {
        if (!n->released) continue;
        auto& released = scene().released;
        auto it = std::find_if(released.begin(), released.end(), [n](const auto& r) { return r.get() == n; });
        scene().nodes.push_back(std::move(*it));
        released.erase(it);
        n->released = false;
    }
    // The parent's list lost this entry in takeOut. The lists further down were never cut for a
    // detached node, so only the root is linked again.
    if (node->parent) node->parent->children.push_back(node);
    bringBack(node);
    noteSceneChanged();
}

SceneNode* createMeshTransform(const std::string& name, SceneNode* parent) {
    SceneNode* t = createNode("transform", name, parent);
    createMeshShape(t);
    return t;
}

// The name built here still goes through uniqueName, so a shape name already in use gets a number.
SceneNode* createMeshShape(SceneNode* transform) {
    std::string name = transform->name;
    // Ends as the index of the first trailing digit: for "pCube12" it is 5, which gives "pCube" +
    // "Shape" + "12".
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    std::string shapeName = name.substr(0, digits) + "Shape" + name.substr(digits);
    return createNode("mesh", shapeName, transform);
}

// Does nothing for a dead node, an empty name or the name it already has. The callbacks run last
// and receive the old name, when look-ups already answer the new one.
void renameNode(SceneNode* node, const std::string& name) {
    if (!node || !node->alive || name.empty() || name == node->name) return;
    std::string old = node->name;
    // Frees the node's own name before a new one is chosen: pCube2 renamed to "pCube#" while
    // pCube1 is live can take number 2 again.
    unindexName(node);
    node->name = "";
    node->name = uniqueName(name, node->typeName);
    indexName(node);
    noteSceneChanged();
    MObject obj = objectOf(node);
    fireNodeCallbacks(NodeEvent::NameChanged, obj, old);
}

// A name with a '|' is compared with the paths of the live nodes, a bare name goes through the
// name index. Null when nothing matches.
SceneNode* findNode(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    // The first pass wants the whole path, with a leading '|' added when it is missing, so an
    // exact path wins over a partial one found earlier in the scene.
    if (nameOrPath.find('|') != std::string::npos) {
        for (auto& n : scene().nodes)
            if (n->alive && fullPathName(n.get()) == (nameOrPath[0] == '|' ? nameOrPath : "|" + nameOrPath))
                return n.get();
        // A partial path: the last names must match.
        for (auto& n : scene().nodes) {
            if (!n->alive) continue;
            std::string full = fullPathName(n.get());
            // The match must start right after a '|': "b|c" fits "|a|b|c" but not "|a|xb|c". A
            // path that itself begins with '|' fails this test, so it matches only as a whole.
            if (full.size() > nameOrPath.size() &&
                full.compare(full.size() - nameOrPath.size(), nameOrPath.size(), nameOrPath) == 0 &&
                full[full.size() - nameOrPath.size() - 1] == '|')
                return n.get();
        }
        return nullptr;
    }
    const std::vector<SceneNode*>* named = nodesNamed(nameOrPath);
    if (!named) return nullptr;
    // The usual case needs no walk. With several, the index cannot tell which was made first, as a
    // rename or a restore files a node anew at the end of its list.
    if (named->size() == 1) return named->front();
    // Several: the first made.
    for (auto& n : scene().nodes)
        if (n->alive && n->name == nameOrPath) return n.get();
    return nullptr;
}

// A snapshot: the caller may create or delete nodes while going through it, but a node in it can
// die meanwhile.
std::vector<SceneNode*> allNodes() {
    std::vector<SceneNode*> out;
    for (auto& n : scene().nodes)
        if (n->alive) out.push_back(n.get());
    return out;
}

// A connection of the node to itself does not count, and the break lists a consumer once however
// many of its attributes read the node.
std::vector<SceneNode*> consumersOf(const SceneNode* node) {
    std::vector<SceneNode*> out;
    for (auto& n : scene().nodes) {
        if (!n->alive || n.get() == node) continue;
        for (const auto& source : n->sources)
            if (source.second.first == node) {
                out.push_back(n.get());
                break;
            }
    }
    return out;
}

namespace {

// The record stays (handles to it stay safe) but leaves the scene's walks.
void releaseRecord(std::unique_ptr<SceneNode>& record) {
    // Empties the record and moves it to `released`, leaving a null slot in `nodes` that the
    // caller has to close. Name, type, parent and children stay, because restoreNode still needs
    // them.
    SceneNode* n = record.get();
    n->released = true;
    n->mesh.reset();
    n->meshAttrs.clear();
    n->attrs.clear();
    n->sources.clear();
    n->dynamicAttrs.clear();
    n->setMembers.clear();
    dropStringAttrs(n);
    scene().released.push_back(std::move(record));
    ++scene().releasedTotal;
}

}  // namespace

// Closes the gaps in place, so the live nodes keep their creation order. With 8 start-up nodes,
// slot 8 dead and slot 9 live, the record in 9 moves to 8 and the vector shrinks to 9. A slot
// moved onto itself keeps its node, as unique_ptr allows that.
void releaseDeadNodes() {
    auto& nodes = scene().nodes;
    // The start-up nodes keep their places: resetScene counts them.
    size_t kept = scene().startupCount;
    for (size_t i = kept; i < nodes.size(); ++i) {
        if (nodes[i]->alive)
            nodes[kept++] = std::move(nodes[i]);
        else
            releaseRecord(nodes[i]);
    }
    // The slots cut off are null by now, so no record is destroyed.
    nodes.resize(kept);
    scene().detached.clear();
}

// Does nothing when the root is alive or already released. The root goes without `stillWanted`
// being asked; that is asked only for the dead nodes below it, and those it keeps stay in `nodes`.
void releaseDeadSubtree(SceneNode* root, const std::function<bool(const SceneNode*)>& stillWanted) {
    if (!root || root->alive || root->released) return;
    std::vector<SceneNode*> subtree;
    collectSubtree(root, subtree);
    // Collected as a set first, so that one pass over `nodes` releases the records and closes the
    // gaps together.
    std::unordered_set<const SceneNode*> doomed;
    for (SceneNode* n : subtree)
        if (!n->alive && !n->released && (n == root || !stillWanted(n))) doomed.insert(n);
    auto& nodes = scene().nodes;
    size_t kept = scene().startupCount;
    for (size_t i = kept; i < nodes.size(); ++i) {
        if (doomed.count(nodes[i].get()))
            releaseRecord(nodes[i]);
        else
            nodes[kept++] = std::move(nodes[i]);
    }
    nodes.resize(kept);
}

unsigned long long releasedNodeTotal() {
    return scene().releasedTotal;
}

// The swap leaves the list empty, so a detached node is handed out once.
std::vector<SceneNode*> takeDetachedNodes() {
    std::vector<SceneNode*> out;
    out.swap(scene().detached);
    return out;
}

// The order of the steps matters: the lists are emptied, start-up nodes go back under their own
// parents, later nodes are deleted, and only then do the start-up nodes get their names and values
// back.
void resetScene() {
    // Emptied first, so the deletions below find nothing selected and the active-list callback
    // fires at most once for it.
    setActiveList(MSelectionList());
    setHiliteList(MSelectionList());
    auto& nodes = scene().nodes;
    // A start-up node moved under another parent (a camera under a group) goes back first: deleting
    // that group below would take it along.
    for (size_t i = 0; i < scene().startupCount; ++i) {
        SceneNode* n = nodes[i].get();
        const Scene::StartupState& made = scene().startupStates[i];
        if (n->parent == made.parent) continue;
        if (n->parent) {
            auto& siblings = n->parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), n), siblings.end());
        }
        n->parent = made.parent;
        if (made.parent) {
            auto& children = made.parent->children;
            // The parent may have fewer children now than at start-up, so the index is clamped: a
            // stored place of 1 in an empty list becomes 0.
            children.insert(
                children.begin() + static_cast<std::ptrdiff_t>(std::min(made.childIndex, children.size())),
                n);
        }
        noteTransformChanged();
    }
    // Counts down from the newest node. The test runs before the decrement, so with 10 nodes and 8
    // of them start-up ones the body sees 9 and 8 and the unsigned index cannot wrap. A node with
    // a live parent is passed over; deleteNode takes a subtree along with its root.
    for (size_t i = nodes.size(); i-- > scene().startupCount;) {
        SceneNode* n = nodes[i].get();
        if (n->alive && (!n->parent || !n->parent->alive)) deleteNode(n);
    }
    // The cameras and render globals of a new session: no attribute added, set, connected or renamed
    // by an earlier one.
    for (size_t i = 0; i < scene().startupCount; ++i) {
        SceneNode* n = nodes[i].get();
        const Scene::StartupState& made = scene().startupStates[i];
        // Done after the deletions: a later node that had taken the name is gone by now and no
        // longer forces a number onto this one.
        if (n->name != made.name) renameNode(n, made.name);
        n->attrs = made.attrs;
        n->dynamicAttrs = made.dynamicAttrs;
        n->sources = made.sources;
        n->flags = made.flags;
        n->locked = made.locked;
        // String values are kept outside the record, so putting the maps back does not clear them.
        dropStringAttrs(n);
    }
}

// Does not test `alive`: takeOut needs handles of nodes on their way out, and nodeOf makes that
// test when a handle is read back.
MObject objectOf(SceneNode* node) {
    if (!node) return MObject::kNullObj;
    return ObjectAccess::make(node, node->apiType);
}

// The pointer is checked against `known` before the cast, as a handle can hold something other
// than a node. Since no record is freed, a listed address cannot have been reused.
SceneNode* nodeOf(const MObject& object) {
    void* p = ObjectAccess::ptr(object);
    if (!p || !scene().known.count(p)) return nullptr;
    auto* n = static_cast<SceneNode*>(p);
    return n->alive ? n : nullptr;
}

// Walks up and puts each name in front: "|c", then "|b|c", then "|a|b|c". A non-DAG node has no
// path, only its name.
std::string fullPathName(const SceneNode* node) {
    if (!node) return "";
    if (!node->dag) return node->name;
    std::string path;
    for (const SceneNode* n = node; n; n = n->parent) path = "|" + n->name + path;
    return path;
}

std::string partialPathName(const SceneNode* node) {
    if (!node) return "";
    if (!node->dag) return node->name;
    const std::vector<SceneNode*>* named = nodesNamed(node->name);
    if (!named || named->size() <= 1) return node->name;
    std::string full = fullPathName(node);
    // Drops the leading '|', so "|a|b" reads "a|b"; findNode adds it again in its first pass.
    return full.substr(1);
}

// The identity for null and for anything but a transform or joint, so a shape adds nothing of its
// own to worldMatrix.
MMatrix localMatrix(const SceneNode* node) {
    MMatrix m;
    if (!node || (node->apiType != MFn::kTransform && node->apiType != MFn::kJoint)) return m;
    // A value that is absent reads as 0, the scales included.
    auto a = [&](const char* name) {
        auto it = node->attrs.find(name);
        return it == node->attrs.end() ? 0.0 : it->second;
    };
    MMatrix s;
    s[0][0] = a("scaleX");
    s[1][1] = a("scaleY");
    s[2][2] = a("scaleZ");
    MMatrix r = MEulerRotation(a("rotateX"), a("rotateY"), a("rotateZ")).asMatrix();
    MMatrix t;
    t[3][0] = a("translateX");
    t[3][1] = a("translateY");
    t[3][2] = a("translateZ");
    // Points are row vectors, so the leftmost matrix acts first: scale, then rotation, then
    // translation, which sits in row 3. With scaleX 2 and translateX 5, a point at x = 1 lands at
    // 1 * 2 + 5 = 7.
    return s * r * t;
}

namespace {
// One counter for the whole scene: a change to one transform makes every kept world matrix count
// as stale. Readers compare it for equality only.
unsigned long long gTransformVersion = 0;
}  // namespace

unsigned long long transformVersion() {
    return gTransformVersion;
}

void noteTransformChanged() {
    ++gTransformVersion;
}

// Multiplies from the node up to the root, each parent on the right, so the node's own matrix acts
// first. A null node gives the identity.
MMatrix worldMatrix(const SceneNode* node) {
    MMatrix m;
    for (const SceneNode* n = node; n; n = n->parent) m = m * localMatrix(n);
    return m;
}

// Evaluates the shape it picks before answering it, so the caller reads a current mesh. Anything
// that is not a kTransform, joints included, is answered as itself.
SceneNode* shapeOf(SceneNode* node) {
    if (!node) return nullptr;
    if (node->apiType != MFn::kTransform) {
        evaluateShape(node);
        return node;
    }
    SceneNode* intermediate = nullptr;
    for (SceneNode* c : node->children) {
        if (!c->alive || c->apiType == MFn::kTransform) continue;
        auto io = c->attrs.find("intermediateObject");
        if (io != c->attrs.end() && io->second != 0) {
            // Only the first one is remembered, in case no ordinary shape follows.
            if (!intermediate) intermediate = c;
            continue;
        }
        evaluateShape(c);
        return c;
    }
    // A transform whose shapes are all intermediate still answers its first one.
    evaluateShape(intermediate);
    return intermediate;
}

// Null for a non-DAG node, because createNode never gives one a parent.
SceneNode* transformOf(SceneNode* node) {
    if (!node) return nullptr;
    if (node->apiType == MFn::kTransform || node->apiType == MFn::kJoint) return node;
    return node->parent;
}

// Tries plug paths first, then the type's table, then the attributes from addAttr. For a plug the
// answer is its key, which is also the key of its value in `attrs`.
std::string attributeName(const SceneNode* node, const std::string& name) {
    PlugPath plug;
    if (parsePlugPath(node, name, plug)) return plug.key();
    const AttrDef* d = findAttr(node, name);
    if (d) return d->longName;
    if (!node) return "";
    for (const auto& [longName, shortName] : node->dynamicAttrs)
        if (name == longName || name == shortName) return longName;
    return "";
}

// Only a plug with neither index nor child is answered from the plug's own definition. Other names
// go on through the tables, and one found nowhere comes back unchanged.
std::string attributeShortName(const SceneNode* node, const std::string& longName) {
    PlugPath plug;
    if (parsePlugPath(node, longName, plug) && plug.index < 0 && plug.child < 0) return plug.attr->shortName;
    const AttrDef* d = findAttr(node, longName);
    if (d) return d->shortName;
    if (node) {
        auto it = node->dynamicAttrs.find(longName);
        if (it != node->dynamicAttrs.end()) return it->second;
    }
    return longName;
}

bool isDynamicAttribute(const SceneNode* node, const std::string& longName) {
    return node && node->dynamicAttrs.count(longName) != 0;
}

// The short name defaults to the long one. Both must be unknown to attributeName, so a new
// attribute cannot hide a built-in one. Two maps are filled: `dynamicAttrs` makes the name
// resolvable, `attrs` holds the value.
bool addDynamicAttribute(SceneNode* node, const std::string& longName, const std::string& shortName,
                         double defaultValue) {
    if (!node || !node->alive || longName.empty()) return false;
    const std::string brief = shortName.empty() ? longName : shortName;
    if (!attributeName(node, longName).empty() || !attributeName(node, brief).empty()) return false;
    node->dynamicAttrs[longName] = brief;
    node->attrs[longName] = defaultValue;
    return true;
}

namespace {
// What an attribute object carries. The plain node pointer stays readable after the node is
// deleted, because records are kept.
struct AttributeRef {
    SceneNode* node;
    std::string longName;
};
}  // namespace

// Makes a new AttributeRef on every call and does not check that the node has such an attribute.
MObject attributeObject(SceneNode* node, const std::string& longName) {
    if (!node || longName.empty()) return MObject::kNullObj;
    return ObjectAccess::makeOwned(std::make_shared<AttributeRef>(AttributeRef{node, longName}),
                                   MFn::kNumericAttribute);
}

// Type and held data are tested before the cast. For any other object `node` and `longName` are
// left as they were; for a dead node they are filled in, yet the answer is false.
bool attributeOfObject(const MObject& attribute, SceneNode*& node, std::string& longName) {
    if (attribute.apiType() != MFn::kNumericAttribute || !ObjectAccess::held(attribute)) return false;
    auto* ref = static_cast<AttributeRef*>(ObjectAccess::held(attribute).get());
    node = ref->node;
    longName = ref->longName;
    return node && node->alive;
}

// Goes by name alone, whatever the node's type. An attribute newly kept in radians has to be added
// here.
bool isAngleAttribute(const std::string& longName) {
    return longName == "rotateX" || longName == "rotateY" || longName == "rotateZ" || longName == "sma" ||
           longName == "twist";
}

// True whenever the attribute exists, even if no value was ever stored: that reads as 0, as for a
// point nobody tweaked. `value` is untouched when the answer is false.
bool getAttr(const SceneNode* node, const std::string& name, double& value) {
    PlugPath plug;
    if (node && node->alive && parsePlugPath(node, name, plug)) {
        if (!plug.numericLeaf()) return false;
        auto it = node->attrs.find(plug.key());
        value = it == node->attrs.end() ? 0.0 : it->second;
        return true;
    }
    std::string a = attributeName(node, name);
    if (a.empty() || !node->alive) return false;
    auto it = node->attrs.find(a);
    value = it == node->attrs.end() ? 0.0 : it->second;
    return true;
}

// Looks at the layer connected to each node on the way up, so one hidden ancestor is enough. The
// layer's `alive` is tested because takeOut leaves connections to a deleted node in `sources`.
bool hiddenByDisplayLayer(const SceneNode* node) {
    for (const SceneNode* n = node; n; n = n->parent) {
        auto source = n->sources.find("drawOverride");
        if (source == n->sources.end()) continue;
        const SceneNode* layer = source->second.first;
        double visible = 1;
        if (layer->alive && layer->apiType == MFn::kDisplayLayer && getAttr(layer, "visibility", visible) &&
            visible == 0)
            return true;
    }
    return false;
}

// Point plugs and ordinary attributes take separate paths. Setting the value an attribute already
// has succeeds without firing callbacks.
bool setAttr(SceneNode* node, const std::string& name, double value) {
    PlugPath plug;
    if (node && node->alive && parsePlugPath(node, name, plug)) {
        if (!plug.numericLeaf()) return false;
        double& slot = node->attrs[plug.key()];
        // The point moves by the difference, not to the value: raising a tweak from 0.2 to 0.5
        // moves a point at x = 1.0 to 1.3. A tweak not stored yet starts at 0.
        const double change = value - slot;
        slot = value;
        if (change == 0) return true;
        // A shape without history takes a tweak as a move of its point.
        if (node->apiType == MFn::kMesh && !shapeHasHistory(node)) {
            // An index beyond the points is stored but moves nothing. The write goes through
            // writableShapeMesh so that a shared mesh is copied first.
            if (plug.index >= 0 && plug.index < static_cast<int>(node->mesh->points.size())) {
                Vec3& p = writableShapeMesh(node).points[plug.index];
                (plug.child == 0 ? p.x : plug.child == 1 ? p.y : p.z) += change;
                meshChanged(node, false);
            }
            return true;
        }
        // With history the points are not touched here; marking the node dirty leaves the tweak to
        // the next evaluation.
        markDirty(node);
        return true;
    }
    std::string a = attributeName(node, name);
    if (a.empty() || !node->alive) return false;
    double& slot = node->attrs[a];
    if (slot == value) return true;
    slot = value;
    // Raised before the callbacks, so one that asks for a world matrix does not trust a kept one.
    if (node->apiType == MFn::kTransform || node->apiType == MFn::kJoint) ++gTransformVersion;
    noteSceneChanged();
    MObject obj = objectOf(node);
    fireNodeCallbacks(NodeEvent::Dirty, obj);
    // A moved transform dirties the shapes below it too.
    if (node->apiType == MFn::kTransform)
        for (SceneNode* c : node->children) {
            MObject co = objectOf(c);
            if (c->alive && c->apiType != MFn::kTransform) fireNodeCallbacks(NodeEvent::Dirty, co);
        }
    return true;
}

// The mesh's `accel` is reset first, before anything can read it against the new points. Point
// edits are kept as tweaks only when the faces stayed the same. Callbacks come last, the topology
// one ahead of the dirty one.
void meshChanged(SceneNode* shape, bool topology) {
    if (!shape || !shape->alive) return;
    if (shape->mesh) shape->mesh->accel.reset();
    if (!topology) keepPointEditsAsTweaks(shape);
    dirtyDownstream(shape);
    noteMeshChanged(shape);
    noteSceneChanged();
    MObject obj = objectOf(shape);
    if (topology) fireNodeCallbacks(NodeEvent::TopologyChanged, obj);
    fireNodeCallbacks(NodeEvent::Dirty, obj);
}

// Hands out the list itself: a change made through it skips the comparison, the dropping of dead
// items and the callback of setActiveList.
MSelectionList& activeList() {
    return scene().active;
}
MSelectionList& hiliteList() {
    return scene().hilite;
}

// Decides by the selection strings before and after, so the same items in another order count as a
// change. Dead items are dropped before the comparison and cannot cause one.
void setActiveList(const MSelectionList& list) {
    MStringArray before, after;
    scene().active.getSelectionStrings(before);
    scene().active = list;
    dropDeadItems(scene().active);
    scene().active.getSelectionStrings(after);
    bool changed = before.length() != after.length();
    // Runs only when both lengths are equal, which keeps `before[i]` in range.
    for (unsigned int i = 0; !changed && i < after.length(); ++i) changed = before[i] != after[i];
    if (!changed) return;
    noteSceneChanged();
    fireModelCallbacks(MModelMessage::kActiveListModified);
}

// Unlike setActiveList it compares nothing and fires no model callback.
void setHiliteList(const MSelectionList& list) {
    scene().hilite = list;
    dropDeadItems(scene().hilite);
    noteSceneChanged();
}

// Instances are recognised by holding the same mesh pointer as this shape, so its own pointer has
// to be replaced last.
void setShapeMesh(SceneNode* shape, ConstMeshDataPtr mesh) {
    if (shape->meshInstanced)
        for (SceneNode* n : allNodes())
            if (n != shape && n->meshInstanced && n->mesh == shape->mesh) n->mesh = mesh;
    shape->mesh = std::move(mesh);
}

// Calling writable on `shape->mesh` straight away would give this shape a copy of its own and part
// it from its instances. The copy is made in `own` and handed to all of them by setShapeMesh.
MeshData& writableShapeMesh(SceneNode* shape) {
    if (!shape->mesh || shape->mesh->shared.on) {
        ConstMeshDataPtr own = shape->mesh;
        writable(own);
        setShapeMesh(shape, own);
    }
    return writable(shape->mesh);
}

}  // namespace detail
}  // namespace mayasim
