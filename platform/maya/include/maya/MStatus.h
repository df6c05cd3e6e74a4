// Result of Maya API calls, and the status-checking macros plug-ins use.
#pragma once

#include <maya/MTypes.h>

// Only declared, since MString.h includes this header and including it back would be circular. A
// caller of errorString needs MString.h for the complete type.
class MString;

class OPENMAYA_EXPORT MStatus {
  public:
    // Success is 0, so a bare code and an MStatus test in opposite ways: MS::kSuccess is false in
    // a condition, while MStatus(MS::kSuccess) is true.
    enum MStatusCode {
        kSuccess = 0,
        kFailure,
        kInsufficientMemory,
        kInvalidParameter,
        kLicenseFailure,
        kUnknownParameter,
        kNotImplemented,
        kNotFound,
        kEndOfFile,
    };
    MStatus() : code_(kSuccess) {}
    // Left implicit so that a function returning MStatus can simply write return MS::kFailure.
    MStatus(MStatusCode code) : code_(code) {}
    bool operator==(const MStatus& o) const { return code_ == o.code_; }
    // Without the overloads on a bare code, status == MS::kFailure would be ambiguous between
    // turning the code into an MStatus and turning the status into a bool.
    bool operator==(MStatusCode c) const { return code_ == c; }
    bool operator!=(const MStatus& o) const { return code_ != o.code_; }
    bool operator!=(MStatusCode c) const { return code_ != c; }
    // True means success, the reverse of error(), so if (!status) catches a failure.
    operator bool() const { return code_ == kSuccess; }
    bool error() const { return code_ != kSuccess; }
    void clear() { code_ = kSuccess; }
    MStatusCode statusCode() const { return code_; }
    MString errorString() const;
    void perror(const char*) const;

  private:
    MStatusCode code_;
};

namespace MS {
using MStatusCode = MStatus::MStatusCode;
// These repeat the enumerators under the MS:: prefix; a code added to MStatusCode cannot be
// written as MS:: until it gets a line here.
constexpr MStatus::MStatusCode kSuccess = MStatus::kSuccess;
constexpr MStatus::MStatusCode kFailure = MStatus::kFailure;
constexpr MStatus::MStatusCode kInsufficientMemory = MStatus::kInsufficientMemory;
constexpr MStatus::MStatusCode kInvalidParameter = MStatus::kInvalidParameter;
constexpr MStatus::MStatusCode kLicenseFailure = MStatus::kLicenseFailure;
constexpr MStatus::MStatusCode kUnknownParameter = MStatus::kUnknownParameter;
constexpr MStatus::MStatusCode kNotImplemented = MStatus::kNotImplemented;
constexpr MStatus::MStatusCode kNotFound = MStatus::kNotFound;
constexpr MStatus::MStatusCode kEndOfFile = MStatus::kEndOfFile;
}  // namespace MS

// Writes the failed status with its source position to stderr.
OPENMAYA_EXPORT void MStatusReportFailure(const MStatus& status, const char* file, int line);

// Reports a failure and carries on. It is a macro so that __FILE__ and __LINE__ give the place of
// use; _s makes the expression run once, and do/while (0) makes the whole a single statement that
// fits an unbraced if/else.
#define CHECK_MSTATUS(_status)                                 \
    do {                                                       \
        MStatus _s = (_status);                                \
        if (!_s) MStatusReportFailure(_s, __FILE__, __LINE__); \
    } while (0)

// Leaves the enclosing function on failure, so that function must return MStatus or a type an
// MStatus converts to; in a bool function a failure comes back as false.
#define CHECK_MSTATUS_AND_RETURN_IT(_status)              \
    do {                                                  \
        MStatus _s = (_status);                           \
        if (!_s) {                                        \
            MStatusReportFailure(_s, __FILE__, __LINE__); \
            return _s;                                    \
        }                                                 \
    } while (0)

// For functions whose return type is not a status, such as a creator that gives back nullptr.
// _retVal is evaluated only on failure, after the report.
#define CHECK_MSTATUS_AND_RETURN(_status, _retVal)        \
    do {                                                  \
        MStatus _s = (_status);                           \
        if (!_s) {                                        \
            MStatusReportFailure(_s, __FILE__, __LINE__); \
            return (_retVal);                             \
        }                                                 \
    } while (0)
