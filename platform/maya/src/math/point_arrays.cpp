// MPointArray and MFloatPointArray.
#include <maya/MFloatPointArray.h>
#include <maya/MPointArray.h>

#include "array_ops.h"

using namespace mayamath_detail;

// Holds double and float points in vectors behind Maya's array interface, the two classes
// mirroring each other call for call. Edits at an index return the status of the shared checked
// helpers, and the remaining status calls report success. Weights are stored and copied as given,
// with no division by w. Raw arrays are read and written four numbers to a point, and the caller
// answers for their size.
MPointArray::MPointArray(const MPoint src[], unsigned int count) : items_(src, src + count) {}

MPointArray::MPointArray(const double src[][4], unsigned int count) {
    // Reserving first means the loop never has to move the points already built.
    items_.reserve(count);
    for (unsigned int i = 0; i < count; ++i) items_.emplace_back(src[i]);
}

MPointArray::MPointArray(const float src[][4], unsigned int count) {
    items_.reserve(count);
    for (unsigned int i = 0; i < count; ++i) items_.emplace_back(src[i]);
}

MPointArray::MPointArray(unsigned int initialSize, const MPoint& initialValue)
    : items_(initialSize, initialValue) {}

MStatus MPointArray::setLength(unsigned int length) {
    // Points added by growing are default-constructed; shrinking drops those at the end.
    items_.resize(length);
    return MS::kSuccess;
}

MStatus MPointArray::set(const MPoint& element, unsigned int index) {
    return checkedSet(items_, element, index);
}

MStatus MPointArray::set(unsigned int index, double x, double y, double z, double w) {
    // The index comes first in this overload but last in the one taking a point. A bad index fails
    // and changes nothing.
    return checkedSet(items_, MPoint(x, y, z, w), index);
}

MStatus MPointArray::append(const MPoint& element) {
    // The element may be one of this array's own points; the vector copes with that even when it
    // has to move its storage.
    items_.push_back(element);
    return MS::kSuccess;
}

MStatus MPointArray::append(double x, double y, double z, double w) {
    return append(MPoint(x, y, z, w));
}

MStatus MPointArray::insert(const MPoint& element, unsigned int index) {
    // Index 0 puts the point at the front, and an index equal to the length appends it; anything
    // larger fails.
    return checkedInsert(items_, element, index);
}

MStatus MPointArray::remove(unsigned int index) {
    // Later points move down by one: removing index 1 of four puts the old 2 and 3 at 1 and 2. A
    // caller removing several should go from the highest index down.
    return checkedRemove(items_, index);
}

MStatus MPointArray::copy(const MPointArray& source) {
    // Replaces the whole contents, length included; the two arrays share nothing afterwards.
    items_ = source.items_;
    return MS::kSuccess;
}

MStatus MPointArray::clear() {
    items_.clear();
    return MS::kSuccess;
}

MStatus MPointArray::get(double dest[][4]) const {
    // dest needs room for one row of four for each point held; an empty array writes nothing.
    for (size_t i = 0; i < items_.size(); ++i) items_[i].get(dest[i]);
    return MS::kSuccess;
}

MStatus MPointArray::get(float dest[][4]) const {
    // Picks the point's float overload, which rounds each double on the way out.
    for (size_t i = 0; i < items_.size(); ++i) items_[i].get(dest[i]);
    return MS::kSuccess;
}

MFloatPointArray::MFloatPointArray(const MFloatPoint src[], unsigned int count) : items_(src, src + count) {}

MFloatPointArray::MFloatPointArray(const float src[][4], unsigned int count) {
    items_.reserve(count);
    for (unsigned int i = 0; i < count; ++i) items_.emplace_back(src[i]);
}

MFloatPointArray::MFloatPointArray(const double src[][4], unsigned int count) {
    // The float array takes doubles too, at the cost of the digits a float cannot hold.
    items_.reserve(count);
    for (unsigned int i = 0; i < count; ++i) items_.emplace_back(src[i]);
}

MFloatPointArray::MFloatPointArray(unsigned int initialSize, const MFloatPoint& initialValue)
    : items_(initialSize, initialValue) {}

MStatus MFloatPointArray::setLength(unsigned int length) {
    // A length of 0 empties the array, as clear() does.
    items_.resize(length);
    return MS::kSuccess;
}

MStatus MFloatPointArray::set(const MFloatPoint& element, unsigned int index) {
    return checkedSet(items_, element, index);
}

MStatus MFloatPointArray::set(unsigned int index, float x, float y, float z, float w) {
    // The temporary point lives until the call ends, long enough for the helper to copy it into
    // place.
    return checkedSet(items_, MFloatPoint(x, y, z, w), index);
}

MStatus MFloatPointArray::append(const MFloatPoint& element) {
    items_.push_back(element);
    return MS::kSuccess;
}

MStatus MFloatPointArray::append(float x, float y, float z, float w) {
    return append(MFloatPoint(x, y, z, w));
}

MStatus MFloatPointArray::insert(const MFloatPoint& element, unsigned int index) {
    // The points from index on move up by one, so indices held by a caller beyond that place go
    // stale.
    return checkedInsert(items_, element, index);
}

MStatus MFloatPointArray::remove(unsigned int index) {
    // On an empty array any index is out of range, so this fails rather than erasing.
    return checkedRemove(items_, index);
}

MStatus MFloatPointArray::copy(const MFloatPointArray& source) {
    items_ = source.items_;
    return MS::kSuccess;
}

MStatus MFloatPointArray::clear() {
    items_.clear();
    return MS::kSuccess;
}

MStatus MFloatPointArray::get(float dest[][4]) const {
    for (size_t i = 0; i < items_.size(); ++i) items_[i].get(dest[i]);
    return MS::kSuccess;
}

MStatus MFloatPointArray::get(double dest[][4]) const {
    // Writes doubles from stored floats, which is exact but brings back no precision lost when the
    // points were stored.
    for (size_t i = 0; i < items_.size(); ++i) items_[i].get(dest[i]);
    return MS::kSuccess;
}
