// The tumble pivot that follows the selection.
#pragma once

#include <maya/MSelectionList.h>

// Moves the tumble pivot of every perspective camera to the centre of the selection's world-space box
// (the origin when nothing is selected); orthographic cameras keep theirs.
void setTumblePivotToSelection(const MSelectionList& selection);
