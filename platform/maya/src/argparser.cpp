// MArgParser and MArgDatabase: parse an argument list against a syntax the way Maya does, and
// answer the flags, command arguments and objects found.
#include <maya/MArgDatabase.h>
#include <maya/MArgParser.h>

#include <cctype>
#include <climits>

#include "core.h"
#include "numbers.h"
#include "syntax_data.h"

using namespace mayasim::detail;

// Splits a command's words into flag uses, typed command arguments and trailing objects, checking
// them against the syntax, and then answers lookups from that stored result. The parser's
// constructor runs parse once; the words stay strings and are converted when a getter asks for a
// type. Data is held through a shared pointer, and valid gates the lookups: until a parse has
// succeeded, use finds nothing, and command arguments and objects answer kFailure. The database
// class adds overloads that put the same words into selection lists.
struct MArgParser::Data {
    MSyntax syntax;
    struct Use {
        int flag;
        // Index of the flag word itself in the argument list, not of its first value.
        unsigned int position;
        std::vector<MString> args;
    };
    std::vector<Use> uses;
    // Positional words in the order typed: the ones the syntax gives a type come first, and the
    // rest become objects.
    std::vector<MString> commandArgs, objects;
    bool query = false, edit = false, valid = false;

    const MSyntax::Data& sd() const { return SyntaxAccess::data(syntax); }
    // Finds the i-th use of a flag, counting from 0 in the order typed. The result points into
    // uses, so it lasts only as long as that vector is unchanged.
    const Use* use(const char* flag, unsigned int i) const {
        if (!valid || !flag) return nullptr;
        int f = sd().find(flag);
        if (f < 0) return nullptr;
        // The countdown runs only on entries of the wanted flag, because && skips i-- for the
        // others. With uses of flags 2, 5, 2 and i = 1, the first entry lowers i to 0, the second
        // is passed over and the third is returned.
        for (const Use& u : uses)
            if (u.flag == f && i-- == 0) return &u;
        return nullptr;
    }
};

