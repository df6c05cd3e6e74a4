// Mouse messages reaching a model view.
#include "view_input.h"

namespace mayasim {
namespace detail {

LRESULT CALLBACK modelViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace detail
}  // namespace mayasim
