// The optionVar flag operations, shared by the optionVar command and the loading of a saved file.
#pragma once

#include <string>
#include <vector>

#include <mel/interpreter.h>

namespace mel::detail {

struct OptionVarOp {
    enum Kind { Set, Append, ClearArray, Remove, Exists, Query } kind;
    std::string name;
    Value value;  // Set and Append: the typed value
};

// Turns optionVar arguments into operations, in the order given. Answers false with a message
// when a flag is unknown or an argument is missing or of the wrong kind.
bool parseOptionVarOps(const std::vector<Value>& args, std::vector<OptionVarOp>& ops, std::string& error);

// Applies the operations; the result is that of the last -q or -ex (nothing when there is none).
Value applyOptionVarOps(OptionVarStore& store, const std::vector<OptionVarOp>& ops);

}  // namespace mel::detail
