// MDagPath, MFnDependencyNode (nodes) and MFnDagNode on the stand-in's scene nodes.
#include <maya/MFnDagNode.h>
#include <maya/MPlug.h>

#include <functional>

#include "graph.h"
#include "node_status.h"
#include "scene.h"

using namespace mayasim::detail;

// ---- MDagPath
MDagPath::MDagPath() : node_(nullptr) {}
MDagPath::MDagPath(const MDagPath& other) = default;
MDagPath::~MDagPath() = default;
MDagPath& MDagPath::operator=(const MDagPath& other) = default;
// A path holds one node pointer and no list of ancestors; the way to the root is read from the
// parent links. Two paths are therefore equal when they end at the same node, and two empty paths
// are equal as well.
bool MDagPath::operator==(const MDagPath& other) const {
    return node_ == other.node_;
}
// Fails for a null object or a node outside the DAG, and then leaves the caller's path as it was.
MStatus MDagPath::getAPathTo(const MObject& node, MDagPath& path) {
    SceneNode* n = nodeOf(node);
    if (!n || !n->dag) return MS::kFailure;
    path.node_ = n;
    return MS::kSuccess;
}
bool MDagPath::hasFn(MFn::Type type, MStatus* s) const {
    if (!live(node_)) return fail(s, false);
    if (objectOf(node_).hasFn(type)) return ok(s, true);
    // A transform also answers for the shape under it: a path ending at the transform of a mesh
    // has both kTransform and kMesh. The node's own type is tried first.
    SceneNode* shape = node_->apiType == MFn::kTransform ? shapeOf(node_) : nullptr;
    return ok(s, shape != nullptr && objectOf(shape).hasFn(type));
}
MFn::Type MDagPath::apiType(MStatus* s) const {
    if (!live(node_)) return fail(s, MFn::kInvalid);
    return ok(s, node_->apiType);
}
bool MDagPath::isValid(MStatus* s) const {
    // A dead or empty path is an answer here, not an error, so the status goes through ok either
    // way.
    return ok(s, live(node_) != nullptr);
}
MObject MDagPath::node(MStatus* s) const {
    if (!live(node_)) return fail(s, MObject::kNullObj);
    return ok(s, objectOf(node_));
}
MObject MDagPath::transform(MStatus* s) const {
    SceneNode* t = transformOf(live(node_));
    if (!t) return fail(s, MObject::kNullObj);
    return ok(s, objectOf(t));
}
unsigned int MDagPath::length(MStatus* s) const {
    unsigned int n = 0;
    // Counts the node itself and its ancestors: a shape under a top-level transform gives 2, a
    // dead or empty path 0.
    for (SceneNode* p = live(node_); p; p = p->parent) ++n;
    return ok(s, n);
}
unsigned int MDagPath::childCount(MStatus* s) const {
    if (!live(node_)) return fail(s, 0u);
    return ok(s, static_cast<unsigned int>(node_->children.size()));
}
MObject MDagPath::child(unsigned int i, MStatus* s) const {
    if (!live(node_) || i >= node_->children.size()) return fail(s, MObject::kNullObj);
    return ok(s, objectOf(node_->children[i]));
}
MStatus MDagPath::push(const MObject& child) {
    SceneNode* c = nodeOf(child);
    // A path grows one level at a time. A non-empty path takes only a direct child of its end, and
    // an empty one only a node without a parent, so the pointer always agrees with the parent
    // chain.
    if (!c || (node_ && c->parent != node_) || (!node_ && c->parent)) return MS::kInvalidParameter;
    node_ = c;
    return MS::kSuccess;
}
// Popping a top-level node succeeds and leaves the path empty; one more step fails. With a path of
// length 2, pop(2) empties it and pop(3) returns kInvalidParameter. Steps taken before the failure
// are kept.
MStatus MDagPath::pop(unsigned int num) {
    for (unsigned int i = 0; i < num; ++i) {
        if (!node_) return MS::kInvalidParameter;
        node_ = node_->parent;
    }
    return MS::kSuccess;
}
MStatus MDagPath::extendToShape() {
    if (!live(node_)) return MS::kFailure;
    // A path that already ends at something other than a transform counts as extended and stays
    // unchanged.
    if (node_->apiType != MFn::kTransform) return MS::kSuccess;
    SceneNode* shape = shapeOf(node_);
    if (!shape) return MS::kFailure;
    node_ = shape;
    return MS::kSuccess;
}
MStatus MDagPath::numberOfShapesDirectlyBelow(unsigned int& num) const {
    num = 0;
    if (!live(node_)) return MS::kFailure;
    // Looks at direct children only, so shapes under nested transforms are not counted.
    for (SceneNode* c : node_->children)
        if (c->apiType != MFn::kTransform) ++num;
    return MS::kSuccess;
}
MString MDagPath::fullPathName(MStatus* s) const {
    if (!live(node_)) return fail(s, MString());
    // The qualification is needed: inside the class the plain name finds this method, which hides
    // the free function taking a node.
    return ok(s, MString(mayasim::detail::fullPathName(node_).c_str()));
}
MString MDagPath::partialPathName(MStatus* s) const {
    if (!live(node_)) return fail(s, MString());
    return ok(s, MString(mayasim::detail::partialPathName(node_).c_str()));
}
MMatrix MDagPath::inclusiveMatrix(MStatus* s) const {
    if (!live(node_)) return fail(s, MMatrix());
    return ok(s, worldMatrix(node_));
}
MMatrix MDagPath::exclusiveMatrix(MStatus* s) const {
    if (!live(node_)) return fail(s, MMatrix());
    // For a top-level node the parent is null, so this relies on worldMatrix accepting a null
    // node.
    return ok(s, worldMatrix(node_->parent));
}
MMatrix MDagPath::inclusiveMatrixInverse(MStatus* s) const {
    // On failure the status is already set and the matrix is the default identity, whose inverse
    // is again the identity.
    return inclusiveMatrix(s).inverse();
}
MMatrix MDagPath::exclusiveMatrixInverse(MStatus* s) const {
    return exclusiveMatrix(s).inverse();
}

