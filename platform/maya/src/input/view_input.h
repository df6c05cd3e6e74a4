// The window procedure of every "ModelView" window: turns the mouse messages that reach a view into
// Maya's camera navigation or the current tool context's events.
#pragma once

#include <windows.h>

namespace mayasim {
namespace detail {

LRESULT CALLBACK modelViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace detail
}  // namespace mayasim
