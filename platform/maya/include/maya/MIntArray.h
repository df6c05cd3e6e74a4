// Array of int.
#pragma once

#include <cassert>
#include <iosfwd>
#include <vector>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

namespace mayasim {
namespace detail {
// Declared but not defined here, which is enough for the friend declaration that opens items_ to
// it.
struct ArrayAccess;
}  // namespace detail
}  // namespace mayasim

class OPENMAYA_EXPORT MIntArray {
  public:
    MIntArray();
    MIntArray(const MIntArray& other);
    MIntArray(const int values[], unsigned int count);
    MIntArray(unsigned int initialSize, int initialValue = 0);
    ~MIntArray();

    MIntArray& operator=(const MIntArray& other);
    // The index must be below length(); the assert checks this only when NDEBUG is not defined. An
    // int of -1 converts to 4294967295 and so trips it too.
    int operator[](unsigned int index) const {
        assert(index < items_.size());
        return items_[index];
    }
    // The reference points into the vector's storage, so growing the array may leave it dangling;
    // fetch it again after an append or insert.
    int& operator[](unsigned int index) {
        assert(index < items_.size());
        return items_[index];
    }

    MStatus set(int element, unsigned int index);
    MStatus setLength(unsigned int length);
    unsigned int length() const { return static_cast<unsigned int>(items_.size()); }
    MStatus remove(unsigned int index);
    MStatus insert(int element, unsigned int index);
    MStatus append(int element);
    MStatus clear();
    MStatus copy(const MIntArray& source);
    MStatus get(int values[]) const;
    void setSizeIncrement(unsigned int newIncrement);
    unsigned int sizeIncrement() const;

    friend OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MIntArray& array);

  private:
    friend struct mayasim::detail::ArrayAccess;
    std::vector<int> items_;
};
