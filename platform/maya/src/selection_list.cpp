// MSelectionList, holding item names for now.
#include <maya/MSelectionList.h>

#include <algorithm>

// Keeps an ordered list of item names in which add and merge allow no name twice, looking each one
// up by a linear search. Callers address entries by position, and removing one keeps the order of
// the rest. Copies are memberwise.
MSelectionList::MSelectionList() = default;
MSelectionList::MSelectionList(const MSelectionList& other) = default;
MSelectionList::~MSelectionList() = default;
MSelectionList& MSelectionList::operator=(const MSelectionList& other) = default;

MStatus MSelectionList::clear() {
    items_.clear();
    return MS::kSuccess;
}
bool MSelectionList::isEmpty(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return items_.empty();
}
unsigned int MSelectionList::length(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return static_cast<unsigned int>(items_.size());
}
// An empty name is refused, while a name already present counts as success and keeps its old
// position. The second argument is ignored.
MStatus MSelectionList::add(const MString& matchString, bool) {
    if (matchString.length() == 0) return MS::kInvalidParameter;
    // A list holds each item once.
    if (std::find(items_.begin(), items_.end(), matchString) == items_.end()) items_.push_back(matchString);
    return MS::kSuccess;
}
// Later items move down by one, so a caller removing several by index should go from the highest
// to the lowest.
MStatus MSelectionList::remove(unsigned int index) {
    if (index >= items_.size()) return MS::kFailure;
    items_.erase(items_.begin() + index);
    return MS::kSuccess;
}
MStatus MSelectionList::merge(const MSelectionList& other, MergeStrategy strategy) {
    for (const MString& item : other.items_) {
        // Looked up afresh for each item, because the push_back or erase of an earlier pass can
        // invalidate iterators.
        auto it = std::find(items_.begin(), items_.end(), item);
        switch (strategy) {
            case kMergeNormal:
                if (it == items_.end()) items_.push_back(item);
                break;
            case kXORWithList:
                if (it == items_.end())
                    items_.push_back(item);
                else
                    items_.erase(it);
                break;
            case kRemoveFromList:
                if (it != items_.end()) items_.erase(it);
                break;
        }
    }
    return MS::kSuccess;
}
MStatus MSelectionList::getSelectionStrings(MStringArray& array) const {
    array.clear();
    for (const MString& item : items_) array.append(item);
    return MS::kSuccess;
}
MStatus MSelectionList::getSelectionStrings(unsigned int index, MStringArray& array) const {
    // Cleared before the range check, so a bad index leaves the caller with an empty array, not
    // old contents.
    array.clear();
    if (index >= items_.size()) return MS::kFailure;
    array.append(items_[index]);
    return MS::kSuccess;
}
