// What a click or a marquee in a view takes, by the rules MGlobal::selectFromScreen documents: whole
// objects in object mode, the selectType kinds of hilited meshes in component mode.
#pragma once

#include <maya/M3dView.h>
#include <maya/MSelectionList.h>

namespace mayasim {
namespace detail {

// Pixels within which a click takes a vertex or an edge.
constexpr double kPickRadius = 4;

// The items under view pixel (x, y); empty when nothing is there (or the view has no camera).
MSelectionList pickPoint(const M3dView& view, short x, short y);
// The items inside the rectangle with corners (sx, sy) and (ex, ey), both included.
MSelectionList pickRectangle(const M3dView& view, short sx, short sy, short ex, short ey);
// Whether pixel (x, y) lies on something `selection` holds: the front-most object under it is
// selected as a whole, a selected vertex or edge lies within kPickRadius of it, or the front-most
// face under it (of the meshes with selected faces) is selected.
bool pointOnSelection(const M3dView& view, short x, short y, const MSelectionList& selection);

}  // namespace detail
}  // namespace mayasim
