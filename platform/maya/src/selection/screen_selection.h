// Click and marquee selection in a view: for a plug-in through MGlobal::selectFromScreen (no undo
// step), for the user's own clicks and marquees as one echoed undo step.
#pragma once

#include <maya/M3dView.h>
#include <maya/MGlobal.h>

namespace mayasim {
namespace detail {

// The user's click at (x, y): a miss clears the list when replacing and changes nothing otherwise.
void userClickSelect(const M3dView& view, short x, short y, MGlobal::ListAdjustment mode);
// The user's marquee with corners (sx, sy) and (ex, ey).
void userMarqueeSelect(const M3dView& view, short sx, short sy, short ex, short ey,
                       MGlobal::ListAdjustment mode);

}  // namespace detail
}  // namespace mayasim
