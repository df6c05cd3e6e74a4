// Basic types of the 3ds Max SDK: characters, ids, time and the results of plug-in calls.
#pragma once

#include <windows.h>

#pragma GCC visibility push(default)

typedef char MCHAR;
typedef char TCHAR;
typedef unsigned long ulong;
typedef ulong SClass_ID;
typedef int TimeValue;
typedef int IOResult;
typedef DWORD ActionTableId;
typedef DWORD ActionContextId;
typedef DWORD MenuContextId;

#define _T(x) x
#define _M(x) x
#define IO_OK 0

class ILoad;
class ISave;
class INode;

class Class_ID {
  public:
    Class_ID() : a_(0xFFFFFFFF), b_(0xFFFFFFFF) {}
    Class_ID(ulong a, ulong b) : a_(a), b_(b) {}
    ulong PartA() const { return a_; }
    ulong PartB() const { return b_; }
    bool operator==(const Class_ID& other) const { return a_ == other.a_ && b_ == other.b_; }
    bool operator!=(const Class_ID& other) const { return !(*this == other); }

  private:
    ulong a_, b_;
};

// The release in the high word, the API number and SDK revision below it.
#define MAX_RELEASE 11000
#define MAX_API_NUM 25
#define MAX_SDK_REV 0
#define MAXAPIVERSION(rel, api, sdk) (((rel) << 16) | ((api) << 8) | (sdk))
#define VERSION_3DSMAX MAXAPIVERSION(MAX_RELEASE, MAX_API_NUM, MAX_SDK_REV)
#define GET_MAX_RELEASE(x) (((x) >> 16) & 0xFFFF)

DWORD Get3DSMAXVersion();

#pragma GCC visibility pop
