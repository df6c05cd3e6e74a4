// The sticky selection lock, shared by the quick transform, the sticky selection-lock action and the pixel
// nudge, and the transform gizmo that is hidden while they move the selection.
#pragma once

// Adds (`on`) or removes holder bits; 3ds Max's lock follows only when the set turns empty or non-empty.
void setSelectionLock(bool on, int bits, bool applyGizmo);
void setTransformGizmoShown(bool show);
void hideTransformGizmo(bool force);  // hides only with option hideMClickXForms, or when forced
void restoreTransformGizmo();         // shows it again when hideTransformGizmo found it shown
