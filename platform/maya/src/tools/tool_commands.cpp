// The current tool's property window (toolPropertyWindow) and help line.
#include <maya/MPxContext.h>
#include <mayasim/host.h>
#include <mayasim/tools.h>

#include "../context_data.h"
#include "../event_access.h"
#include "../registry.h"
#include "../scene/scene_commands.h"

namespace mayasim {
namespace detail {

namespace {

// Maya builds the window with `<class>Properties` and fills it with `<class>Values <context>`, each
// when it exists. The window itself is not drawn here; its arguments change nothing.
bool toolPropertyWindow(mel::Interpreter& in) {
    std::string tool = currentTool();
    MString className(tool.c_str());
    if (MPxContext* ctx = currentContextObject()) ctx->getClassName(className);
    std::string properties = std::string(className.asChar()) + "Properties";
    std::string values = std::string(className.asChar()) + "Values";
    if (in.exists(properties) && !in.execute(properties)) return false;
    if (in.exists(values) && !in.execute(values + " \"" + tool + "\"")) return false;
    return true;
}

}  // namespace

void registerToolCommands(mel::Interpreter& in) {
    in.registerCommand("toolPropertyWindow", [](mel::Interpreter& in, const mel::Call&, mel::Value&) {
        return toolPropertyWindow(in);
    });
}

}  // namespace detail

MPxContext* currentToolContext() {
    return detail::currentContextObject();
}

std::string helpLine() {
    MPxContext* ctx = detail::currentContextObject();
    return ctx ? detail::ContextAccess::data(*ctx).help : std::string();
}

void setEventButton(MEvent& event, MEvent::MouseButtonType button) {
    detail::EventAccess::setButton(event, button);
}

}  // namespace mayasim
