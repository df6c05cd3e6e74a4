// Array of double.
#pragma once

#include <cassert>
#include <iosfwd>
#include <vector>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

// Keeps doubles in a std::vector behind unsigned int indices and lengths. The subscript operators
// are inline and check the index only by assert, while the changing calls report through MStatus.
// The stream operator is a friend, which lets it read items_ directly.
class OPENMAYA_EXPORT MDoubleArray {
  public:
    MDoubleArray();
    MDoubleArray(const MDoubleArray& other);
    MDoubleArray(const double values[], unsigned int count);
    MDoubleArray(const float values[], unsigned int count);
    MDoubleArray(unsigned int initialSize, double initialValue = 0.0);
    ~MDoubleArray();

    MDoubleArray& operator=(const MDoubleArray& other);
    // With NDEBUG defined the assert disappears and an index at or past length() is undefined
    // behaviour.
    double operator[](unsigned int index) const {
        assert(index < items_.size());
        return items_[index];
    }
    // The reference points into items_ and dangles once the vector reallocates, so don't hold it
    // while the array grows.
    double& operator[](unsigned int index) {
        assert(index < items_.size());
        return items_[index];
    }

    MStatus set(double element, unsigned int index);
    MStatus setLength(unsigned int length);
    unsigned int length() const { return static_cast<unsigned int>(items_.size()); }
    MStatus remove(unsigned int index);
    MStatus insert(double element, unsigned int index);
    MStatus append(double element);
    MStatus clear();
    MStatus copy(const MDoubleArray& source);
    MStatus get(double values[]) const;
    void setSizeIncrement(unsigned int newIncrement);
    unsigned int sizeIncrement() const;

    friend OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MDoubleArray& array);

  private:
    std::vector<double> items_;
};
