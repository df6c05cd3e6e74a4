// MEL call arguments as command words.
#include "call_args.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "numbers.h"

namespace mayasim {
namespace detail {

namespace {

bool wholeNumberText(const std::string& typed) {
    size_t digits = typed.size() > 0 && (typed[0] == '-' || typed[0] == '+') ? 1 : 0;
    if (digits == typed.size()) return false;
    for (size_t k = digits; k < typed.size(); ++k)
        if (typed[k] < '0' || typed[k] > '9') return false;
    return true;
}

// A number typed as a bare word that MEL cannot hold as typed: a whole number past its 32-bit integer
// ("2147483648" reads as -2147483648, "99999999999999999999" as a float) or a number past the doubles
// ("1e999"). The command sees it as typed, so that it can tell the number was too large.
bool numberMelCannotHold(const std::string& typed, const mel::Value& v) {
    if (typed.empty()) return false;
    if (v.type == mel::Type::Float) return !std::isfinite(v.f) || wholeNumberText(typed);
    if (v.type != mel::Type::Int || !wholeNumberText(typed)) return false;
    errno = 0;
    const long long typedValue = std::strtoll(typed.c_str(), nullptr, 10);
    return errno == ERANGE || typedValue != v.i;
}

}  // namespace

std::vector<std::string> callWords(const mel::Call& call) {
    std::vector<std::string> words;
    for (size_t k = 0; k < call.args.size(); ++k) {
        const mel::Value& v = call.args[k];
        switch (v.type) {
            case mel::Type::None:
                break;
            case mel::Type::Int:
            case mel::Type::Float:
                if (k < call.words.size() && numberMelCannotHold(call.words[k], v))
                    words.push_back(call.words[k]);
                else
                    words.push_back(v.type == mel::Type::Int ? std::to_string(v.i) : formatDouble(v.f));
                break;
            case mel::Type::String:
                words.push_back(v.s);
                break;
            case mel::Type::Vector:
                for (double d : v.v) words.push_back(formatDouble(d));
                break;
            case mel::Type::IntArray:
                for (long long i : v.ia) words.push_back(std::to_string(i));
                break;
            case mel::Type::FloatArray:
                for (double d : v.fa) words.push_back(formatDouble(d));
                break;
            case mel::Type::StringArray:
                for (const std::string& s : v.sa) words.push_back(s);
                break;
        }
    }
    return words;
}

MArgList argListFromCall(const mel::Call& call) {
    MArgList list;
    for (const std::string& w : callWords(call)) list.addArg(MString(w.c_str(), static_cast<int>(w.size())));
    return list;
}

mel::Value stringValue(const std::string& s) {
    return mel::Value::ofString(s);
}

}  // namespace detail
}  // namespace mayasim
