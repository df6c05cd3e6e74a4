// The Maya API of the dependency graph: plugs of graph attributes, numeric data, the DG and DAG
// modifiers and MFnMesh::split.
#include <maya/MDGModifier.h>
#include <maya/MDagModifier.h>
#include <maya/MFloatArray.h>
#include <maya/MFloatPointArray.h>
#include <maya/MFnMesh.h>
#include <maya/MFnNumericData.h>
#include <maya/MFnVectorArrayData.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "../object_access.h"
#include "../undo.h"
#include "graph.h"
#include "mesh_access.h"
#include "node_status.h"
#include "scene.h"

using namespace mayasim::detail;

namespace {

// Implements plug access, float3 data objects, graph modifiers and the mesh split on top of the
// helpers in graph.h. A plug is a node plus a path text, and the methods that depend on the
// attribute's shape parse that text afresh, so no resolved state can go stale between calls. Mesh
// values pass through readMeshPlug and writeMeshPlug; a float3 travels as a value held by an
// MObject and is read and written child by child. The modifiers keep one list of run and back
// pairs, which doIt plays forward and undoIt plays backward. Created nodes are the exception: they
// exist at once, while other changes wait for doIt.
struct Float3Value {
    float v[3] = {0, 0, 0};
};

bool plugPath(SceneNode* node, const MString& attr, PlugPath& path) {
    return node && node->alive && parsePlugPath(node, attr.asChar(), path);
}

// The logical indices of an array's elements that hold a value, ascending.
std::vector<int> elementIndices(const SceneNode* node, const GraphAttr& attr) {
    std::vector<int> out;
    const std::string prefix = std::string(attr.longName) + "[";
    // The map is sorted by key, so the keys starting with "pnts[" form one contiguous run and the
    // loop can stop at the first other prefix.
    for (auto it = node->attrs.lower_bound(prefix); it != node->attrs.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        const int index = std::atoi(it->first.c_str() + prefix.size());
        // The children of one element are neighbours in the map, so comparing with the last index
        // is enough: "pnts[3].pntx" and the other keys under "pnts[3]" add 3 once. atoi stops at
        // the closing bracket.
        if (out.empty() || out.back() != index) out.push_back(index);
    }
    return out;
}

}  // namespace

// ---- MPlug: graph attributes
MStatus MPlug::getValue(MObject& value) const {
    PlugPath p;
    if (!plugPath(node_, attr_, p)) return MS::kFailure;
    if (p.attr->kind == GraphKind::Mesh) {
        // Reading may compute the node when it is dirty. A plug that holds no mesh fails here
        // instead of handing out an empty object.
        ConstMeshDataPtr mesh = readMeshPlug(node_, p.key());
        if (!mesh) return MS::kFailure;
        value = meshDataObject(share(mesh));
        return MS::kSuccess;
    }
    // Only a plain float3 or one element has a value of three components. The array itself, with
    // index -1, falls through to the failure at the end, as does a single child.
    if (p.attr->kind == GraphKind::Float3 && p.child < 0 && (!p.attr->array || p.index >= 0)) {
        MFnNumericData data;
        value = data.create(MFnNumericData::k3Float);
        double c[3] = {0, 0, 0};
        // Each component is read through its child plug, so reading "pnts[3]" gives what reading
        // "pnts[3].pntx" and its siblings gives, narrowed to float.
        for (int i = 0; i < 3; ++i) child(i).getValue(c[i]);
        return data.setData(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]));
    }
    return MS::kFailure;
}

