// MArgList.
#include <maya/MArgList.h>

#include <climits>
#include <cstring>

#include "numbers.h"

using namespace mayasim::detail;

// Keeps command arguments as a list of strings and turns them into typed values only when they are
// read. The addArg overloads store text, the as... methods parse the word at one index, and the
// get overloads build on those to step through the list. flagIndex answers this constant when no
// word matches, so a caller compares with it before using the result as an index.
const unsigned int MArgList::kInvalidArgIndex = UINT_MAX;

namespace {

MStatus* setStatus(MStatus* s, MStatus v) {
    if (s) *s = v;
    return s;
}

}  // namespace

MArgList::MArgList() = default;
MArgList::MArgList(const MArgList& other) = default;
MArgList::~MArgList() = default;
MArgList& MArgList::operator=(const MArgList& other) = default;

unsigned int MArgList::length(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, MS::kSuccess);
    return static_cast<unsigned int>(items_.size());
}

bool MArgList::asBool(unsigned int index, MStatus* ReturnStatus) const {
    bool v = false;
    // The range test comes first, so items_[index] is not touched for an index past the end.
    bool ok = index < items_.size() && parseBool(items_[index].asChar(), v);
    setStatus(ReturnStatus, ok ? MS::kSuccess : MS::kInvalidParameter);
    return ok && v;
}

int MArgList::asInt(unsigned int index, MStatus* ReturnStatus) const {
    long long v = 0;
    // The word is read as long long so that a value beyond int fails instead of wrapping:
    // 3000000000 parses but exceeds INT_MAX, which gives 0 and kInvalidParameter.
    bool ok = index < items_.size() && parseInt(items_[index].asChar(), v) && v >= INT_MIN && v <= INT_MAX;
    setStatus(ReturnStatus, ok ? MS::kSuccess : MS::kInvalidParameter);
    return ok ? static_cast<int>(v) : 0;
}

double MArgList::asDouble(unsigned int index, MStatus* ReturnStatus) const {
    double v = 0;
    bool ok = index < items_.size() && parseDouble(items_[index].asChar(), v);
    setStatus(ReturnStatus, ok ? MS::kSuccess : MS::kInvalidParameter);
    return ok ? v : 0.0;
}

MString MArgList::asString(unsigned int index, MStatus* ReturnStatus) const {
    bool ok = index < items_.size();
    setStatus(ReturnStatus, ok ? MS::kSuccess : MS::kInvalidParameter);
    return ok ? items_[index] : MString();
}

// Either name may be null and is then left out of the comparison. The match is on the whole word,
// and the earliest one wins.
unsigned int MArgList::flagIndex(const char* shortFlag, const char* longFlag) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        const char* item = items_[i].asChar();
        if ((shortFlag && std::strcmp(item, shortFlag) == 0) ||
            (longFlag && std::strcmp(item, longFlag) == 0))
            return static_cast<unsigned int>(i);
    }
    return kInvalidArgIndex;
}

MStatus MArgList::get(unsigned int& index, bool& ret) const {
    MStatus s;
    bool v = asBool(index, &s);
    // The index moves on only after a successful read, so a failed get leaves ret and index as
    // they were and the same word can be tried as another type.
    if (s) ret = v, ++index;
    return s;
}
MStatus MArgList::get(unsigned int& index, int& ret) const {
    MStatus s;
    int v = asInt(index, &s);
    if (s) ret = v, ++index;
    return s;
}
MStatus MArgList::get(unsigned int& index, double& ret) const {
    MStatus s;
    double v = asDouble(index, &s);
    if (s) ret = v, ++index;
    return s;
}
MStatus MArgList::get(unsigned int& index, MString& ret) const {
    MStatus s;
    MString v = asString(index, &s);
    if (s) ret = v, ++index;
    return s;
}

MArgList& MArgList::addArg(bool arg) {
    items_.emplace_back(arg ? "true" : "false");
    return *this;
}
MArgList& MArgList::addArg(int arg) {
    items_.emplace_back(std::to_string(arg).c_str());
    return *this;
}
MArgList& MArgList::addArg(double arg) {
    items_.emplace_back(formatDouble(arg).c_str());
    return *this;
}
MArgList& MArgList::addArg(const MString& arg) {
    items_.push_back(arg);
    return *this;
}
