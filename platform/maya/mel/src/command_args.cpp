// Flag parsing shared by the built-in commands.
#include "command_args.h"

#include <cctype>
#include <cstdlib>

#include "lexer.h"

namespace mel::detail {

// Splits a command call's arguments into flags with their values and loose objects. A caller first
// asks hasFlag, which scans the raw call, whether this is a query, then hands that answer to
// parseArgs, which needs it to know how many values each flag takes. parseArgs files every flag
// under its long name, so lookups in ParsedArgs use only that name. Failures are reported through
// the interpreter and returned as false. A flag needs a letter after the dash, so "-5" counts as
// an object.
bool isFlag(const Value& v) {
    return v.type == Type::String && v.s.size() > 1 && v.s[0] == '-' &&
           std::isalpha(static_cast<unsigned char>(v.s[1]));
}

bool hasFlag(const Call& call, const char* shortName, const char* longName) {
    for (const Value& v : call.args)
        if (isFlag(v) && (v.s.compare(1, std::string::npos, shortName) == 0 ||
                          v.s.compare(1, std::string::npos, longName) == 0))
            return true;
    return false;
}

// Searches from the back so that the last use of a repeated flag wins. The pointer aims into flags
// and holds only while that vector is unchanged.
const ParsedFlag* ParsedArgs::last(const std::string& longName) const {
    for (auto f = flags.rbegin(); f != flags.rend(); ++f)
        if (f->name == longName) return &*f;
    return nullptr;
}

bool parseArgs(Interpreter& in, const Call& call, const std::vector<FlagDef>& defs, bool queryMode,
               ParsedArgs& out) {
    const auto& args = call.args;
    for (size_t k = 0; k < args.size(); ++k) {
        if (!isFlag(args[k])) {
            out.objects.push_back(args[k]);
            continue;
        }
        const std::string name = args[k].s.substr(1);
        const FlagDef* def = nullptr;
        for (const FlagDef& d : defs)
            if (name == d.shortName || name == d.longName) def = &d;
        if (!def) {
            in.error(call.name + ": Invalid flag '" + args[k].s + "'");
            return false;
        }
        ParsedFlag flag{def->longName, {}};
        const int arity = queryMode ? 0 : def->arity;
        for (int a = 0; a < arity; ++a) {
            if (k + 1 >= args.size()) {
                in.error(call.name + ": Flag '" + args[k].s + "' must be passed an argument.");
                return false;
            }
            // Values are taken without a flag check, and k moves past them: in "-state on x" the
            // "on" goes to the flag and "x" becomes an object.
            flag.args.push_back(args[++k]);
        }
        out.flags.push_back(std::move(flag));
    }
    return true;
}

bool argCount(Interpreter& in, const Call& call, size_t lo, size_t hi) {
    if (call.args.size() >= lo && call.args.size() <= hi) return true;
    in.error("Wrong number of arguments on call to " + call.name + ".");
    return false;
}

bool flagBool(const Value& v) {
    if (v.type == Type::String) {
        const std::string& s = v.s;
        if (s == "true" || s == "on" || s == "yes") return true;
        if (s == "false" || s == "off" || s == "no") return false;
    }
    return v.asFloat() != 0;
}

// On failure out is left as it was.
bool numberArg(const Value& v, bool wantInt, Value& out) {
    switch (v.type) {
        case Type::Int:
        case Type::Float:
            out = wantInt ? Value::ofInt(v.asInt()) : Value::ofFloat(v.asFloat());
            return true;
        case Type::String: {
            bool isFloat = false;
            long long i = 0;
            double f = 0;
            if (parseNumber(v.s, isFloat, i, f)) {
                out = wantInt ? Value::ofInt(isFloat ? Value::ofFloat(f).asInt() : i)
                              : Value::ofFloat(isFloat ? f : static_cast<double>(i));
                return true;
            }
            // The empty string is kept out because strtod would stop at its terminator at once and
            // pass the end check below as 0.
            if (!wantInt && !v.s.empty()) {  // nan and inf, as a saved float may read
                char* end = nullptr;
                double d = std::strtod(v.s.c_str(), &end);
                if (end && *end == '\0') {
                    out = Value::ofFloat(d);
                    return true;
                }
            }
            return false;
        }
        default:
            return false;
    }
}

}  // namespace mel::detail