namespace {

// A word that names a flag: a dash and a letter ("-5" and "-.5" are numbers).
bool isFlagWord(const MString& word) {
    const char* w = word.asChar();
    // The cast is needed because isalpha is undefined for negative char values, which bytes
    // outside ASCII can have.
    return w[0] == '-' && std::isalpha(static_cast<unsigned char>(w[1]));
}

// Tells whether a word can be read as the declared type; the parsed value itself is dropped, since
// the word is stored as text. Types without a case of their own accept any word.
bool fitsType(const MString& word, MSyntax::MArgType type) {
    long long i = 0;
    double d = 0;
    bool b = false;
    switch (type) {
        case MSyntax::kBoolean:
            return parseBool(word.asChar(), b);
        case MSyntax::kLong:
            return parseInt(word.asChar(), i) && i >= INT_MIN && i <= INT_MAX;
        case MSyntax::kUnsigned:
            // The wider long long lets both ends be tested: -1 is refused, 4294967295 fits and
            // 4294967296 does not.
            return parseInt(word.asChar(), i) && i >= 0 && i <= UINT_MAX;
        case MSyntax::kDouble:
        case MSyntax::kDistance:
        case MSyntax::kAngle:
        case MSyntax::kTime:
            return parseDouble(word.asChar(), d);
        default:
            return true;
    }
}

std::string plural(size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Shows the message and answers false, so that parse can report and stop in one return statement.
bool fail(const std::string& message) {
    show(LineKind::Error, message);
    return false;
}

// Fills d from the list and answers false at the first mismatch, after showing one error. By then
// d may be partly filled, so the caller has to discard it on failure. d.syntax must be set
// beforehand, because everything is checked against it.
bool parse(MArgParser::Data& d, const MArgList& list) {
    const MSyntax::Data& sd = d.sd();
    unsigned int n = list.length();
    // Query and edit change how many arguments each flag takes, wherever they stand.
    for (unsigned int i = 0; i < n; ++i) {
        MString w = list.asString(i);
        bool q = w == "-q" || w == "-query", e = w == "-e" || w == "-edit";
        // The two words are accepted only where the syntax enables the matching mode.
        if ((q && !sd.query) || (e && !sd.edit))
            return fail("Flag '" + std::string(w.asChar()) + "' is not supported");
        d.query |= q;
        d.edit |= e;
    }
    if (d.query && d.edit) return fail("The query and edit flags cannot be used together");

    std::vector<MString> positional;
    unsigned int i = 0;
    while (i < n) {
        MString word = list.asString(i);
        // The first word that is not a flag ends the flag section: from then on every word is
        // positional, even one with a dash and a letter.
        if (!positional.empty() || !isFlagWord(word)) {
            positional.push_back(word);
            ++i;
            continue;
        }
        std::string name = word.asChar();
        // These were handled by the first pass. Skipping them here keeps them out of uses, which
        // is why isFlagSet answers them from the two booleans instead.
        if (name == "-q" || name == "-query" || name == "-e" || name == "-edit") {
            ++i;
            continue;
        }
        int f = sd.find(name);
        if (f < 0) return fail("Invalid flag: " + name);
        const MSyntax::Data::Flag& flag = sd.flags[f];
        // A flag not marked multiUse is refused on its second appearance, whatever its values are.
        if (!flag.multiUse)
            for (const auto& u : d.uses)
                if (u.flag == f) return fail("Flag '" + name + "' can only be used once");
        // The position is taken before i moves on to the flag's values.
        MArgParser::Data::Use use{f, i, {}};
        ++i;
        // In query mode a flag names what to answer and takes no values, unless its syntax says so.
        size_t wanted = d.query && !flag.queryWithArgs ? 0 : flag.args.size();
        bool optional = d.query && flag.queryArgsOptional;
        for (size_t k = 0; k < wanted; ++k) {
            // With optional arguments, the end of the list or another flag word simply ends the
            // values. Otherwise a word that looks like a flag is still taken as a value if it fits
            // the type, and only the end of the list counts as missing.
            if (i >= n || (optional && isFlagWord(list.asString(i)))) {
                if (optional) break;
                return fail("Flag '" + name + "' must be passed " + plural(flag.args.size(), "argument"));
            }
            MString arg = list.asString(i);
            if (!fitsType(arg, flag.args[k]))
                return fail("Invalid argument " + std::to_string(k + 1) + " for flag '" + name +
                            "': expected " + argTypeName(flag.args[k]) + ", got '" + arg.asChar() + "'");
            use.args.push_back(arg);
            ++i;
        }
        d.uses.push_back(use);
    }

    // k carries over from this loop to the next. With two declared command arguments and five
    // positional words, words 0 and 1 are type-checked and words 2 to 4 become objects. Fewer
    // words than declared is not an error here; reading the absent argument later gives kFailure.
    size_t k = 0;
    for (; k < positional.size() && k < sd.commandArgs.size(); ++k) {
        if (!fitsType(positional[k], sd.commandArgs[k]))
            return fail("Invalid argument " + std::to_string(k + 1) + ": expected " +
                        argTypeName(sd.commandArgs[k]) + ", got '" + positional[k].asChar() + "'");
        d.commandArgs.push_back(positional[k]);
    }
    for (; k < positional.size(); ++k) d.objects.push_back(positional[k]);
    bool takesObjects =
        sd.objectFormat == MSyntax::kStringObjects || sd.objectFormat == MSyntax::kSelectionList;
    // Leftover words are an error when the syntax takes no objects. When it does, their number has
    // to lie between minObjects and maxObjects, both included.
    if (!d.objects.empty() && (!takesObjects || d.objects.size() > sd.maxObjects))
        return fail("Too many objects or values");
    if (takesObjects && d.objects.size() < sd.minObjects) return fail("Not enough objects or values");
    return true;
}

MStatus* setStatus(MStatus* s, MStatus v) {
    if (s) *s = v;
    return s;
}

// Turns a stored word into the type of the out parameter, which is how the getter templates pick a
// specialization. There is no general definition, so a new result type needs its own
// specialization.
template <typename T>
bool convert(const MString& word, T& out);
template <>
bool convert(const MString& word, MString& out) {
    out = word;
    return true;
}
template <>
bool convert(const MString& word, bool& out) {
    return parseBool(word.asChar(), out);
}
template <>
bool convert(const MString& word, double& out) {
    return parseDouble(word.asChar(), out);
}
template <>
bool convert(const MString& word, int& out) {
    long long i = 0;
    double d = 0;
    if (parseInt(word.asChar(), i) && i >= INT_MIN && i <= INT_MAX) return out = static_cast<int>(i), true;
    // A number with a fraction where an integer is read is truncated, as MEL does.
    if (parseDouble(word.asChar(), d) && d >= INT_MIN && d <= INT_MAX) return out = static_cast<int>(d), true;
    return false;
}
// Unlike the int version this has no fallback through double, so only whole numbers from 0 to
// UINT_MAX are converted.
template <>
bool convert(const MString& word, unsigned int& out) {
    long long i = 0;
    if (parseInt(word.asChar(), i) && i >= 0 && i <= UINT_MAX)
        return out = static_cast<unsigned int>(i), true;
    return false;
}

// Reads one value of the first use of a flag; later uses of a multi-use flag are reached through
// getFlagArgumentList. An absent flag or value gives kFailure, a word that does not convert gives
// kInvalidParameter.
template <typename T>
MStatus flagArg(const MArgParser::Data& d, const char* flag, unsigned int index, T& out) {
    const MArgParser::Data::Use* u = d.use(flag, 0);
    if (!u || index >= u->args.size()) return MS::kFailure;
    // Converting into a local leaves the caller's variable untouched on failure, and the
    // flagArgument... methods rely on that for their defaults.
    T v{};
    if (!convert(u->args[index], v)) return MS::kInvalidParameter;
    out = v;
    return MS::kSuccess;
}

// Works like flagArg, but has to test valid itself because it does not go through use.
template <typename T>
MStatus commandArg(const MArgParser::Data& d, unsigned int index, T& out) {
    if (!d.valid || index >= d.commandArgs.size()) return MS::kFailure;
    T v{};
    if (!convert(d.commandArgs[index], v)) return MS::kInvalidParameter;
    out = v;
    return MS::kSuccess;
}

}  // namespace

// No parse has run, so valid stays false: lookups find nothing and the status results are
// kFailure.
MArgParser::MArgParser() : data_(std::make_shared<Data>()) {}

MArgParser::MArgParser(const MSyntax& syntax, const MArgList& argList, MStatus* ReturnStatus)
    : data_(std::make_shared<Data>()) {
    // The syntax goes in first because parse reads it through d.sd().
    data_->syntax = syntax;
    data_->valid = parse(*data_, argList);
    // A parse that stops midway can leave uses or the query and edit marks behind. Replacing the
    // contents with an empty Data that keeps only the syntax makes those answers empty and false
    // as well.
    if (!data_->valid) {
        Data empty;
        empty.syntax = syntax;
        *data_ = empty;
    }
    setStatus(ReturnStatus, data_->valid ? MS::kSuccess : MS::kFailure);
}

// Copies share one Data through the pointer instead of duplicating the parsed words.
MArgParser::MArgParser(const MArgParser& other) = default;
MArgParser::~MArgParser() = default;
MArgParser& MArgParser::operator=(const MArgParser& other) = default;

bool MArgParser::isFlagSet(const char* flag, MStatus* ReturnStatus) const {
    // The status tells whether the parse succeeded, not whether the flag was found.
    setStatus(ReturnStatus, data_->valid ? MS::kSuccess : MS::kFailure);
    if (!flag) return false;
    std::string f = withDash(flag);
    if (f == "-q" || f == "-query") return data_->query;
    if (f == "-e" || f == "-edit") return data_->edit;
    return data_->use(flag, 0) != nullptr;
}
bool MArgParser::isEdit(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, data_->valid ? MS::kSuccess : MS::kFailure);
    return data_->edit;
}
bool MArgParser::isQuery(MStatus* ReturnStatus) const {
    setStatus(ReturnStatus, data_->valid ? MS::kSuccess : MS::kFailure);
    return data_->query;
}
// Counts uses, not distinct flags: a multi-use flag given twice adds 2. The query and edit words
// are not included.
unsigned int MArgParser::numberOfFlagsUsed() const {
    return static_cast<unsigned int>(data_->uses.size());
}
// Asks for use 0, 1, 2 and so on until none is found, so an unknown, null or absent flag gives 0.
unsigned int MArgParser::numberOfFlagUses(const char* flag) const {
    unsigned int n = 0;
    while (data_->use(flag, n)) ++n;
    return n;
}

