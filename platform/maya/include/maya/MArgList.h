// The arguments of one command invocation, each kept as the text MEL passed.
#pragma once

#include <vector>
#include <maya/MString.h>

class OPENMAYA_EXPORT MArgList {
  public:
    MArgList();
    MArgList(const MArgList& other);
    ~MArgList();
    MArgList& operator=(const MArgList& other);

    unsigned int length(MStatus* ReturnStatus = nullptr) const;
    bool asBool(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    int asInt(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    double asDouble(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    MString asString(unsigned int index, MStatus* ReturnStatus = nullptr) const;
    // Index of the flag given by short or long name (with its '-'), kInvalidArgIndex when absent.
    unsigned int flagIndex(const char* shortFlag, const char* longFlag = nullptr) const;

    // Read one argument and advance index past it.
    MStatus get(unsigned int& index, bool& ret) const;
    MStatus get(unsigned int& index, int& ret) const;
    MStatus get(unsigned int& index, double& ret) const;
    MStatus get(unsigned int& index, MString& ret) const;

    MArgList& addArg(bool arg);
    MArgList& addArg(int arg);
    MArgList& addArg(double arg);
    MArgList& addArg(const MString& arg);

    static const unsigned int kInvalidArgIndex;

  private:
    std::vector<MString> items_;
};
