// Keyboard focus among Maya's panels: each model view's focus window ("focushole"), panels known only
// by name, and `getPanel -withFocus`.
#pragma once

#include <windows.h>

#include <string>

#include <mel/interpreter.h>

namespace mayasim {
namespace detail {

// The view's focus window, made on first use; null without the view's window.
HWND viewFocusWindow(int viewIndex);
// Gives the keyboard focus to a model panel (by panel or camera name) or to a panel known only by its
// name; false when the name is empty or the host has no windows.
bool focusPanel(const std::string& name);
std::string panelWithFocus();

void registerPanelCommands(mel::Interpreter& in);

}  // namespace detail
}  // namespace mayasim
