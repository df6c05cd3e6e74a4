// Maya's key names and the virtual keys behind them, and Maya's hotkey table: what a key that no
// hook swallowed does once it reaches Maya.
#pragma once

#include <string>

#include <mel/interpreter.h>

namespace mayasim {
namespace detail {

// The virtual key of a Maya key name ("w", "W", "Return", "F1", "Page_Up" ...); 0 when unknown.
int virtualKeyOfName(const std::string& name);

// A key message that reached one of Maya's windows: Return, Delete/Backspace and Esc go to the
// current tool's actions, every other key to the hotkey table (press and release names both).
void deliverKeyToMaya(int virtualKey, bool down);

// MEL `hotkey` and `nameCommand`.
void registerHotkeyCommands(mel::Interpreter& in);

}  // namespace detail
}  // namespace mayasim
