// The zemManip node, the switch of its active mode and the reset of the active handles.
#include "zemManip.h"

#include <maya/MGlobal.h>

#include "context/transformSnapshot.h"
#include "context/zemManipContext.h"
#include "frame/deferredCommands.h"
#include "frame/zemOptionRows.h"
#include "frame/zemOptionTable.h"

const MTypeId zemManip::id(0xAF420);

void* zemManip::creator() {
    return new zemManip;
}

MStatus zemManip::initialize() {
    return MPxManipContainer::initialize();
}

namespace {

// The mode that a manipType names; `entered` tells whether becoming active enters it. Null for "paint"
// and for names of no mode: the active mode then stays.
vLManipulator* modeNamed(zemManip& node, const MString& mode, bool& entered) {
    struct Row {
        const char* name;
        vLManipulator zemManip::*member;
        bool entered;
    };
    static const Row rows[] = {
        {"select", &zemManip::selectManip, false},  {"move", &zemManip::moveManip, false},
        {"rotate", &zemManip::rotateManip, false},  {"scale", &zemManip::scaleManip, false},
        {"weld", &zemManip::weldManip, false},      {"pivot", &zemManip::pivotManip, false},
        {"quadraw", &zemManip::quaDrawManip, true}, {"connect", &zemManip::connectManip, true},
        {"cut", &zemManip::cutManip, true},         {"extrude", &zemManip::extrudeManip, true},
        {"bevel", &zemManip::bevelManip, true},     {"bridge", &zemManip::bridgeManip, true},
    };
    for (const Row& row : rows) {
        if (mode != row.name) continue;
        entered = row.entered;
        return &(node.*row.member);
    }
    entered = false;
    return nullptr;
}

}  // namespace

MStatus activateManipForMode(zemManip& node) {
    const MString mode = getOptionString(zemOptionSlot::manipType);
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
    setOptionInt(zemOptionSlot::activeMoveHandle, 7);
    setOptionInt(zemOptionSlot::activeRotateHandle, 7);
    setOptionInt(zemOptionSlot::activeScaleHandle, 7);
}
