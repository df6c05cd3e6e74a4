// Flag parsing shared by the built-in commands, for both call syntaxes.
#pragma once

#include <string>
#include <vector>

#include <mel/interpreter.h>

namespace mel::detail {

struct FlagDef {
    const char* shortName;  // without the '-'
    const char* longName;
    int arity;
};

struct ParsedFlag {
    std::string name;  // the long name
    std::vector<Value> args;
};

struct ParsedArgs {
    std::vector<ParsedFlag> flags;  // in the order given; a flag may repeat
    std::vector<Value> objects;     // the arguments that belong to no flag
    const ParsedFlag* last(const std::string& longName) const;
    bool has(const std::string& longName) const { return last(longName) != nullptr; }
};

bool isFlag(const Value& v);
bool hasFlag(const Call& call, const char* shortName, const char* longName);

// In query mode flags take no arguments (`menuItem -q -label name`). Reports and answers false
// on an unknown flag or a missing argument.
bool parseArgs(Interpreter& in, const Call& call, const std::vector<FlagDef>& defs, bool queryMode,
               ParsedArgs& out);

// Reports and answers false unless the call has between lo and hi arguments.
bool argCount(Interpreter& in, const Call& call, size_t lo, size_t hi);

// Boolean flag values: 1/0, true/false, on/off, yes/no.
bool flagBool(const Value& v);

// A number given as a number or as text that spells one.
bool numberArg(const Value& v, bool wantInt, Value& out);

}  // namespace mel::detail
