// The tumble pivot that follows the selection.
#pragma once

#include <maya/MSelectionList.h>

// Moves the tumble pivot of the views' cameras to the centre of the selection.
void setTumblePivotToSelection(const MSelectionList& selection);
