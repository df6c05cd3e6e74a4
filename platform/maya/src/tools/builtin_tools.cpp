// Maya's own tool contexts.
#include "builtin_tools.h"

namespace mayasim {
namespace detail {

MPxContext* builtinToolContext(const std::string&) {
    return nullptr;
}

}  // namespace detail
}  // namespace mayasim
