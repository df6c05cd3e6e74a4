// MSyntax.
#include <maya/MSyntax.h>

#include "syntax_data.h"

namespace mayasim {
namespace detail {

// Builds the description of what a command accepts: its flags with their argument types, its plain
// arguments and its limits on objects. Flag names are stored with a leading dash, and lookups
// normalise theirs the same way, so "r" and "-r" find the same flag. A flag must be added before
// the makeFlag methods can change it. Copies of an MSyntax share one Data, so a change made
// through one shows in the others.
std::string withDash(const std::string& flag) {
    return !flag.empty() && flag[0] == '-' ? flag : "-" + flag;
}

const char* argTypeName(MSyntax::MArgType type) {
    switch (type) {
        case MSyntax::kBoolean:
            return "boolean";
        case MSyntax::kLong:
            return "int";
        case MSyntax::kDouble:
            return "double";
        case MSyntax::kString:
            return "string";
        case MSyntax::kUnsigned:
            return "unsigned int";
        case MSyntax::kDistance:
            return "distance";
        case MSyntax::kAngle:
            return "angle";
        case MSyntax::kTime:
            return "time";
        case MSyntax::kSelectionItem:
            return "selection item";
        default:
            return "unknown";
    }
}

}  // namespace detail
}  // namespace mayasim

using mayasim::detail::withDash;

// The index stays right while flags are only appended; clear makes it stale.
int MSyntax::Data::find(const std::string& name) const {
    std::string n = withDash(name);
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i].shortName == n || flags[i].longName == n) return static_cast<int>(i);
    return -1;
}

MSyntax::MSyntax() : data_(std::make_shared<Data>()) {}
MSyntax::MSyntax(const MSyntax& other) = default;
MSyntax::~MSyntax() = default;
MSyntax& MSyntax::operator=(const MSyntax& other) = default;

// The flag is built in a local and appended only after every check has passed, so a refused call
// leaves the syntax as it was.
MStatus MSyntax::addFlag(const char* shortName, const char* longName, MArgType a1, MArgType a2, MArgType a3,
                         MArgType a4, MArgType a5, MArgType a6) {
    if (!shortName || !*shortName) return MS::kInvalidParameter;
    Data::Flag f;
    f.shortName = withDash(shortName);
    // Without a long name the short one fills both fields, so comparisons never meet an empty
    // name.
    f.longName = longName && *longName ? withDash(longName) : f.shortName;
    static const char* const reserved[] = {"-q", "-query", "-e", "-edit"};
    for (const char* r : reserved)
        if (f.shortName == r || f.longName == r) return MS::kFailure;
    // Both names are checked against the short and long names of every flag, since find does not
    // tell the two kinds apart.
    if (data_->find(f.shortName) >= 0 || data_->find(f.longName) >= 0) return MS::kFailure;
    for (MArgType t : {a1, a2, a3, a4, a5, a6}) {
        // The first kNoArg ends the list: kLong, kNoArg, kDouble stores just kLong.
        if (t == kNoArg) break;
        if (t <= kNoArg || t >= kLastArgType) return MS::kInvalidParameter;
        f.args.push_back(t);
    }
    data_->flags.push_back(f);
    return MS::kSuccess;
}

MStatus MSyntax::makeFlagMultiUse(const char* flagName) {
    // A null name becomes -1 here, because building the std::string that find takes from a null
    // pointer is undefined.
    int i = flagName ? data_->find(flagName) : -1;
    if (i < 0) return MS::kFailure;
    data_->flags[i].multiUse = true;
    return MS::kSuccess;
}

MStatus MSyntax::makeFlagQueryWithFullArgs(const char* flagName, bool queryArgsOptional) {
    int i = flagName ? data_->find(flagName) : -1;
    if (i < 0) return MS::kFailure;
    data_->flags[i].queryWithArgs = true;
    data_->flags[i].queryArgsOptional = queryArgsOptional;
    return MS::kSuccess;
}

MStatus MSyntax::addArg(MArgType arg) {
    // Both bounds are exclusive, so kNoArg, which merely ends the list in addFlag, is an error
    // here.
    if (arg <= kNoArg || arg >= kLastArgType) return MS::kInvalidParameter;
    data_->commandArgs.push_back(arg);
    return MS::kSuccess;
}

MStatus MSyntax::setObjectType(MObjectFormat objectFormat, unsigned int minimumObjects) {
    // UINT_MAX stands for no upper limit, as in a fresh Data.
    return setObjectType(objectFormat, minimumObjects, UINT_MAX);
}

MStatus MSyntax::setObjectType(MObjectFormat objectFormat, unsigned int minimumObjects,
                               unsigned int maximumObjects) {
    if (objectFormat <= kInvalidObjectFormat || objectFormat >= kLastObjectFormat)
        return MS::kInvalidParameter;
    // Equal limits are allowed and ask for an exact count.
    if (minimumObjects > maximumObjects) return MS::kInvalidParameter;
    data_->objectFormat = objectFormat;
    data_->minObjects = minimumObjects;
    data_->maxObjects = maximumObjects;
    return MS::kSuccess;
}

MStatus MSyntax::setMinObjects(unsigned int minimumObjects) {
    // Checked against the maximum in force, so the order of calls matters: to go from 1..2 to
    // 3..4, raise the maximum first, as a minimum of 3 fails while the maximum is 2.
    if (minimumObjects > data_->maxObjects) return MS::kInvalidParameter;
    data_->minObjects = minimumObjects;
    return MS::kSuccess;
}

MStatus MSyntax::setMaxObjects(unsigned int maximumObjects) {
    // The mirror case: going from 3..4 to 1..2 needs the minimum lowered first.
    if (maximumObjects < data_->minObjects) return MS::kInvalidParameter;
    data_->maxObjects = maximumObjects;
    return MS::kSuccess;
}

void MSyntax::useSelectionAsDefault(bool use) {
    data_->useSelectionAsDefault = use;
}
void MSyntax::enableQuery(bool supportsQuery) {
    data_->query = supportsQuery;
}
void MSyntax::enableEdit(bool supportsEdit) {
    data_->edit = supportsEdit;
}
// Assigns through the shared pointer instead of replacing it, so every copy of this syntax is
// reset to the defaults too.
void MSyntax::clear() {
    *data_ = Data();
}
