// The Maya commands that the stand-in accepts and records (Interpreter::recordedCommands) without
// modelling them, each with the reason it needs no model here. A name that is neither here, nor a
// procedure, a built-in, a host or plug-in command, nor a runtime command fails as in Maya:
// "Cannot find procedure". Only names Maya has belong here; keep the list sorted.
#include <algorithm>
#include <iterator>
#include <string_view>

#include "runtime.h"

namespace mel::detail {

namespace {

// Answers whether a Maya command is one the interpreter merely records, and why. A name goes to
// recordedOnlyReason, which binary-searches the constant table kRecorded and returns the reason
// beside an exact match, or null. The search relies on the table's order, which sortedAndUnique
// proves during compilation, so a misplaced or repeated row stops the build instead of making
// lookups miss. Nothing here changes at run time.
struct RecordedCommand {
    // Compared byte for byte, so the spelling must have Maya's exact case.
    std::string_view name;
    // A string literal, so the pointer handed to callers stays valid for the whole run.
    const char* reason;
};

// Sorted by byte value, not alphabetically: capitals come before lower-case letters, so
// "VisorWindow" stands before "button", and "HypergraphHierarchyWindow" before "HypergraphWindow"
// because 'H' is less than 'W'. Put a new row where that order wants it.
constexpr RecordedCommand kRecorded[] = {
    {"ConvertSelectionToFaces", "converts the selected components: the menu row only hands it on"},
    {"ConvertSelectionToUVs", "converts to UVs, which the stand-in's meshes do not have"},
    {"ConvertSelectionToVertices", "converts the selected components: the menu row only hands it on"},
    {"GraphEditor", "opens the Graph Editor window; the stand-in has no windows of Maya's own"},
    {"GrowPolygonSelectionRegion", "grows the component selection: the menu row only hands it on"},
    {"HypergraphHierarchyWindow", "opens the Hypergraph window; the stand-in has no windows of Maya's own"},
    {"HypergraphWindow", "opens the Hypergraph window; the stand-in has no windows of Maya's own"},
    {"HypershadeWindow", "opens the Hypershade window; the stand-in has no windows of Maya's own"},
    {"OutlinerWindow", "opens the Outliner window; the stand-in has no windows of Maya's own"},
    {"PreferencesWindow", "opens the Preferences window; the stand-in has no windows of Maya's own"},
    {"SavePreferences", "the host saves the preferences when it quits"},
    {"ShrinkPolygonSelectionRegion", "shrinks the component selection: the menu row only hands it on"},
    {"VisorWindow", "opens the Visor window; the stand-in has no windows of Maya's own"},
    {"button", "a control of a window; windows are not drawn"},
    {"checkBox", "a control of a window; windows are not drawn"},
    {"columnLayout", "a layout of a window; windows are not drawn"},
    {"displayPref", "display preferences: the views draw what they draw"},
    {"displaySurface", "surface display (X-ray) of objects: the views draw what they draw"},
    {"floatSliderGrp", "a control of a window; windows are not drawn"},
    {"formLayout", "a layout of a window; windows are not drawn"},
    {"headsUpDisplay", "the heads-up display is not drawn in the views"},
    {"iconTextCheckBox", "a control of a window; windows are not drawn"},
    {"lookThroughModelPanel", "the model panels keep the cameras they start with"},
    {"modelEditor", "settings of a model panel's editor that the views do not draw"},
    {"polyOptions", "polygon display options (back faces, triangles): the views draw what they draw"},
    {"preferencesWnd", "opens the Preferences window; the stand-in has no windows of Maya's own"},
    {"pv_performAction", "opens a scene file; the stand-in reads no scene files"},
    {"redoPreviousRender", "rendering is not modelled"},
    {"rowLayout", "a layout of a window; windows are not drawn"},
    {"selectPref", "selection preferences the stand-in's selection does not read"},
    {"showHidden", "shows hidden objects again: not modelled (undo takes a hide back)"},
    {"showWindow", "windows are not drawn"},
    {"text", "a control of a window; windows are not drawn"},
    {"textureWindowToggleGrid", "the UV Texture Editor is not modelled"},
    {"unifiedRenderGlobalsWindow", "opens the Render Settings window; rendering is not modelled"},
    {"updateHighlightSelectIcon", "an icon of the status line, which is not drawn"},
    {"updateLockSelectionIcon", "an icon of the status line, which is not drawn"},
    {"window", "windows are not drawn: their controls are recorded, their queries answer nothing"},
};

// Comparing neighbours is enough, since the order is transitive. The comparison is strict, so two
// equal names side by side also answer false.
constexpr bool sortedAndUnique() {
    for (size_t k = 1; k < std::size(kRecorded); ++k)
        if (!(kRecorded[k - 1].name < kRecorded[k].name)) return false;
    return true;
}
static_assert(sortedAndUnique(), "keep the recorded commands sorted, each once");

}  // namespace

// The search finds the first row not less than the name, which may be a different command. For
// "textScroll" it stops at "textureWindowToggleGrid", because 'S' is less than 'u', and the answer
// is null.
const char* recordedOnlyReason(const std::string& name) {
    auto found = std::lower_bound(std::begin(kRecorded), std::end(kRecorded), std::string_view(name),
                                  [](const RecordedCommand& c, std::string_view n) { return c.name < n; });
    // The end test must come first: a name after "window", such as "workspace", leaves no row to
    // read.
    return found != std::end(kRecorded) && found->name == name ? found->reason : nullptr;
}

}  // namespace mel::detail
