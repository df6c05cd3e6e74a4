// Array of MObject.
#pragma once

#include <vector>
#include <maya/MObject.h>

class OPENMAYA_EXPORT MObjectArray {
  public:
    MObjectArray();
    MObjectArray(const MObjectArray& other);
    // Not explicit, so a bare unsigned int converts to an array; with one argument the initial
    // value is the null object.
    MObjectArray(unsigned int initialSize, const MObject& initialValue = MObject::kNullObj);
    ~MObjectArray();

    MObjectArray& operator=(const MObjectArray& other);
    const MObject& operator[](unsigned int index) const;
    MObject& operator[](unsigned int index);

    MStatus set(const MObject& element, unsigned int index);
    MStatus setLength(unsigned int length);
    unsigned int length() const;
    MStatus remove(unsigned int index);
    MStatus insert(const MObject& element, unsigned int index);
    MStatus append(const MObject& element);
    MStatus clear();
    MStatus copy(const MObjectArray& source);

  private:
    // Each element is a full handle with its own hold_, so a data object or component stays alive
    // while the array holds it.
    std::vector<MObject> items_;
};
