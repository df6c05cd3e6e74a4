// MEL's dialogs and shell command: printed and answered from the scripted answers, never shown or run.
#pragma once

#include <mel/interpreter.h>

namespace mayasim {
namespace detail {

// confirmDialog, promptDialog and system.
void registerDialogCommands(mel::Interpreter& in);
// promptDialog alone (prompt_dialog.cpp).
void registerPromptDialog(mel::Interpreter& in);
// layoutDialog alone (layout_dialog.cpp).
void registerLayoutDialog(mel::Interpreter& in);

}  // namespace detail
}  // namespace mayasim
