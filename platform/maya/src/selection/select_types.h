// Maya's selection mask: which component kinds `selectType` enables for hilited objects in component
// mode. The views draw those components; click and marquee selection take them.
#pragma once

namespace mayasim {
namespace detail {

struct ComponentKinds {
    bool vertex = false, edge = false, face = false, uv = false;
};
ComponentKinds selectableComponentKinds();

}  // namespace detail
}  // namespace mayasim
