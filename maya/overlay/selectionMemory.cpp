// The last selection of each component type (the memory itself comes with the overlays: until then
// nothing is remembered, so there is nothing to count or restore).
#include "selectionMemory.h"

bool rememberSelection(const MSelectionList& current, const MSelectionList& previous) {
    return false;
}

int countStoredSelection(int /*kind*/) {
    return 0;
}

void restoreStoredSelection(int /*kind*/) {}
