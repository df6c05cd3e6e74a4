// Maya's camera navigation with Alt held: the left button tumbles the view's camera about its centre
// of interest, the middle one tracks it in the view plane, the right one dollies it.
#pragma once

namespace mayasim {
namespace detail {

enum class NavigationKind { Tumble, Track, Dolly };

// Starts a navigation of the view's camera at the cursor (view pixels, y up).
void beginNavigation(int viewIndex, NavigationKind kind, int x, int y);
// Moves the camera by the cursor's travel since the last step and redraws the view.
void continueNavigation(int x, int y);
void endNavigation();

}  // namespace detail
}  // namespace mayasim
