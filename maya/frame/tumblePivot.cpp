// The tumble pivot that follows the selection (the pivot placement comes with its own work).
#include "tumblePivot.h"

void setTumblePivotToSelection(const MSelectionList& selection) {}
