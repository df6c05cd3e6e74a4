// Array of MString.
#pragma once

#include <iosfwd>
#include <vector>
#include <maya/MString.h>

class OPENMAYA_EXPORT MStringArray {
  public:
    MStringArray();
    MStringArray(const MStringArray& other);
    MStringArray(const MString strings[], unsigned int count);
    MStringArray(const char* strings[], unsigned int count);
    // Unlike the matching MPointArray constructor, the initial value has no default, so a size
    // alone does not compile.
    MStringArray(unsigned int initialSize, const MString& initialValue);
    ~MStringArray();

    MStringArray& operator=(const MStringArray& other);
    const MString& operator[](unsigned int index) const;
    // The non-const form gives a writable reference, so names[0] = "a" assigns in place; a const
    // array gets the read-only form above.
    MString& operator[](unsigned int index);

    MStatus set(const MString& element, unsigned int index);
    MStatus set(const char* element, unsigned int index);
    MStatus setLength(unsigned int length);
    unsigned int length() const;
    MStatus remove(unsigned int index);
    MStatus insert(const MString& element, unsigned int index);
    // There is no const char* form as there is for set; a literal still works, through MString's
    // implicit constructor.
    MStatus append(const MString& element);
    MStatus clear();
    MStatus copy(const MStringArray& source);
    void setSizeIncrement(unsigned int newIncrement);
    unsigned int sizeIncrement() const;

    friend OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MStringArray& array);

  private:
    // A vector may move its elements when it grows, so a reference to an element must not be kept
    // across append, insert or a longer setLength.
    std::vector<MString> items_;
};
