// polySelectConstraint: the session's polygon selection constraints. The stand-in keeps the border
// and shell constraints (and the mode) so that tools can query them; it does not apply them to picks.
#include <algorithm>

#include "../call_args.h"
#include "mel_args.h"
#include "scene_commands.h"

namespace mayasim {
namespace detail {

namespace {

struct Constraints {
    int mode = 0;  // 0 off, 1 next selection, 2 current and next, 3 all and next
    int border = 0;
    int shell = 0;
    int wholeSensitive = 0;
};

Constraints& constraints() {
    static Constraints c;
    return c;
}

bool readSwitch(mel::Interpreter& in, const CommandArgs& a, const char* flag, int& into) {
    if (!a.has(flag)) return true;
    double v = 0;
    if (!parseNumber(a.text(flag), v)) {
        in.error(std::string("polySelectConstraint: -") + flag + " takes a number");
        return false;
    }
    into = static_cast<int>(v);
    return true;
}

}  // namespace

void resetSelectConstraints() {
    constraints() = Constraints();
}

void registerSelectConstraintCommand(mel::Interpreter& in) {
    in.registerCommand(
        "polySelectConstraint", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
            // In a query the flags name what to read and carry no value.
            const std::vector<std::string> words = callWords(call);
            const bool query = std::any_of(words.begin(), words.end(),
                                           [](const std::string& w) { return w == "-q" || w == "-query"; });
            const int values = query ? 0 : 1;
            CommandArgs a;
            if (!parseCommandArgs(in, call,
                                  {{"q", "query", 0},
                                   {"m", "mode", values},
                                   {"bo", "border", values},
                                   {"sh", "shell", values},
                                   {"ws", "wholeSensitive", values},
                                   {"dis", "disable", 0}},
                                  a))
                return false;
            Constraints& c = constraints();
            if (query) {
                if (a.has("border"))
                    result = mel::Value::ofInt(c.border);
                else if (a.has("shell"))
                    result = mel::Value::ofInt(c.shell);
                else if (a.has("mode"))
                    result = mel::Value::ofInt(c.mode);
                else if (a.has("wholeSensitive"))
                    result = mel::Value::ofInt(c.wholeSensitive);
                else {
                    in.error("polySelectConstraint: a query needs -m, -bo, -sh or -ws");
                    return false;
                }
                return true;
            }
            if (a.has("disable")) c = Constraints();
            Constraints next = c;
            if (!readSwitch(in, a, "mode", next.mode) || !readSwitch(in, a, "border", next.border) ||
                !readSwitch(in, a, "shell", next.shell) ||
                !readSwitch(in, a, "wholeSensitive", next.wholeSensitive))
                return false;
            c = next;
            return true;
        });
}

}  // namespace detail
}  // namespace mayasim
