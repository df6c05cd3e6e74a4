// The zemManip node: its draw and the switch of its active mode.
#include "zemManip.h"

#include <maya/MGlobal.h>
#include <maya/MObjectArray.h>

#include "context/transformSnapshot.h"
#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"
#include "topology_tools/zemPolyOpParams.h"

const MTypeId zemManip::id(0xAF420);

void* zemManip::creator() {
    return new zemManip;
}

MStatus zemManip::initialize() {
    return MPxManipContainer::initialize();
}

void zemManip::draw(M3dView& view, const MDagPath& path, M3dView::DisplayStyle style,
                    M3dView::DisplayStatus status) {
    MPxManipContainer::draw(view, path, style, status);
    zemManipContext* context = currentManipContext;
    if (!context) return;
    auto option = [](int slot) { return gOptionTable[slot].intValue != 0; };
    // The weights show while the radius is dragged, selection or not, and otherwise around a selection
    // that no manipulator drag is moving. (No busy test: the modes draw during their drags.)
    if (option(zemOptionSlot::useSoftSel) &&
        (context->gesture.runs(kDragSoftRadius) ||
         (context->gesture.kind != kDragManip && context->hasSelection && !option(zemOptionSlot::doSculpt))))
        drawStateManip(*this, view, true);
    if (context->manipContainer && activeManip && !context->polyOpParams.promptOpen && !context->manipHidden)
        activeManip->draw(view, false);
    if (context->gesture.kind == kDragOpParam) {
        MObjectArray nodes;
        if (namesToObjects(context->polyOpParams, nodes) && option(zemOptionSlot::showDynamicHUD))
            drawPolyOpHud(context->polyOpParams, view);
    }
}

void drawStateManip(zemManip& /*node*/, M3dView& view, bool insideDraw) {
    const MString mode = getOptionString(zemOptionSlot::manipType);
    if (mode != "move" && mode != "rotate" && mode != "scale") return;
    if (currentManipContext && currentManipContext->snapshot)
        currentManipContext->snapshot->drawSoftSelWeights(view, insideDraw);
}

namespace {

// The mode that a manipType names; `entered` tells whether becoming active enters it (weld's own entry
// is left to its hotkey). Null for "paint" and for names of no mode: the active mode then stays.
vLManipulator* modeNamed(zemManip& node, const MString& mode, bool& entered) {
    struct Row {
        const char* name;
        vLManipulator* manip;
        bool entered;
    };
    const Row rows[] = {
        {"select", &node.selectManip, false},  {"move", &node.moveManip, false},
        {"rotate", &node.rotateManip, false},  {"scale", &node.scaleManip, false},
        {"weld", &node.weldManip, false},      {"pivot", &node.pivotManip, false},
        {"quadraw", &node.quaDrawManip, true}, {"connect", &node.connectManip, true},
        {"cut", &node.cutManip, true},         {"extrude", &node.extrudeManip, true},
        {"bevel", &node.bevelManip, true},     {"bridge", &node.bridgeManip, true},
    };
    for (const Row& row : rows) {
        if (mode != row.name) continue;
        entered = row.entered;
        return row.manip;
    }
    entered = false;
    return nullptr;
}

}  // namespace

MStatus activateManipForMode(zemManip& node) {
    const MString mode = getOptionString(zemOptionSlot::manipType);
    // A drag running in the mode being left ends first, as its release would end it.
    if (currentManipContext && currentManipContext->manipContainer == &node)
        currentManipContext->endDragForModeChange();
    // Leaving connect for a paint stroke keeps its pending paths.
    if (currentManipContext && node.activeManip &&
        !(mode == "paint" && node.activeManip == &node.connectManip))
        node.activeManip->exitMode();
    bool entered = false;
    if (vLManipulator* next = modeNamed(node, mode, entered)) {
        node.activeManip = next;
        if (entered) next->enterMode();
    }
    if (currentManipContext && currentManipContext->snapshot && node.activeManip)
        currentManipContext->snapshot->computeManipFrame(node.activeManip);
    MGlobal::executeCommand("vL_updateHUD", false, false);
    requestDeferredCommand(kDeferredUpdateCommandPanel);
    int cubeShown = 0;
    if (MGlobal::executeCommand("optionVar -q viewCubeShowCube", cubeShown, false, false) && cubeShown != 0)
        MGlobal::executeCommandOnIdle(
            "warning \"To effectively make use of the interactive functions available within ZEM, it is "
            "recommended that you disable the ViewCube. (Window > Settings/Preferences > ViewCube)\"");
    return MS::kSuccess;
}

void resetActiveHandles() {
    // The setter skips a row that is not an integer row.
    setOptionInt(zemOptionSlot::activeMoveHandle, 7);
    setOptionInt(zemOptionSlot::activeRotateHandle, 7);
    setOptionInt(zemOptionSlot::activeScaleHandle, 7);
}
