// Component handles: MFnBase, MFnComponent and MFnSingleIndexedComponent.
#include <maya/MFnSingleIndexedComponent.h>

#include "../object_access.h"
#include "component_data.h"
#include "mesh_access.h"

namespace mayasim {
namespace detail {

namespace {
// Implements component handles on top of ComponentData, which the handles reach through an untyped
// pointer. makeComponent and makeComponentCopy create that data; the function sets get back to it
// through componentOf and change it in place. A component is either an explicit list of elements
// or, once completeCount is 0 or more, the whole range 0 .. completeCount-1, and readers must test
// for the range first. A type counts as a component type if a throwaway handle of that type
// answers hasFn(kComponent); the handle's dummy pointer is never dereferenced here.
bool isComponentType(MFn::Type t) {
    MObject probe = ObjectAccess::make(reinterpret_cast<void*>(1), t);
    return probe.hasFn(MFn::kComponent);
}
}  // namespace

// Elements go through add, which drops duplicates and keeps the first occurrence: {3, 1, 3} is
// stored as {3, 1}.
MObject makeComponent(MFn::Type type, const std::vector<int>& elements) {
    auto data = std::make_shared<ComponentData>();
    data->type = type;
    for (int e : elements) data->add(e);
    return ObjectAccess::makeOwned(data, type);
}

MObject makeComponentCopy(MFn::Type type, const ComponentData& data) {
    auto copy = std::make_shared<ComponentData>();
    copy->assignDistinct(data);
    // Must follow assignDistinct, which overwrites the type with that of the source.
    copy->type = type;
    return ObjectAccess::makeOwned(copy, type);
}

// The cast checks nothing, so the type test has to come first. Callers borrow the pointer and must
// not delete it.
ComponentData* componentOf(const MObject& object) {
    if (object.isNull() || !object.hasFn(MFn::kComponent)) return nullptr;
    return static_cast<ComponentData*>(ObjectAccess::ptr(object));
}

// Returns a fresh vector, empty for anything that is not a component. A completeCount of 4 gives
// {0, 1, 2, 3}, whatever the explicit list holds.
std::vector<int> componentElements(const MObject& object) {
    ComponentData* c = componentOf(object);
    if (!c) return {};
    if (c->completeCount >= 0) {
        std::vector<int> all(c->completeCount);
        for (int i = 0; i < c->completeCount; ++i) all[i] = i;
        return all;
    }
    return c->elements;
}

}  // namespace detail
}  // namespace mayasim

using namespace mayasim::detail;

// ---- MFnBase
MFnBase::MFnBase() = default;
MFnBase::~MFnBase() = default;
MFn::Type MFnBase::type() const {
    return MFn::kBase;
}
bool MFnBase::hasObj(MFn::Type t) const {
    return t == type() || t == MFn::kBase;
}
bool MFnBase::hasObj(const MObject& object) const {
    return !object.isNull() && object.hasFn(type());
}
MObject MFnBase::object(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = object_.isNull() ? MS::kFailure : MS::kSuccess;
    return object_;
}
// Accepts any object, even a null one; the function sets below narrow this to what they can work
// on.
MStatus MFnBase::setObject(const MObject& object) {
    object_ = object;
    return MS::kSuccess;
}

// ---- MFnComponent
MFnComponent::MFnComponent() = default;
MFnComponent::MFnComponent(MObject& object, MStatus* ReturnStatus) {
    MStatus s = setObject(object);
    if (ReturnStatus) *ReturnStatus = s;
}
MFnComponent::~MFnComponent() = default;
MFn::Type MFnComponent::type() const {
    return MFn::kComponent;
}
MStatus MFnComponent::setObject(const MObject& object) {
    if (!componentOf(object)) {
        // Drops the previous component, so that calls after a refused object fail instead of
        // editing the old one.
        object_ = MObject::kNullObj;
        return MS::kInvalidParameter;
    }
    object_ = object;
    return MS::kSuccess;
}
int MFnComponent::elementCount(MStatus* ReturnStatus) const {
    ComponentData* c = componentOf(object_);
    if (ReturnStatus) *ReturnStatus = c ? MS::kSuccess : MS::kFailure;
    if (!c) return 0;
    // The range takes precedence over the explicit list, as in componentElements.
    return c->completeCount >= 0 ? c->completeCount : static_cast<int>(c->elements.size());
}
MFn::Type MFnComponent::componentType(MStatus* ReturnStatus) const {
    ComponentData* c = componentOf(object_);
    if (ReturnStatus) *ReturnStatus = c ? MS::kSuccess : MS::kFailure;
    return c ? c->type : MFn::kInvalid;
}
// Also true when no component is attached, since elementCount then returns 0; only the status
// tells the two cases apart.
bool MFnComponent::isEmpty(MStatus* ReturnStatus) const {
    return elementCount(ReturnStatus) == 0;
}
bool MFnComponent::isComplete(MStatus* ReturnStatus) const {
    ComponentData* c = componentOf(object_);
    if (ReturnStatus) *ReturnStatus = c ? MS::kSuccess : MS::kFailure;
    return c && c->completeCount >= 0;
}
MStatus MFnComponent::setComplete(bool complete) {
    ComponentData* c = componentOf(object_);
    if (!c) return MS::kFailure;
    if (!complete) {
        // The explicit list was left alone while the component was complete, so it applies again
        // from here.
        c->completeCount = -1;
    } else if (c->completeCount < 0) {
        c->completeCount = 0;
        for (int e : c->elements) c->completeCount = std::max(c->completeCount, e + 1);
    }
    return MS::kSuccess;
}

