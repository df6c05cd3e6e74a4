// Recording stand-ins for Maya commands.
#include "fakeMaya.h"

#include <mayasim/host.h>

// The handler keeps `this` and appends to calls_, so this object must outlive every later call of
// the command on the shared interpreter.
void FakeMaya::define(const std::string& command, Answer answer) {
    mayasim::interpreter().registerCommand(
        command, [this, command, answer](mel::Interpreter&, const mel::Call& call, mel::Value& result) {
            std::vector<std::string> args;
            std::string line = command;
            for (const mel::Value& arg : call.args) {
                args.push_back(arg.asString());
                // An empty argument is left out of the recorded line but still reaches the answer:
                // foo with "a", "", "b" is recorded as "foo a b".
                if (!args.back().empty()) line += " " + args.back();
            }
            calls_.push_back(line);
            if (answer) result = answer(args);
            return true;
        });
}

FakeMaya::Answer FakeMaya::table(std::map<std::string, mel::Value> answers) {
    return [answers](const std::vector<std::string>& args) {
        std::string key;
        // A blank goes in only once the key has text: {"", "a"} gives "a", but {"a", "", "b"}
        // gives "a", two blanks, "b".
        for (const std::string& arg : args) key += (key.empty() ? "" : " ") + arg;
        auto found = answers.find(key);
        return found == answers.end() ? mel::Value() : found->second;
    };
}

std::vector<std::string> FakeMaya::callsOf(const std::string& command) const {
    std::vector<std::string> out;
    // The blank after the name keeps out longer names: "ls" matches "ls -sl" but not "lsUI".
    for (const std::string& call : calls_)
        if (call == command || call.rfind(command + " ", 0) == 0) out.push_back(call);
    return out;
}

mel::Value strings(std::vector<std::string> items) {
    return mel::Value::ofStringArray(std::move(items));
}
