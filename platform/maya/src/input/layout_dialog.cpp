// layoutDialog: builds its content by running the -ui script (the layouts and controls it makes are
// recorded, not drawn) and answers the next scripted answer, else "" as a dialog closed without a
// choice does. -dismiss, run by a control of the content, changes nothing here.
#include "dialog_commands.h"

#include "../core.h"
#include "../scene/mel_args.h"
#include "dialog_answers.h"

namespace mayasim {
namespace detail {

void registerLayoutDialog(mel::Interpreter& in) {
    in.registerCommand("layoutDialog", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        CommandArgs a;
        if (!parseCommandArgs(in, call,
                              {{"t", "title", 1},
                               {"ui", "uiScript", 1},
                               {"dis", "dismiss", 1},
                               {"bgc", "backgroundColor", 3},
                               {"p", "parent", 1}},
                              a))
            return false;
        if (a.has("dismiss")) return true;
        if (!a.has("uiScript")) {
            in.error("layoutDialog: -uiScript must be given");
            return false;
        }
        if (!in.execute(a.text("uiScript"))) return false;
        std::string answer;
        DialogAnswer scripted;
        if (takeDialogAnswer(scripted)) answer = scripted.button;
        showHostLine("layoutDialog: " + a.text("title") + " [" + answer + "]");
        result = mel::Value::ofString(answer);
        return true;
    });
}

}  // namespace detail
}  // namespace mayasim
