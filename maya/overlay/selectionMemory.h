// The last selection of each component type, kept up to date from every change of the active selection,
// so that switching the component mode back brings the components last selected in it.
#pragma once

#include <maya/MSelectionList.h>

#include <map>

// Component type (541 vertex, 538 edge, 539 face, 791 UV) to the components of that type last selected.
// An entry exists once its type has been stored, possibly empty.
extern std::map<int, MSelectionList> zemSelectionMemory;
// Set while restoreStoredSelection runs: the selection changes its own command causes are not remembered.
extern bool selectionMemoryBusy;

// Updates the memory from the new and the previous active selection: the types that came, or when
// only removals happened the types that went, or when the selection was emptied every type it held.
// True when an entry was stored.
bool rememberSelection(const MSelectionList& current, const MSelectionList& previous);
// The entry of `type` becomes the items of `list` of that type.
void storeSelectionOfType(const MSelectionList& list, int type);
// The number of remembered components of one type whose mesh still has a path name.
int countStoredSelection(int kind);
// Selects the remembered components of one type again, as one undoable MEL command; nothing
// remembered clears the selection.
void restoreStoredSelection(int kind);
