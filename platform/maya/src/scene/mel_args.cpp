// Flag parsing shared by the scene's MEL commands.
#include "mel_args.h"

#include <cstdlib>

#include "../call_args.h"
#include "scene.h"
#include "selection_data.h"

namespace mayasim {
namespace detail {

// Turns a MEL command's words into flag values and positional arguments, and names into the items
// to work on. parseCommandArgs files each flag use under its long name, whichever form was typed,
// and text and number read the last use. parseCommandArgs and commandTargets report their own
// errors, so a caller that gets false need not report again.
bool parseNumber(const std::string& word, double& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end && *end == '\0';
}

std::string CommandArgs::text(const std::string& longName, const std::string& fallback) const {
    auto it = uses.find(longName);
    if (it == uses.end() || it->second.empty() || it->second.back().empty()) return fallback;
    return it->second.back()[0];
}

double CommandArgs::number(const std::string& longName, double fallback) const {
    double v = 0;
    // A missing flag gives empty text, which parseNumber rejects, so it ends in the fallback just
    // as an unreadable value does.
    return parseNumber(text(longName), v) ? v : fallback;
}

bool parseCommandArgs(mel::Interpreter& in, const mel::Call& call, const std::vector<FlagSpec>& known,
                      CommandArgs& out) {
    std::vector<std::string> words = callWords(call);
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        double number = 0;
        // A negative number such as -1.5 is a positional argument, not a flag, and so is a lone
        // dash.
        if (w.size() < 2 || w[0] != '-' || parseNumber(w, number)) {
            out.positional.push_back(w);
            continue;
        }
        std::string name = w.substr(1);
        const FlagSpec* found = nullptr;
        for (const FlagSpec& f : known)
            if (name == f.shortName || name == f.longName) found = &f;
        if (!found) {
            in.error(call.name + ": Invalid flag '" + w + "'");
            return false;
        }
        // With three words, a flag at index 2 that takes one value fails: 2 + 1 >= 3.
        if (i + found->arguments >= words.size()) {
            in.error(call.name + ": Flag '" + w + "' must be passed a value");
            return false;
        }
        std::vector<std::string> args(words.begin() + i + 1, words.begin() + i + 1 + found->arguments);
        out.uses[found->longName].push_back(args);
        // Skips the values; the loop's own increment passes the flag.
        i += found->arguments;
    }
    return true;
}

mel::Value stringArray(const std::vector<std::string>& items) {
    return mel::Value::ofStringArray(items);
}

bool commandTargets(mel::Interpreter& in, const std::string& command, const std::vector<std::string>& names,
                    std::vector<SelectionItem>& out) {
    if (names.empty()) {
        out = SelectionData::of(activeList()).items;
        return true;
    }
    for (const std::string& name : names) {
        std::string error;
        if (!parseSelectionString(name, out, &error)) {
            in.error(command + ": " + error);
            return false;
        }
    }
    return true;
}

}  // namespace detail
}  // namespace mayasim
