// MEL selectMode and selectType.
#include <maya/MArgParser.h>
#include <maya/MSyntax.h>

#include <map>
#include <string>

#include "../call_args.h"
#include "../scene/scene.h"
#include "../scene/scene_commands.h"
#include "../scene/selection_data.h"
#include "select_types.h"

namespace mayasim {
namespace detail {

namespace {

// Ties a flag to its field in ComponentKinds through a member pointer, so that query and edit can
// loop over one table. A kind added to ComponentKinds needs a row here before selectType can reach
// it.
struct MaskFlag {
    const char* shortName;
    const char* longName;
    bool ComponentKinds::*kind;
};
const MaskFlag kMaskFlags[] = {{"-v", "-vertex", &ComponentKinds::vertex},
                               {"-eg", "-edge", &ComponentKinds::edge},
                               {"-fc", "-facet", &ComponentKinds::face},
                               {"-puv", "-polymeshUV", &ComponentKinds::uv}};

// Maya's other mask flags: scripts query them while looking for the enabled kind. Nothing here has
// such components, so they are only kept as set.
const char* const kOtherMaskFlags[] = {"-polymeshVtxFace",     "-controlVertex",    "-polymeshVertex",
                                       "-editPoint",           "-polymeshEdge",     "-subdivMeshEdge",
                                       "-surfaceEdge",         "-polymeshFreeEdge", "-subdivMeshFace",
                                       "-surfaceFace",         "-polymeshFace",     "-hull",
                                       "-curveParameterPoint", "-curveKnot",        "-surfaceParameterPoint",
                                       "-surfaceKnot",         "-surfaceRange",     "-isoparm",
                                       "-subdivMeshPoint",     "-latticePoint",     "-particle",
                                       "-springComponent"};

// The unmodelled masks, and every mask of the object-component set (-ocm), by long flag name.
std::map<std::string, bool>& keptMasks() {
    // Allocated once and never freed, so it stays usable by MEL that runs during exit. Reading a
    // missing key with [] inserts false, so a mask that was never set queries as off.
    static auto* m = new std::map<std::string, bool>;
    return *m;
}

// Short names of the kept masks that tools query by them; the others answer to their long name only.
const char* shortFlagOf(const char* longName) {
    static const std::map<std::string, const char*> shortNames = {
        {"-polymeshVertex", "-pv"}, {"-subdivMeshPoint", "-smp"}, {"-polymeshEdge", "-pe"}};
    auto it = shortNames.find(longName);
    return it == shortNames.end() ? longName : it->second;
}

MSyntax selectModeSyntax() {
    MSyntax s;
    s.enableQuery();
    s.addFlag("-o", "-object");
    s.addFlag("-co", "-component");
    return s;
}

MSyntax selectTypeSyntax() {
    MSyntax s;
    s.enableQuery();
    s.addFlag("-ocm", "-objectComponent");
    for (const MaskFlag& f : kMaskFlags) s.addFlag(f.shortName, f.longName, MSyntax::kBoolean);
    // A flag without an entry in shortFlagOf is registered with its long name in both places.
    for (const char* f : kOtherMaskFlags) s.addFlag(shortFlagOf(f), f, MSyntax::kBoolean);
    return s;
}

// Entering component mode with objects selected and none hilited hilites the selected meshes, so that
// their components show and can be picked, as switching modes does in Maya.
void hiliteSelectedMeshes() {
    // An existing hilite list is left as it is; the selection matters only when nothing is
    // hilited.
    if (!SelectionData::of(hiliteList()).items.empty()) return;
    MSelectionList meshes;
    for (const SelectionItem& item : SelectionData::of(activeList()).items) {
        SceneNode* shape = shapeOf(item.node);
        // kInvalid as component type marks an item selected as a whole. Component items, and nodes
        // that lead to no mesh, are skipped. The item is copied unchanged, so a selected transform
        // is hilited as the transform, which hilited() finds when it walks up from the shape.
        if (item.componentType == MFn::kInvalid && shape && shape->mesh)
            SelectionData::of(meshes).apply(item, MSelectionList::kMergeNormal);
    }
    if (!SelectionData::of(meshes).items.empty()) setHiliteList(meshes);
}

bool selectMode(const mel::Call& call, mel::Value& result) {
    // Never destroyed: plug-in destructors may still run MEL at exit.
    static const MSyntax& syntax = *new MSyntax(selectModeSyntax());
    MStatus status;
    MArgParser p(syntax, argListFromCall(call), &status);
    if (!status) return false;
    MGlobal::MSelectionMode mode = selectionModeNow();
    if (p.isQuery()) {
        // Component is tested first, so it answers when both flags are queried. With neither flag
        // the query succeeds and leaves the result untouched.
        if (p.isFlagSet("-co"))
            result = mel::Value::ofInt(mode == MGlobal::kSelectComponentMode);
        else if (p.isFlagSet("-o"))
            result = mel::Value::ofInt(mode == MGlobal::kSelectObjectMode);
        return true;
    }
    // The meshes are hilited before the mode changes because changeSelectionMode fires
    // SelectModeChanged, and its listeners should find the hilite list ready. When component mode
    // is already on, repeating the flag hilites nothing.
    if (p.isFlagSet("-co") && mode != MGlobal::kSelectComponentMode) {
        hiliteSelectedMeshes();
        changeSelectionMode(MGlobal::kSelectComponentMode);
    }
    // Runs last, so object mode is what remains if both flags are given.
    if (p.isFlagSet("-o")) changeSelectionMode(MGlobal::kSelectObjectMode);
    return true;
}

bool selectType(const mel::Call& call, mel::Value& result) {
    static const MSyntax& syntax = *new MSyntax(selectTypeSyntax());
    MStatus status;
    MArgParser p(syntax, argListFromCall(call), &status);
    if (!status) return false;
    bool objectComponent = p.isFlagSet("-ocm");
    // With -ocm the key gets a prefix, which keeps the two sets apart in one map: -vertex is
    // stored as "ocm-vertex" under -ocm, while a plain -polymeshEdge is stored as "-polymeshEdge".
    auto keptKey = [&](const char* longName) { return std::string(objectComponent ? "ocm" : "") + longName; };
    // A copy: the flags below edit it, and it takes effect only when passed to
    // changeComponentMask.
    ComponentKinds mask = componentMask();
    if (p.isQuery()) {
        // One query gives one value. The first flag found in table order answers, kMaskFlags
        // before kOtherMaskFlags, whatever order the caller wrote them in.
        for (const MaskFlag& f : kMaskFlags)
            if (p.isFlagSet(f.longName)) {
                bool on = objectComponent ? keptMasks()[keptKey(f.longName)] : mask.*f.kind;
                result = mel::Value::ofInt(on);
                return true;
            }
        for (const char* f : kOtherMaskFlags)
            if (p.isFlagSet(f)) {
                result = mel::Value::ofInt(keptMasks()[keptKey(f)]);
                return true;
            }
        return true;
    }
    bool on = false;
    for (const MaskFlag& f : kMaskFlags)
        if (p.getFlagArgument(f.longName, 0, on)) {
            if (objectComponent)
                keptMasks()[keptKey(f.longName)] = on;
            else
                mask.*f.kind = on;
        }
    for (const char* f : kOtherMaskFlags)
        if (p.getFlagArgument(f, 0, on)) keptMasks()[keptKey(f)] = on;
    // Called once after all the flags, so a command that changes several kinds fires one
    // SelectTypeChanged. With -ocm the mask is still equal to the current one, and no event fires.
    changeComponentMask(mask);
    return true;
}

}  // namespace

// Clears both stores that selectType writes: the component mask, reset together with the mode, and
// the kept masks, which then all query as off.
void resetSelectMode() {
    resetSelectionState();
    keptMasks().clear();
}

void registerSelectModeCommands(mel::Interpreter& in) {
    in.registerCommand("selectMode", [](mel::Interpreter&, const mel::Call& call, mel::Value& result) {
        return selectMode(call, result);
    });
    in.registerCommand("selectType", [](mel::Interpreter&, const mel::Call& call, mel::Value& result) {
        return selectType(call, result);
    });
}

}  // namespace detail
}  // namespace mayasim
