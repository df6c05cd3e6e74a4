// MEL promptDialog: a dialog with a message, one text field and buttons. Nothing is drawn: the host
// prints what the dialog shows, and the dialog is answered from the scripted answers, or else as
// Enter would answer it: its default button with its initial text. `promptDialog -query -text`
// answers the text of the last dialog.
#include "dialog_commands.h"

#include "../core.h"
#include "../scene/mel_args.h"
#include "dialog_answers.h"

namespace mayasim {
namespace detail {

namespace {

std::string& lastPromptText() {
    static auto* text = new std::string;
    return *text;
}

std::string quotedWord(const std::string& text) {
    return "\"" + text + "\"";
}

bool isQuery(const mel::Call& call) {
    for (const mel::Value& arg : call.args)
        if (arg.type == mel::Type::String && (arg.s == "-q" || arg.s == "-query")) return true;
    return false;
}

bool promptDialog(mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
    CommandArgs a;
    // -text takes a value when the dialog is shown and none when it is queried.
    if (isQuery(call)) {
        if (!parseCommandArgs(in, call, {{"q", "query", 0}, {"tx", "text", 0}}, a)) return false;
        if (!a.has("text")) {
            in.error("promptDialog: only -text can be queried");
            return false;
        }
        result = mel::Value::ofString(lastPromptText());
        return true;
    }
    const std::vector<FlagSpec> flags = {
        {"t", "title", 1},          {"m", "message", 1},        {"tx", "text", 1},
        {"b", "button", 1},         {"db", "defaultButton", 1}, {"cb", "cancelButton", 1},
        {"ds", "dismissString", 1}, {"st", "style", 1},         {"p", "parent", 1}};
    if (!parseCommandArgs(in, call, flags, a)) return false;
    std::vector<std::string> buttons;
    if (a.has("button"))
        for (const auto& use : a.uses.at("button")) buttons.push_back(use[0]);
    std::string shown = "promptDialog " + quotedWord(a.text("title")) + ": " + a.text("message") + " [" +
                        a.text("text") + "]";
    for (size_t i = 0; i < buttons.size(); ++i) shown += (i == 0 ? " (" : " | ") + buttons[i];
    if (!buttons.empty()) shown += ")";
    showHostLine(shown);

    DialogAnswer answer;
    if (!takeDialogAnswer(answer)) {
        answer.button = a.text("defaultButton", buttons.empty() ? a.text("dismissString") : buttons.front());
        answer.text = a.text("text");
    }
    lastPromptText() = answer.text;
    showHostLine("  answered " + answer.button + " with " + quotedWord(answer.text));
    result = mel::Value::ofString(answer.button);
    return true;
}

}  // namespace

void registerPromptDialog(mel::Interpreter& in) {
    in.registerCommand("promptDialog", promptDialog);
}

}  // namespace detail
}  // namespace mayasim
