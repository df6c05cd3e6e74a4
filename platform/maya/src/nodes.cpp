// Plug-in node types, the nodes made from them, MPxNode and MPxManipContainer.
#include "nodes.h"

#include <maya/MPxManipContainer.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "object_access.h"

namespace mayasim {
namespace detail {

namespace {

// Keeps the table of node types that plug-ins register and the list of live nodes, and builds
// manipulator containers from that table. Every MPxNode enters its record in the list when
// constructed and takes it out when destroyed, so the handle lookups can check a pointer against
// the list before using it. NodeAccess runs a type's creator and then fills in the record that the
// base constructor made; newManipulator puts this behind the API call.
struct NodeType {
    std::string name, classification;
    MTypeId id;
    MCreatorFunction creator;
    MPxNode::Type type;
    Plugin* owner;
};

struct Nodes {
    std::vector<NodeType> types;
    std::vector<MPxNode::Record*> nodes;
    std::map<std::string, int> nameCounters;
};

// The tables are allocated once and never destroyed, so a node destroyed while the program exits
// still finds its list.
Nodes& nodes() {
    static Nodes* n = new Nodes;
    return *n;
}

MFn::Type apiTypeOf(MPxNode::Type type) {
    switch (type) {
        case MPxNode::kManipContainer:
            return MFn::kPluginManipContainer;
        case MPxNode::kLocatorNode:
            return MFn::kPluginLocatorNode;
        default:
            return MFn::kPluginDependNode;
    }
}

// The result points into the types vector, so it holds only until a type is added or removed.
const NodeType* findType(const std::string& name) {
    for (const NodeType& t : nodes().types)
        if (t.name == name) return &t;
    return nullptr;
}

}  // namespace

bool nodeTypeNameTaken(const std::string& name) {
    return findType(name) != nullptr;
}

MStatus addNodeType(const std::string& name, const MTypeId& id, MCreatorFunction creator,
                    MInitializeFunction init, MPxNode::Type type, const std::string& classification,
                    Plugin* owner) {
    if (name.empty() || !creator) return MS::kInvalidParameter;
    // Both the name and the id must be new; a clash in either one refuses the type before its
    // initializer runs.
    for (const NodeType& t : nodes().types)
        if (t.name == name || t.id == id) return MS::kFailure;
    // The type's attributes are made before any node of it can exist.
    if (init && !init()) return MS::kFailure;
    nodes().types.push_back(NodeType{name, classification, id, creator, type, owner});
    return MS::kSuccess;
}

MStatus removeNodeType(const MTypeId& id, const Plugin* owner) {
    auto& types = nodes().types;
    // The owner has to match as well as the id, so a plug-in cannot remove a type that another one
    // registered.
    auto it = std::find_if(types.begin(), types.end(),
                           [&](const NodeType& t) { return t.id == id && t.owner == owner; });
    if (it == types.end()) return MS::kFailure;
    types.erase(it);
    return MS::kSuccess;
}

void removeNodeTypesOf(const Plugin* owner) {
    // Nodes of the plug-in's types go with it.
    std::vector<MPxNode::Record*> doomed;
    // The nodes are gathered first because deleting one runs ~MPxNode, which erases from the very
    // list this loop walks.
    for (MPxNode::Record* r : nodes().nodes)
        if (r->owner == owner) doomed.push_back(r);
    for (MPxNode::Record* r : doomed) delete r->node;
    auto& types = nodes().types;
    types.erase(
        std::remove_if(types.begin(), types.end(), [&](const NodeType& t) { return t.owner == owner; }),
        types.end());
}

MPxNode* nodeOfObject(const MObject& object) {
    auto* record = static_cast<MPxNode::Record*>(ObjectAccess::ptr(object));
    auto& list = nodes().nodes;
    // The record is read only after it is found in the list. A handle to a deleted node, or to
    // another kind of object, therefore gives null without its pointer being followed.
    return record && std::find(list.begin(), list.end(), record) != list.end() ? record->node : nullptr;
}

void destroyNode(const MObject& object) {
    auto* record = static_cast<MPxNode::Record*>(ObjectAccess::ptr(object));
    auto& list = nodes().nodes;
    // Deleting the node is enough, since its destructor unlists and frees the record.
    if (record && std::find(list.begin(), list.end(), record) != list.end()) delete record->node;
}

struct NodeAccess {
    static MPxNode* create(const std::string& typeName, MStatus* status) {
        const NodeType* type = findType(typeName);
        if (!type || type->type != MPxNode::kManipContainer) {
            if (status) *status = MS::kInvalidParameter;
            return nullptr;
        }
        auto* node = static_cast<MPxNode*>(type->creator());
        if (!node) {
            if (status) *status = MS::kFailure;
            return nullptr;
        }
        // The base constructor has already made and listed this record. Until the lines below run,
        // its names are empty and its owner is null, so a node's own constructor cannot rely on
        // them.
        auto* r = node->record_;
        r->typeName = type->name;
        r->typeId = type->id;
        r->apiType = apiTypeOf(type->type);
        r->owner = type->owner;
        // The counter belongs to the type and goes up before use: the first node of type "foo" is
        // "foo1", the next "foo2". Deleting a node does not free its number.
        r->name = type->name + std::to_string(++nodes().nameCounters[type->name]);
        if (status) *status = MS::kSuccess;
        return node;
    }
};

}  // namespace detail
}  // namespace mayasim