MStatus MArgParser::getFlagArgument(const char* flag, unsigned int index, bool& result) const {
    return flagArg(*data_, flag, index, result);
}
MStatus MArgParser::getFlagArgument(const char* flag, unsigned int index, int& result) const {
    return flagArg(*data_, flag, index, result);
}
MStatus MArgParser::getFlagArgument(const char* flag, unsigned int index, double& result) const {
    return flagArg(*data_, flag, index, result);
}
MStatus MArgParser::getFlagArgument(const char* flag, unsigned int index, unsigned int& result) const {
    return flagArg(*data_, flag, index, result);
}
MStatus MArgParser::getFlagArgument(const char* flag, unsigned int index, MString& result) const {
    return flagArg(*data_, flag, index, result);
}
MStatus MArgParser::getFlagArgument(const char* flag, unsigned int index, MAngle& result) const {
    double value = 0;
    MStatus s = flagArg(*data_, flag, index, value);
    // The word carries no unit, so the number is taken in the current UI angle unit: 90 means 90
    // degrees when that unit is degrees.
    if (s) result = MAngle(value, MAngle::uiUnit());
    return s;
}
// The flagArgument... methods return the value directly and fall back to false, 0 or an empty
// string on failure. Only ReturnStatus tells such a fallback from a real value.
bool MArgParser::flagArgumentBool(const char* flag, unsigned int index, MStatus* ReturnStatus) const {
    bool v = false;
    setStatus(ReturnStatus, getFlagArgument(flag, index, v));
    return v;
}
int MArgParser::flagArgumentInt(const char* flag, unsigned int index, MStatus* ReturnStatus) const {
    int v = 0;
    setStatus(ReturnStatus, getFlagArgument(flag, index, v));
    return v;
}
double MArgParser::flagArgumentDouble(const char* flag, unsigned int index, MStatus* ReturnStatus) const {
    double v = 0;
    setStatus(ReturnStatus, getFlagArgument(flag, index, v));
    return v;
}
MString MArgParser::flagArgumentString(const char* flag, unsigned int index, MStatus* ReturnStatus) const {
    MString v;
    setStatus(ReturnStatus, getFlagArgument(flag, index, v));
    return v;
}