// ---- MFnDependencyNode
MFnDependencyNode::MFnDependencyNode() = default;
MFnDependencyNode::MFnDependencyNode(const MObject& object, MStatus* ReturnStatus) {
    MStatus s = setObject(object);
    if (ReturnStatus) *ReturnStatus = s;
}
MFnDependencyNode::~MFnDependencyNode() = default;
MFn::Type MFnDependencyNode::type() const {
    return MFn::kDependencyNode;
}
MString MFnDependencyNode::name(MStatus* s) const {
    SceneNode* n = nodeOf(object_);
    if (!n) return fail(s, MString());
    return ok(s, MString(n->name.c_str()));
}
// An empty name is refused. The result is read back from the node after renameNode, so callers
// should use it rather than assume they got the name they asked for. The bool is ignored.
MString MFnDependencyNode::setName(const MString& name, bool, MStatus* s) {
    SceneNode* n = nodeOf(object_);
    if (!n || name.length() == 0) return fail(s, MString());
    renameNode(n, name.asChar());
    return ok(s, MString(n->name.c_str()));
}
MString MFnDependencyNode::typeName(MStatus* s) const {
    SceneNode* n = nodeOf(object_);
    if (!n) return fail(s, MString());
    return ok(s, MString(n->typeName.c_str()));
}
MPlug MFnDependencyNode::findPlug(const MString& attrName, MStatus* s) const {
    MPlug plug;
    SceneNode* n = nodeOf(object_);
    // The node is not checked first: a null one has to come back from attributeName as an empty
    // name, which the next line turns into a failure. The plug then carries the name returned
    // here, not the caller's spelling.
    std::string a = attributeName(n, attrName.asChar());
    if (a.empty()) return fail(s, plug);
    plug.node_ = n;
    plug.attr_ = a.c_str();
    return ok(s, plug);
}
// The bool has no effect; both overloads give the same plug.
MPlug MFnDependencyNode::findPlug(const MString& attrName, bool, MStatus* s) const {
    return findPlug(attrName, s);
}
bool MFnDependencyNode::hasAttribute(const MString& name, MStatus* s) const {
    // A missing attribute gives false with a success status, unlike findPlug and attribute, which
    // fail.
    return ok(s, !attributeName(nodeOf(object_), name.asChar()).empty());
}
MObject MFnDependencyNode::attribute(const MString& attrName, MStatus* s) const {
    SceneNode* n = nodeOf(object_);
    std::string a = attributeName(n, attrName.asChar());
    if (a.empty()) return fail(s, MObject::kNullObj);
    return ok(s, attributeObject(n, a));
}
bool MFnDependencyNode::isFlagSet(unsigned int flag, MStatus* s) const {
    SceneNode* n = nodeOf(object_);
    // The flags are handled as 64 bits, and shifting a 64-bit value by 64 or more is undefined, so
    // the range is checked before the shift.
    if (!n || flag >= 64) return fail(s, false);
    // With flags 10 (binary 1010), flag 3 gives 10 >> 3 = 1 and reads as set, while flag 2 gives
    // 2, whose lowest bit is 0.
    return ok(s, (n->flags >> flag & 1ull) != 0);
}
MStatus MFnDependencyNode::setFlag(unsigned int flag, bool state) {
    SceneNode* n = nodeOf(object_);
    if (!n || flag >= 64) return MS::kFailure;
    // The mask is built from 1ull because a plain int could not reach the upper flags. Flag 3
    // makes the mask 8, which is or-ed in to set and and-ed out inverted to clear; other bits keep
    // their value.
    if (state)
        n->flags |= 1ull << flag;
    else
        n->flags &= ~(1ull << flag);
    return MS::kSuccess;
}

