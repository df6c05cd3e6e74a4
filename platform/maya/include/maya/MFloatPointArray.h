// Growable array of MFloatPoint. [] does not check the index (a debug build asserts); set, insert and
// remove do, and fail without changing the array.
#pragma once

#include <cassert>
#include <iosfwd>
#include <vector>
#include <maya/MFloatPoint.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

class OPENMAYA_EXPORT MFloatPointArray {
  public:
    MFloatPointArray() = default;
    MFloatPointArray(const MFloatPoint src[], unsigned int count);
    MFloatPointArray(const float src[][4], unsigned int count);
    MFloatPointArray(const double src[][4], unsigned int count);
    MFloatPointArray(unsigned int initialSize, const MFloatPoint& initialValue = MFloatPoint::origin);

    const MFloatPoint& operator[](unsigned int index) const {
        assert(index < items_.size());
        return items_[index];
    }
    MFloatPoint& operator[](unsigned int index) {
        assert(index < items_.size());
        return items_[index];
    }

    unsigned int length() const { return static_cast<unsigned int>(items_.size()); }
    // New elements are the origin.
    MStatus setLength(unsigned int length);
    MStatus set(const MFloatPoint& element, unsigned int index);
    MStatus set(unsigned int index, float x, float y, float z = 0.0F, float w = 1.0F);
    MStatus append(const MFloatPoint& element);
    MStatus append(float x, float y, float z = 0.0F, float w = 1.0F);
    // Any index up to length() (which appends).
    MStatus insert(const MFloatPoint& element, unsigned int index);
    MStatus remove(unsigned int index);
    MStatus copy(const MFloatPointArray& source);
    MStatus clear();
    MStatus get(float dest[][4]) const;
    MStatus get(double dest[][4]) const;

  private:
    std::vector<MFloatPoint> items_;
};

OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MFloatPointArray& array);
