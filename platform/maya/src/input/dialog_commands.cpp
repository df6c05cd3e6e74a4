// confirmDialog answers with the next scripted answer (`answer` lines), else its default button, and
// prints what it asked; system prints the command it was given and starts nothing.
#include "dialog_commands.h"

#include "../core.h"
#include "../scene/mel_args.h"
#include "dialog_answers.h"

namespace mayasim {
namespace detail {

void registerDialogCommands(mel::Interpreter& in) {
    registerPromptDialog(in);
    registerLayoutDialog(in);
    in.registerCommand("confirmDialog", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        CommandArgs a;
        if (!parseCommandArgs(in, call,
                              {{"t", "title", 1},
                               {"m", "message", 1},
                               {"ma", "messageAlign", 1},
                               {"b", "button", 1},
                               {"db", "defaultButton", 1},
                               {"cb", "cancelButton", 1},
                               {"ds", "dismissString", 1},
                               {"p", "parent", 1}},
                              a))
            return false;
        // Maya's dialog without buttons has one, "Confirm".
        std::string answer = a.has("button") ? a.uses.at("button").front()[0] : "Confirm";
        if (a.has("defaultButton")) answer = a.text("defaultButton");
        DialogAnswer scripted;
        if (takeDialogAnswer(scripted)) answer = scripted.button;
        showHostLine("confirmDialog: " + a.text("title") + ": " + a.text("message") + " [" + answer + "]");
        result = mel::Value::ofString(answer);
        return true;
    });
    in.registerCommand("system", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        CommandArgs a;
        if (!parseCommandArgs(in, call, {}, a)) return false;
        if (a.positional.size() != 1) {
            in.error("system: one command string is needed");
            return false;
        }
        showHostLine("system: " + a.positional[0]);
        result = mel::Value::ofString("");
        return true;
    });
}

}  // namespace detail
}  // namespace mayasim