// ---- MFnDagNode
MFnDagNode::MFnDagNode() = default;
MFnDagNode::MFnDagNode(const MObject& object, MStatus* ReturnStatus) {
    // The base is default-constructed and the object set here, so that this class's DAG check
    // decides what is accepted.
    MStatus s = setObject(object);
    if (ReturnStatus) *ReturnStatus = s;
}
MFnDagNode::MFnDagNode(const MDagPath& path, MStatus* ReturnStatus) {
    MStatus s = setObject(path);
    if (ReturnStatus) *ReturnStatus = s;
}
MFnDagNode::~MFnDagNode() = default;
MFn::Type MFnDagNode::type() const {
    return MFn::kDagNode;
}
// A rejected object also clears the one held before, so after a failure the function set is empty
// rather than still on its old node.
MStatus MFnDagNode::setObject(const MObject& object) {
    SceneNode* n = nodeOf(object);
    if (!n || !n->dag) {
        object_ = MObject::kNullObj;
        return MS::kInvalidParameter;
    }
    object_ = object;
    return MS::kSuccess;
}
MStatus MFnDagNode::setObject(const MDagPath& path) {
    // A dead path yields the null object, which the overload above rejects.
    return setObject(path.node());
}
unsigned int MFnDagNode::parentCount(MStatus* s) const {
    SceneNode* n = nodeOf(object_);
    if (!n) return fail(s, 0u);
    return ok(s, 1u);  // the world counts as a parent, as in Maya
}
MObject MFnDagNode::parent(unsigned int i, MStatus* s) const {
    SceneNode* n = nodeOf(object_);
    // Index 0 is accepted even for a top-level node, in step with parentCount, which reports 1
    // there; n->parent is then null.
    if (!n || i != 0) return fail(s, MObject::kNullObj);
    return ok(s, objectOf(n->parent));
}
unsigned int MFnDagNode::childCount(MStatus* s) const {
    SceneNode* n = nodeOf(object_);
    if (!n) return fail(s, 0u);
    return ok(s, static_cast<unsigned int>(n->children.size()));
}
MObject MFnDagNode::child(unsigned int i, MStatus* s) const {
    SceneNode* n = nodeOf(object_);
    if (!n || i >= n->children.size()) return fail(s, MObject::kNullObj);
    return ok(s, objectOf(n->children[i]));
}
bool MFnDagNode::isChildOf(const MObject& node, MStatus* s) const {
    SceneNode* n = nodeOf(object_);
    SceneNode* p = nodeOf(node);
    // Only the direct parent counts, not a grandparent. A null node on either side gives false
    // with a success status.
    return ok(s, n && p && n->parent == p);
}
bool MFnDagNode::isParentOf(const MObject& node, MStatus* s) const {
    SceneNode* n = nodeOf(object_);
    SceneNode* c = nodeOf(node);
    return ok(s, n && c && c->parent == n);
}
MStatus MFnDagNode::getPath(MDagPath& path) const {
    return MDagPath::getAPathTo(object_, path);
}
MDagPath MFnDagNode::dagPath(MStatus* s) const {
    MDagPath p;
    MStatus st = getPath(p);
    if (s) *s = st;
    return p;
}
MString MFnDagNode::fullPathName(MStatus* s) const {
    // The inner call gets no status pointer, so s keeps the result of dagPath. If that failed, the
    // path is empty and so is the name.
    return dagPath(s).fullPathName();
}
MString MFnDagNode::partialPathName(MStatus* s) const {
    return dagPath(s).partialPathName();
}
MMatrix MFnDagNode::transformationMatrix(MStatus* s) const {
    SceneNode* n = nodeOf(object_);
    if (!n) return fail(s, MMatrix());
    return ok(s, localMatrix(n));
}
// Joins the points of the node's own mesh and of its live direct children. The identity matrix is
// passed each time, so the points stay in shape space, and child transforms are not descended
// into.
MBoundingBox MFnDagNode::boundingBox(MStatus* s) const {
    SceneNode* n = nodeOf(object_);
    if (!n) return fail(s, MBoundingBox());
    MBoundingBox box;
    auto addMesh = [&](SceneNode* shape, const MMatrix& m) {
        if (!shape->mesh) return;
        for (const Vec3& p : shape->mesh->points) box.expand(MPoint(p.x, p.y, p.z) * m);
    };
    if (n->mesh) addMesh(n, MMatrix());
    for (SceneNode* c : n->children)
        if (c->alive && c->mesh) addMesh(c, MMatrix());
    return ok(s, box);
}
bool MFnDagNode::isIntermediateObject(MStatus* s) const {
    double v = 0;
    // The attribute is read as a number, and anything other than 0 means intermediate.
    if (!getAttr(nodeOf(object_), "intermediateObject", v)) return fail(s, false);
    return ok(s, v != 0);
}
MStatus MFnDagNode::setIntermediateObject(bool isIntermediate) {
    return setAttr(nodeOf(object_), "intermediateObject", isIntermediate ? 1 : 0) ? MS::kSuccess
                                                                                  : MS::kFailure;
}
// Both bools are ignored. A node that is not a mesh is copied with its subtree under the same
// parent; a mesh shape gets a new transform, and that transform is what is returned.
MObject MFnDagNode::duplicate(bool, bool, MStatus* s) const {
    SceneNode* n = nodeOf(object_);
    if (!n) return fail(s, MObject::kNullObj);
    // A std::function rather than a plain lambda, because the copy calls itself for each live
    // child, with the new node as parent. Meshes are shared with the source, not copied point by
    // point.
    std::function<SceneNode*(SceneNode*, SceneNode*)> copy = [&](SceneNode* src, SceneNode* parent) {
        SceneNode* d = createNode(src->typeName, src->name, parent);
        d->attrs = src->attrs;
        if (src->mesh) d->mesh = share(src->mesh);
        for (SceneNode* c : src->children)
            if (c->alive) copy(c, d);
        return d;
    };
    if (n->apiType != MFn::kMesh) return ok(s, objectOf(copy(n, n->parent)));
    // The null parent puts the new transform at the top level, wherever the source shape sits.
    SceneNode* transform = createNode("transform", n->parent ? n->parent->name : "polySurface#", nullptr);
    SceneNode* shape = createMeshShape(transform);
    // Attributes starting with "pnts[" are left out, so "pnts[3]" is skipped. The others overwrite
    // what createMeshShape set.
    for (const auto& [name, value] : n->attrs)
        if (name.compare(0, 5, "pnts[") != 0) shape->attrs[name] = value;
    shape->mesh = untweakedMeshShared(n);
    // Comes after the attributes and the mesh are in place, so that the change is announced on the
    // finished shape.
    meshChanged(shape, true);
    return ok(s, objectOf(transform));
}
