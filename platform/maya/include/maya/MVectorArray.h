// Growable array of MVector. [] does not check the index (a debug build asserts); set, insert and
// remove do, and fail without changing the array.
#pragma once

#include <cassert>
#include <iosfwd>
#include <vector>
#include <maya/MStatus.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

class OPENMAYA_EXPORT MVectorArray {
  public:
    MVectorArray() = default;
    MVectorArray(const MVector src[], unsigned int count);
    MVectorArray(const double src[][3], unsigned int count);
    MVectorArray(const float src[][3], unsigned int count);
    MVectorArray(unsigned int initialSize, const MVector& initialValue = MVector::zero);

    const MVector& operator[](unsigned int index) const {
        assert(index < items_.size());
        return items_[index];
    }
    MVector& operator[](unsigned int index) {
        assert(index < items_.size());
        return items_[index];
    }

    unsigned int length() const { return static_cast<unsigned int>(items_.size()); }
    // New elements are zero vectors.
    MStatus setLength(unsigned int length);
    MStatus set(const MVector& element, unsigned int index);
    MStatus set(const double element[3], unsigned int index);
    MStatus set(const float element[3], unsigned int index);
    MStatus append(const MVector& element);
    // Any index up to length() (which appends).
    MStatus insert(const MVector& element, unsigned int index);
    MStatus remove(unsigned int index);
    MStatus copy(const MVectorArray& source);
    MStatus clear();
    MStatus get(double dest[][3]) const;
    MStatus get(float dest[][3]) const;

  private:
    std::vector<MVector> items_;
};

OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MVectorArray& array);
