// Maya's own tool contexts.
#include "builtin_tools.h"

#include <maya/MPxSelectionContext.h>

#include <map>

#include "move_tool.h"

namespace mayasim {
namespace detail {

namespace {

// A tool that only selects (the rotate and scale tools have no manipulators here).
class SelectionTool : public MPxSelectionContext {
  public:
    explicit SelectionTool(const char* name) : name_(name) {}
    // As contextInfo -class answers for Maya's own tools: the tool's name.
    void getClassName(MString& name) const override { name = name_; }

  private:
    const char* name_;
};

}  // namespace

MPxContext* builtinToolContext(const std::string& name) {
    // Made on first use and never destroyed: a tool may still be pressed when the process ends.
    static const auto* tools = new std::map<std::string, MPxContext*>{
        {"selectSuperContext", new SelectionTool("selectSuperContext")},
        {"moveSuperContext", new MoveTool},
        {"RotateSuperContext", new SelectionTool("RotateSuperContext")},
        {"scaleSuperContext", new SelectionTool("scaleSuperContext")}};
    auto it = tools->find(name);
    return it == tools->end() ? nullptr : it->second;
}

}  // namespace detail
}  // namespace mayasim