MStatus MPlug::setValue(MObject& value) {
    PlugPath p;
    if (!plugPath(node_, attr_, p)) return MS::kFailure;
    if (p.attr->kind == GraphKind::Mesh) {
        MeshTarget t;
        if (value.apiType() != MFn::kMeshData || !meshTargetOf(value, t)) return MS::kInvalidParameter;
        return writeMeshPlug(node_, p.key(), t.mesh) ? MS::kSuccess : MS::kFailure;
    }
    // Writing the array plug itself replaces all elements: a vector array of length 2 leaves
    // elements 0 and 1, and an element stored earlier at index 7 is gone.
    if (p.attr->kind == GraphKind::Float3 && p.attr->array && p.index < 0) {
        MFnVectorArrayData data(value);
        if (value.apiType() != MFn::kVectorArrayData) return MS::kInvalidParameter;
        const MVectorArray array = data.array();
        std::vector<Vec3> values;
        for (unsigned i = 0; i < array.length(); ++i) values.push_back({array[i].x, array[i].y, array[i].z});
        return setFloat3Elements(node_, *p.attr, values) ? MS::kSuccess : MS::kFailure;
    }
    if (p.attr->kind == GraphKind::Float3 && p.child < 0 && (!p.attr->array || p.index >= 0)) {
        MFnNumericData data(value);
        float x = 0, y = 0, z = 0;
        if (!data.getData(x, y, z)) return MS::kInvalidParameter;
        // The components are written one at a time and the first failure ends the sequence. Its
        // status is returned, and components already written keep their new values.
        MStatus s = child(0).setValue(static_cast<double>(x));
        if (s) s = child(1).setValue(static_cast<double>(y));
        if (s) s = child(2).setValue(static_cast<double>(z));
        return s;
    }
    return MS::kFailure;
}

MObject MPlug::attribute(MStatus* s) const {
    if (!live(node_)) return fail(s, MObject::kNullObj);
    PlugPath p;
    // An element or child plug reports the attribute it belongs to: "pnts[3].pntx" gives the
    // attribute object of "pnts". A name the graph does not know is passed on as it stands.
    if (plugPath(node_, attr_, p)) return ok(s, attributeObject(node_, p.attr->longName));
    return ok(s, attributeObject(node_, attr_.asChar()));
}
bool MPlug::isArray(MStatus* s) const {
    PlugPath p;
    // A plug that does not parse as a graph attribute counts as a non-array, with a success
    // status, so this can be asked of any plug.
    if (!plugPath(node_, attr_, p)) return ok(s, false);
    return ok(s, p.attr->array && p.index < 0);
}
bool MPlug::isCompound(MStatus* s) const {
    return ok(s, numChildren() > 0);
}
unsigned int MPlug::numChildren(MStatus* s) const {
    PlugPath p;
    if (!plugPath(node_, attr_, p)) return ok(s, 0u);
    // For a float3 array, "pnts" has no children, "pnts[3]" has three and "pnts[3].pntx" has none.
    const bool compound =
        p.attr->kind == GraphKind::Float3 && p.child < 0 && (!p.attr->array || p.index >= 0);
    return ok(s, compound ? 3u : 0u);
}
MPlug MPlug::child(unsigned int index, MStatus* s) const {
    PlugPath p;
    // numChildren is zero for an array, a child or a plain number, so the index test refuses those
    // as well as an index above 2.
    if (!plugPath(node_, attr_, p) || index >= numChildren()) return fail(s, MPlug());
    p.child = static_cast<int>(index);
    // Copying this plug keeps its node; only the path is replaced, so child 0 of "pnts[3]" becomes
    // "pnts[3].pntx".
    MPlug plug(*this);
    plug.attr_ = p.key().c_str();
    return ok(s, plug);
}
MPlug MPlug::elementByLogicalIndex(unsigned int logicalIndex, MStatus* s) const {
    PlugPath p;
    if (!isArray() || !plugPath(node_, attr_, p)) return fail(s, MPlug());
    // The plug only names the element. Nothing is stored and no check is made that it exists, so a
    // caller can address a new element and write it afterwards.
    p.index = static_cast<int>(logicalIndex);
    MPlug plug(*this);
    plug.attr_ = p.key().c_str();
    return ok(s, plug);
}
MPlug MPlug::elementByPhysicalIndex(unsigned int physicalIndex, MStatus* s) const {
    PlugPath p;
    if (!isArray() || !plugPath(node_, attr_, p)) return fail(s, MPlug());
    // A physical index counts only elements that hold a value: with elements 2 and 5 stored,
    // physical index 1 gives logical index 5 and physical index 2 fails. Writing a new element can
    // therefore shift physical indices.
    const std::vector<int> indices = elementIndices(node_, *p.attr);
    if (physicalIndex >= indices.size()) return fail(s, MPlug());
    return elementByLogicalIndex(static_cast<unsigned int>(indices[physicalIndex]), s);
}
unsigned int MPlug::numElements(MStatus* s) const {
    PlugPath p;
    if (!isArray() || !plugPath(node_, attr_, p)) return fail(s, 0u);
    return ok(s, static_cast<unsigned int>(elementIndices(node_, *p.attr).size()));
}
unsigned int MPlug::logicalIndex(MStatus* s) const {
    PlugPath p;
    // A child keeps the index of its element, so "pnts[3].pntx" also answers 3. The array itself
    // and plain attributes have index -1 and fail.
    if (!plugPath(node_, attr_, p) || p.index < 0) return fail(s, 0u);
    return ok(s, static_cast<unsigned int>(p.index));
}
bool MPlug::isElement(MStatus* s) const {
    PlugPath p;
    return ok(s, plugPath(node_, attr_, p) && p.index >= 0 && p.child < 0);
}
bool MPlug::isConnected(MStatus* s) const {
    MPlugArray connected;
    return ok(s, connectedTo(connected, true, true));
}

