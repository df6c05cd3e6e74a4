// Array of MPlug.
#pragma once

#include <vector>

#include <maya/MPlug.h>
#include <maya/MStatus.h>

class OPENMAYA_EXPORT MPlugArray {
  public:
    MPlugArray();
    MPlugArray(const MPlugArray& other);
    ~MPlugArray();

    MPlugArray& operator=(const MPlugArray& other);
    const MPlug& operator[](unsigned int index) const;
    MPlug& operator[](unsigned int index);

    unsigned int length() const;
    MStatus append(const MPlug& element);
    MStatus clear();

  private:
    // Plugs are stored by value, but each refers to its node by raw pointer, so holding one here
    // does not keep the node alive.
    std::vector<MPlug> items_;
};
