// The MEL commands of the interactive host's input: hotkeys, named commands, panel focus and
// the prompt dialog.
#include "../core.h"
#include "dialog_answers.h"
#include "dialog_commands.h"
#include "keys.h"
#include "panels.h"

namespace mayasim {
namespace detail {

void registerInputCommands(mel::Interpreter& in) {
    registerHotkeyCommands(in);
    registerPanelCommands(in);
    registerDialogCommands(in);
}

}  // namespace detail
}  // namespace mayasim
