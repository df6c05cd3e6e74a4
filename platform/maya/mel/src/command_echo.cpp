// The commandEcho command: whether the script editor echoes every command. The stand-in echoes
// nothing itself; it keeps the state so that scripts can query it and put it back.
#include "command_args.h"
#include "runtime.h"

namespace mel::detail {

void registerCommandEcho(Runtime& impl) {
    impl.builtins["commandEcho"] = [&impl](Interpreter& in, const Call& c, Value& r) {
        static const std::vector<FlagDef> flags = {
            {"st", "state", 1},
            {"q", "query", 0},
        };
        const bool query = hasFlag(c, "q", "query");
        ParsedArgs a;
        if (!parseArgs(in, c, flags, query, a)) return false;
        if (!a.objects.empty()) {
            in.error("commandEcho: Too many arguments.");
            return false;
        }
        if (query) {
            if (a.has("state")) r = Value::ofInt(impl.commandEcho ? 1 : 0);
            return true;
        }
        if (auto state = a.last("state")) impl.commandEcho = flagBool(state->args[0]);
        return true;
    };
}

}  // namespace mel::detail