// ---- MFnSingleIndexedComponent
MFnSingleIndexedComponent::MFnSingleIndexedComponent() = default;
MFnSingleIndexedComponent::MFnSingleIndexedComponent(MObject& object, MStatus* ReturnStatus)
    : MFnComponent(object, ReturnStatus) {}
// The base constructor takes a non-const reference, so a const object is attached here through
// setObject.
MFnSingleIndexedComponent::MFnSingleIndexedComponent(const MObject& object, MStatus* ReturnStatus) {
    MStatus s = setObject(object);
    if (ReturnStatus) *ReturnStatus = s;
}
MFnSingleIndexedComponent::~MFnSingleIndexedComponent() = default;
MFn::Type MFnSingleIndexedComponent::type() const {
    return MFn::kSingleIndexedComponent;
}
// A type that is not a component type leaves the currently attached object in place.
MObject MFnSingleIndexedComponent::create(MFn::Type compType, MStatus* ReturnStatus) {
    if (!isComponentType(compType)) {
        if (ReturnStatus) *ReturnStatus = MS::kInvalidParameter;
        return MObject::kNullObj;
    }
    object_ = makeComponent(compType, {});
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return object_;
}
// Adding an element already present succeeds without storing it twice.
MStatus MFnSingleIndexedComponent::addElement(int element) {
    ComponentData* c = componentOf(object_);
    if (!c || element < 0) return MS::kFailure;
    c->add(element);
    return MS::kSuccess;
}
// Negative entries are skipped and do not change the status.
MStatus MFnSingleIndexedComponent::addElements(MIntArray& elements) {
    ComponentData* c = componentOf(object_);
    if (!c) return MS::kFailure;
    for (unsigned int i = 0; i < elements.length(); ++i)
        if (elements[i] >= 0) c->add(elements[i]);
    return MS::kSuccess;
}
// The index is a position in the list, not an element number: in {7, 4}, index 1 gives 4. Each
// call copies the whole list, so getElements is the better choice for a loop over a large
// component.
int MFnSingleIndexedComponent::element(int index, MStatus* ReturnStatus) const {
    std::vector<int> all = componentElements(object_);
    bool ok = index >= 0 && index < static_cast<int>(all.size());
    if (ReturnStatus) *ReturnStatus = ok ? MS::kSuccess : MS::kFailure;
    return ok ? all[index] : -1;
}
MStatus MFnSingleIndexedComponent::getElements(MIntArray& elements) const {
    const ComponentData* c = componentOf(object_);
    if (!c) return MS::kFailure;
    // One copy: a selected component may hold every element of a dense mesh.
    if (c->completeCount < 0) {
        // Reads the stored list directly; componentElements would make a second copy of it.
        copyToArray(c->elements.data(), c->elements.size(), elements);
    } else {
        const std::vector<int> all = componentElements(object_);
        copyToArray(all.data(), all.size(), elements);
    }
    return MS::kSuccess;
}
MStatus MFnSingleIndexedComponent::setCompleteData(int numElements) {
    ComponentData* c = componentOf(object_);
    if (!c || numElements < 0) return MS::kFailure;
    // A count of 0 is valid and gives a component that is both complete and empty. The explicit
    // list is not touched.
    c->completeCount = numElements;
    return MS::kSuccess;
}
MStatus MFnSingleIndexedComponent::getCompleteData(int& numElements) const {
    ComponentData* c = componentOf(object_);
    if (!c) return MS::kFailure;
    // Written even when the call fails: numElements is then -1 for a component that is not
    // complete.
    numElements = c->completeCount;
    return c->completeCount >= 0 ? MS::kSuccess : MS::kFailure;
}
