// Maya's own tool contexts (selectSuperContext, moveSuperContext, RotateSuperContext,
// scaleSuperContext) as context objects that receive events like a plug-in's context.
#pragma once

#include <string>

class MPxContext;

namespace mayasim {
namespace detail {

// The context object of a built-in tool; null for any other name.
MPxContext* builtinToolContext(const std::string& name);

}  // namespace detail
}  // namespace mayasim
