// MItDag and MItDependencyNodes. Both take the node list when they start or reset; a node deleted
// since is skipped, a node made since is not visited.
#include <maya/MItDag.h>
#include <maya/MItDependencyNodes.h>

#include <deque>

#include "scene.h"

using namespace mayasim::detail;

namespace {
// kInvalid stands for "no filter". Otherwise hasFn decides, so a node passes for each function set
// its object supports, not just for its exact type.
bool passes(SceneNode* n, MFn::Type filter) {
    return filter == MFn::kInvalid || objectOf(n).hasFn(filter);
}
bool liveObject(const MObject& o) {
    return nodeOf(o) != nullptr;
}
}  // namespace

// ---- MItDag
MItDag::MItDag(TraversalType type, MFn::Type filter, MStatus* ReturnStatus) : type_(type), filter_(filter) {
    collect(MObject::kNullObj);
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
}
MItDag::~MItDag() = default;

// Rebuilds the list from the root's subtree, the root included. A null root, or one whose node is
// gone, starts from every DAG node without a parent, in scene order.
void MItDag::collect(const MObject& root) {
    nodes_.clear();
    index_ = 0;
    std::vector<SceneNode*> tops;
    if (SceneNode* r = nodeOf(root)) {
        tops.push_back(r);
    } else {
        for (SceneNode* n : allNodes())
            if (n->dag && !n->parent) tops.push_back(n);
    }
    std::vector<SceneNode*> order;
    // For A with children B and C, and D under B, the queue gives A B C D, while the stack in the
    // other branch gives A B D C.
    if (type_ == kBreadthFirst) {
        std::deque<SceneNode*> queue(tops.begin(), tops.end());
        while (!queue.empty()) {
            SceneNode* n = queue.front();
            queue.pop_front();
            order.push_back(n);
            for (SceneNode* c : n->children) queue.push_back(c);
        }
    } else {
        // Tops and children are pushed in reverse because the stack hands back the last one first;
        // that keeps siblings in their stored order.
        std::vector<SceneNode*> stack(tops.rbegin(), tops.rend());
        while (!stack.empty()) {
            SceneNode* n = stack.back();
            stack.pop_back();
            order.push_back(n);
            for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) stack.push_back(*it);
        }
    }
    // Filtering waits until the walk is over, so a node that fails the filter still has its
    // descendants visited.
    for (SceneNode* n : order)
        if (passes(n, filter_)) nodes_.push_back(objectOf(n));
}

// Keeps the current traversal type and filter but goes back to the whole scene, even if the last
// reset had a root.
MStatus MItDag::reset() {
    collect(MObject::kNullObj);
    return MS::kSuccess;
}
MStatus MItDag::reset(const MObject& root, TraversalType type, MFn::Type filter) {
    type_ = type;
    filter_ = filter;
    collect(root);
    return MS::kSuccess;
}
// Moves the index although the method is const, so that each query can first step over nodes
// deleted since the previous call.
void MItDag::skipDead() const {
    while (index_ < nodes_.size() && !liveObject(nodes_[index_])) ++index_;
}
bool MItDag::isDone(MStatus* ReturnStatus) const {
    skipDead();
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return index_ >= nodes_.size();
}
// The index stops at the end of the list, so further calls change nothing and still succeed.
MStatus MItDag::next() {
    if (index_ < nodes_.size()) ++index_;
    skipDead();
    return MS::kSuccess;
}
MObject MItDag::currentItem(MStatus* ReturnStatus) const {
    skipDead();
    bool ok = index_ < nodes_.size();
    if (ReturnStatus) *ReturnStatus = ok ? MS::kSuccess : MS::kFailure;
    return ok ? nodes_[index_] : MObject::kNullObj;
}
// At the end the caller's path is left untouched.
MStatus MItDag::getPath(MDagPath& path) const {
    skipDead();
    if (index_ >= nodes_.size()) return MS::kFailure;
    return MDagPath::getAPathTo(nodes_[index_], path);
}
MString MItDag::fullPathName(MStatus* ReturnStatus) const {
    MDagPath p;
    MStatus s = getPath(p);
    if (ReturnStatus) *ReturnStatus = s;
    return s ? p.fullPathName() : MString();
}
MString MItDag::partialPathName(MStatus* ReturnStatus) const {
    MDagPath p;
    MStatus s = getPath(p);
    if (ReturnStatus) *ReturnStatus = s;
    return s ? p.partialPathName() : MString();
}

// ---- MItDependencyNodes
MItDependencyNodes::MItDependencyNodes(MFn::Type filter, MStatus* ReturnStatus) {
    reset(filter);
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
}
MItDependencyNodes::~MItDependencyNodes() = default;
// Takes DAG and other nodes alike, in the order the scene lists them. The filter is used once here
// and not kept.
MStatus MItDependencyNodes::reset(MFn::Type filter) {
    nodes_.clear();
    index_ = 0;
    for (SceneNode* n : allNodes())
        if (passes(n, filter)) nodes_.push_back(objectOf(n));
    return MS::kSuccess;
}
void MItDependencyNodes::skipDead() const {
    while (index_ < nodes_.size() && !liveObject(nodes_[index_])) ++index_;
}
bool MItDependencyNodes::isDone(MStatus* ReturnStatus) const {
    skipDead();
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return index_ >= nodes_.size();
}
MStatus MItDependencyNodes::next() {
    if (index_ < nodes_.size()) ++index_;
    skipDead();
    return MS::kSuccess;
}
// Past the last live node this answers a null object with kFailure.
MObject MItDependencyNodes::item(MStatus* ReturnStatus) const {
    skipDead();
    bool ok = index_ < nodes_.size();
    if (ReturnStatus) *ReturnStatus = ok ? MS::kSuccess : MS::kFailure;
    return ok ? nodes_[index_] : MObject::kNullObj;
}
