// The selection mode and mask behind selectMode, selectType and MGlobal::selectionMode.
#include "select_types.h"

#include "../messages.h"

namespace mayasim {
namespace detail {

namespace {

struct SelectState {
    MGlobal::MSelectionMode mode = MGlobal::kSelectObjectMode;
    ComponentKinds mask;
    SelectState() { mask.vertex = true; }  // component mode with no type chosen selects vertices
};

SelectState& state() {
    static SelectState* s = new SelectState;
    return *s;
}

}  // namespace

ComponentKinds selectableComponentKinds() {
    return state().mode == MGlobal::kSelectComponentMode ? state().mask : ComponentKinds();
}

MGlobal::MSelectionMode selectionModeNow() {
    return state().mode;
}

void changeSelectionMode(MGlobal::MSelectionMode mode) {
    if (state().mode == mode) return;
    state().mode = mode;
    fireEventCallbacks("SelectModeChanged");
}

ComponentKinds componentMask() {
    return state().mask;
}

void changeComponentMask(const ComponentKinds& kinds) {
    if (state().mask == kinds) return;
    state().mask = kinds;
    fireEventCallbacks("SelectTypeChanged");
}

void resetSelectionState() {
    state() = SelectState();
}

}  // namespace detail
}  // namespace mayasim
