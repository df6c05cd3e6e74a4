// Reading the flags and arguments of the scene's MEL commands.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <mel/interpreter.h>

namespace mayasim {
namespace detail {

struct SelectionItem;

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

// What a command works on: the objects and components it names, else the active selection. False with
// "<command>: <reason>" reported when a name matches nothing.
bool commandTargets(mel::Interpreter& in, const std::string& command, const std::vector<std::string>& names,
                    std::vector<SelectionItem>& out);
bool parseNumber(const std::string& word, double& value);
mel::Value stringArray(const std::vector<std::string>& items);

}  // namespace detail
}  // namespace mayasim
