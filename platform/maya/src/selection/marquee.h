// The selection marquee: an XOR rectangle on the view's front buffer, so that drawing the same
// rectangle again erases it.
#pragma once

#include <maya/M3dView.h>

namespace mayasim {
namespace detail {

// Draws (or, the second time, erases) the outline with corners at view pixels (x0, y0) and (x1, y1),
// leaving the GL state as it found it. Does nothing when the view cannot draw.
void drawMarquee(M3dView& view, short x0, short y0, short x1, short y1);

}  // namespace detail
}  // namespace mayasim
