// MVectorArray and MFloatVectorArray.
#include <maya/MFloatVectorArray.h>
#include <maya/MVectorArray.h>

#include "array_ops.h"

using namespace mayamath_detail;

// Holds the double and float vector arrays as thin layers over an `items_` container, with both
// classes built the same way. Constructors copy the caller's data, so the source buffer is free
// again once they return. Indexed edits go through the shared checked helpers, and the status
// those return is passed on unchanged. The other edits act on the container directly and report
// success.
MVectorArray::MVectorArray(const MVector src[], unsigned int count) : items_(src, src + count) {}

// Reserving first lets the loop append without reallocating. `src` must supply `count` rows of
// three doubles; a count of 0 reads none and leaves the array empty.
MVectorArray::MVectorArray(const double src[][3], unsigned int count) {
    items_.reserve(count);
    for (unsigned int i = 0; i < count; ++i) items_.emplace_back(src[i]);
}

MVectorArray::MVectorArray(const float src[][3], unsigned int count) {
    items_.reserve(count);
    for (unsigned int i = 0; i < count; ++i) items_.emplace_back(src[i]);
}

MVectorArray::MVectorArray(unsigned int initialSize, const MVector& initialValue)
    : items_(initialSize, initialValue) {}

// Shrinking drops elements from the end and growing appends default-constructed vectors; the
// elements that stay keep their values.
MStatus MVectorArray::setLength(unsigned int length) {
    items_.resize(length);
    return MS::kSuccess;
}

MStatus MVectorArray::set(const MVector& element, unsigned int index) {
    return checkedSet(items_, element, index);
}

// The temporary MVector is built before the index is checked, so `element` must point to three
// readable doubles even when the index turns out to be rejected.
MStatus MVectorArray::set(const double element[3], unsigned int index) {
    return checkedSet(items_, MVector(element), index);
}

MStatus MVectorArray::set(const float element[3], unsigned int index) {
    return checkedSet(items_, MVector(element), index);
}

MStatus MVectorArray::append(const MVector& element) {
    items_.push_back(element);
    return MS::kSuccess;
}

MStatus MVectorArray::insert(const MVector& element, unsigned int index) {
    return checkedInsert(items_, element, index);
}

MStatus MVectorArray::remove(unsigned int index) {
    return checkedRemove(items_, index);
}

MStatus MVectorArray::copy(const MVectorArray& source) {
    items_ = source.items_;
    return MS::kSuccess;
}

MStatus MVectorArray::clear() {
    items_.clear();
    return MS::kSuccess;
}

// Nothing here tells how large `dest` is: the caller must provide at least one row of three per
// element.
MStatus MVectorArray::get(double dest[][3]) const {
    for (size_t i = 0; i < items_.size(); ++i) items_[i].get(dest[i]);
    return MS::kSuccess;
}

// Each vector passes through MFloatVector to be narrowed, so precision beyond a float is lost in
// the output while the stored doubles stay as they are.
MStatus MVectorArray::get(float dest[][3]) const {
    for (size_t i = 0; i < items_.size(); ++i) MFloatVector(items_[i]).get(dest[i]);
    return MS::kSuccess;
}

MFloatVectorArray::MFloatVectorArray(const MFloatVector src[], unsigned int count)
    : items_(src, src + count) {}

MFloatVectorArray::MFloatVectorArray(const float src[][3], unsigned int count) {
    items_.reserve(count);
    for (unsigned int i = 0; i < count; ++i) items_.emplace_back(src[i]);
}

MFloatVectorArray::MFloatVectorArray(unsigned int initialSize, const MFloatVector& initialValue)
    : items_(initialSize, initialValue) {}

MStatus MFloatVectorArray::setLength(unsigned int length) {
    items_.resize(length);
    return MS::kSuccess;
}

MStatus MFloatVectorArray::set(const MFloatVector& element, unsigned int index) {
    return checkedSet(items_, element, index);
}

MStatus MFloatVectorArray::set(const float element[3], unsigned int index) {
    return checkedSet(items_, MFloatVector(element), index);
}

MStatus MFloatVectorArray::append(const MFloatVector& element) {
    items_.push_back(element);
    return MS::kSuccess;
}

MStatus MFloatVectorArray::insert(const MFloatVector& element, unsigned int index) {
    return checkedInsert(items_, element, index);
}

MStatus MFloatVectorArray::remove(unsigned int index) {
    return checkedRemove(items_, index);
}

MStatus MFloatVectorArray::copy(const MFloatVectorArray& source) {
    items_ = source.items_;
    return MS::kSuccess;
}

MStatus MFloatVectorArray::clear() {
    items_.clear();
    return MS::kSuccess;
}

// Components are already floats, so no conversion is needed; `dest` needs a row for each element,
// and an empty array leaves it untouched.
MStatus MFloatVectorArray::get(float dest[][3]) const {
    for (size_t i = 0; i < items_.size(); ++i) items_[i].get(dest[i]);
    return MS::kSuccess;
}
