// Command line of the mayasim host driver.
#pragma once

#include <string>
#include <vector>

namespace mayasim_tool {

struct Step {
    enum Kind { Command, Script, Input } kind;
    std::string text;  // MEL for a command, a file path for a script or an input script ("-": stdin)
};

struct Options {
    std::string plugin, base, prefs, melLog;
    bool batch = false;
    std::vector<std::string> withoutModules;  // Win32 modules to report as not loaded
    std::vector<std::string> menusToShow, runTimeCategoriesToShow;  // printed before quitting
    // Menus to two levels; runtime commands and long dialog texts as their first lines and a count.
    bool shortLists = false;
    std::vector<Step> steps;
};

// Answers false (with a message in `error`) on a malformed command line.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usageText();

}  // namespace mayasim_tool
