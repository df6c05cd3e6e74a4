// Growable array of MFloatVector. [] does not check the index (a debug build asserts); set, insert and
// remove do, and fail without changing the array.
#pragma once

#include <cassert>
#include <iosfwd>
#include <vector>
#include <maya/MFloatVector.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

class OPENMAYA_EXPORT MFloatVectorArray {
  public:
    MFloatVectorArray() = default;
    MFloatVectorArray(const MFloatVector src[], unsigned int count);
    MFloatVectorArray(const float src[][3], unsigned int count);
    MFloatVectorArray(unsigned int initialSize, const MFloatVector& initialValue = MFloatVector::zero);

    const MFloatVector& operator[](unsigned int index) const {
        assert(index < items_.size());
        return items_[index];
    }
    MFloatVector& operator[](unsigned int index) {
        assert(index < items_.size());
        return items_[index];
    }

    unsigned int length() const { return static_cast<unsigned int>(items_.size()); }
    // New elements are zero vectors.
    MStatus setLength(unsigned int length);
    MStatus set(const MFloatVector& element, unsigned int index);
    MStatus set(const float element[3], unsigned int index);
    MStatus append(const MFloatVector& element);
    // Any index up to length() (which appends).
    MStatus insert(const MFloatVector& element, unsigned int index);
    MStatus remove(unsigned int index);
    MStatus copy(const MFloatVectorArray& source);
    MStatus clear();
    MStatus get(float dest[][3]) const;

  private:
    std::vector<MFloatVector> items_;
};

OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MFloatVectorArray& array);
