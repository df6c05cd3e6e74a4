// MFloatArray.
#include <maya/MFloatArray.h>

#include "array_ops.h"

using namespace mayamath_detail;

// Wraps a vector of floats in Maya's array interface. Edits at an index return the status of the
// shared checked helpers, while the other calls report success. The pointer constructors and get()
// cannot check sizes and rely on the caller's buffers being long enough.
MFloatArray::MFloatArray(const float src[], unsigned int count) : items_(src, src + count) {}

MFloatArray::MFloatArray(const double src[], unsigned int count) {
    items_.reserve(count);
    for (unsigned int i = 0; i < count; ++i) items_.push_back(static_cast<float>(src[i]));
}

MFloatArray::MFloatArray(unsigned int initialSize, float initialValue) : items_(initialSize, initialValue) {}

MStatus MFloatArray::setLength(unsigned int length) {
    // Growing fills the new places with 0; shrinking drops the tail.
    items_.resize(length);
    return MS::kSuccess;
}

MStatus MFloatArray::set(float element, unsigned int index) {
    return checkedSet(items_, element, index);
}

MStatus MFloatArray::append(float element) {
    items_.push_back(element);
    return MS::kSuccess;
}

MStatus MFloatArray::insert(float element, unsigned int index) {
    // An index equal to the length is valid and appends: three elements accept 0 to 3.
    return checkedInsert(items_, element, index);
}

MStatus MFloatArray::remove(unsigned int index) {
    return checkedRemove(items_, index);
}

MStatus MFloatArray::copy(const MFloatArray& source) {
    items_ = source.items_;
    return MS::kSuccess;
}

MStatus MFloatArray::clear() {
    items_.clear();
    return MS::kSuccess;
}

MStatus MFloatArray::get(float dest[]) const {
    for (size_t i = 0; i < items_.size(); ++i) dest[i] = items_[i];
    return MS::kSuccess;
}
