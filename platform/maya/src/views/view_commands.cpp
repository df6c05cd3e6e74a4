// The views' MEL: `refresh` and `modelEditor`.
//
// refresh [-f|-force] [-cv|-currentView]: renders every view now (the active one with -cv), as
// M3dView::refresh does.
// modelEditor -q|-e FLAG [VALUE] ... PANEL: -da/-displayAppearance ("wireframe", "points",
// "boundingBox", "smoothShaded", "flatShaded") sets and answers the view's display style; any other
// flag is kept per panel and answered back (0 before it was set), as the views do not act on it.
// Without a panel name (or with an empty one) it acts on the active view's panel.
#include <mel/interpreter.h>

#include <cstdlib>

#include "../call_args.h"
#include "../view_access.h"
#include "view_state.h"

namespace mayasim {
namespace detail {

namespace {

struct Appearance {
    const char* name;
    M3dView::DisplayStyle style;
};
const Appearance kAppearances[] = {{"wireframe", M3dView::kWireFrame},
                                   {"points", M3dView::kPoints},
                                   {"boundingBox", M3dView::kBoundingBox},
                                   {"smoothShaded", M3dView::kGouraudShaded},
                                   {"flatShaded", M3dView::kFlatShaded}};

bool isNumber(const std::string& w) {
    if (w.empty()) return false;
    char* end = nullptr;
    std::strtod(w.c_str(), &end);
    return end && *end == '\0';
}

bool isFlag(const std::string& w) {
    return w.size() > 1 && w[0] == '-' && !isNumber(w);
}

bool refreshCommand(mel::Interpreter& in, const mel::Call& call, mel::Value&) {
    bool force = false, current = false;
    for (const std::string& w : callWords(call)) {
        if (w == "-f" || w == "-force")
            force = true;
        else if (w == "-cv" || w == "-currentView")
            current = true;
        else {
            in.error("refresh: Invalid flag '" + w + "'");
            return false;
        }
    }
    std::vector<View*> targets;
    for (auto& v : viewList())
        if (!current || v.get() == activeView()) targets.push_back(v.get());
    refreshViews(targets, force);
    return true;
}

bool modelEditorCommand(mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
    std::vector<std::string> words = callWords(call);
    bool query = false;
    std::vector<std::pair<std::string, std::string>> flags;
    std::string panel;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "-q" || w == "-query") {
            query = true;
        } else if (w == "-e" || w == "-edit") {
        } else if (isFlag(w)) {
            std::string name = w.substr(1);
            if (name == "da") name = "displayAppearance";
            std::string value;
            if (!query) {
                if (i + 1 >= words.size()) {
                    in.error("modelEditor: Flag '" + w + "' must be passed a value");
                    return false;
                }
                value = words[++i];
            }
            flags.push_back({name, value});
        } else {
            panel = w;
        }
    }
    // No panel (the stand-in has no `getPanel -withFocus` to name one): the active view's panel.
    View* v = panel.empty() ? activeView() : nullptr;
    for (auto& view : viewList())
        if (view->panel == panel) v = view.get();
    if (!v) {
        in.error("modelEditor: Object '" + panel + "' not found.");
        return false;
    }
    if (query) {
        if (flags.empty()) {
            in.error("modelEditor: Query needs a flag.");
            return false;
        }
        const std::string& name = flags.front().first;
        if (name == "displayAppearance") {
            for (const Appearance& a : kAppearances)
                if (a.style == v->style) result = mel::Value::ofString(a.name);
            return true;
        }
        auto it = v->editorFlags.find(name);
        std::string value = it == v->editorFlags.end() ? "0" : it->second;
        result = isNumber(value) ? mel::Value::ofInt(std::atoll(value.c_str())) : mel::Value::ofString(value);
        if (isNumber(value) && value.find_first_of(".eE") != std::string::npos)
            result = mel::Value::ofFloat(std::atof(value.c_str()));
        return true;
    }
    for (const auto& [name, value] : flags) {
        if (name != "displayAppearance") continue;
        bool known = false;
        for (const Appearance& a : kAppearances) known = known || value == a.name;
        if (!known) {
            in.error("modelEditor: Invalid display appearance: " + value);
            return false;
        }
    }
    for (const auto& [name, value] : flags) {
        if (name == "displayAppearance") {
            for (const Appearance& a : kAppearances)
                if (value == a.name) v->style = a.style;
        } else {
            v->editorFlags[name] = value;
        }
        v->dirty = true;
    }
    return true;
}

// `modelPanel -q -camera PANEL`: the camera the panel looks through, as its transform is named.
bool modelPanelCommand(mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
    std::vector<std::string> words = callWords(call);
    bool query = false, camera = false;
    std::string panel;
    for (const std::string& w : words) {
        if (w == "-q" || w == "-query")
            query = true;
        else if (w == "-cam" || w == "-camera")
            camera = true;
        else if (isFlag(w)) {
            in.error("modelPanel: Flag '" + w + "' is not supported.");
            return false;
        } else
            panel = w;
    }
    if (!query || !camera) {
        in.error("modelPanel: Only -query -camera is supported.");
        return false;
    }
    for (auto& view : viewList())
        if (view->panel == panel) {
            result = mel::Value::ofString(view->camera);
            return true;
        }
    in.error("modelPanel: Object '" + panel + "' not found.");
    return false;
}

}  // namespace

void registerViewCommands(mel::Interpreter& in) {
    in.registerCommand("refresh", refreshCommand);
    in.registerCommand("modelPanel", modelPanelCommand);
    in.registerCommand("modelEditor", modelEditorCommand);
}

}  // namespace detail
}  // namespace mayasim
