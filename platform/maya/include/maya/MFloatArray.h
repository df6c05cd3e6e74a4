// Growable array of float. [] does not check the index (a debug build asserts); set, insert and
// remove do, and fail without changing the array.
#pragma once

#include <cassert>
#include <iosfwd>
#include <vector>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

class OPENMAYA_EXPORT MFloatArray {
  public:
    MFloatArray() = default;
    MFloatArray(const float src[], unsigned int count);
    MFloatArray(const double src[], unsigned int count);
    MFloatArray(unsigned int initialSize, float initialValue = 0.0F);

    float operator[](unsigned int index) const {
        assert(index < items_.size());
        return items_[index];
    }
    float& operator[](unsigned int index) {
        assert(index < items_.size());
        return items_[index];
    }

    unsigned int length() const { return static_cast<unsigned int>(items_.size()); }
    // New elements are 0.
    MStatus setLength(unsigned int length);
    MStatus set(float element, unsigned int index);
    MStatus append(float element);
    // Any index up to length() (which appends).
    MStatus insert(float element, unsigned int index);
    MStatus remove(unsigned int index);
    MStatus copy(const MFloatArray& source);
    MStatus clear();
    MStatus get(float dest[]) const;

  private:
    std::vector<float> items_;
};

OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MFloatArray& array);
