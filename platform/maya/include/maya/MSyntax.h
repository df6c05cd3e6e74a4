// The flags, arguments and objects a command accepts. Copies share one definition, so a context
// command's appendSyntax can add to the syntax it is handed.
#pragma once

#include <memory>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

namespace mayasim {
namespace detail {
struct SyntaxAccess;
}
}  // namespace mayasim

class OPENMAYA_EXPORT MSyntax {
  public:
    enum MArgType {
        kInvalidArgType,
        kNoArg,
        kBoolean,
        kLong,
        kDouble,
        kString,
        kUnsigned,
        kDistance,
        kAngle,
        kTime,
        kSelectionItem,
        kLastArgType
    };
    enum MObjectFormat { kInvalidObjectFormat, kNone, kStringObjects, kSelectionList, kLastObjectFormat };

    MSyntax();
    MSyntax(const MSyntax& other);
    ~MSyntax();
    MSyntax& operator=(const MSyntax& other);

    // Holds up to six argument types per flag, and the positions left out stay kNoArg. With two
    // names and kDouble, argType1 is kDouble and the other five are kNoArg; with the names alone
    // the flag takes no value.
    MStatus addFlag(const char* shortName, const char* longName, MArgType argType1 = kNoArg,
                    MArgType argType2 = kNoArg, MArgType argType3 = kNoArg, MArgType argType4 = kNoArg,
                    MArgType argType5 = kNoArg, MArgType argType6 = kNoArg);
    MStatus makeFlagMultiUse(const char* flagName);
    MStatus makeFlagQueryWithFullArgs(const char* flagName, bool queryArgsOptional);
    MStatus addArg(MArgType arg);
    MStatus setObjectType(MObjectFormat objectFormat, unsigned int minimumObjects = 0);
    // A separate overload rather than a default maximum, so a call with a format and a minimum
    // picks the one above and passes no upper limit at all.
    MStatus setObjectType(MObjectFormat objectFormat, unsigned int minimumObjects,
                          unsigned int maximumObjects);
    MStatus setMinObjects(unsigned int minimumObjects);
    MStatus setMaxObjects(unsigned int maximumObjects);
    void useSelectionAsDefault(bool useSelectionAsDefault);
    // Called with no argument this turns query support on; pass false to turn it off. enableEdit
    // works the same way.
    void enableQuery(bool supportsQuery = true);
    void enableEdit(bool supportsEdit = true);
    void clear();

    struct Data;

  private:
    friend struct mayasim::detail::SyntaxAccess;
    // The shared pointer is what makes copies refer to one definition, which lives until the last
    // copy is gone. To get an independent syntax, build a new MSyntax instead of copying one.
    std::shared_ptr<Data> data_;
};
