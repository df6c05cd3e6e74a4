// Reading the flags and arguments of the scene's MEL commands.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <mel/interpreter.h>

namespace mayasim {
namespace detail {

struct FlagSpec {
    const char* shortName;
    const char* longName;
    int arguments;
};

struct CommandArgs {
    std::map<std::string, std::vector<std::vector<std::string>>> uses;  // by long name, one entry per use
    std::vector<std::string> positional;

    bool has(const std::string& longName) const { return uses.count(longName) != 0; }
    std::string text(const std::string& longName, const std::string& fallback = "") const;
    double number(const std::string& longName, double fallback) const;
};

// False with the command's error reported when a flag is unknown or short of arguments.
bool parseCommandArgs(mel::Interpreter& in, const mel::Call& call, const std::vector<FlagSpec>& known,
                      CommandArgs& out);
bool parseNumber(const std::string& word, double& value);
mel::Value stringArray(const std::vector<std::string>& items);

}  // namespace detail
}  // namespace mayasim
