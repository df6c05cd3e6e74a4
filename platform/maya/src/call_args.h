// Turns the arguments of a MEL call into the words a Maya command sees.
#pragma once

#include <string>
#include <vector>

#include <maya/MArgList.h>
#include <mel/interpreter.h>

namespace mayasim {
namespace detail {

// Each argument as text, arrays and vectors spread into their elements; floats keep every digit, and a
// bare word of a whole number too large for MEL's integer stays as it was typed.
std::vector<std::string> callWords(const mel::Call& call);
MArgList argListFromCall(const mel::Call& call);
// mel::Value of an MString / MStringArray etc.
mel::Value stringValue(const std::string& s);

}  // namespace detail
}  // namespace mayasim
