// The window procedure of every "ModelView" window: turns the mouse messages that reach a view into
// Maya's camera navigation or the current tool context's events.
#pragma once

#include <windows.h>

namespace mayasim {
namespace detail {

LRESULT CALLBACK modelViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// True while the press being delivered to a context came from a double click.
bool pressIsDoubleClick();
// Forgets a drag in progress (the host restarts).
void resetViewInput();

}  // namespace detail
}  // namespace mayasim