using namespace mayasim::detail;

MPxNode::MPxNode() : record_(new Record) {
    record_->node = this;
    nodes().nodes.push_back(record_);
}

MPxNode::~MPxNode() {
    auto& list = nodes().nodes;
    // The record leaves the list before it is freed, so no lookup can meet a dangling entry.
    list.erase(std::remove(list.begin(), list.end(), record_), list.end());
    delete record_;
}

void MPxNode::postConstructor() {}
MPxNode::Type MPxNode::type() const {
    return kDependNode;
}
MObject MPxNode::thisMObject() const {
    return ObjectAccess::make(record_, record_->apiType);
}
MTypeId MPxNode::typeId() const {
    return record_->typeId;
}
MString MPxNode::typeName() const {
    return record_->typeName.c_str();
}
MString MPxNode::name() const {
    return record_->name.c_str();
}

MPxManipContainer::MPxManipContainer() = default;
MPxManipContainer::~MPxManipContainer() = default;
MPxNode::Type MPxManipContainer::type() const {
    return kManipContainer;
}
MStatus MPxManipContainer::createChildren() {
    return MS::kSuccess;
}
MStatus MPxManipContainer::connectToDependNode(const MObject&) {
    return MS::kSuccess;
}
MStatus MPxManipContainer::finishAddingManips() {
    return MS::kSuccess;
}
void MPxManipContainer::draw(M3dView&, const MDagPath&, M3dView::DisplayStyle, M3dView::DisplayStatus) {}
MStatus MPxManipContainer::doPress() {
    return MS::kSuccess;
}
MStatus MPxManipContainer::doDrag() {
    return MS::kSuccess;
}
MStatus MPxManipContainer::doRelease() {
    return MS::kSuccess;
}
MStatus MPxManipContainer::initialize() {
    return MS::kSuccess;
}

MPxManipContainer* MPxManipContainer::newManipulator(const MString& manipName, MObject& manipObject,
                                                     MStatus* ReturnStatus) {
    MPxNode* node = NodeAccess::create(manipName.asChar(), ReturnStatus);
    // A null node also casts to null, so a failed creation and a node of another class share the
    // branch below; deleting null does nothing.
    auto* manip = dynamic_cast<MPxManipContainer*>(node);
    if (!manip) {
        delete node;
        // This replaces the status NodeAccess::create set, so a creator that returned null is
        // reported as kInvalidParameter too.
        if (ReturnStatus) *ReturnStatus = MS::kInvalidParameter;
        manipObject = MObject::kNullObj;
        return nullptr;
    }
    manipObject = manip->thisMObject();
    // These virtual calls wait until the record is filled in, so overrides can use name(),
    // typeId() and thisMObject().
    manip->postConstructor();
    manip->createChildren();
    return manip;
}
