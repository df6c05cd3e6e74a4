// The selection mask behind selectType.
#include "select_types.h"

namespace mayasim {
namespace detail {

ComponentKinds selectableComponentKinds() {
    ComponentKinds kinds;
    kinds.vertex = true;
    return kinds;
}

}  // namespace detail
}  // namespace mayasim