// ---- MFnNumericData
MFnNumericData::MFnNumericData() = default;
MFnNumericData::MFnNumericData(const MObject& object, MStatus* ReturnStatus) {
    // An object of another type is not attached, so later getData and setData calls fail on their
    // own type check.
    MStatus s = object.apiType() == MFn::kData3Float ? setObject(object) : MStatus(MS::kInvalidParameter);
    if (ReturnStatus) *ReturnStatus = s;
}
MFnNumericData::~MFnNumericData() = default;
MFn::Type MFnNumericData::type() const {
    return MFn::kNumericData;
}
MObject MFnNumericData::create(Type dataType, MStatus* ReturnStatus) {
    if (dataType != k3Float) {
        if (ReturnStatus) *ReturnStatus = MS::kInvalidParameter;
        return MObject::kNullObj;
    }
    // The function set keeps the same object it returns. MPlug::getValue relies on this: it takes
    // the object first and fills it through setData afterwards.
    object_ = ObjectAccess::makeOwned(std::make_shared<Float3Value>(), MFn::kData3Float);
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return object_;
}
MStatus MFnNumericData::setData(float x, float y, float z) {
    // The held pointer carries no type of its own, so the apiType test must come before the cast
    // below; it is what ties the object to Float3Value.
    if (object_.apiType() != MFn::kData3Float || !ObjectAccess::held(object_)) return MS::kFailure;
    auto* v = static_cast<Float3Value*>(ObjectAccess::held(object_).get());
    v->v[0] = x;
    v->v[1] = y;
    v->v[2] = z;
    return MS::kSuccess;
}
MStatus MFnNumericData::getData(float& x, float& y, float& z) {
    if (object_.apiType() != MFn::kData3Float || !ObjectAccess::held(object_)) return MS::kFailure;
    const auto* v = static_cast<const Float3Value*>(ObjectAccess::held(object_).get());
    x = v->v[0];
    y = v->v[1];
    z = v->v[2];
    return MS::kSuccess;
}

// ---- MDGModifier and MDagModifier
struct MDGModifier::Ops {
    // One reversible step. `done` is true while its effect is in place: doIt skips such a step,
    // and undoIt reverts no others.
    struct Op {
        std::function<bool()> run, back;
        bool done = false;
    };
    std::vector<Op> list;
};

