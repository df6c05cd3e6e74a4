// Command line of the mayasim host driver.
#include "options.h"

#include <cstring>

namespace mayasim_tool {

// The text is a string literal, so callers must not free it. It is kept by hand: an option added
// to parseOptions shows up here only if it is added here too.
const char* usageText() {
    return "usage: mayasim [--plugin FILE] [--base DIR] [--prefs DIR] [--mel-log FILE] [--batch]\n"
           "               [--without-module NAME]... [--show-menu NAME]... [--show-runtime-commands CATEGORY]...\n"
           "               [--short-lists] [-c MEL]... [--input FILE|-]... [SCRIPT.mel]...\n";
}

// Reads the arguments once, left to right, storing each as it is met, so after a failure `out` may
// be partly filled. A repeated --plugin, --base, --prefs or --mel-log keeps the last value.
bool parseOptions(int argc, char** argv, Options& out, std::string& error) {
    // Takes `i` by reference to step past the value, which the loop would otherwise read as an
    // argument. A leading dash is not checked: "--prefs --batch" sets prefs to "--batch".
    auto value = [&](int& i, std::string& into) {
        if (i + 1 >= argc) {
            error = std::string(argv[i]) + " needs a value";
            return false;
        }
        into = argv[++i];
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        std::string v;
        if (!strcmp(a, "--plugin")) {
            if (!value(i, out.plugin)) return false;
        } else if (!strcmp(a, "--base")) {
            if (!value(i, out.base)) return false;
        } else if (!strcmp(a, "--prefs")) {
            if (!value(i, out.prefs)) return false;
        } else if (!strcmp(a, "--mel-log")) {
            if (!value(i, out.melLog)) return false;
        } else if (!strcmp(a, "--without-module")) {
            if (!value(i, v)) return false;
            out.withoutModules.push_back(v);
        } else if (!strcmp(a, "--show-menu")) {
            if (!value(i, v)) return false;
            out.menusToShow.push_back(v);
        } else if (!strcmp(a, "--show-runtime-commands")) {
            if (!value(i, v)) return false;
            out.runTimeCategoriesToShow.push_back(v);
        } else if (!strcmp(a, "--short-lists")) {
            out.shortLists = true;
        } else if (!strcmp(a, "--batch")) {
            out.batch = true;
        } else if (!strcmp(a, "-c")) {
            if (!value(i, v)) return false;
            // Commands, inputs and scripts share one list, which keeps their order: "-c A x.mel -c
            // B" runs A, x.mel, then B.
            out.steps.push_back({Step::Command, v});
        } else if (!strcmp(a, "--input")) {
            if (!value(i, v)) return false;
            out.steps.push_back({Step::Input, v});
        } else if (a[0] == '-' && a[1] != '\0') {
            // A lone "-" is not an option and becomes a script step below.
            error = std::string("unknown option ") + a;
            return false;
        } else {
            out.steps.push_back({Step::Script, a});
        }
    }
    return true;
}

}  // namespace mayasim_tool
