// MGlobal::selectFromScreen and the user's click and marquee selection.
#include "screen_selection.h"

#include "../scene/scene.h"
#include "screen_pick.h"
#include "user_selection.h"

namespace mayasim {
namespace detail {

namespace {

// The matrix is thrown away; only the status of the query counts. Callers ask first because the
// pick functions return an empty list both for a miss and for a view without a camera, and an
// empty list in replace mode would clear the selection.
bool hasCamera(const M3dView& view) {
    MMatrix m;
    return view.projectionMatrix(m);
}

void userSelect(const MSelectionList& hits, MGlobal::ListAdjustment mode) {
    // Only a plain click on nothing deselects; with a modifier a miss does nothing.
    if (hits.isEmpty() && mode != MGlobal::kReplaceList) return;
    // Everything the user picks, by click or marquee, goes through this one call.
    selectAsUser(hits, mode);
}

}  // namespace

void userClickSelect(const M3dView& view, short x, short y, MGlobal::ListAdjustment mode) {
    if (hasCamera(view)) userSelect(pickPoint(view, x, y), mode);
}

void userMarqueeSelect(const M3dView& view, short sx, short sy, short ex, short ey,
                       MGlobal::ListAdjustment mode) {
    if (hasCamera(view)) userSelect(pickRectangle(view, sx, sy, ex, ey), mode);
}

}  // namespace detail
}  // namespace mayasim

using namespace mayasim::detail;

// The new list is worked out from the current one and set directly, without selectAsUser. On
// failure the active list stays untouched.
MStatus MGlobal::selectFromScreen(short x, short y, ListAdjustment mode, MSelectionMethod) {
    M3dView view = M3dView::active3dView();
    if (!hasCamera(view)) return MS::kFailure;
    setActiveList(adjustedList(activeList(), pickPoint(view, x, y), mode));
    return MS::kSuccess;
}

MStatus MGlobal::selectFromScreen(short sx, short sy, short ex, short ey, ListAdjustment mode,
                                  MSelectionMethod) {
    M3dView view = M3dView::active3dView();
    if (!hasCamera(view)) return MS::kFailure;
    // Corners may come in any order, as pickRectangle sorts them.
    setActiveList(adjustedList(activeList(), pickRectangle(view, sx, sy, ex, ey), mode));
    return MS::kSuccess;
}
