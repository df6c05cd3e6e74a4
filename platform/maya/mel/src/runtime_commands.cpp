// The runTimeCommand command: named MEL texts that hotkeys and menus run by name.
#include "command_args.h"
#include "runtime.h"

namespace mel::detail {

namespace {

// Keeps a table of named MEL texts in Runtime::runTimeCommands and lets scripts create, edit,
// query, delete and test its entries. The registered handler parses its flags against this list,
// takes the name from the objects, then picks one mode; apply copies the given fields for both
// create and edit. The texts are only stored here, not run.
const std::vector<FlagDef>& flags() {
    static const std::vector<FlagDef> defs = {
        {"d", "default", 1},
        {"ann", "annotation", 1},
        {"cat", "category", 1},
        {"c", "command", 1},
        {"e", "edit", 0},
        {"q", "query", 0},
        {"ex", "exists", 0},
        {"del", "delete", 0},
        {"cl", "commandLanguage", 1},
        {"s", "showInHotkeyEditor", 1},
        {"i", "image", 1},
        {"l", "label", 1},
        {"k", "keywords", 1},
        {"hc", "hotkeyCtx", 1},
        {"p", "plugin", 1},
    };
    return defs;
}

// Overwrites just the fields whose flags were given, so an edit keeps the rest. The flags from
// commandLanguage down to plugin are accepted but not stored.
void apply(RunTimeCommand& rtc, const ParsedArgs& a) {
    if (auto f = a.last("default")) rtc.isDefault = flagBool(f->args[0]);
    if (auto f = a.last("annotation")) rtc.annotation = f->args[0].asString();
    if (auto f = a.last("category")) rtc.category = f->args[0].asString();
    if (auto f = a.last("command")) rtc.command = f->args[0].asString();
}

}  // namespace

void registerRunTimeCommand(Runtime& impl) {
    impl.builtins["runTimeCommand"] = [&impl](Interpreter& in, const Call& c, Value& r) {
        // Looked up before parsing because parseArgs must be told whether this is a query.
        const bool query = hasFlag(c, "q", "query"), exists = hasFlag(c, "ex", "exists");
        ParsedArgs a;
        if (!parseArgs(in, c, flags(), query || exists, a)) return false;
        if (a.objects.empty()) {
            in.error("runTimeCommand: A runtime command name must be given.");
            return false;
        }
        const std::string name = a.objects.back().asString();
        auto found = impl.runTimeCommands.find(name);
        // Tested before the other modes: an unknown name answers 0 here, where query, edit and
        // delete report an error.
        if (exists) {
            r = Value::ofInt(found != impl.runTimeCommands.end());
            return true;
        }
        if (query || a.has("edit") || a.has("delete")) {
            if (found == impl.runTimeCommands.end()) {
                in.error("runTimeCommand: Object '" + name + "' not found.");
                return false;
            }
            RunTimeCommand& rtc = found->second;
            if (query) {
                // Each test may replace the result, so with several flags the last one in this
                // order wins: asking for command and category answers the category.
                if (a.has("command")) r = Value::ofString(rtc.command);
                if (a.has("annotation")) r = Value::ofString(rtc.annotation);
                if (a.has("category")) r = Value::ofString(rtc.category);
                if (a.has("default")) r = Value::ofInt(rtc.isDefault);
            } else if (a.has("delete")) {
                impl.runTimeCommands.erase(found);
            } else {
                apply(rtc, a);
                r = Value::ofString(name);
            }
            return true;
        }
        // Creating does not replace an entry; changing one takes the edit flag.
        if (found != impl.runTimeCommands.end()) {
            in.error("runTimeCommand: A runtime command named '" + name + "' already exists.");
            return false;
        }
        RunTimeCommand rtc;
        rtc.name = name;
        apply(rtc, a);
        impl.runTimeCommands[name] = rtc;
        r = Value::ofString(name);
        return true;
    };
}

}  // namespace mel::detail
