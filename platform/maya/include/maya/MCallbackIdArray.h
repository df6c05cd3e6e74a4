// Array of callback ids.
#pragma once

#include <vector>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

// Keeps callback ids in a std::vector, with element access by index and status-returning calls for
// setting, inserting, removing and resizing. The ids are held as plain MCallbackId values, and an
// array given only a size is filled with id 0.
class OPENMAYA_EXPORT MCallbackIdArray {
  public:
    MCallbackIdArray();
    MCallbackIdArray(const MCallbackIdArray& other);
    MCallbackIdArray(unsigned int initialSize, MCallbackId initialValue = 0);
    ~MCallbackIdArray();

    MCallbackIdArray& operator=(const MCallbackIdArray& other);
    MCallbackId operator[](unsigned int index) const;
    // Refers into items_, so a call that makes the vector reallocate leaves the reference
    // dangling.
    MCallbackId& operator[](unsigned int index);

    MStatus set(MCallbackId element, unsigned int index);
    MStatus setLength(unsigned int length);
    unsigned int length() const;
    MStatus remove(unsigned int index);
    MStatus insert(MCallbackId element, unsigned int index);
    MStatus append(MCallbackId element);
    MStatus clear();
    MStatus copy(const MCallbackIdArray& source);

  private:
    std::vector<MCallbackId> items_;
};
