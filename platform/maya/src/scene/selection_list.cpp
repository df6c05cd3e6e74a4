// MSelectionList: items of whole nodes and of shapes with components, merged element by element.
#include <maya/MSelectionList.h>

#include <algorithm>

#include "scene.h"
#include "selection_data.h"

namespace mayasim {
namespace detail {

// Keeps the selection as an ordered vector of items and does set arithmetic on it. The add, merge
// and toggle methods turn a string, object or path into SelectionItems, through
// parseSelectionString or itemFrom where needed, and hand them to apply, which does the merging. A
// whole node and components of the same node are separate entries, and components are looked up by
// shape and type. Items point at scene nodes without owning them, so an entry can outlast its
// node, and getDependNode and getDagPath check that it is alive.
int SelectionData::findWhole(const SceneNode* node) const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].node == node && items[i].componentType == MFn::kInvalid) return static_cast<int>(i);
    return -1;
}

// Returns the first match only. Several entries can exist for one shape and type when components
// were added without merging, and the later ones are not seen here.
int SelectionData::findComponent(const SceneNode* node, MFn::Type type) const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].node == node && items[i].componentType == type) return static_cast<int>(i);
    return -1;
}

// The items that stay keep their relative order, and the result tells whether at least one was
// dropped.
bool SelectionData::removeIf(const std::function<bool(const SelectionItem&)>& pred) {
    size_t before = items.size();
    items.erase(std::remove_if(items.begin(), items.end(), pred), items.end());
    return items.size() != before;
}

// Whole-node items are settled by presence alone, component items element by element. The two
// kinds do not affect each other: removing a whole node leaves its component entries in the list.
void SelectionData::apply(const SelectionItem& item, MSelectionList::MergeStrategy strategy,
                          bool mergeComponents) {
    if (!item.node) return;
    if (item.componentType == MFn::kInvalid) {
        int at = findWhole(item.node);
        if (strategy == MSelectionList::kMergeNormal) {
            if (at < 0) items.push_back(item);
        } else if (at >= 0) {
            // Reached for both toggle and remove, since each takes out a node that is present.
            // Only a toggle goes on to add one that is absent.
            items.erase(items.begin() + at);
        } else if (strategy == MSelectionList::kXORWithList) {
            items.push_back(item);
        }
        return;
    }
    int at = findComponent(item.node, item.componentType);
    if (strategy == MSelectionList::kMergeNormal) {
        // With mergeComponents false a second entry is appended even if one exists for this shape
        // and type. A component without elements is never appended.
        if (at >= 0 && mergeComponents) {
            for (int e : item.component.elements) items[at].component.add(e);
        } else if (!item.component.elements.empty()) {
            items.push_back(item);
        }
        return;
    }
    if (at < 0) {
        if (strategy == MSelectionList::kXORWithList && !item.component.elements.empty())
            items.push_back(item);
        return;
    }
    ComponentData& have = items[at].component;
    // The result is built beside the old elements because the toggle still has to look them up.
    // With 1, 2, 3 held and 2, 3, 4 given, a remove leaves 1 and a toggle leaves 1 and 4.
    ComponentData result;
    result.type = have.type;
    std::unordered_set<int> given(item.component.elements.begin(), item.component.elements.end());
    for (int e : have.elements)
        if (!given.count(e)) result.add(e);
    if (strategy == MSelectionList::kXORWithList)
        for (int e : item.component.elements)
            if (!have.has(e)) result.add(e);
    // An entry that has lost its last element is erased, so that no empty component stays in the
    // list and counts towards its length.
    if (result.elements.empty())
        items.erase(items.begin() + at);
    else
        have = std::move(result);
}

namespace {

// With a null component the item is the path's own node, transform or shape. With a component it
// moves to the shape, so that the same vertices given through either path land in one entry. On
// false the item may be partly filled, and callers discard it.
bool itemFrom(const MDagPath& path, const MObject& component, SelectionItem& item) {
    SceneNode* node = DagAccess::node(path);
    if (!node || !node->alive) return false;
    item.node = node;
    if (component.isNull()) return true;
    ComponentData* c = componentOf(component);
    if (!c) return false;
    SceneNode* shape = shapeOf(node);
    if (!shape) return false;
    item.node = shape;
    item.componentType = c->type;
    item.component.type = c->type;
    // A complete component is written out as explicit indices, capped at what the shape has: a
    // count of 10 on a mesh with 8 vertices gives 0 to 7. This lets apply compare elements without
    // a special case.
    if (c->completeCount >= 0) {
        int n = std::min(c->completeCount, componentRange(shape, c->type));
        for (int i = 0; i < n; ++i) item.component.add(i);
    } else {
        for (int e : c->elements) item.component.add(e);
    }
    return true;
}

}  // namespace

}  // namespace detail
}  // namespace mayasim

using namespace mayasim::detail;

MSelectionList::MSelectionList() : data_(new SelectionData) {}
// The copy gets its own items, so later changes to either list do not show in the other, though
// both point at the same scene nodes.
MSelectionList::MSelectionList(const MSelectionList& other) : data_(new SelectionData(*other.data_)) {}
MSelectionList::~MSelectionList() = default;
MSelectionList& MSelectionList::operator=(const MSelectionList& other) {
    if (this != &other) *data_ = *other.data_;
    return *this;
}

MStatus MSelectionList::clear() {
    data_->items.clear();
    return MS::kSuccess;
}
bool MSelectionList::isEmpty(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return data_->items.empty();
}
unsigned int MSelectionList::length(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return static_cast<unsigned int>(data_->items.size());
}

