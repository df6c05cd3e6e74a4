// Base class of a plug-in's MEL commands.
#pragma once

#include <maya/MArgList.h>
#include <maya/MDoubleArray.h>
#include <maya/MIntArray.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>
#include <maya/MSyntax.h>

namespace mayasim {
namespace detail {
// Declared ahead of the class because a friend declaration with a qualified name can only refer to
// a type that is already known; the definition is not needed here.
struct CommandAccess;
}
}  // namespace mayasim

class OPENMAYA_EXPORT MPxCommand {
  public:
    enum MResultType { kLong, kDouble, kString, kNoArg };

    MPxCommand();
    virtual ~MPxCommand();

    virtual MStatus doIt(const MArgList& args);
    virtual MStatus undoIt();
    virtual MStatus redoIt();
    virtual bool isUndoable() const;
    virtual bool hasSyntax() const;

    MSyntax syntax() const;
    bool isHistoryOn() const;
    MStatus setHistoryOn(bool state);
    MString commandString() const;
    MStatus setCommandString(const MString& text);

    static void displayInfo(const MString& text);
    static void displayWarning(const MString& text);
    static void displayError(const MString& text);

    // The result of the command that is running.
    static void clearResult();
    static void setResult(bool result);
    static void setResult(int result);
    static void setResult(double result);
    // Needed beside the MString overload: C++ prefers the built-in pointer-to-bool conversion to a
    // user-defined one, so without it setResult("abc") would pick the bool overload.
    static void setResult(const char* result);
    static void setResult(const MString& result);
    static void setResult(const MIntArray& result);
    static void setResult(const MDoubleArray& result);
    static void setResult(const MStringArray& result);
    // Turns the result into an array of the value's kind when it is not one yet.
    static void appendToResult(bool result);
    static void appendToResult(int result);
    static void appendToResult(double result);
    static void appendToResult(const char* result);
    static void appendToResult(const MString& result);
    static bool isCurrentResultArray();
    // MResultType has no array kinds, so whether the result is an array is asked separately
    // through isCurrentResultArray.
    static MResultType currentResultType();
    static int currentIntResult();
    static double currentDoubleResult();
    static MString currentStringResult();

    // Only declared here and held through data_, so its members can change without altering the
    // size of MPxCommand or of the plug-in classes derived from it.
    struct Data;

  private:
    // Copying is deleted because a member-wise copy would leave two commands holding the same
    // data_ pointer.
    MPxCommand(const MPxCommand&) = delete;
    MPxCommand& operator=(const MPxCommand&) = delete;
    friend struct mayasim::detail::CommandAccess;
    Data* data_;
};
