// Maya's snapping settings that tools read: the rotate tool's snap (manipRotateContext), the snap
// modes (snapMode) and the grid (grid). Kept by the host from Maya's defaults; query and edit only.
#include <string>
#include <utility>
#include <vector>

#include "mel_args.h"
#include "scene_commands.h"

namespace mayasim {
namespace detail {

namespace {

struct SnapSettings {
    int rotateSnap = 0;
    double rotateSnapValue = 15.0;
    int pointSnap = 0, curveSnap = 0, gridSnap = 0;
    double gridSpacing = 5.0;
    int gridDivisions = 5;
};

SnapSettings gSnap;

bool isQuery(const mel::Call& call) {
    for (const mel::Value& arg : call.args)
        if (arg.asString() == "-q" || arg.asString() == "-query") return true;
    return false;
}

// One value flag at a time: its value in an edit, its answer in a query.
struct ValueFlag {
    const char* shortName;
    const char* longName;
    bool integer;
    void* target;
};

bool queryOrEdit(mel::Interpreter& in, const mel::Call& call, const char* command,
                 const std::vector<ValueFlag>& flags, bool takesObject, mel::Value& result,
                 const std::vector<FlagSpec>& ignored = {}) {
    const bool query = isQuery(call);
    std::vector<FlagSpec> known = {{"q", "query", 0}, {"e", "edit", 0}};
    for (const FlagSpec& f : ignored) known.push_back(f);
    for (const ValueFlag& f : flags) known.push_back({f.shortName, f.longName, query ? 0 : 1});
    CommandArgs a;
    if (!parseCommandArgs(in, call, known, a)) return false;
    if (takesObject && !a.positional.empty() && a.positional[0] != "Rotate") {
        in.error(std::string(command) + ": no context named \"" + a.positional[0] + "\"");
        return false;
    }
    // Every value is read before any is kept, so that a bad one changes nothing.
    std::vector<std::pair<const ValueFlag*, double>> edits;
    for (const ValueFlag& f : flags) {
        if (!a.has(f.longName)) continue;
        if (query) {
            result = f.integer ? mel::Value::ofInt(*static_cast<int*>(f.target))
                               : mel::Value::ofFloat(*static_cast<double*>(f.target));
            return true;
        }
        double value = 0;
        if (!parseNumber(a.text(f.longName), value)) {
            in.error(std::string(command) + ": -" + f.longName + " needs a number");
            return false;
        }
        edits.emplace_back(&f, value);
    }
    for (const auto& [f, value] : edits) {
        if (f->integer)
            *static_cast<int*>(f->target) = static_cast<int>(value);
        else
            *static_cast<double*>(f->target) = value;
    }
    if (query) {
        in.error(std::string(command) + ": a query needs one of its value flags");
        return false;
    }
    return true;
}

}  // namespace

void resetSnapSettings() {
    gSnap = SnapSettings();
}

void registerSnapCommands(mel::Interpreter& in) {
    in.registerCommand("manipRotateContext", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        return queryOrEdit(in, call, "manipRotateContext",
                           {{"s", "snap", true, &gSnap.rotateSnap},
                            {"sv", "snapValue", false, &gSnap.rotateSnapValue}},
                           true, result);
    });
    in.registerCommand("snapMode", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        return queryOrEdit(in, call, "snapMode",
                           {{"p", "point", true, &gSnap.pointSnap},
                            {"c", "curve", true, &gSnap.curveSnap},
                            {"gr", "grid", true, &gSnap.gridSnap}},
                           false, result);
    });
    // Maya takes any number of divisions here, 0 included. The views draw no grid, so showing or
    // hiding it changes nothing.
    in.registerCommand("grid", [](mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
        return queryOrEdit(in, call, "grid",
                           {{"sp", "spacing", false, &gSnap.gridSpacing},
                            {"d", "divisions", true, &gSnap.gridDivisions}},
                           false, result, {{"tgl", "toggle", isQuery(call) ? 0 : 1}});
    });
}

}  // namespace detail
}  // namespace mayasim