// Parsing fills a local vector first, so a string that fails leaves the list unchanged. A pattern
// can yield several items, and each is merged in turn.
MStatus MSelectionList::add(const MString& matchString, bool) {
    std::vector<SelectionItem> items;
    if (!parseSelectionString(matchString.asChar(), items)) return MS::kInvalidParameter;
    for (const SelectionItem& item : items) data_->apply(item, kMergeNormal);
    return MS::kSuccess;
}

MStatus MSelectionList::add(const MObject& object, bool) {
    SceneNode* node = nodeOf(object);
    if (!node) return MS::kInvalidParameter;
    SelectionItem item;
    item.node = node;
    data_->apply(item, kMergeNormal);
    return MS::kSuccess;
}

MStatus MSelectionList::add(const MDagPath& object, const MObject& component, bool mergeWithExisting) {
    SelectionItem item;
    if (!itemFrom(object, component, item)) return MS::kInvalidParameter;
    data_->apply(item, kMergeNormal, mergeWithExisting);
    return MS::kSuccess;
}

// Later items move down by one, so a caller removing several indices should go from the highest to
// the lowest.
MStatus MSelectionList::remove(unsigned int index) {
    if (index >= data_->items.size()) return MS::kFailure;
    data_->items.erase(data_->items.begin() + index);
    return MS::kSuccess;
}

MStatus MSelectionList::merge(const MSelectionList& other, MergeStrategy strategy) {
    // Merging a list into itself must not read what it is changing.
    std::vector<SelectionItem> items = other.data_->items;
    for (const SelectionItem& item : items) data_->apply(item, strategy);
    return MS::kSuccess;
}

MStatus MSelectionList::merge(const MDagPath& object, const MObject& component, MergeStrategy strategy) {
    SelectionItem item;
    if (!itemFrom(object, component, item)) return MS::kInvalidParameter;
    data_->apply(item, strategy);
    return MS::kSuccess;
}

// Elements already in the list come off and the others go on, so toggling the same component twice
// in a row restores the set of selected elements.
MStatus MSelectionList::toggle(const MDagPath& object, const MObject& component) {
    return merge(object, component, kXORWithList);
}

MStatus MSelectionList::getDependNode(unsigned int index, MObject& depNode) const {
    if (index >= data_->items.size() || !data_->items[index].node->alive) return MS::kFailure;
    depNode = objectOf(data_->items[index].node);
    return MS::kSuccess;
}

// For a component item the path leads to the shape, as that is the node stored. Both outputs are
// left untouched on failure, including for a node that is not in the DAG.
MStatus MSelectionList::getDagPath(unsigned int index, MDagPath& dagPath, MObject& component) const {
    if (index >= data_->items.size()) return MS::kFailure;
    const SelectionItem& item = data_->items[index];
    if (!item.node->alive || !item.node->dag) return MS::kFailure;
    dagPath = DagAccess::make(item.node);
    component = item.componentType == MFn::kInvalid
                    ? MObject::kNullObj
                    : makeComponentCopy(item.componentType, item.component);
    return MS::kSuccess;
}

MStatus MSelectionList::getDagPath(unsigned int index, MDagPath& dagPath) const {
    MObject component;
    return getDagPath(index, dagPath, component);
}

// Every element asked for must be in the entry found. With 1, 2, 3 held, asking for 1 and 3 is
// true and for 3 and 4 is false. A shape selected as a whole does not count as holding its
// components here.
bool MSelectionList::hasItem(const MDagPath& path, const MObject& component, MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    SelectionItem item;
    if (!itemFrom(path, component, item)) return false;
    if (item.componentType == MFn::kInvalid) return data_->findWhole(item.node) >= 0;
    int at = data_->findComponent(item.node, item.componentType);
    if (at < 0) return false;
    for (int e : item.component.elements)
        if (!data_->items[at].component.has(e)) return false;
    return true;
}

bool MSelectionList::hasItem(const MObject& object, MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    SceneNode* node = nodeOf(object);
    return node && data_->findWhole(node) >= 0;
}

// Looser than hasItem: one shared element is enough, so 3 and 4 match a held 1, 2, 3. The node or
// its transform being selected as a whole also counts, whatever component is asked for.
bool MSelectionList::hasItemPartly(const MDagPath& path, const MObject& component,
                                   MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    SelectionItem item;
    if (!itemFrom(path, component, item)) return false;
    if (data_->findWhole(item.node) >= 0 || data_->findWhole(transformOf(item.node)) >= 0) return true;
    if (item.componentType == MFn::kInvalid) return false;
    int at = data_->findComponent(item.node, item.componentType);
    if (at < 0) return false;
    for (int e : item.component.elements)
        if (data_->items[at].component.has(e)) return true;
    return false;
}

// One item can print as several strings, so the array may be longer than the list and its
// positions need not match item indices.
MStatus MSelectionList::getSelectionStrings(MStringArray& array) const {
    array.clear();
    for (const SelectionItem& item : data_->items)
        for (const std::string& s : selectionStrings(item)) array.append(s.c_str());
    return MS::kSuccess;
}

MStatus MSelectionList::getSelectionStrings(unsigned int index, MStringArray& array) const {
    // Cleared before the bounds check, so a bad index leaves an empty array instead of old
    // strings.
    array.clear();
    if (index >= data_->items.size()) return MS::kFailure;
    for (const std::string& s : selectionStrings(data_->items[index])) array.append(s.c_str());
    return MS::kSuccess;
}