// Here i picks which use of the flag is meant, not which of its values.
MStatus MArgParser::getFlagArgumentPosition(const char* flag, unsigned int i, unsigned int& position) const {
    const Data::Use* u = data_->use(flag, i);
    if (!u) return MS::kFailure;
    position = u->position;
    return MS::kSuccess;
}

MStatus MArgParser::getFlagArgumentList(const char* flag, unsigned int i, MArgList& args) const {
    const Data::Use* u = data_->use(flag, i);
    if (!u) return MS::kFailure;
    // Old contents are dropped only once the use is found, so a failure leaves args alone. A flag
    // used without values gives an empty list and success.
    args = MArgList();
    for (const MString& a : u->args) args.addArg(a);
    return MS::kSuccess;
}

MStatus MArgParser::getCommandArgument(unsigned int index, bool& result) const {
    return commandArg(*data_, index, result);
}
MStatus MArgParser::getCommandArgument(unsigned int index, int& result) const {
    return commandArg(*data_, index, result);
}
MStatus MArgParser::getCommandArgument(unsigned int index, double& result) const {
    return commandArg(*data_, index, result);
}
MStatus MArgParser::getCommandArgument(unsigned int index, unsigned int& result) const {
    return commandArg(*data_, index, result);
}
MStatus MArgParser::getCommandArgument(unsigned int index, MString& result) const {
    return commandArg(*data_, index, result);
}
// As with the flag versions, the default set here is what the caller gets when the read fails.
bool MArgParser::commandArgumentBool(unsigned int index, MStatus* ReturnStatus) const {
    bool v = false;
    setStatus(ReturnStatus, getCommandArgument(index, v));
    return v;
}
int MArgParser::commandArgumentInt(unsigned int index, MStatus* ReturnStatus) const {
    int v = 0;
    setStatus(ReturnStatus, getCommandArgument(index, v));
    return v;
}
double MArgParser::commandArgumentDouble(unsigned int index, MStatus* ReturnStatus) const {
    double v = 0;
    setStatus(ReturnStatus, getCommandArgument(index, v));
    return v;
}
MString MArgParser::commandArgumentString(unsigned int index, MStatus* ReturnStatus) const {
    MString v;
    setStatus(ReturnStatus, getCommandArgument(index, v));
    return v;
}

// A successful parse without objects clears result and still answers kSuccess.
MStatus MArgParser::getObjects(MStringArray& result) const {
    if (!data_->valid) return MS::kFailure;
    result.clear();
    for (const MString& o : data_->objects) result.append(o);
    return MS::kSuccess;
}

// ------------------------------------------------------------------------------------------------
MArgDatabase::MArgDatabase() = default;
MArgDatabase::MArgDatabase(const MSyntax& syntax, const MArgList& argList, MStatus* ReturnStatus)
    : MArgParser(syntax, argList, ReturnStatus) {}
MArgDatabase::~MArgDatabase() = default;

// Reads the word as a string and adds it to result by name. The list is not cleared first, so
// several calls can gather into one selection.
MStatus MArgDatabase::getFlagArgument(const char* flag, unsigned int index, MSelectionList& result) const {
    MString name;
    MStatus s = MArgParser::getFlagArgument(flag, index, name);
    if (s) s = result.add(name);
    return s;
}

MStatus MArgDatabase::getCommandArgument(unsigned int index, MSelectionList& result) const {
    MString name;
    MStatus s = MArgParser::getCommandArgument(index, name);
    if (s) s = result.add(name);
    return s;
}

MStatus MArgDatabase::getObjects(MSelectionList& result) const {
    if (!data_->valid) return MS::kFailure;
    // Unlike the two single-argument getters above, this replaces what the list held.
    result.clear();
    for (const MString& o : data_->objects) result.add(o);
    return MS::kSuccess;
}
