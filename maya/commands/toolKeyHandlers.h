// State and the shared step of the tool-entry, snap, marking-menu, soft-selection and paint keys.
#pragma once

#include <maya/MString.h>

// Option selectOption as it was before the paint key went down, and whether a press saved it: "" is
// a value of the option (marquee), so it cannot also stand for nothing saved.
extern MString gSavedSelectOption;
extern bool gSelectOptionSaved;

// The shared step of the four marking-menu presses: the tool's own marking menu for `mode` when the
// tool can take the key, else Maya's menu `mayaMarkingMenu`.
void showTransformMarkingMenu(const MString& mode, const MString& mayaMarkingMenu);
