// Growable array of MPoint. [] does not check the index (a debug build asserts); set, insert and
// remove do, and fail without changing the array.
#pragma once

#include <cassert>
#include <iosfwd>
#include <vector>
#include <maya/MPoint.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

namespace mayasim {
namespace detail {
struct ArrayAccess;
}  // namespace detail
}  // namespace mayasim

class OPENMAYA_EXPORT MPointArray {
  public:
    MPointArray() = default;
    MPointArray(const MPoint src[], unsigned int count);
    MPointArray(const double src[][4], unsigned int count);
    MPointArray(const float src[][4], unsigned int count);
    MPointArray(unsigned int initialSize, const MPoint& initialValue = MPoint::origin);

    const MPoint& operator[](unsigned int index) const {
        assert(index < items_.size());
        return items_[index];
    }
    MPoint& operator[](unsigned int index) {
        assert(index < items_.size());
        return items_[index];
    }

    unsigned int length() const { return static_cast<unsigned int>(items_.size()); }
    // New elements are the origin.
    MStatus setLength(unsigned int length);
    MStatus set(const MPoint& element, unsigned int index);
    MStatus set(unsigned int index, double x, double y, double z = 0.0, double w = 1.0);
    MStatus append(const MPoint& element);
    MStatus append(double x, double y, double z = 0.0, double w = 1.0);
    // Any index up to length() (which appends).
    MStatus insert(const MPoint& element, unsigned int index);
    MStatus remove(unsigned int index);
    MStatus copy(const MPointArray& source);
    MStatus clear();
    MStatus get(double dest[][4]) const;
    MStatus get(float dest[][4]) const;

  private:
    friend struct mayasim::detail::ArrayAccess;
    std::vector<MPoint> items_;
};

OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MPointArray& array);