namespace {

const std::map<unsigned int, std::string>& graphTypeIds() {
    // Allocated once and never freed, so the table has no destructor that could run before a late
    // lookup at program exit.
    static const auto* ids =
        new std::map<unsigned int, std::string>{{0x50535054u, "polySplit"}, {0x504d5658u, "polyMoveVertex"}};
    return *ids;
}

MObject createGraphNode(MDGModifier::Ops& ops, const std::string& type, MStatus* s) {
    if (type.empty() || type == "transform" || type == "mesh" || type == "camera" || type == "joint")
        return fail(s, MObject::kNullObj);
    // The node is made right away because the caller needs its object to build plugs for connect
    // before doIt runs.
    SceneNode* node = createNode(type, type + "#", nullptr);
    MDGModifier::Ops::Op op;
    op.run = [node] {
        restoreNode(node);
        return node->alive;
    };
    // Undo detaches the node and keeps it, so the raw pointers captured by this and later steps
    // stay usable and redo restores the very same node.
    op.back = [node] {
        detachNode(node);
        return true;
    };
    // The node already exists, so the first doIt must pass over this step; it runs only after an
    // undoIt has cleared the flag.
    op.done = true;
    ops.list.push_back(std::move(op));
    return ok(s, objectOf(node));
}

}  // namespace

MDGModifier::MDGModifier() : ops_(new Ops) {}
MDGModifier::~MDGModifier() = default;

MObject MDGModifier::createNode(const MTypeId& typeId, MStatus* s) {
    auto it = graphTypeIds().find(typeId.id());
    if (it == graphTypeIds().end()) return fail(s, MObject::kNullObj);
    return createGraphNode(*ops_, it->second, s);
}
MObject MDGModifier::createNode(const MString& type, MStatus* s) {
    return createGraphNode(*ops_, type.asChar(), s);
}

MStatus MDGModifier::connect(const MPlug& source, const MPlug& dest) {
    SceneNode* src = source.node_;
    SceneNode* dst = dest.node_;
    const std::string srcKey = source.attr_.asChar(), dstKey = dest.attr_.asChar();
    if (!live(src) || !live(dst)) return MS::kInvalidParameter;
    Ops::Op op;
    // The nodes and paths are captured by value, so the MPlug objects may be gone by the time of
    // doIt. Whether the connection is possible is decided only then: a destination that already
    // has a source makes doIt fail, not this call.
    op.run = [=] { return connectPlugs(src, srcKey, dst, dstKey); };
    op.back = [=] { return disconnectPlugs(src, srcKey, dst, dstKey); };
    ops_->list.push_back(std::move(op));
    return MS::kSuccess;
}
MStatus MDGModifier::disconnect(const MPlug& source, const MPlug& dest) {
    SceneNode* src = source.node_;
    SceneNode* dst = dest.node_;
    const std::string srcKey = source.attr_.asChar(), dstKey = dest.attr_.asChar();
    if (!live(src) || !live(dst)) return MS::kInvalidParameter;
    Ops::Op op;
    op.run = [=] { return disconnectPlugs(src, srcKey, dst, dstKey); };
    op.back = [=] { return connectPlugs(src, srcKey, dst, dstKey); };
    ops_->list.push_back(std::move(op));
    return MS::kSuccess;
}
MStatus MDGModifier::commandToExecute(const MString& command) {
    // The first doIt runs the MEL, keeping its undo steps; later ones redo them.
    auto captured = std::make_shared<std::shared_ptr<CapturedUndo>>();
    const MString text = command;
    Ops::Op op;
    op.run = [captured, text] {
        if (*captured) return replayCaptured(**captured, false);
        bool ran = false;
        *captured = captureUndo([&] { ran = MGlobal::executeCommand(text, false, true) == MS::kSuccess; });
        return ran;
    };
    // A command that never ran has nothing captured, and its undo counts as a success.
    op.back = [captured] { return !*captured || replayCaptured(**captured, true); };
    ops_->list.push_back(std::move(op));
    return MS::kSuccess;
}

