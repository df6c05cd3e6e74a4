// The last selection of each component type (the memory itself comes with the overlays).
#include "selectionMemory.h"

bool rememberSelection(const MSelectionList& current, const MSelectionList& previous) {
    return false;
}
