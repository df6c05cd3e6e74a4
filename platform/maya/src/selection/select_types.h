// Maya's selection mode (object or component) and selection mask: which component kinds `selectType`
// enables for hilited objects in component mode. The views draw those components; click and marquee
// selection take them.
#pragma once

#include <maya/MGlobal.h>

namespace mayasim {
namespace detail {

struct ComponentKinds {
    bool vertex = false, edge = false, face = false, uv = false;
    bool any() const { return vertex || edge || face || uv; }
    bool operator==(const ComponentKinds& o) const {
        return vertex == o.vertex && edge == o.edge && face == o.face && uv == o.uv;
    }
};
// The kinds selectable now: the mask in component mode, none in object mode.
ComponentKinds selectableComponentKinds();

MGlobal::MSelectionMode selectionModeNow();
// Fires SelectModeChanged when the mode changes.
void changeSelectionMode(MGlobal::MSelectionMode mode);
// The component mask whatever the mode (vertices only at start).
ComponentKinds componentMask();
// Fires SelectTypeChanged when the mask changes.
void changeComponentMask(const ComponentKinds& kinds);
// The mode and mask of Maya's start, with no event: a session starts there, nothing changed.
void resetSelectionState();

}  // namespace detail
}  // namespace mayasim
