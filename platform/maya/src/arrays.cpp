// MStringArray, MIntArray, MDoubleArray, MObjectArray and MCallbackIdArray.
#include <maya/MCallbackIdArray.h>
#include <maya/MDoubleArray.h>
#include <maya/MIntArray.h>
#include <maya/MObjectArray.h>
#include <maya/MStringArray.h>

#include <ostream>

namespace {

// Implements five array classes as thin layers over a std::vector member, items_. Writing,
// removing and inserting by index go through the shared templates here, which check the index and
// answer kFailure without changing the array when it is out of range. The subscript operators
// defined here check nothing, so their callers must stay below the length. Operations without an
// index to check, such as appending, clearing and copying, answer kSuccess.
template <typename T>
MStatus setAt(std::vector<T>& v, const T& element, unsigned int index) {
    if (index >= v.size()) return MS::kFailure;
    v[index] = element;
    return MS::kSuccess;
}
// Later elements move down by one, so a loop that removes while counting upwards must not advance
// after a removal. Removing index 1 from 4, 5, 6 leaves 4, 6.
template <typename T>
MStatus removeAt(std::vector<T>& v, unsigned int index) {
    if (index >= v.size()) return MS::kFailure;
    v.erase(v.begin() + index);
    return MS::kSuccess;
}
// An index equal to the size is allowed and appends, hence > here where the other two helpers use
// >=. For three elements, 0 to 3 are accepted and 4 fails.
template <typename T>
MStatus insertAt(std::vector<T>& v, const T& element, unsigned int index) {
    if (index > v.size()) return MS::kFailure;
    v.insert(v.begin() + index, element);
    return MS::kSuccess;
}
// The separator goes before each element but the first, giving "[1, 2, 3]" and "[]" for an empty
// array.
template <typename T>
std::ostream& print(std::ostream& os, const std::vector<T>& v) {
    os << "[";
    for (size_t i = 0; i < v.size(); ++i) os << (i ? ", " : "") << v[i];
    return os << "]";
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// MStringArray
MStringArray::MStringArray() = default;
MStringArray::MStringArray(const MStringArray& other) = default;
MStringArray::~MStringArray() = default;
MStringArray& MStringArray::operator=(const MStringArray& other) = default;
// Copies count elements, so the source must hold at least that many.
MStringArray::MStringArray(const MString strings[], unsigned int count) : items_(strings, strings + count) {}
// Builds one MString from each C string, so the array does not depend on the caller's buffers
// afterwards.
MStringArray::MStringArray(const char* strings[], unsigned int count) {
    for (unsigned int i = 0; i < count; ++i) items_.emplace_back(strings[i]);
}
MStringArray::MStringArray(unsigned int initialSize, const MString& initialValue)
    : items_(initialSize, initialValue) {}
// The index is not checked and must be below length().
const MString& MStringArray::operator[](unsigned int index) const {
    return items_[index];
}
// The reference allows assignment in place, but it cannot add an element. It stops being valid
// when the array reallocates, for example during an append.
MString& MStringArray::operator[](unsigned int index) {
    return items_[index];
}
MStatus MStringArray::set(const MString& element, unsigned int index) {
    return setAt(items_, element, index);
}
// The text is wrapped in an MString first because setAt needs the element to have the same type as
// the vector's.
MStatus MStringArray::set(const char* element, unsigned int index) {
    return setAt(items_, MString(element), index);
}
// Shrinking drops elements from the end; growing keeps the existing ones and adds
// default-constructed strings.
MStatus MStringArray::setLength(unsigned int length) {
    items_.resize(length);
    return MS::kSuccess;
}
unsigned int MStringArray::length() const {
    return static_cast<unsigned int>(items_.size());
}
MStatus MStringArray::remove(unsigned int index) {
    return removeAt(items_, index);
}
// Passing length() as the index appends; anything larger gives kFailure.
MStatus MStringArray::insert(const MString& element, unsigned int index) {
    return insertAt(items_, element, index);
}
MStatus MStringArray::append(const MString& element) {
    items_.push_back(element);
    return MS::kSuccess;
}
// Brings the length to 0; the vector may keep its storage for reuse.
MStatus MStringArray::clear() {
    items_.clear();
    return MS::kSuccess;
}
// Replaces the whole contents with separate copies, so later changes to either array do not show
// in the other.
MStatus MStringArray::copy(const MStringArray& source) {
    items_ = source.items_;
    return MS::kSuccess;
}
// The vector decides its own growth, so the requested increment is ignored and sizeIncrement
// reports 1 whatever was set.
void MStringArray::setSizeIncrement(unsigned int) {}
unsigned int MStringArray::sizeIncrement() const {
    return 1;
}
std::ostream& operator<<(std::ostream& os, const MStringArray& array) {
    return print(os, array.items_);
}

// ------------------------------------------------------------------------------------------------
// MIntArray
MIntArray::MIntArray() = default;
MIntArray::MIntArray(const MIntArray& other) = default;
MIntArray::~MIntArray() = default;
MIntArray& MIntArray::operator=(const MIntArray& other) = default;
MIntArray::MIntArray(const int values[], unsigned int count) : items_(values, values + count) {}
MIntArray::MIntArray(unsigned int initialSize, int initialValue) : items_(initialSize, initialValue) {}
MStatus MIntArray::set(int element, unsigned int index) {
    return setAt(items_, element, index);
}
// New elements are 0 when the array grows: length 2 to 4 turns 7, 8 into 7, 8, 0, 0.
MStatus MIntArray::setLength(unsigned int length) {
    items_.resize(length);
    return MS::kSuccess;
}
// Removing shifts the later values down, so indices held past this point refer to different
// elements.
MStatus MIntArray::remove(unsigned int index) {
    return removeAt(items_, index);
}
MStatus MIntArray::insert(int element, unsigned int index) {
    return insertAt(items_, element, index);
}
MStatus MIntArray::append(int element) {
    items_.push_back(element);
    return MS::kSuccess;
}
MStatus MIntArray::clear() {
    items_.clear();
    return MS::kSuccess;
}
MStatus MIntArray::copy(const MIntArray& source) {
    items_ = source.items_;
    return MS::kSuccess;
}
// The caller supplies the buffer, which must have room for length() ints; its size cannot be
// checked here. An empty array writes nothing.
MStatus MIntArray::get(int values[]) const {
    std::copy(items_.begin(), items_.end(), values);
    return MS::kSuccess;
}
void MIntArray::setSizeIncrement(unsigned int) {}
unsigned int MIntArray::sizeIncrement() const {
    return 1;
}
std::ostream& operator<<(std::ostream& os, const MIntArray& array) {
    return print(os, array.items_);
}

// ------------------------------------------------------------------------------------------------
// MDoubleArray
MDoubleArray::MDoubleArray() = default;
MDoubleArray::MDoubleArray(const MDoubleArray& other) = default;
MDoubleArray::~MDoubleArray() = default;
MDoubleArray& MDoubleArray::operator=(const MDoubleArray& other) = default;
// The values are copied, so the caller's buffer is not referred to afterwards.
MDoubleArray::MDoubleArray(const double values[], unsigned int count) : items_(values, values + count) {}
// Each float is widened to double, which is exact but keeps the float's rounding: 0.1f does not
// become the double 0.1.
MDoubleArray::MDoubleArray(const float values[], unsigned int count) : items_(values, values + count) {}
MDoubleArray::MDoubleArray(unsigned int initialSize, double initialValue)
    : items_(initialSize, initialValue) {}
MStatus MDoubleArray::set(double element, unsigned int index) {
    return setAt(items_, element, index);
}
// Elements added by growing are 0.0, and shrinking cuts from the end.
MStatus MDoubleArray::setLength(unsigned int length) {
    items_.resize(length);
    return MS::kSuccess;
}
MStatus MDoubleArray::remove(unsigned int index) {
    return removeAt(items_, index);
}
MStatus MDoubleArray::insert(double element, unsigned int index) {
    return insertAt(items_, element, index);
}
MStatus MDoubleArray::append(double element) {
    items_.push_back(element);
    return MS::kSuccess;
}
MStatus MDoubleArray::clear() {
    items_.clear();
    return MS::kSuccess;
}
MStatus MDoubleArray::copy(const MDoubleArray& source) {
    items_ = source.items_;
    return MS::kSuccess;
}
// As with the int version, values needs room for length() elements, here doubles.
MStatus MDoubleArray::get(double values[]) const {
    std::copy(items_.begin(), items_.end(), values);
    return MS::kSuccess;
}
void MDoubleArray::setSizeIncrement(unsigned int) {}
unsigned int MDoubleArray::sizeIncrement() const {
    return 1;
}
std::ostream& operator<<(std::ostream& os, const MDoubleArray& array) {
    return print(os, array.items_);
}

// ------------------------------------------------------------------------------------------------
// MObjectArray
MObjectArray::MObjectArray() = default;
MObjectArray::MObjectArray(const MObjectArray& other) = default;
MObjectArray::~MObjectArray() = default;
MObjectArray& MObjectArray::operator=(const MObjectArray& other) = default;
// Each of the initialSize slots gets its own copy of the MObject passed in.
MObjectArray::MObjectArray(unsigned int initialSize, const MObject& initialValue)
    : items_(initialSize, initialValue) {}
const MObject& MObjectArray::operator[](unsigned int index) const {
    return items_[index];
}
// Unchecked, like the const version; use set when the index may be out of range, since it answers
// kFailure instead.
MObject& MObjectArray::operator[](unsigned int index) {
    return items_[index];
}
MStatus MObjectArray::set(const MObject& element, unsigned int index) {
    return setAt(items_, element, index);
}
// Growing fills the new slots with default-constructed MObjects, which the caller is expected to
// overwrite with set or the subscript operator.
MStatus MObjectArray::setLength(unsigned int length) {
    items_.resize(length);
    return MS::kSuccess;
}
unsigned int MObjectArray::length() const {
    return static_cast<unsigned int>(items_.size());
}
MStatus MObjectArray::remove(unsigned int index) {
    return removeAt(items_, index);
}
// Elements from index onwards move up by one, and an index equal to the length appends.
MStatus MObjectArray::insert(const MObject& element, unsigned int index) {
    return insertAt(items_, element, index);
}
MStatus MObjectArray::append(const MObject& element) {
    items_.push_back(element);
    return MS::kSuccess;
}
MStatus MObjectArray::clear() {
    items_.clear();
    return MS::kSuccess;
}
MStatus MObjectArray::copy(const MObjectArray& source) {
    items_ = source.items_;
    return MS::kSuccess;
}

// ------------------------------------------------------------------------------------------------
// MCallbackIdArray
MCallbackIdArray::MCallbackIdArray() = default;
MCallbackIdArray::MCallbackIdArray(const MCallbackIdArray& other) = default;
MCallbackIdArray::~MCallbackIdArray() = default;
MCallbackIdArray& MCallbackIdArray::operator=(const MCallbackIdArray& other) = default;
// Fills every slot with the same id, so distinct ids have to be set or appended afterwards.
MCallbackIdArray::MCallbackIdArray(unsigned int initialSize, MCallbackId initialValue)
    : items_(initialSize, initialValue) {}
// Returns the id by value, while the non-const version below gives a reference for assignment.
// Neither checks the index.
MCallbackId MCallbackIdArray::operator[](unsigned int index) const {
    return items_[index];
}
MCallbackId& MCallbackIdArray::operator[](unsigned int index) {
    return items_[index];
}
MStatus MCallbackIdArray::set(MCallbackId element, unsigned int index) {
    return setAt(items_, element, index);
}
// Slots added by growing hold value-initialized ids, not ids of registered callbacks.
MStatus MCallbackIdArray::setLength(unsigned int length) {
    items_.resize(length);
    return MS::kSuccess;
}
unsigned int MCallbackIdArray::length() const {
    return static_cast<unsigned int>(items_.size());
}
// Only takes the id out of this array; nothing here unregisters the callback.
MStatus MCallbackIdArray::remove(unsigned int index) {
    return removeAt(items_, index);
}
MStatus MCallbackIdArray::insert(MCallbackId element, unsigned int index) {
    return insertAt(items_, element, index);
}
MStatus MCallbackIdArray::append(MCallbackId element) {
    items_.push_back(element);
    return MS::kSuccess;
}
// Forgets the stored ids without unregistering their callbacks, so any removal that needs them has
// to happen first.
MStatus MCallbackIdArray::clear() {
    items_.clear();
    return MS::kSuccess;
}
MStatus MCallbackIdArray::copy(const MCallbackIdArray& source) {
    items_ = source.items_;
    return MS::kSuccess;
}
