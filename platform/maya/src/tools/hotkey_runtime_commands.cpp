// Maya's runtime commands that the modelling keys hand over to: the snap toggles, the manipulator
// size, the pivot edit mode, the transform marking menus with their PopDown commands and the
// soft-selection radius key. Each keeps the state a later query reads where Maya has one.
#include <algorithm>
#include <string>

#include "../scene/mel_args.h"
#include "../scene/scene_commands.h"

namespace mayasim {
namespace detail {

namespace {

double gManipScale = 1.0;
constexpr double kManipScaleStep = 0.1;
constexpr double kManipScaleMin = 0.1;

bool noArguments(mel::Interpreter& in, const mel::Call& call) {
    if (call.args.empty()) return true;
    in.error(call.name + ": takes no arguments");
    return false;
}

// A command without arguments that runs `mel`.
void registerMelCommand(mel::Interpreter& in, const std::string& name, const std::string& mel) {
    in.registerCommand(name, [mel](mel::Interpreter& in, const mel::Call& call, mel::Value&) {
        return noArguments(in, call) && in.execute(mel);
    });
}

// Maya's marking menus of the transform keys are all the temporary menu "tempMM"; a new one replaces
// the old, and the PopDown commands delete it.
const char* const kRemoveTempMM = "if (`popupMenu -exists tempMM`) deleteUI tempMM;";
const char* const kShowTempMM = "if (`popupMenu -exists tempMM`) deleteUI tempMM; "
                                "popupMenu -markingMenu true -button 1 -parent viewPanes tempMM;";

bool manipOptionsCommand(mel::Interpreter& in, const mel::Call& call, mel::Value& result) {
    bool query = false;
    for (const mel::Value& arg : call.args) query = query || arg.asString() == "-q" || arg.asString() == "-query";
    CommandArgs a;
    if (!parseCommandArgs(in, call, {{"q", "query", 0}, {"s", "scale", query ? 0 : 1}}, a)) return false;
    if (query) {
        if (!a.has("scale")) {
            in.error("manipOptions: a query needs -scale");
            return false;
        }
        result = mel::Value::ofFloat(gManipScale);
        return true;
    }
    if (!a.has("scale")) return true;
    double scale = 0;
    if (!parseNumber(a.text("scale"), scale) || !(scale > 0) || scale > 1e6) {
        in.error("manipOptions: -scale needs a positive number");
        return false;
    }
    gManipScale = scale;
    return true;
}

}  // namespace

void registerHotkeyRuntimeCommands(mel::Interpreter& in) {
    gManipScale = 1.0;
    registerMelCommand(in, "SnapToCurve", "snapMode -curve (1 - `snapMode -q -curve`);");
    registerMelCommand(in, "SnapToGrid", "snapMode -grid (1 - `snapMode -q -grid`);");
    registerMelCommand(in, "SnapToPoint", "snapMode -point (1 - `snapMode -q -point`);");

    in.registerCommand("manipOptions", manipOptionsCommand);
    in.registerCommand("IncreaseManipulatorSize", [](mel::Interpreter& in, const mel::Call& call, mel::Value&) {
        if (!noArguments(in, call)) return false;
        gManipScale += kManipScaleStep;
        return true;
    });
    in.registerCommand("DecreaseManipulatorSize", [](mel::Interpreter& in, const mel::Call& call, mel::Value&) {
        if (!noArguments(in, call)) return false;
        gManipScale = std::max(kManipScaleMin, gManipScale - kManipScaleStep);
        return true;
    });

    // The pivot edit mode of Maya's own tools and its radius key have nothing to draw here.
    registerMelCommand(in, "EnterEditMode", "");
    registerMelCommand(in, "ModifyUpperRadiusPress", "");
    registerMelCommand(in, "ModifyUpperRadiusRelease", "");

    for (const char* menu : {"SelectMaskToolMarkingMenu", "TranslateToolWithSnapMarkingMenu",
                             "RotateToolWithSnapMarkingMenu", "ScaleToolWithSnapMarkingMenu"}) {
        registerMelCommand(in, menu, kShowTempMM);
        registerMelCommand(in, std::string(menu) + "PopDown", kRemoveTempMM);
    }
}

}  // namespace detail
}  // namespace mayasim