MStatus MDGModifier::doIt() {
    // Steps run in the order they were added, since a connection may need an earlier step. Calling
    // doIt again after adding more runs only the new ones. A failure stops the loop with the
    // earlier steps still marked done, so undoIt can take them back.
    for (Ops::Op& op : ops_->list) {
        if (op.done) continue;
        if (!op.run()) return MS::kFailure;
        op.done = true;
    }
    return MS::kSuccess;
}
MStatus MDGModifier::undoIt() {
    bool all = true;
    for (auto it = ops_->list.rbegin(); it != ops_->list.rend(); ++it) {
        if (!it->done) continue;
        // back() stands before `&& all` so that it is called even when a step before it failed; in
        // the other order one failure would skip the remaining undos.
        all = it->back() && all;
        it->done = false;
    }
    return all ? MS::kSuccess : MS::kFailure;
}

MDagModifier::MDagModifier() = default;
MDagModifier::~MDagModifier() = default;

MStatus MDagModifier::reparentNode(const MObject& node, const MObject& newParent) {
    SceneNode* n = nodeOf(node);
    SceneNode* parent = newParent.isNull() ? nullptr : nodeOf(newParent);
    if (!n || !n->dag || (!newParent.isNull() && (!parent || parent->apiType != MFn::kTransform)))
        return MS::kInvalidParameter;
    // The former parent is read when the step runs, not when it is queued, because an earlier step
    // in the list may have moved the same node. The shared pointer hands it from run to back.
    auto former = std::make_shared<SceneNode*>(nullptr);
    auto move = [n](SceneNode* to) {
        // Parent pointer and child list must change together. A node at the top level has no
        // parent list to leave, and a null target adds it to none; otherwise it goes to the end of
        // the new parent's children.
        if (n->parent) {
            auto& siblings = n->parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), n), siblings.end());
        }
        n->parent = to;
        if (to) to->children.push_back(n);
        noteTransformChanged();
        return true;
    };
    Ops::Op op;
    op.run = [=] {
        if (!n->alive) return false;
        *former = n->parent;
        return move(parent);
    };
    op.back = [=] { return n->alive && move(*former); };
    ops_->list.push_back(std::move(op));
    return MS::kSuccess;
}
MStatus MDagModifier::deleteNode(const MObject& node) {
    SceneNode* n = nodeOf(node);
    if (!n) return MS::kInvalidParameter;
    Ops::Op op;
    op.run = [n] {
        if (!n->alive) return false;
        // Detaching keeps the node itself, so undo can restore it through the same pointer. Unlike
        // creation, the deletion waits for doIt.
        detachNode(n);
        return true;
    };
    op.back = [n] {
        restoreNode(n);
        return n->alive;
    };
    ops_->list.push_back(std::move(op));
    return MS::kSuccess;
}

// ---- MFnMesh::split
MStatus MFnMesh::split(MIntArray& placements, MIntArray& edgeList, MFloatArray& edgeFactors,
                       MFloatPointArray& internalPoints) {
    MeshTarget t = meshTargetOf(path_, object(), hasPath_);
    if (!t.valid()) return MS::kFailure;
    std::vector<int> place(placements.length()), edges(edgeList.length());
    std::vector<double> factors(edgeFactors.length());
    std::vector<Vec3> inside(internalPoints.length());
    for (unsigned i = 0; i < placements.length(); ++i) place[i] = placements[i];
    for (unsigned i = 0; i < edgeList.length(); ++i) edges[i] = edgeList[i];
    for (unsigned i = 0; i < edgeFactors.length(); ++i) factors[i] = edgeFactors[i];
    for (unsigned i = 0; i < internalPoints.length(); ++i)
        inside[i] = {internalPoints[i].x, internalPoints[i].y, internalPoints[i].z};
    // The split is built in a separate mesh, so a refused input returns with the target as it was.
    // The target takes the result only once it is complete.
    auto result = std::make_shared<MeshData>();
    if (!splitMesh(*t.mesh, *result, place, edges, factors, inside)) return MS::kFailure;
    t.replace(std::move(result));
    // A target without a shape, such as plain mesh data, has no scene node to notify.
    if (t.shape) meshChanged(t.shape, true);
    return MS::kSuccess;
}
