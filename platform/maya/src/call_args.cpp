// MEL call arguments as command words.
#include "call_args.h"

#include "numbers.h"

namespace mayasim {
namespace detail {

std::vector<std::string> callWords(const mel::Call& call) {
    std::vector<std::string> words;
    for (const mel::Value& v : call.args) {
        switch (v.type) {
            case mel::Type::None:
                break;
            case mel::Type::Int:
                words.push_back(std::to_string(v.i));
                break;
            case mel::Type::Float:
                words.push_back(formatDouble(v.f));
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
