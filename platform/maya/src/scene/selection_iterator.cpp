// MItSelectionList: walks the list by position, so items merged in while it runs are visited too.
#include <maya/MItSelectionList.h>

#include "scene.h"
#include "selection_data.h"

using namespace mayasim::detail;

// Steps through the items of an MSelectionList by keeping an index into it and passing over items
// that the filter rejects. The constructor, next, reset and setFilter all finish in skipFiltered,
// so the index rests either on an accepted item or at the end of the list. The getters hand that
// index to the list itself, whose bounds checks turn a call past the end into a failure status.
// The list is held by pointer, not copied, so it must outlive the iterator.
MItSelectionList::MItSelectionList(const MSelectionList& list, MFn::Type filter, MStatus* ReturnStatus)
    : list_(&list), filter_(filter), index_(0) {
    skipFiltered();
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
}
MItSelectionList::~MItSelectionList() = default;

void MItSelectionList::skipFiltered() {
    // An item whose node is no longer alive is passed over even when there is no filter. A live
    // one is accepted if its node, its component type or the shape below its transform has the
    // filter's function set.
    const auto& items = SelectionData::of(*list_).items;
    while (index_ < items.size()) {
        const SelectionItem& item = items[index_];
        bool alive = item.node && item.node->alive;
        if (alive && filter_ == MFn::kInvalid) return;
        if (alive) {
            MObject obj = objectOf(item.node);
            bool componentMatch =
                item.componentType != MFn::kInvalid && makeComponent(item.componentType, {}).hasFn(filter_);
            // A transform stands for its shape, as a DAG path to it extends to the shape.
            SceneNode* shape = item.node->apiType == MFn::kTransform ? shapeOf(item.node) : nullptr;
            const bool shapeMatch = shape && shape != item.node && objectOf(shape).hasFn(filter_);
            if (obj.hasFn(filter_) || componentMatch || shapeMatch) return;
        }
        ++index_;
    }
}

bool MItSelectionList::isDone(MStatus* ReturnStatus) {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return index_ >= list_->length();
}
MStatus MItSelectionList::next() {
    // Stepping stops at the end, so extra calls do not push the index past items that may be
    // appended later.
    if (index_ < list_->length()) ++index_;
    skipFiltered();
    return MS::kSuccess;
}
MStatus MItSelectionList::reset() {
    index_ = 0;
    skipFiltered();
    return MS::kSuccess;
}
MStatus MItSelectionList::setFilter(MFn::Type filter) {
    filter_ = filter;
    return reset();
}
MStatus MItSelectionList::getDependNode(MObject& depNode) {
    return list_->getDependNode(index_, depNode);
}
MStatus MItSelectionList::getDagPath(MDagPath& dagPath, MObject& component) {
    return list_->getDagPath(index_, dagPath, component);
}
MStatus MItSelectionList::getDagPath(MDagPath& dagPath) {
    return list_->getDagPath(index_, dagPath);
}
MStatus MItSelectionList::getStrings(MStringArray& array) {
    return list_->getSelectionStrings(index_, array);
}
bool MItSelectionList::hasComponents(MStatus* ReturnStatus) const {
    const auto& items = SelectionData::of(*list_).items;
    // False with kFailure means there is no current item, while false with kSuccess means the item
    // is a whole node.
    bool ok = index_ < items.size();
    if (ReturnStatus) *ReturnStatus = ok ? MS::kSuccess : MS::kFailure;
    return ok && items[index_].componentType != MFn::kInvalid;
}
MItSelectionList::selItemType MItSelectionList::itemType(MStatus* ReturnStatus) {
    const auto& items = SelectionData::of(*list_).items;
    if (index_ >= items.size()) {
        if (ReturnStatus) *ReturnStatus = MS::kFailure;
        return kUnknownItem;
    }
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return items[index_].node->dag ? kDagSelectionItem : kDNselectionItem;
}
