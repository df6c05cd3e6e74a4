// The view cube (viewManip): whether it is shown, which the modelling tools hide while they own a
// gesture. The cube itself is not drawn here; the state is what later queries and tests read.
#include <string>

#include "../scene/mel_args.h"
#include "../scene/scene_commands.h"

namespace mayasim {
namespace detail {

namespace {

bool gViewCubeVisible = true;

bool isQueryCall(const mel::Call& call) {
    for (const mel::Value& arg : call.args)
        if (arg.asString() == "-q" || arg.asString() == "-query") return true;
    return false;
}

// MEL's spellings of a boolean flag value; false for anything else.
bool parseSwitch(const std::string& word, bool& value) {
    if (word == "on" || word == "true" || word == "yes" || word == "1") {
        value = true;
        return true;
    }
    if (word == "off" || word == "false" || word == "no" || word == "0") {
        value = false;
        return true;
    }
    return false;
}

}  // namespace

void registerViewManipCommand(mel::Interpreter& in) {
    gViewCubeVisible = true;  // each host starts with the cube shown
    in.registerCommand("viewManip", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        const bool query = isQueryCall(call);
        CommandArgs a;
        if (!parseCommandArgs(in, call, {{"q", "query", 0}, {"v", "visible", query ? 0 : 1}}, a)) return false;
        if (query) {
            if (!a.has("visible")) {
                in.error("viewManip: a query needs -visible");
                return false;
            }
            result = mel::Value::ofInt(gViewCubeVisible ? 1 : 0);
            return true;
        }
        if (!a.has("visible")) return true;
        bool visible = false;
        if (!parseSwitch(a.text("visible"), visible)) {
            in.error("viewManip: -visible needs on or off, not \"" + a.text("visible") + "\"");
            return false;
        }
        gViewCubeVisible = visible;
        return true;
    });
}

}  // namespace detail
}  // namespace mayasim
