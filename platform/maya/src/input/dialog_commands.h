// MEL's confirm dialog and shell command: recorded and printed, never shown or run.
#pragma once

#include <mel/interpreter.h>

namespace mayasim {
namespace detail {

void registerDialogCommands(mel::Interpreter& in);

}  // namespace detail
}  // namespace mayasim
