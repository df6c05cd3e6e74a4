// The last selection of each component type, kept up to date from every change of the active selection.
#pragma once

#include <maya/MSelectionList.h>

// Updates the remembered selections from the previous and the new active selection; answers whether
// anything was remembered.
bool rememberSelection(const MSelectionList& current, const MSelectionList& previous);
// The number of remembered components of one kind (541 vertex, 538 edge, 539 face, 791 UV).
int countStoredSelection(int kind);
// Selects the remembered components of one kind again.
void restoreStoredSelection(int kind);
