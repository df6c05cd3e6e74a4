// Index-checked edits shared by the array types: a bad index fails and leaves the array as it was.
#pragma once

#include <vector>
#include <maya/MStatus.h>

namespace mayamath_detail {

template <typename T>
MStatus checkedSet(std::vector<T>& items, const T& value, unsigned int index) {
    if (index >= items.size()) return MS::kFailure;
    items[index] = value;
    return MS::kSuccess;
}

template <typename T>
MStatus checkedInsert(std::vector<T>& items, const T& value, unsigned int index) {
    if (index > items.size()) return MS::kFailure;
    items.insert(items.begin() + index, value);
    return MS::kSuccess;
}

template <typename T>
MStatus checkedRemove(std::vector<T>& items, unsigned int index) {
    if (index >= items.size()) return MS::kFailure;
    items.erase(items.begin() + index);
    return MS::kSuccess;
}

}  // namespace mayamath_detail
