// Base class of the MEL command that makes, edits and queries instances of a plug-in's tool.
#pragma once

#include <maya/MArgParser.h>
#include <maya/MDoubleArray.h>
#include <maya/MIntArray.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>
#include <maya/MSyntax.h>

class MPxContext;

namespace mayasim {
namespace detail {
struct ContextCommandAccess;
}
}  // namespace mayasim

class OPENMAYA_EXPORT MPxContextCommand {
  public:
    MPxContextCommand();
    virtual ~MPxContextCommand();

    virtual MStatus doEditFlags();
    virtual MStatus doQueryFlags();
    virtual MPxContext* makeObj();
    virtual MStatus appendSyntax();

    // The syntax of this command; flags added to the copy are added to the command.
    MSyntax syntax(MStatus* ReturnStatus = nullptr) const;
    // The arguments of the running invocation parsed against syntax().
    MArgParser parser(MStatus* ReturnStatus = nullptr) const;

    static MStatus clearResult();
    static MStatus setResult(bool result);
    static MStatus setResult(int result);
    static MStatus setResult(double result);
    static MStatus setResult(const char* result);
    static MStatus setResult(const MString& result);
    static MStatus setResult(const MIntArray& result);
    static MStatus setResult(const MDoubleArray& result);
    static MStatus setResult(const MStringArray& result);
    static MStatus appendToResult(int result);
    static MStatus appendToResult(double result);
    static MStatus appendToResult(const MString& result);

    struct Data;

  private:
    MPxContextCommand(const MPxContextCommand&) = delete;
    MPxContextCommand& operator=(const MPxContextCommand&) = delete;
    friend struct mayasim::detail::ContextCommandAccess;
    Data* data_;
};
